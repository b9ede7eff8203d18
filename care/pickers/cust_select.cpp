#include "care/pickers/cust_select.h"

#include <optional>

#include "care/pickers/patient_pickers.h"
#include "care/pickers/patient_search.h"
#include "care/pickers/picker_texts.h"
#include "core/code_combos.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "masterdata/class_members/class_member_texts.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {

namespace {

// Set at start by the patient file screens; empty until then.
NewPatientOpener& NewPatientScreen() {
  static NewPatientOpener opener;
  return opener;
}

}  // namespace

void SetNewPatientOpener(NewPatientOpener Opener) {
  NewPatientScreen() = std::move(Opener);
}

TCustSelecTUniForm::TCustSelecTUniForm(web::Session& session)
    : TListForm(session, "CustSelecTUniForm", {"Select Patient", "اختيار مريض"}) {
  AddLookupList(db1, "db1");
  db1.AfterScroll = [this](lib::Tx60ADODataSet&) { ShowDetails(); };
  db1.AfterOpen = [this](lib::Tx60ADODataSet&) { ShowDetails(); };

  auto* search = add<web::Panel>("pnlSearch", web::Align::Top);
  auto* boxes = search->add<web::FieldGrid>("gSearch", 5);
  xName = boxes->addField<web::Edit>({"Patient name", "اسم المريض"}, "xName");
  xFamily = boxes->addField<web::Edit>({"Family", "العائلة"}, "xFamily");
  xPhone = boxes->addField<web::Edit>({"Phone number", "رقم الهاتف"}, "xPhone");
  xFile_id = boxes->addField<web::Edit>({"File number", "رقم الملف"}, "xFile_id");
  xClass_id = boxes->addField<web::ComboBox>({"Class", "الفئة"}, "xClass_id");
  auto* bar = search->add<web::Panel>("pnlButtons");
  bar->setStyle(web::Panel::Style::Toolbar);
  btnFind = bar->add<web::Button>("btnFind", web::Text("Find", "بحث"));
  btnFind->OnClick.connect([this](web::Button*) { Find(); });
  btnClear = bar->add<web::Button>("btnClear", web::Text("Clear", "مسح"));
  btnClear->OnClick.connect([this](web::Button*) { ClearClick(); });
  btnNew = bar->add<web::Button>("btnNew", web::Text("New", "جديد"));
  btnNew->OnClick.connect([this](web::Button*) { NewClick(); });
  btnSelect = bar->add<web::Button>("btnSelect", web::Text("Select", "اختيار"));
  btnSelect->OnClick.connect([this](web::Button*) { SelectClick(); });
  btnClose = bar->add<web::Button>("btnClose", web::Text("Close", "خروج"));
  btnClose->OnClick.connect([this](web::Button*) {
    Cust_id = 0;
    Close(web::mrCancel);
  });

  auto* details = add<web::FieldGrid>("pnlDetails", 4);
  details->setAlign(web::Align::Bottom);
  xReg_date = details->addField<web::Label>({"Registeration:", "التسجيل:"}, "xReg_date");
  xBirth_date = details->addField<web::Label>({"Birth date:", "تاريخ الميلاد:"}, "xBirth_date");
  xNational = details->addField<web::Label>({"Nationality:", "الجنسية:"}, "xNational");
  xClass = details->addField<web::Label>({"Class:", "الفئة:"}, "xClass");

  G = AddListGrid(*this, "G", db1, false);
  G->addColumn(session.isArabic() ? "Cust_name" : "Cust_name_e", {"Patient name", "اسم المريض"}, 260);
  G->addColumn("File_id", {"File no.", "رقم الملف"}, 90);
  G->addColumn(session.isArabic() ? "TypeName_a" : "TypeName_e", {"File type", "نوع الملف"}, 140);
  G->addColumn("Cust_id", {"Pat. no.", "رقم المريض"}, 90);
  G->OnDblClick.connect([this](web::DbGrid*) {
    if (HasRow(db1)) SelectClick();
  });
}

void TCustSelecTUniForm::OpenListData() {
  core::FillCodeComboLang(*xClass_id, "SELECT Class_id, Name_a AS NameA, Name_e AS NameE FROM Classes",
                          "Class_id", "NameA", "NameE");
  if (!xClass_id->items().empty()) xClass_id->setItemIndex(0);
  // The first list is every active patient, whatever class the combo starts on.
  const TPickerQuery q = CashPatientsQuery({}, std::nullopt, owner().isArabic());
  OpenListRows(db1, q.Sql, q.Params);
  ShowDetails();
}

void TCustSelecTUniForm::Find() {
  std::optional<int32_t> classId;
  if (!lib::IsBlank(xClass_id->Text())) classId = lib::TextToInt(core::ComboCode(*xClass_id));
  const masterdata::TPatientSearch search{xName->Text(), xFamily->Text(), xPhone->Text(), xFile_id->Text()};
  const TPickerQuery q = CashPatientsQuery(search, classId, owner().isArabic());
  OpenListRows(db1, q.Sql, q.Params);
  ShowDetails();
}

void TCustSelecTUniForm::ClearSearchBoxes() {
  for (web::Edit* edit : {xName, xFamily, xPhone, xFile_id}) edit->setText("");
}

void TCustSelecTUniForm::ClearClick() {
  ClearSearchBoxes();
  xClass_id->setItemIndex(-1);
  Find();
}

void TCustSelecTUniForm::NewClick() {
  ClearSearchBoxes();
  if (!NewPatientScreen()) {
    core::ShowNotAvailableYet("Patient details", "بيانات مريض");
    return;
  }
  NewPatientScreen()([this](int result, int64_t custId) {
    if (result != web::mrOk || custId == 0 || !Showing()) return;
    Cust_id = custId;
    Close(web::mrOk);
  });
}

void TCustSelecTUniForm::SelectClick() {
  Cust_id = RowCustId(db1);
  Close(web::mrOk);
}

void TCustSelecTUniForm::ShowDetails() {
  xReg_date->setCaption(masterdata::DateColumnText(db1, "Reg_date"));
  xBirth_date->setCaption(masterdata::DateColumnText(db1, "Birth_date"));
  xNational->setCaption(LanguageText(db1, "NatName_a", "NatName_e"));
  xClass->setCaption(LanguageText(db1, "ClassName_a", "ClassName_e"));
}

void SelectPatient(SelectPatientCallback Callback) {
  auto& dialog = web::CurrentSession().get<TCustSelecTUniForm>();
  if (dialog.Showing()) return;  // already open: the user picks there
  dialog.Cust_id = 0;
  // Nobody logged in: the form closes as it opens (Cancel, no patient).
  dialog.ShowModal([&dialog, Callback = std::move(Callback)](int result) {
    if (Callback) Callback(result, dialog);
  });
}

}  // namespace care
