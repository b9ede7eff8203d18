// TSelectTestItemForm ("Select test item"): picks one item of one test of a laboratory. The tests of the
// asked kind fill the test list; the chosen test's items are listed, narrowed to the names that begin with
// the typed text (letter case ignored, the text matched as it stands). The laboratory analysis screens add
// single result lines with it.
#pragma once

#include <cstdint>

#include "core/kit/dialog_launcher.h"
#include "core/kit/search_picker.h"

namespace web {
class ComboBox;
}

namespace care {

// The kit's search picker (search box "xItemName") with the test list beside the box.
class TSelectTestItemForm : public core::TSearchPicker {
 public:
  explicit TSelectTestItemForm(web::Session& session);

  // Fills the test list for Lab_ID and Mode (0 ordinary tests, 1 culture-sensitivity tests, -1 all) and
  // lists the first test's items.
  void LoadTests();
  // Lists the chosen test's items whose name begins with the typed text.
  void LoadRows() override;

  int32_t Lab_ID = 0;
  int Mode = 0;
  int32_t Test_ID = 0;  // after OK: the chosen test and item; 0 when none
  int32_t Item_ID = 0;

  web::ComboBox* xLabTest = nullptr;

 protected:
  void Choose() override;

 private:
  int32_t ChosenTest() const;
};

// Shows the session's picker modally; nothing happens while it is already shown. The callback receives the
// picker and the modal result (1 OK, 2 Cancel) and reads Test_ID and Item_ID.
void SelectTestItem(core::DialogCallback<TSelectTestItemForm> Callback, int32_t Lab_ID, int Mode);

}  // namespace care
