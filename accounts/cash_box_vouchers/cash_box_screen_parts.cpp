/*
 * Builds the user menu, reads a picked item back to a user id, and sets up the day moves and day
 * caption. The item names tie the first two together: both rely on "user" followed by the id.
 */
#include "accounts/cash_box_vouchers/cash_box_screen_parts.h"

#include <exception>
#include <utility>

#include "accounts/cash_box_vouchers/cash_box_voucher_records.h"
#include "core/date_texts.h"
#include "core/messages.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/popup_menu.h"

namespace accounts {

void FillCashBoxUserMenu(web::PopupMenu& Menu, const web::Text& AllUsers, web::Form* Owner) {
  Menu.clear();
  Menu.addItem("user0", AllUsers);
  Menu.addSeparator();
  // The users are read in full before the first is added, so a failed read leaves just "user0" and
  // the separator.
  try {
    for (const CashBoxUser& user : ReadCashBoxUsers(core::UniMainModule()->Conn))
      Menu.addItem("user" + std::to_string(user.User_id), web::Text::Same(user.User_name));
  } catch (const std::exception& e) {
    core::ShowFailure(Owner, e, "Cash box users");
  }
}

int32_t MenuUserId(const std::string& Item) {
  // A name without the prefix gives 0, as "user0" does; a prefix with no number after it makes
  // std::stol throw.
  return Item.rfind("user", 0) == 0 ? static_cast<int32_t>(std::stol(Item.substr(4))) : 0;
}

core::TDayMoves CashBoxDayMoves(std::function<int()> Day, std::function<void(int Day)> ShowDay) {
  return {.Day = std::move(Day),
          .ShowDay = std::move(ShowDay),
          .HijriPicker = false,
          .Names = {.Goto = "btnDate"},
          .NextCaption = {.en = "Next", .ar = "التالي"},
          .GotoCaption = {.en = "Day", .ar = "اليوم"},
          .PriorKey = "Alt+P",
          .NextKey = "Alt+N",
          .GotoKey = "Alt+D",
          .Plain = false};
}

std::string DayCaption(int32_t Day) {
  return "  " + core::IntDateToLongText(Day) + "  - " +
         core::IntDateToLongTextEx(lib::ConvertDate(Day), false);
}

}  // namespace accounts
