// Tx11TimeField: an integer time column (HHMM) shown and typed as "hh:nn" on a 24-hour clock, or with a
// morning/afternoon suffix when Format24 is off. The dataset keeps the integer.
#pragma once

#include <string>
#include <string_view>

#include "library/integer_field.h"

namespace lib {

class Tx11TimeField : public TSmallintField {
 public:
  explicit Tx11TimeField(std::string fieldName);

  bool Format24 = true;

  // Minutes since midnight: reading gives H * 60 + M; writing V stores (V div 60) * 100 + V mod 60.
  int AsMinIndex() const;
  void SetAsMinIndex(int minutes);

  // "09:30" (24-hour) or "09:30 am" / "01:45 pm" (Arabic suffixes in a right-to-left program); empty for
  // null.
  std::string AsString() const override;
  db::DateTime AsDateTime() const override;

  // Empty text stores null; otherwise hour and minute are parsed; "Invalid Time value." (or its Arabic twin)
  // for an hour above 23 or a minute above 59, a conversion error for pieces that are not numbers.
  void SetAsString(std::string_view text) override;
  void SetAsDateTime(db::DateTime value) override;
  // Typing: "." counts as ":"; a text that is no time of day shows "Incorrect number." and stores null.
  void SetText(std::string_view text) override;

  bool IsValidChar(char32_t c) const override;

  static std::string TimeText(int time, bool format24);
  // A time of day: "h", "h:m" or "h:m:s", optionally followed by am/pm (or the Arabic ص/م); false when
  // the text is not one.
  static bool ReadTimeOfDay(std::string_view text, int& hour, int& minute);
};

}  // namespace lib
