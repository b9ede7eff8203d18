/*
 * Shows a month calendar in which the user picks a date by button or by typing. The state is one
 * yyyymmdd number, Date, with IsHijri telling which calendar it belongs to. Month and year steps,
 * day clicks and a change of calendar set Date and call Refresh, which splits it into Year, Month
 * and Day and redraws edits, title and grid. A typed day or month stays in its edit until the year
 * is complete or OK is pressed. ShowCalendar must set IsHijri and Date before Initialize draws the
 * form.
 */
#include "core/calendar_form.h"

#include <algorithm>
#include <string>

#include "core/date_texts.h"
#include "core/dialog_buttons.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/date_names.h"
#include "library/int_date.h"
#include "library/text_routines.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/radio_group.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "platform/web/speed_button.h"

namespace core {
namespace {

// Same order as the grid columns, Saturday first; shown as hints over the short names.
constexpr const char* kDayNamesEn[7] = {"Saturday",  "Sunday",   "Monday", "Tuesday",
                                        "Wednesday", "Thursday", "Friday"};

int Today() {
  int date = 0, time = 0;
  GetNowDateTime(date, time);
  return date;
}

// "yyyy-mm-dd" in Arabic sessions, "dd-mm-yyyy" in English ones.
std::string DashText(int date, bool arabic) {
  int y = 0, m = 0, d = 0;
  lib::DecodeIntDate(date, y, m, d);
  auto two = [](int v) { return lib::IntToStrZero(static_cast<uint64_t>(v), 2); };
  std::string year = lib::IntToStrZero(static_cast<uint64_t>(y), 4);
  return arabic ? year + "-" + two(m) + "-" + two(d) : two(d) + "-" + two(m) + "-" + year;
}

// Asks with the first of the month, a day that exists in every month of both calendars.
int DaysInMonth(int year, int month) {
  return lib::IntDateDaysInMonth(lib::EncodeIntDate(year, month, 1));
}

}  // namespace

// Gives 1 for Saturday to 7 for Friday, the column in which the day stands in the grid. A Hijri
// date is converted first, because the day count is Gregorian.
int IntDateWeekDay(int date) {
  int gregorian = lib::IsHijriDate(date) ? lib::ConvertDate(date) : date;
  // The count is negative before day 0 and C++ keeps the sign in a remainder, hence the second
  // modulo below: day -1 gives 6 and so 7, Friday, while day 2 gives 3, Monday.
  auto days = static_cast<long long>(lib::IntToDate(gregorian).days);
  // Day 0 of the date-time count, 30 December 1899, was a Saturday.
  return static_cast<int>(((days % 7) + 7) % 7) + 1;
}

int CalendarAddMonths(int date, int months) {
  if (!lib::IsHijriDate(date)) return lib::IntDateAddMonths(date, months);
  int y = 0, m = 0, d = 0;
  lib::DecodeIntDate(date, y, m, d);
  // Months are counted from zero so that division carries the year: month 12 of 1445 plus one is
  // 17340 + 11 + 1 = 17352, which gives year 1446 and month 1. One month back from month 1 of 1445
  // gives 17339, month 12 of 1444.
  int index = y * 12 + (m - 1) + months;
  y = index / 12;
  m = index % 12 + 1;
  // The day is cut to the length of the new month: the 30th moved into a month of 29 days becomes
  // the 29th.
  return lib::EncodeIntDate(y, m, std::min(d, DaysInMonth(y, m)));
}

int CalendarAddYears(int date, int years) {
  if (!lib::IsHijriDate(date)) return lib::IntDateAddYears(date, years);
  // Going through months applies the same cut, needed when the last month has 30 days in one year
  // and 29 in another.
  return CalendarAddMonths(date, years * 12);
}

TTUniFormCalendar::TTUniFormCalendar(web::Session& session) : web::Form(session, "TUniFormCalendar") {
  setCaption({.en = "Calendar", .ar = " التقويم"});
  setClosable(true);
  setWidth(540);  // seven day columns and their gaps inside the window's margins

  // Everything above the buttons sits in one body so that the window's margins apply to it in both
  // directions (controls docked straight to the window's edge touch it, and a mirrored caption was cut).
  auto* body = add<web::Panel>("pnlBody", web::Align::Client);
  body->setVertical(true);
  G = body->add<web::RadioGroup>(
      "G", web::Text{.en = "Calendar type", .ar = "نوع التقويم"},
      std::vector<web::Text>{{.en = "Gregorian", .ar = "ميلادي"}, {.en = "Hijri", .ar = "هجري"}});
  G->setColumns(2);
  G->OnChange.connect([this](web::RadioGroup*) { CalendarTypeChange(); });

  // The three parts of the date in one row: caption, edit, caption, edit...
  auto* parts = body->add<web::Panel>("pnlDate");
  auto part = [&](const char* name, web::Text caption) {
    parts->add<web::Label>(std::string("lbl_") + name, std::move(caption));
    return parts->add<web::Edit>(name);
  };
  edtDay = part("edtDay", {.en = "Day", .ar = "اليوم"});
  edtMonth = part("edtMonth", {.en = "Month", .ar = "الشهر"});
  edtYear = part("edtYear", {.en = "Year", .ar = "السنة"});
  for (auto* edit : {edtDay, edtMonth, edtYear}) {
    edit->setWidth(64);
    edit->setKeyFilter(web::KeyFilter::Digits);
    // The edit handlers count characters while the user types, to move on once a part is complete.
    edit->setLiveChange(true);
  }
  edtDay->setMaxLength(2);
  edtMonth->setMaxLength(2);
  edtYear->setMaxLength(4);
  edtDay->OnChange.connect([this](web::Edit*) { DayEdited(); });
  edtMonth->OnChange.connect([this](web::Edit*) { MonthEdited(); });
  edtYear->OnChange.connect([this](web::Edit*) { YearEdited(); });

  // Month and year steps around the month's name: [˅ ˄] month  "December 2026"  year [˅ ˄].
  auto* steps = body->add<web::Panel>("pnlSteps");
  // The sign of delta picks the arrow, and years decides whether the click moves by years or by
  // months.
  auto step = [&](const char* name, web::Text hint, int delta, bool years) {
    auto* b = steps->add<web::Button>(name, web::Text::Same(delta < 0 ? "˅" : "˄"));
    b->setHint(std::move(hint));
    b->OnClick.connect([this, delta, years](web::Button*) { years ? MoveYears(delta) : MoveMonths(delta); });
    return b;
  };
  UniButton1 = step("UniButton1", {.en = "Previous month", .ar = "الشهر السابق"}, -1, false);
  UniButton2 = step("UniButton2", {.en = "Next month", .ar = "الشهر التالي"}, 1, false);
  lblMonth = steps->add<web::Label>("lblMonth");
  lblMonth->setStyle(web::Label::Style::Title);
  lblMonth->setTextAlign(web::Label::TextAlign::Center);
  lblMonth->setWidth(220);
  UniButton3 = step("UniButton3", {.en = "Previous year", .ar = "السنة السابقة"}, -1, true);
  UniButton4 = step("UniButton4", {.en = "Next year", .ar = "السنة التالية"}, 1, true);

  // The month: a row of day names, then six weeks of day buttons, Saturday first; equal widths keep the
  // columns aligned.
  constexpr int kCellWidth = 52;
  auto* month = body->add<web::Panel>("pnlMonth");
  month->setVertical(true);
  month->setStyle(web::Panel::Style::Card);
  auto* names = month->add<web::Panel>("pnlDayNames");
  for (int c = 0; c < 7; ++c) {
    // DayNames holds the seven English names first and the Arabic ones from index 7, both starting
    // with Saturday.
    auto* name =
        names->add<web::Label>("LD" + std::to_string(c + 1),
                               web::Text{.en = std::string(lib::DayNames[static_cast<size_t>(c)]),
                                         .ar = std::string(lib::DayNames[static_cast<size_t>(7 + c)])});
    name->setHint(
        web::Text{.en = kDayNamesEn[c], .ar = std::string(lib::DayNames[static_cast<size_t>(7 + c)])});
    name->setTextAlign(web::Label::TextAlign::Center);
    name->setWidth(kCellWidth);
  }
  for (int r = 0; r < 6; ++r) {
    auto* week = month->add<web::Panel>("pnlWeek" + std::to_string(r + 1));
    for (int c = 0; c < 7; ++c) {
      // Names count rows and columns from 1, "W11" to "W67", as DayButton does; days_ counts from
      // 0.
      auto* day = week->add<web::SpeedButton>("W" + std::to_string(r + 1) + std::to_string(c + 1));
      day->setWidth(kCellWidth);
      day->OnClick.connect([this](web::Button* b) { DayClick(b); });
      days_[r][c] = day;
    }
  }

  ToolBar = add<web::Panel>("ToolBar", web::Align::Bottom);
  ToolBar->setStyle(web::Panel::Style::Status);
  auto buttons = AddDialogButtons(*this, web::Text{.en = "OK", .ar = "موافق"}, [this] { OkClick(); });
  btnOk = buttons.btnOk;
  btnCancel = buttons.btnCancel;
  btnOk->setHint(web::Text::Same("[Enter]"));
  btnCancel->setHint(web::Text::Same("[Esc]"));

  SetupForm(*this);
}

web::SpeedButton* TTUniFormCalendar::DayButton(int row, int column) const {
  if (row < 1 || row > 6 || column < 1 || column > 7) return nullptr;
  return days_[row - 1][column - 1];
}

void TTUniFormCalendar::Initialize() {
  // The radio group is matched to IsHijri, so a change event from this line would find nothing to
  // convert.
  G->setItemIndex(IsHijri ? 1 : 0);
  if (Date == 0) Date = IsHijri ? lib::ConvertDate(Today()) : Today();
  Refresh();
}

void TTUniFormCalendar::Refresh() {
  // Comes first, because the edits, the title and DrawGrid below all use the Year, Month and Day
  // set here.
  lib::DecodeIntDate(Date, Year, Month, Day);
  edtDay->setText(std::to_string(Day));
  edtMonth->setText(std::to_string(Month));
  edtYear->setText(std::to_string(Year));
  ToolBar->setCaption(web::Text{.en = DashText(Date, false), .ar = DashText(Date, true)});
  const auto& monthNames = IsHijri ? lib::HijriMonthNames : lib::GregorianMonthNames;
  // Guards the index into the month names, which hold the English names at 0 to 11 and the Arabic
  // ones at 12 to 23. Month 1 reads index 0 through name(-1) and index 12 through name(11).
  if (Month >= 1 && Month <= 12) {
    auto name = [&](int offset) {
      return std::string(monthNames[static_cast<size_t>(Month + offset)]) + " " + std::to_string(Year);
    };
    lblMonth->setCaption(web::Text{.en = name(-1), .ar = name(11)});
  }
  DrawGrid();
}

void TTUniFormCalendar::DrawGrid() {
  int first = lib::EncodeIntDate(Year, Month, 1);
  int a = IntDateWeekDay(first);
  int n = lib::IntDateDaysInMonth(first);
  int cell = 0;  // 0-based position in the 6 x 7 grid
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c, ++cell) {
      // Shifts the grid so that day 1 falls in its weekday's column. If the month starts on
      // Monday, a is 3: cell 0 gives -1 and cell 2 gives 1. A month of 31 days starting on Friday
      // ends in cell 36, so six rows are enough.
      int day = cell - (a - 1) + 1;
      auto* button = days_[r][c];
      bool inMonth = day >= 1 && day <= n;
      // Cells outside the month stay in place, blank and disabled, to keep the columns aligned.
      // The caption is also where DayClick finds the day number.
      button->setCaption(inMonth ? web::Text::Same(std::to_string(day)) : web::Text());
      button->setEnabled(inMonth);
      // The selected day carries the ring picture (the desktop dialog moved a frame image over it).
      button->setGlyph(inMonth && day == Day ? "Box.svg" : "");
    }
  }
}

