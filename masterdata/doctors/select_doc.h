// TSelectDoc: the small doctor picker of the doctors screen. The user picks doctors one by one from the
// drop-down and adds each to a comma-separated list of numbers (which may also be typed); "Ok" gives the
// list, "Cancel" nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/web/form.h"

namespace web {
class Button;
class ComboBox;
class Edit;
class Session;
}  // namespace web

namespace masterdata {

class TSelectDoc : public web::Form {
 public:
  explicit TSelectDoc(web::Session& session);

  // The trimmed list after "Ok"; empty after "Cancel" or Escape.
  std::string Result() const;

  web::ComboBox* Docs = nullptr;
  web::Button* btn_Add = nullptr;
  web::Edit* txtDocIDs = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;

 private:
  void LoadDoctors();
  void btn_AddClick();
  void txtDocIDsChange();

  std::vector<int> doctorIds_;  // the number of each item of Docs
};

// Shows the session's picker modally; the callback receives it and the modal result (1 OK, 2 Cancel) and
// reads Result().
void SelectDoctors(std::function<void(TSelectDoc& Form, int ModalResult)> Callback);

}  // namespace masterdata
