// The day moves of a screen that shows one day: Prior and Next (whole days through the calendar, never by
// changing the day's digits), the calendar's pick and, where asked, Today, declared as kit actions. The day
// lists have them through TDayListForm; a screen on a grid of its own (the cash book, the day's vouchers)
// adds them with its own names, captions and keys:
//
//   core::TDayMoveButtons moves = core::AddDayMoves(
//       *bar, {.Day = [this] { return day_; }, .ShowDay = [this](int day) { SetDay(day); },
//              .HijriPicker = false, .Names = {.Goto = "btnDate"}, .GotoCaption = {"Day", "اليوم"},
//              .PriorKey = "Alt+P", .NextKey = "Alt+N", .GotoKey = "Alt+D", .Plain = false});
#pragma once

#include <functional>
#include <string>

#include "platform/web/text.h"

namespace web {
class Button;
class Control;
}  // namespace web

namespace core {

// How a screen keeps its day. Stored: Gregorian, as the rows carry it (a Hijri day is read back to its date
// before a move, and the calendar's pick is kept as its Gregorian date). Session: in the session's calendar,
// a Hijri day in sessions that use Hijri dates.
enum class DayCalendar { Stored, Session };

// Days whole days from Day (yyyymmdd of either calendar); a day that is no date stays as it is.
int MovedDay(int Day, int Days, DayCalendar Calendar = DayCalendar::Stored);

// The names of the day moves' buttons.
struct TDayMoveNames {
  std::string Prior = "btnPrior", Next = "btnNext", Goto = "btnGoto", Today = "btnToday";
};

struct TDayMoves {
  std::function<int()> Day;              // the day shown
  std::function<void(int Day)> ShowDay;  // shows another
  DayCalendar Calendar = DayCalendar::Stored;
  bool HijriPicker = true;  // the calendar opens Hijri in sessions that use Hijri dates
  TDayMoveNames Names{};
  web::Text PriorCaption{.en = "Prior", .ar = "السابق"}, NextCaption{.en = "Next", .ar = "التالى"},
      GotoCaption{.en = "Date", .ar = "التاريخ"};
  std::string PriorKey{}, NextKey{}, GotoKey{};
  bool Plain = true;   // push buttons, as the day lists have them
  bool Today = false;  // a Today button after the others
};

struct TDayMoveButtons {
  web::Button *Prior = nullptr, *Next = nullptr, *Goto = nullptr, *Today = nullptr;
};

TDayMoveButtons AddDayMoves(web::Control& bar, TDayMoves Moves);

}  // namespace core
