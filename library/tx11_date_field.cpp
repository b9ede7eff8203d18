/*
 * Turns typed dates into YYYYMMDD integers and back into d-m-yyyy text. Both setters that take
 * text end in ParseDate, which raises on bad input, so StoreValue is reached only with a checked
 * number or null. The year alone decides the calendar, since the two accepted year ranges do not
 * overlap.
 */
#include "library/tx11_date_field.h"

#include "library/bidi_mode.h"
#include "library/int_date.h"
#include "library/words.h"

namespace lib {

namespace {

constexpr std::string_view kDateDelimiters = "-./:\\";

[[noreturn]] void InvalidDate(bool hijri) {
  bool rtl = IsProgramRightToLeft();
  if (hijri)
    throw db::Error(failure::Kind::Refusal, rtl ? "قيمة التاريخ الهجري غير صحيحة." : "Invalid Hijri date.");
  throw db::Error(failure::Kind::Refusal, rtl ? "قيمة التاريخ غير صحيحة." : "Invalid date value.");
}

}  // namespace

Tx11DateField::Tx11DateField(std::string fieldName) : TIntegerField(std::move(fieldName)) {
  ValidChars = U"-./0123456789:\\";
}

int Tx11DateField::ParseDate(std::string_view text) {
  if (WordCount(text, kDateDelimiters) != 3) InvalidDate(false);
  std::string rest(text);
  int64_t day = ParseWholeNumber(NextWord(rest, kDateDelimiters));
  int64_t month = ParseWholeNumber(NextWord(rest, kDateDelimiters));
  int64_t year = ParseWholeNumber(NextWord(rest, kDateDelimiters));
  // Runs before the month length is looked up, which needs a month from 1 to 12.
  if (day < 1 || day > 31 || month < 1 || month > 12) InvalidDate(false);
  bool gregorian = year >= 1900 && year <= 2100;
  bool hijri = year >= 1300 && year <= 1500;
  if (!gregorian && !hijri) InvalidDate(false);
  if (hijri && day > 30) InvalidDate(true);
  // The month length is asked for through the first of the month: 31-4-2019 encodes 20190401,
  // finds 30 days and is refused.
  if (gregorian &&
      day > IntDateDaysInMonth(EncodeIntDate(static_cast<int>(year), static_cast<int>(month), 1)))
    InvalidDate(false);
  return EncodeIntDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

std::string Tx11DateField::DateText(int date) {
  std::string year = std::to_string(IntDateYear(date));
  // Pads the year only: year 850 becomes 0850, while day and month stay unpadded.
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return std::to_string(IntDateDay(date)) + "-" + std::to_string(IntDateMonth(date)) + "-" + year;
}

std::string Tx11DateField::AsString() const {
  return IsNull() ? std::string() : DateText(static_cast<int>(Value().AsInt()));
}
db::DateTime Tx11DateField::AsDateTime() const {
  return IntToDate(static_cast<int>(AsInteger()));
}

void Tx11DateField::SetAsString(std::string_view text) {
  if (text.empty()) {
    StoreValue(db::Variant::Null());
    return;
  }
  StoreValue(db::Variant(int64_t{ParseDate(text)}));
}

void Tx11DateField::SetAsDateTime(db::DateTime value) {
  StoreValue(db::Variant(int64_t{DateToInt(value)}));
}

void Tx11DateField::SetText(std::string_view text) {
  if (text.empty()) {
    // SetAsString would store null silently; typed input gets the message first.
    ShowIncorrectNumber();
    StoreValue(db::Variant::Null());
    return;
  }
  SetAsString(text);
}

}  // namespace lib