void TTUniFormCalendar::MoveMonths(int months) {
  Date = CalendarAddMonths(Date, months);
  Refresh();
}

void TTUniFormCalendar::MoveYears(int years) {
  Date = CalendarAddYears(Date, years);
  Refresh();
}

void TTUniFormCalendar::DayClick(web::Button* button) {
  int day = lib::TextToInt(button->Caption().en);
  // A blank cell has no day number and changes nothing.
  if (day <= 0) return;
  // Uses the year and month of the drawn grid, not what may be half typed in the edits.
  Date = lib::EncodeIntDate(Year, Month, day);
  Refresh();
  ToolBar->SetFocus();
}

void TTUniFormCalendar::CalendarTypeChange() {
  bool hijri = G->ItemIndex() == 1;
  // Only a real change may convert Date; repeating the conversion for the same choice would put
  // Date in the other calendar while IsHijri stayed the same.
  if (hijri == IsHijri) return;
  Date = lib::ConvertDate(Date);
  IsHijri = hijri;
  Refresh();
}

void TTUniFormCalendar::DayEdited() {
  const std::string& text = edtDay->Text();
  // One digit may be the start of two, so "3" waits while "03" moves on to the month.
  if (text.size() < 2) return;
  int day = lib::TextToInt(text);
  // Checks only the widest range, 1 to 31, as the month may still change. The true length of the
  // month is applied in YearEdited and OkClick.
  if (day >= 32 || day <= 0) {
    edtDay->setText("1");
  } else {
    edtMonth->SetFocus();
  }
}

