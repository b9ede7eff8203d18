#include "masterdata/contracts/select_contract.h"

#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/text_match.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace masterdata {

namespace {

// Columns of the loaded rows.
enum { kId, kCompany, kIC, kPolicy, kNameA, kNameE, kStart, kStop };
const std::vector<std::string> kFields = {"Contract_id",     "Company_id",      "IC_id",      "Policy_id",
                                          "Contract_Name_a", "Contract_Name_e", "Date_Start", "Date_Stop"};

std::string DateText(const db::Variant& v) {
  const int date = static_cast<int>(v.AsInt());
  return date > 0 ? core::IntDateToStr(core::ToSessionCalendar(date)) : "";
}

}  // namespace

TSelectContracTUniForm::TSelectContracTUniForm(web::Session& session)
    : web::Form(session, "SelectContracTUniForm"), db(kFields) {
  setCaption({"Select Contract ", "اختيار عقد "});
  Fx.Add(1, "لا توجد سجلات ", "No Records ");
  Fx.ISintraweb = true;
  Fx.IsArabic = session.isArabic();

  // The search box beside its caption on one line above the list, inside the window's margins.
  pnlFilter = add<web::FieldGrid>("pnlFilter", 1);
  pnlFilter->setAlign(web::Align::Top);
  ContractName = pnlFilter->addField<web::Edit>({"Company", "الشركة"}, "ContractName");
  ContractName->setLiveChange(true);
  ContractName->OnChange.connect([this](web::Edit* e) { ApplyNameFilter(e->Text()); });

  G = add<web::DbGrid>("G", &db);
  G->setAlign(web::Align::Client);
  G->addColumn("Contract_id", {"Contract Id", "رقم العقد"}, 90);
  G->addColumn(session.isArabic() ? "Contract_Name_a" : "Contract_Name_e", {"Company", "الشركة"}, 260);
  G->addColumn("Date_Start", {"Start Date", "تاريخ البداية"}, 110);
  G->addColumn("Date_Stop", {"Stop Date", "تاريخ التوقف"}, 110);
  G->OnDblClick.connect([this](web::DbGrid*) { OkClick(); });

  auto* bottom = add<web::Panel>("pnlButtons", web::Align::Bottom);
  bottom->setStyle(web::Panel::Style::Toolbar);
  pnlCopyPatient = bottom->add<web::Panel>("pnlCopyPatient");
  xCopyPatient =
      pnlCopyPatient->add<web::CheckBox>("xCopyPatient", web::Text("Copy Patient Files", "نسخ ملفات المرضى"));
  btnOk = bottom->add<web::Button>("btnOk", web::Text("Ok", "موافق"));
  btnOk->OnClick.connect([this](web::Button*) { OkClick(); });
  btnCancel = bottom->add<web::Button>("btnCancel", web::Text("Cancel", "إلغاء"));
  btnCancel->OnClick.connect([this](web::Button*) { Close(web::mrCancel); });
  core::SetupForm(*this);
}

TSelectContracTUniForm::~TSelectContracTUniForm() {
  G->setSource(nullptr);
}

void TSelectContracTUniForm::LoadContracts(const core::TSqlCriteria& Criteria) {
  loaded_.clear();
  std::string sql =
      "SELECT Contract_id, Company_id, IC_id, Policy_id, Contract_Name_a, Contract_Name_e, Date_Start, "
      "Date_Stop "
      "FROM company_Contracts WHERE Is_active <> 0";
  if (!Criteria.Empty()) sql += " AND (" + Criteria.Text + ")";
  sql += " ORDER BY Contract_id";
  try {
    for (const db::Row& r : core::UniMainModule()->Conn.Database().Query(sql, Criteria.Params).rows) {
      web::MemoryGridSource::Row row;
      for (int i = 0; i < static_cast<int>(kFields.size()); ++i)
        row.push_back(i == kStart || i == kStop ? DateText(r[i]) : r[i].AsText());
      loaded_.push_back(std::move(row));
    }
  } catch (const std::exception& e) {
    core::ShowMsg(this, e.what());
  }
  ContractName->setText("");
  ApplyNameFilter("");
  if (loaded_.empty()) core::ShowMsg(this, Fx.GetItem(1));
}

void TSelectContracTUniForm::ApplyNameFilter(const std::string& Text) {
  const int nameColumn = owner().isArabic() ? kNameA : kNameE;
  std::vector<web::MemoryGridSource::Row> shown;
  for (const auto& row : loaded_) {
    const std::string& name = row[nameColumn];
    if (Text.empty() ||
        (name.size() >= Text.size() && core::SameText(std::string_view(name).substr(0, Text.size()), Text)))
      shown.push_back(row);
  }
  db.setRows(std::move(shown));
  if (db.rowCount() > 0) db.setCurrentRow(0);
}

void TSelectContracTUniForm::OkClick() {
  const std::string id = db.value("Contract_id");
  PickedContractId = id.empty() ? 0 : std::stoi(id);
  CopyPatients = xCopyPatient->Checked();
  Close(web::mrOk);
}

void SelectContract(core::DialogCallback<TSelectContracTUniForm> Callback,
                    const core::TSqlCriteria& Criteria) {
  auto& dialog = web::CurrentSession().get<TSelectContracTUniForm>();
  dialog.PickedContractId = 0;
  dialog.CopyPatients = false;
  dialog.pnlFilter->setVisible(true);
  dialog.pnlCopyPatient->setVisible(true);
  dialog.btnOk->setVisible(true);
  dialog.btnCancel->setVisible(true);
  const core::TUniMainModule* module = core::UniMainModule();
  const bool loggedIn = module && module->UserInfo.User_id != 0;
  if (loggedIn) dialog.LoadContracts(Criteria);
  core::ShowDialog(dialog, std::move(Callback));
  // Nobody logged in: the dialog closes as it opens, and the caller gets no contract.
  if (!loggedIn) dialog.Close(web::mrCancel);
}

}  // namespace masterdata
