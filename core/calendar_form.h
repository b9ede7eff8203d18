// The shared date picker: a month of day buttons (weeks start on Saturday), edits for day, month and year,
// month and year steps, and the Gregorian or Hijri calendar. Modal and non-blocking: ShowCalendar returns
// at once and the callback reads Date (yyyymmdd in the calendar left selected) once the user has chosen.
#pragma once

#include <functional>

#include "platform/web/form.h"

namespace web {
class Button;
class Edit;
class Label;
class Panel;
class RadioGroup;
class SpeedButton;
}  // namespace web

namespace core {

class TTUniFormCalendar : public web::Form {
 public:
  explicit TTUniFormCalendar(web::Session& session);

  bool IsHijri = false;
  web::Control* Target = nullptr;  // kept for the caller
  int Date = 0;                    // yyyymmdd; the result
  int Year = 0, Month = 0, Day = 0;

  // Shows Date (today when 0) in the calendar of IsHijri.
  void Initialize();
  // The day button of a week row (1-6) and a weekday column (1 = Saturday ... 7 = Friday).
  web::SpeedButton* DayButton(int row, int column) const;

  web::RadioGroup* G = nullptr;
  web::Edit *edtDay = nullptr, *edtMonth = nullptr, *edtYear = nullptr;
  web::Button *UniButton1 = nullptr, *UniButton2 = nullptr, *UniButton3 = nullptr, *UniButton4 = nullptr;
  web::Label* lblMonth = nullptr;  // the month's name and year
  web::Panel* ToolBar = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;

 private:
  void Refresh();
  void DrawGrid();
  void MoveMonths(int months);
  void MoveYears(int years);
  void DayClick(web::Button* button);
  void CalendarTypeChange();
  void DayEdited();
  void MonthEdited();
  void YearEdited();
  void OkClick();

  web::SpeedButton* days_[6][7] = {};
};

using CalendarCallback = std::function<void(TTUniFormCalendar& form, int modalResult)>;
// Opens the session's calendar on today (as a Hijri date when Hijri is asked).
void ShowCalendar(CalendarCallback Callback, bool Hijri, web::Control* Target = nullptr);

// The calendar for a date the system stores: it opens in the session's calendar (Hijri when the session's
// UseHijri setting is on) and hands the chosen day to OnPicked as a Gregorian yyyymmdd (StoredDate). Cancel,
// or Ok without a day, calls nothing.
void PickStoredDate(std::function<void(int Date)> OnPicked, web::Control* Target = nullptr);

// Weekday of a date in its own calendar: 1 = Saturday ... 7 = Friday.
int IntDateWeekDay(int date);
// Moves by calendar months or years of the date's own calendar (a Hijri date by Hijri months); the day is
// lowered to the target month's last day when that month is shorter.
int CalendarAddMonths(int date, int months);
int CalendarAddYears(int date, int years);

}  // namespace core
