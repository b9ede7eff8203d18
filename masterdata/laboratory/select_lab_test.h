// TSelectLabTesTUniForm: picks one test of a laboratory, searched by the start of its English name. The
// catalogue's "Copy" and the lab-analysis screens use it through SelectLabTest.
#pragma once

#include <cstdint>

#include "core/kit/dialog_launcher.h"
#include "core/kit/search_picker.h"
#include "masterdata/laboratory/laboratory_records.h"  // the modes and the picker's query

namespace masterdata {

// The kit's search picker over the tests, without a sort (they are listed by number).
class TSelectLabTesTUniForm : public core::TSearchPicker {
 public:
  explicit TSelectLabTesTUniForm(web::Session& session);

  // Loads the laboratory's tests of the mode, narrowed by the search box when it is not blank.
  void LoadRows() override;

  int32_t Lab_Id = 0;
  int Mode = ltmAll;
  int32_t Test_ID = 0;  // the chosen test after OK; 0 when none

 protected:
  void Choose() override;
};

// Shows the session's picker modally for the laboratory's tests of the mode; nothing happens for laboratory
// 0. The callback receives the picker and the modal result (1 OK, 2 Cancel) and reads Test_ID.
void SelectLabTest(core::DialogCallback<TSelectLabTesTUniForm> Callback, int32_t LabId, int Mode);

}  // namespace masterdata