void TTUniFormCalendar::MonthEdited() {
  const std::string& text = edtMonth->Text();
  if (text.size() < 2) return;
  int month = lib::TextToInt(text);
  if (month > 12 || month <= 0) {
    // Puts back the month of the current Date; a valid month only moves the focus and does not
    // redraw the grid yet.
    edtMonth->setText(std::to_string(Month));
  } else {
    edtYear->SetFocus();
  }
}

void TTUniFormCalendar::YearEdited() {
  const std::string& text = edtYear->Text();
  // The first three digits are no year yet; the fourth brings all three edits into Date.
  if (text.size() < 4) return;
  int year = lib::TextToInt(text);
  // Accepts 1334 to 1482 for Hijri and 1911 to 2049 for Gregorian years. OkClick tests the same
  // limits the other way round, so the two must be changed together.
  bool outside = IsHijri ? (year > 1482 || year <= 1333) : (year >= 2050 || year <= 1910);
  if (outside) {
    year = Year;
    edtYear->setText(std::to_string(year));
  }
  // Day and month are read from the edits because their handlers do not store them.
  int day = lib::TextToInt(edtDay->Text());
  int month = lib::TextToInt(edtMonth->Text());
  // Has to come before DaysInMonth is asked. The day is then fitted to the month, so 31 in a month
  // of 30 days becomes 30.
  if (month < 1 || month > 12) month = Month;
  // The month grid can only show a real day of that month.
  Date = lib::EncodeIntDate(year, month, std::clamp(day, 1, DaysInMonth(year, month)));
  Refresh();
}

