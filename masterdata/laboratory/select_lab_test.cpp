#include "masterdata/laboratory/select_lab_test.h"

#include <string>
#include <utility>
#include <vector>

#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/uni_main_module.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace masterdata {

TSelectLabTesTUniForm::TSelectLabTesTUniForm(web::Session& session)
    : web::Form(session, "SelectLabTesTUniForm") {
  setCaption({"Lab tests", "اختبارات المعمل "});
  auto* top = add<web::Panel>("pnlSearch", web::Align::Top);
  xServiceName = top->add<web::Edit>("xServiceName");
  xServiceName->setLiveChange(true);
  xServiceName->OnChange.connect([this](web::Edit*) { LoadTests(); });

  auto* bottom = add<web::Panel>("pnlButtons", web::Align::Bottom);
  bottom->setStyle(web::Panel::Style::Toolbar);
  btnOk = bottom->add<web::Button>("btnOk", web::Text{"Ok", "موافق"});
  btnOk->OnClick.connect([this](web::Button*) { Choose(); });
  btnCancel = bottom->add<web::Button>("btnCancel", web::Text{"Cancel", "إلغاء"});
  btnCancel->OnClick.connect([this](web::Button*) { Close(web::mrCancel); });

  db.Name = "db";
  db.OwnerName = "SelectLabTesTUniForm";
  rows_ = std::make_unique<core::DataSetGridSource>(db);
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("NameE", {"Test Name", "اسم الاختبار"}, 300);
  G->OnDblClick.connect([this](web::DbGrid*) { Choose(); });
  G->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key == "Enter") Choose();
    if (key == "Escape") Close(web::mrCancel);
  });
  core::SetupForm(*this);
}

TSelectLabTesTUniForm::~TSelectLabTesTUniForm() {
  G->setSource(nullptr);
}

TLabTestsQuery LabTestsQuery(int32_t LabId, int Mode, std::string_view Typed) {
  TLabTestsQuery q;
  q.SQL = "select Test_ID,NameE from Lab_Tests   Where (Lab_Id=?)";
  q.Params.emplace_back(LabId);
  if (Mode == ltmCultureSensitivity) q.SQL += " and (CultureSenstivityTest=1)";
  if (Mode == ltmOrdinary) q.SQL += " and (CultureSenstivityTest=0)";
  std::string typed(Typed);
  typed.erase(0, typed.find_first_not_of(" \t"));
  typed.erase(typed.find_last_not_of(" \t") + 1);
  if (!typed.empty()) {
    // The typed text is a value: its own "%" and "_" are matched as they stand.
    std::string pattern;
    for (char c : typed) {
      if (c == '%' || c == '_' || c == '\\') pattern += '\\';
      pattern += c;
    }
    q.SQL += " and (Lower(NameE) LIKE Lower(?) ESCAPE '\\')";
    q.Params.emplace_back(pattern + "%");
  }
  q.SQL += " Order By Test_ID";
  return q;
}

void TSelectLabTesTUniForm::LoadTests() {
  TLabTestsQuery q = LabTestsQuery(Lab_Id, Mode, xServiceName->Text());
  core::OpenDataSet(db, q.SQL, true, q.Params);
}

void TSelectLabTesTUniForm::Choose() {
  Test_ID = db.Active() && !db.IsEmpty() && db.RecNo() > 0
                ? static_cast<int32_t>(core::FieldAsInt(db, "Test_ID"))
                : 0;
  Close(web::mrOk);
}

void SelectLabTest(std::function<void(TSelectLabTesTUniForm&, int)> Callback, int32_t LabId, int Mode) {
  if (LabId == 0) return;
  auto& form = web::CurrentSession().get<TSelectLabTesTUniForm>();
  core::TUniMainModule* module = core::UniMainModule();
  if (!module || module->UserInfo.User_id == 0) {
    // Nobody is logged in: the picker closes at once.
    if (Callback) Callback(form, web::mrCancel);
    form.owner().release(&form);
    return;
  }
  form.Lab_Id = LabId;
  form.Mode = Mode;
  form.Test_ID = 0;
  form.xServiceName->setText("");
  form.db.SetConnection(&module->Conn);
  form.LoadTests();
  form.ShowModal([&form, cb = std::move(Callback)](int result) {
    if (cb) cb(form, result);
  });
}

}  // namespace masterdata
