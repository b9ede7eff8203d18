// The date-range prompt: two dates picked with the calendar, both today at first. The callback receives the
// form and the modal result (1 OK, 2 Cancel) and reads FromDate and ToDate (yyyymmdd) on OK.
#pragma once

#include <functional>

#include "platform/web/form.h"

namespace web {
class Button;
class Edit;
class Panel;
}  // namespace web

namespace core {

class TAskForRangeF : public web::Form {
 public:
  explicit TAskForRangeF(web::Session& session);

  int FromDate = 0;
  int ToDate = 0;

  web::Panel* FormCap = nullptr;
  web::Edit *xDateFrom = nullptr, *xDateTo = nullptr;
  web::Button *btnDateFrom = nullptr, *BtnDateTo = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;

  // "yyyy/mm/dd" in a right-to-left form, "dd/mm/yyyy" otherwise.
  static std::string DateText(int date, bool rightToLeft);

 private:
  void PickDate(bool from);
  void ShowDates();
};

using RangeCallback = std::function<void(TAskForRangeF& form, int modalResult)>;
void ShowAskForRange(RangeCallback Callback);

}  // namespace core