void TTUniFormCalendar::OkClick() {
  // Reads all three edits again, since a day or month typed last has not reached Date.
  int day = lib::TextToInt(edtDay->Text());
  int month = lib::TextToInt(edtMonth->Text());
  int year = lib::TextToInt(edtYear->Text());
  bool yearOk = IsHijri ? (year > 1333 && year <= 1482) : (year > 1910 && year < 2050);
  // The order matters: DaysInMonth is asked only once year and month are known to be in range.
  // Unlike in YearEdited, a day beyond the month is refused here, not cut.
  if (!yearOk || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    ShowMsgAndAbort(LangText("التاريخ غير صحيح: اليوم خارج أيام الشهر أو الشهر أو السنة غير صحيحة.",
                             "Incorrect date: the day is outside the month, or the month or year is wrong."),
                    this);
  }
  Day = day;
  Month = month;
  Year = year;
  // Packs the parts as yyyymmdd: 2024, 3 and 7 give 20240307. It precedes Close because callbacks
  // read Date from the form.
  Date = year * 10000 + month * 100 + day;
  Close(web::mrOk);
}

void ShowCalendar(CalendarCallback Callback, bool Hijri, web::Control* Target) {
  auto& form = web::CurrentSession().get<TTUniFormCalendar>();
  form.IsHijri = Hijri;
  form.Target = Target;
  int today = Today();
  // Resets the form to today each time, converting only when today's number is not already Hijri.
  form.Date = Hijri && !lib::IsHijriDate(today) ? lib::ConvertDate(today) : today;
  form.Initialize();
  core::ShowDialog(form, std::move(Callback));
}

void PickStoredDate(std::function<void(int Date)> OnPicked, web::Control* Target) {
  // Without a main module the calendar opens as Gregorian.
  const TUniMainModule* m = UniMainModule();
  ShowCalendar(
      [onPicked = std::move(OnPicked)](TTUniFormCalendar& form, int result) {
        // OnPicked is called only for a date confirmed with OK; Cancel passes silently. The date
        // goes through StoredDate first, so the caller does not receive the raw Date of the form.
        if (result != web::mrOk || form.Date <= 0 || !onPicked) return;
        onPicked(StoredDate(form.Date));
      },
      m && m->SetupData.UseHijri, Target);
}

}  // namespace core
