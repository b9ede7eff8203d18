// TAskForMove ("  Move file"): asks for the file type and file number a patient file moves to. Ok refuses a
// number that is not a whole number above 0 and a target another file already holds; on OK the caller reads
// FileTypeValue and FileIdValue.
#pragma once

#include <functional>

#include "core/data_form.h"
#include "library/tx60_msg_holder.h"

namespace web {
class Button;
class ComboBox;
class Edit;
class Session;
}  // namespace web

namespace care {

// The items of the screen's message holder (Fx), by what they say.
enum AskForMoveItem { kMoveNoFileType = 1, kMoveBadFileNumber = 2, kMoveNoSuchFile = 3 };

class TAskForMove : public core::TDataForm {
 public:
  explicit TAskForMove(web::Session& session);

  // Empties the number and selects the first file type; run before each show.
  void Reset();
  void OkClick();

  int FileTypeValue = 0;
  int FileIdValue = 0;

  web::ComboBox* FileType = nullptr;
  web::Edit* FileID = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;
  lib::Tx60MsgHolder Fx{"Fx", "TAskForMove"};
};

// Shows the dialog modally; the callback receives it and the modal result (1 OK).
void ShowAskForMove(std::function<void(TAskForMove& Dialog, int ModalResult)> Callback);

}  // namespace care
