// What the cash book, the transfer list and the vouchers preview share: the user menu ("All users", then
// every user of a group), the day moved on the calendar, and the day's caption in both calendars.
#pragma once

#include <cstdint>
#include <string>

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
// Day moved by whole Gregorian days; unchanged for a day that is no date.
int32_t MovedDay(int32_t Day, int Days);
// "  <long date>  - <the same day's long Hijri date>".
std::string DayCaption(int32_t Day);

}  // namespace accounts
