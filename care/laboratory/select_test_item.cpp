/*
 * Runs the dialog that picks one item of a laboratory test. SelectTestItem sets the laboratory and
 * mode, clears the previous result and search text, then fills the test list, which in turn lists
 * the first test's items. Changing the test lists the items again, and choosing a row stores the
 * item with its test before the dialog closes. The form belongs to the session and is reused, so
 * its fields carry over between openings unless they are set again.
 */
#include "care/laboratory/select_test_item.h"

#include <utility>

#include "care/laboratory/laboratory_records.h"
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
  // "code: name", the name as the session shows names.
  core::FillCodeComboLang(*xLabTest, LabTestsOfModeSql(Mode), "Test_ID", "NameA", "NameE", db::Row{Lab_ID});
  // An empty list gets index -1, as there is no first entry to select. The selection must precede
  // LoadRows, which reads the chosen test from the combo.
  xLabTest->setItemIndex(xLabTest->items().empty() ? -1 : 0);
  LoadRows();
}

int32_t TSelectTestItemForm::ChosenTest() const {
  return lib::TextToInt(core::ComboCode(*xLabTest));
}

void TSelectTestItemForm::LoadRows() {
  const core::TUniMainModule* module = core::UniMainModule();
  // Sorts by the name in the session's language, and by the English one when there is no module.
  const char* name = module && module->IsArabic ? "NameA" : "NameE";
  std::string typed = SearchText();
  // Only leading spaces go: "  glu" becomes "glu". For text of spaces alone the search returns
  // npos, so erase empties the string and every item of the test is listed.
  typed.erase(0, typed.find_first_not_of(' '));
  OpenRows(TestItemsQuery(Lab_ID, ChosenTest(), typed, name));
}

void TSelectTestItemForm::Choose() {
  Item_ID = CurrentId("Item_ID");
  // Without a current item both numbers are 0, yet the dialog still closes with OK, so a caller
  // must check Item_ID as well as the modal result.
  Test_ID = Item_ID != 0 ? ChosenTest() : 0;
  Close(web::mrOk);
}

void SelectTestItem(core::DialogCallback<TSelectTestItemForm> Callback, int32_t Lab_ID, int Mode) {
  web::Session& session = web::CurrentSession();
  // Returns before the shown picker's fields are touched; the new Callback is dropped without
  // being called.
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
  // Resetting here means a cancelled dialog cannot hand back the numbers picked last time.
  form.Test_ID = form.Item_ID = 0;
  form.SearchBox->setText("");
  form.LoadTests();
  core::ShowDialog(form, std::move(Callback));
}

}  // namespace care
