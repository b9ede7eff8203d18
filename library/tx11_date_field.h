// Tx11DateField: an integer date column (YYYYMMDD, Gregorian, or Hijri for the years 1300 to 1500) shown and
// typed as "d-m-yyyy". The dataset keeps the integer; grids and edits see the text.
#pragma once

#include <string>
#include <string_view>

#include "library/integer_field.h"

namespace lib {

class Tx11DateField : public TIntegerField {
 public:
  explicit Tx11DateField(std::string fieldName);

  // "5-4-2019" for 20190405; empty for null.
  std::string AsString() const override;
  db::DateTime AsDateTime() const override;

  // Empty text stores null; otherwise the text is parsed (ParseDate) and its errors are raised.
  void SetAsString(std::string_view text) override;
  void SetAsDateTime(db::DateTime value) override;
  // Typing: an empty text shows "Incorrect number." and stores null; any other text is parsed and stored.
  void SetText(std::string_view text) override;

  // day, month, year separated by any of "-./:\"; raises db::Error "Invalid date value." or "Invalid Hijri
  // date." (their Arabic twins in a right-to-left program), or a conversion error for a piece that is not a
  // whole number.
  static int ParseDate(std::string_view text);
  static std::string DateText(int date);
};

}  // namespace lib
