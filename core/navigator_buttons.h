// Navigator buttons: a speed button named after an operation and a dataset of its form ("btn_Save_db",
// "btnCancel_db1", "btnFirst_dbTestItems") works without a handler of its own. The screen connects its
// click to Button_BDClick and calls UpdateNavButtons from its datasets' state changes.
//
// Operations and prefixes (a second spelling in brackets): Add "btn_Add_" ("btnAdd_"), Edit "btn_Edit_"
// ("btnEdit_"), Save "btn_Save_" ("btnSave_"), Cancel "btn_Cancel_" ("btnCancel_"), Delete "btn_Del_"
// ("btnDel_"); moving: "btnFirst_", "btnPrior_", "btnNext_", "btnLast_" only.
#pragma once

#include <string>
#include <string_view>

namespace web {
class Control;
}

namespace core {

class TDataForm;

enum class NavOperation { None, Add, Edit, Save, Cancel, Delete, First, Prior, Next, Last };

// The second spellings of the prefixes replaced by the canonical ones, letter case ignored.
std::string NormalizeNavButtonName(std::string_view buttonName);
struct NavButtonTarget {
  NavOperation operation = NavOperation::None;
  std::string dataSetName;
};
// What a button of that name does when clicked (the prefixes tested in the click's order).
NavButtonTarget NavButtonClickTarget(std::string_view buttonName);
// What a button of that name shows the state of; None for names without "_db" (left alone).
NavButtonTarget NavButtonStateTarget(std::string_view buttonName);

// Performs the clicked button's operation on its dataset; anything but a navigator speed button does
// nothing. Delete asks first ("This record will be deleted ") and deletes, on Yes, the record that was
// current when the question was asked; a record changed or gone meanwhile is not deleted.
void Button_BDClick(TDataForm& Form, web::Control* Sender);
// Enables every navigator button of the form from its dataset's state: Add and Edit in browse state; Save
// and Cancel while editing or inserting; Delete and the movements in browse state with at least one record.
// A button whose dataset is missing is disabled.
void UpdateNavButtons(TDataForm& Form);

}  // namespace core
