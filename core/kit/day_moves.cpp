/*
 * Builds the buttons that step a screen's day back or forward and hands the new day to the
 * screen's ShowDay. The screen keeps the day itself: Prior and Next read it through Day on each
 * click, so the buttons hold no date that could go stale. Those two work out the day in MovedDay,
 * while Goto waits for the calendar's answer in PickDay.
 */
#include "core/kit/day_moves.h"

#include <memory>
#include <utility>

#include "core/calendar_form.h"
#include "core/date_texts.h"
#include "core/kit/toolbar_actions.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "platform/web/modal_result.h"

namespace core {
namespace {

bool SessionHijri() {
  const TUniMainModule* module = UniMainModule();
  return module && module->SetupData.UseHijri;
}

void PickDay(const TDayMoves& Moves) {
  const DayCalendar calendar = Moves.Calendar;
  // The answer may come after PickDay has returned, so the callback holds its own copies of the
  // calendar kind and ShowDay.
  ShowCalendar(
      [calendar, show = Moves.ShowDay](TTUniFormCalendar& form, int result) {
        if (result != web::mrOk || form.Date <= 0) return;
        show(calendar == DayCalendar::Stored ? StoredDate(form.Date) : form.Date);
      },
      Moves.HijriPicker && SessionHijri());
}

}  // namespace

int MovedDay(int Day, int Days, DayCalendar Calendar) {
  // The step is made on a day count: 20240228 plus 2 becomes 20240301, where adding to the digits
  // would give 20240230.
  db::DateTime date = IntDateToDate(Day);
  if (date.days == 0) return Day;
  date.days += Days;
  const int moved = lib::DateToInt(date);
  // The moved day is Gregorian at this point; it is turned back only for a screen that keeps its
  // day in a Hijri session's calendar.
  return Calendar == DayCalendar::Session && SessionHijri() ? SwapCalendarDate(moved) : moved;
}

TDayMoveButtons AddDayMoves(web::Control& bar, TDayMoves Moves) {
  // The click handlers share this one copy, which lives on after the call returns.
  auto moves = std::make_shared<const TDayMoves>(std::move(Moves));
  auto move = [moves](int Days) { moves->ShowDay(MovedDay(moves->Day(), Days, moves->Calendar)); };
  TDayMoveButtons b;
  b.Prior = AddAction(bar, {.Name = moves->Names.Prior,
                            .Caption = moves->PriorCaption,
                            .Key = moves->PriorKey,
                            .Plain = moves->Plain,
                            .OnClick = [move] { move(-1); }});
  b.Next = AddAction(bar, {.Name = moves->Names.Next,
                           .Caption = moves->NextCaption,
                           .Key = moves->NextKey,
                           .Plain = moves->Plain,
                           .OnClick = [move] { move(1); }});
  b.Goto = AddAction(bar, {.Name = moves->Names.Goto,
                           .Caption = moves->GotoCaption,
                           .Key = moves->GotoKey,
                           .Plain = moves->Plain,
                           .OnClick = [moves] { PickDay(*moves); }});
  if (moves->Today)
    b.Today = AddAction(bar, {.Name = moves->Names.Today,
                              .Caption = {.en = "Today", .ar = "اليوم"},
                              .Plain = moves->Plain,
                              .OnClick = [moves] { moves->ShowDay(TodayInt()); }});
  return b;
}

}  // namespace core
