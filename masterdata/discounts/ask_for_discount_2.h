// TAskForDiscount2: the small dialog that asks for one discount percent and whether it goes to every service
// of the class or only to the current group's. Modal and non-blocking: the callback receives the dialog and
// the modal result (1 OK, 2 Cancel) and reads Discount and AllServices on OK.
#pragma once

#include <functional>

#include "platform/db/currency.h"
#include "platform/web/form.h"

namespace web {
class Button;
class CheckBox;
class Edit;
}  // namespace web

namespace masterdata {

class TAskForDiscount2 : public web::Form {
 public:
  explicit TAskForDiscount2(web::Session& session);

  // Set by OK: the percent as applied (0 to 100) and the tick.
  db::Currency Discount;
  bool AllServices() const;

  web::Edit* xDiscount = nullptr;
  web::CheckBox* xAllServices = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;

 private:
  void OkClick();
};

using AskForDiscountCallback = std::function<void(TAskForDiscount2& Dialog, int ModalResult)>;
// Shows the session's dialog modally; the callback runs when it closes.
void ShowAskForDiscount2(AskForDiscountCallback Callback);

}  // namespace masterdata
