// What the cash book, the transfer list and the vouchers preview share: the user menu ("All users", then
// every user of a group), the day moves of the two day screens, and the day's caption in both calendars.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/kit/day_moves.h"

namespace web {
class Form;
class PopupMenu;
class Text;
}  // namespace web

namespace accounts {

// Fills Menu with "user0" (AllUsers) and a separator, then "user<id>" for each user that belongs to a group;
// a failing statement is shown on Owner.
void FillCashBoxUserMenu(web::PopupMenu& Menu, const web::Text& AllUsers, web::Form* Owner);
// The user id of a menu item ("user12" -> 12).
int32_t MenuUserId(const std::string& Item);
// The cash book's and the transfer list's Prior, Next and Day (Alt+P, Alt+N, Alt+D): Gregorian days, the
// calendar opening Gregorian whatever the session's setting.
core::TDayMoves CashBoxDayMoves(std::function<int()> Day, std::function<void(int Day)> ShowDay);
// "  <long date>  - <the same day's long Hijri date>".
std::string DayCaption(int32_t Day);

}  // namespace accounts
