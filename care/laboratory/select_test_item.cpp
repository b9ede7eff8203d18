#include "care/laboratory/select_test_item.h"

#include <utility>

#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {

TSelectTestItemForm::TSelectTestItemForm(web::Session& session) : web::Form(session, "SelectTestItemForm") {
  setCaption({"Select test item", "اختيار عنصر اختبار"});
  auto* top = add<web::Panel>("pnlSearch", web::Align::Top);
  xLabTest = top->add<web::ComboBox>("xLabTest");
  xLabTest->OnChange.connect([this](web::ComboBox*) { LoadItems(); });
  xItemName = top->add<web::Edit>("xItemName");
  xItemName->setLiveChange(true);
  xItemName->OnChange.connect([this](web::Edit*) { LoadItems(); });

  auto* bottom = add<web::Panel>("pnlButtons", web::Align::Bottom);
  bottom->setStyle(web::Panel::Style::Toolbar);
  btnOk = bottom->add<web::Button>("btnOk", web::Text{"Ok", "موافق"});
  btnOk->OnClick.connect([this](web::Button*) { Choose(); });
  btnCancel = bottom->add<web::Button>("btnCancel", web::Text{"Cancel", "إلغاء"});
  btnCancel->OnClick.connect([this](web::Button*) { Close(web::mrCancel); });

  db.Name = "db";
  db.OwnerName = name();
  rows_ = std::make_unique<core::DataSetGridSource>(db);
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Item_ID", {"Item Id", "رقم العنصر"}, 70);
  G->addColumn("ItemName", {"Item Name", "اسم العنصر"}, 260);
  G->OnDblClick.connect([this](web::DbGrid*) {
    if (db.Active() && !db.IsEmpty()) Choose();
  });
  G->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key == "Enter") Choose();
    if (key == "Escape") Close(web::mrCancel);
  });
  core::SetupForm(*this);
}

TSelectTestItemForm::~TSelectTestItemForm() {
  G->setSource(nullptr);
}

void TSelectTestItemForm::LoadTests() {
  std::string sql = "Select Test_ID, NameE From Lab_Tests Where (Lab_Id = ?)";
  if (Mode == 1) sql += " And (CultureSenstivityTest = 1)";
  if (Mode == 0) sql += " And (CultureSenstivityTest = 0)";
  sql += " Order By Test_ID";
  tests_.clear();
  std::vector<web::Text> names;
  lib::Tx60ADODataSet tests(db.Connection());
  if (core::OpenDataSet(tests, sql, true, db::Row{Lab_ID}))
    tests.ForEachRow([&](const lib::DataSetRow& r) {
      tests_.push_back(static_cast<int32_t>(r.Value("Test_ID").AsInt()));
      names.emplace_back(r.Value("Test_ID").AsText() + ": " + lib::VarToText(r.Value("NameE")));
    });
  xLabTest->setItems(std::move(names));
  xLabTest->setItemIndex(tests_.empty() ? -1 : 0);
  LoadItems();
}

int32_t TSelectTestItemForm::ChosenTest() const {
  const int i = xLabTest->ItemIndex();
  return i >= 0 && i < static_cast<int>(tests_.size()) ? tests_[static_cast<size_t>(i)] : 0;
}

void TSelectTestItemForm::LoadItems() {
  const core::TUniMainModule* module = core::UniMainModule();
  const char* name = module && module->IsArabic ? "NameA" : "NameE";
  std::string typed = xItemName->Text();
  typed.erase(0, typed.find_first_not_of(' '));
  // The typed text is compared as a value, so "%" or "_" in it are only themselves.
  std::string sql = std::string("Select Item_ID, ") + name +
                    " As ItemName From Test_Items Where Lab_Id = ? And Test_Id = ?";
  std::vector<db::Variant> params{db::Variant(Lab_ID), db::Variant(ChosenTest())};
  if (!lib::IsBlank(typed)) {
    sql += std::string(" And Lower(Substr(") + name + ", 1, Length(?))) = Lower(?)";
    params.emplace_back(typed);
    params.emplace_back(typed);
  }
  sql += std::string(" Order By ") + name;
  core::OpenDataSet(db, sql, true, params);
}

void TSelectTestItemForm::Choose() {
  const bool has = db.Active() && !db.IsEmpty() && db.RecNo() > 0;
  Item_ID = has ? static_cast<int32_t>(core::FieldAsInt(db, "Item_ID")) : 0;
  Test_ID = has ? ChosenTest() : 0;
  Close(web::mrOk);
}

void SelectTestItem(std::function<void(TSelectTestItemForm&, int)> Callback, int32_t Lab_ID, int Mode) {
  web::Session& session = web::CurrentSession();
  if (auto* shown = session.find<TSelectTestItemForm>(); shown && shown->Showing()) return;
  auto& form = session.get<TSelectTestItemForm>();
  core::TUniMainModule* module = core::UniMainModule();
  if (!module || module->UserInfo.User_id == 0) {
    // Nobody is logged in: the picker closes at once.
    if (Callback) Callback(form, web::mrCancel);
    session.release(&form);
    return;
  }
  form.Lab_ID = Lab_ID;
  form.Mode = Mode;
  form.Test_ID = form.Item_ID = 0;
  form.xItemName->setText("");
  form.db.SetConnection(&module->Conn);
  form.LoadTests();
  form.ShowModal([&form, cb = std::move(Callback)](int result) {
    if (cb) cb(form, result);
  });
}

}  // namespace care
