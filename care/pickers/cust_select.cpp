/*
 * Lists patients, narrows them by the search boxes and a class, and hands one back as Cust_id. The
 * list is read in two places: at opening without conditions, and in Find with what is typed and
 * chosen. A patient comes either from the current row or straight from the new-patient screen, and
 * both ways set Cust_id before closing with Ok. SelectPatient sets it to 0 before showing the
 * session's form, so a cancelled pick leaves no earlier number behind.
 */
#include "care/pickers/cust_select.h"

#include <optional>

#include "care/pickers/patient_pickers.h"
#include "care/pickers/picker_texts.h"
#include "care/pickers/pickers_records.h"
#include "core/code_combos.h"
#include "core/kit/dialog_launcher.h"
#include "core/kit/toolbar_actions.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/field_grid.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {

TCustSelecTUniForm::TCustSelecTUniForm(web::Session& session)
    : core::TListForm(session, "CustSelecTUniForm", {.en = "Select Patient", .ar = "اختيار مريض"}) {
  AddLookupList(db1, "db1");
  db1.AfterScroll = [this](lib::Tx60ADODataSet&) { ShowDetails(); };
  db1.AfterOpen = [this](lib::Tx60ADODataSet&) { ShowDetails(); };

  auto* search = add<web::Panel>("pnlSearch", web::Align::Top);
  auto* boxes = search->add<web::FieldGrid>("gSearch", 5);
  Search = AddPatientSearchBoxes(*boxes);
  xClass_id = boxes->addField<web::ComboBox>({.en = "Class", .ar = "الفئة"}, "xClass_id");
  auto* bar = search->add<web::Panel>("pnlButtons");
  bar->setStyle(web::Panel::Style::Toolbar);
  btnFind = core::AddAction(
      *bar, {.Name = "btnFind", .Caption = {.en = "Find", .ar = "بحث"}, .Plain = true, .OnClick = [this] {
               Find();
             }});
  Search.FindOnEnter(*btnFind);
  btnClear = core::AddAction(
      *bar, {.Name = "btnClear", .Caption = {.en = "Clear", .ar = "مسح"}, .Plain = true, .OnClick = [this] {
               ClearClick();
             }});
  btnNew = core::AddAction(
      *bar, {.Name = "btnNew", .Caption = {.en = "New", .ar = "جديد"}, .Plain = true, .OnClick = [this] {
               NewClick();
             }});
  btnSelect = core::AddAction(*bar, {.Name = "btnSelect",
                                     .Caption = {.en = "Select", .ar = "اختيار"},
                                     .Plain = true,
                                     .OnClick = [this] { SelectClick(); }});
  btnClose = core::AddAction(
      *bar, {.Name = "btnClose", .Caption = {.en = "Close", .ar = "خروج"}, .Plain = true, .OnClick = [this] {
               Cust_id = 0;
               Close(web::mrCancel);
             }});

  Details = AddPatientDetails(*this, "xClass", {.en = "Class:", .ar = "الفئة:"});
  G = AddListGrid(*this, "G", db1, false);
  AddPatientColumns(*G, session.isArabic());
  G->OnDblClick.connect([this](web::DbGrid*) {
    if (HasRow(db1)) SelectClick();
  });
}

void TCustSelecTUniForm::OpenListData() {
  core::FillCodeComboLang(*xClass_id, kClassNamesSql, "Class_id", "NameA", "NameE");
  // Find reads this box, so pressing Find without touching it narrows the list to the first class.
  if (!xClass_id->items().empty()) xClass_id->setItemIndex(0);
  // The first list is every active patient, whatever class the combo starts on.
  const core::TSqlQuery q = CashPatientsQuery({}, std::nullopt);
  OpenListRows(db1, q.SQL, q.Params);
  ShowDetails();
}

void TCustSelecTUniForm::Find() {
  std::optional<int32_t> classId;
  // A blank box leaves classId empty, which means any class and is not the same as class 0. With
  // code "4" chosen, the query gets the number 4.
  if (!lib::IsBlank(xClass_id->Text())) classId = lib::TextToInt(core::ComboCode(*xClass_id));
  const core::TSqlQuery q = CashPatientsQuery(Search.Typed(), classId);
  OpenListRows(db1, q.SQL, q.Params);
  ShowDetails();
}

void TCustSelecTUniForm::ClearClick() {
  Search.Clear();
  // Taking the choice away blanks the box, so the Find below covers all classes, unlike the first
  // class preselected at opening.
  xClass_id->setItemIndex(-1);
  Find();
}

void TCustSelecTUniForm::NewClick() {
  Search.Clear();
  OpenNewPatient([this](int result, int64_t custId) {
    // The new-patient screen answers after this handler has returned. The picker may have closed
    // by then, or the screen may have been cancelled; in either case nothing is set.
    if (result != web::mrOk || custId == 0 || !Showing()) return;
    // The new patient is returned directly, without a look-up in the list, which is not read again
    // here.
    Cust_id = custId;
    Close(web::mrOk);
  });
}

void TCustSelecTUniForm::SelectClick() {
  Cust_id = RowCustId(db1);
  Close(web::mrOk);
}

void TCustSelecTUniForm::ShowDetails() {
  Details.Show(db1, LanguageText(db1, "ClassName_a", "ClassName_e"));
}

void SelectPatient(SelectPatientCallback Callback) {
  auto& dialog = web::CurrentSession().get<TCustSelecTUniForm>();
  // Leaving before Cust_id is reset keeps the open picker's state; the Callback of this second
  // call is not kept and does not run.
  if (dialog.Showing()) return;  // already open: the user picks there
  dialog.Cust_id = 0;
  // Nobody logged in: the form closes as it opens (Cancel, no patient).
  core::ShowDialog(dialog, std::move(Callback));
}

}  // namespace care
