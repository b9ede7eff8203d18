#include "care/laboratory/select_test_item.h"

#include <utility>

#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {

TSelectTestItemForm::TSelectTestItemForm(web::Session& session)
    : core::TSearchPicker(session, "SelectTestItemForm",
                          {.en = "Select test item", .ar = "اختيار عنصر اختبار"},
                          {.SearchBoxName = "xItemName",
                           .SearchCaption = {.en = "Item Name", .ar = "اسم العنصر"},
                           .Sortable = false}) {
  pnlSearch->setColumns(2);
  xLabTest = pnlSearch->addField<web::ComboBox>({.en = "Test", .ar = "الاختبار"}, "xLabTest");
  xLabTest->OnChange.connect([this](web::ComboBox*) { LoadRows(); });
  G->addColumn("Item_ID", {.en = "Item Id", .ar = "رقم العنصر"}, 70);
  G->addNameColumn("NameE", "NameA", {.en = "Item Name", .ar = "اسم العنصر"}, 260);
  core::SetupForm(*this);
}

void TSelectTestItemForm::LoadTests() {
  std::string sql = "Select Test_ID, NameE, NameA From Lab_Tests Where (Lab_Id = ?)";
  if (Mode == 1) sql += " And (CultureSenstivityTest = 1)";
  if (Mode == 0) sql += " And (CultureSenstivityTest = 0)";
  sql += " Order By Test_ID";
  // "code: name", the name as the session shows names.
  core::FillCodeComboLang(*xLabTest, sql, "Test_ID", "NameA", "NameE", db::Row{Lab_ID});
  xLabTest->setItemIndex(xLabTest->items().empty() ? -1 : 0);
  LoadRows();
}

int32_t TSelectTestItemForm::ChosenTest() const {
  return lib::TextToInt(core::ComboCode(*xLabTest));
}

void TSelectTestItemForm::LoadRows() {
  const core::TUniMainModule* module = core::UniMainModule();
  const char* name = module && module->IsArabic ? "NameA" : "NameE";
  std::string typed = SearchText();
  typed.erase(0, typed.find_first_not_of(' '));
  // The typed text is compared as a value, so "%" or "_" in it are only themselves. It may begin either
  // name, since the list shows an item without a name in the session's language by its other one.
  std::string sql = "Select Item_ID, NameE, NameA From Test_Items Where Lab_Id = ? And Test_Id = ?";
  std::vector<db::Variant> params{db::Variant(Lab_ID), db::Variant(ChosenTest())};
  if (!lib::IsBlank(typed)) {
    sql +=
        " And (Lower(Substr(NameE, 1, Length(?))) = Lower(?) Or Lower(Substr(NameA, 1, Length(?))) = "
        "Lower(?))";
    params.insert(params.end(), 4, db::Variant(typed));
  }
  sql += std::string(" Order By ") + name;
  OpenRows({sql, params});
}

void TSelectTestItemForm::Choose() {
  Item_ID = CurrentId("Item_ID");
  Test_ID = Item_ID != 0 ? ChosenTest() : 0;
  Close(web::mrOk);
}

void SelectTestItem(core::DialogCallback<TSelectTestItemForm> Callback, int32_t Lab_ID, int Mode) {
  web::Session& session = web::CurrentSession();
  if (auto* shown = session.find<TSelectTestItemForm>(); shown && shown->Showing()) return;
  auto& form = session.get<TSelectTestItemForm>();
  if (!form.UseSessionConnection()) {
    // Nobody is logged in: the picker closes at once.
    if (Callback) Callback(form, web::mrCancel);
    session.release(&form);
    return;
  }
  form.Lab_ID = Lab_ID;
  form.Mode = Mode;
  form.Test_ID = form.Item_ID = 0;
  form.SearchBox->setText("");
  form.LoadTests();
  core::ShowDialog(form, std::move(Callback));
}

}  // namespace care
