// Field and variant readers that never fail.
#include <gtest/gtest.h>

#include "core/field_values.h"
#include "library/field.h"
#include "tests/support/currency_values.h"

namespace core {
namespace {

using testdb::C;

// Each row feeds one value to every reader, so it shows where they part. The text "12.34567" is no
// whole number and reads as integer 0, yet as currency it rounds to 12.3457. The double 7.9 is cut
// to 7, so a fraction gives 0 only when it comes as text.
TEST(FieldValues, VariantReadersGiveZeroForNullsAndBadText) {
  struct Case {
    db::Variant value;
    int64_t asInt;
    const char* asCurr;
    const char* textOr0;
    bool asBool;
  };
  const Case cases[] = {
      {db::Variant::Null(), 0, "0", "0", false},
      {db::Variant(), 0, "0", "0", false},
      {db::Variant(" 42 "), 42, "42", " 42 ", true},
      {db::Variant("12.34567"), 0, "12.3457", "12.34567", true},
      {db::Variant("12.3456"), 0, "12.3456", "12.3456", true},
      {db::Variant("abc"), 0, "0", "abc", false},
      {db::Variant("   "), 0, "0", "0", false},
      {db::Variant(" true "), 0, "0", " true ", true},
      {db::Variant("FALSE"), 0, "0", "FALSE", false},
      {db::Variant(7.9), 7, "7.9", "7.9", true},
      {db::Variant(C("150.5")), 150, "150.5", "150.5", true},
      {db::Variant(true), 0, "0", "TRUE", true},  // "TRUE" is no number
  };
  for (const Case& c : cases) {
    const std::string what = c.value.AsText();
    EXPECT_EQ(VarAsInt(c.value), c.asInt) << what;
    EXPECT_EQ(VarAsIntText(c.value), std::to_string(c.asInt)) << what;
    EXPECT_EQ(VarAsCurr(c.value), C(c.asCurr)) << what;
    // Blank text falls back to "0", but other text comes back untrimmed, so " 42 " keeps its
    // spaces.
    EXPECT_EQ(VarAsTextOr0(c.value), c.textOr0) << what;
    EXPECT_EQ(VarAsBool(c.value), c.asBool) << what;
  }
  // Null gives empty text here, unlike VarAsTextOr0 above, which gives "0".
  EXPECT_EQ(VarToStrSafe(db::Variant::Null()), "");
}

TEST(FieldValues, FieldReadersAndMissingFields) {
  lib::TField amount("Debits", db::ColumnType::Money);
  amount.SetAsCurrency(C("12.5"));
  lib::TField name("Cust_name", db::ColumnType::Text);
  name.SetAsString("  Sara  ");
  // Never given a value, so the readers below must fall back to "0" and false.
  lib::TField empty("Card_id", db::ColumnType::Text);
  EXPECT_EQ(FieldAsCurr(&amount), C("12.5"));
  EXPECT_EQ(FieldAsCurrText(&amount), "12.5");
  EXPECT_EQ(FieldAsInt(&amount), 12);
  // Only the outer spaces go, and the field itself was set with them.
  EXPECT_EQ(FieldAsTrimmedText(&name), "Sara");
  EXPECT_EQ(FieldAsTextOr0(&empty), "0");
  EXPECT_EQ(FieldAsIntText(&empty), "0");
  EXPECT_FALSE(FieldAsBool(&empty));
  // A null pointer is valid input: callers get zero or empty text and need no check of their own.
  EXPECT_EQ(FieldAsInt(nullptr), 0);
  EXPECT_EQ(FieldAsCurr(nullptr, true), db::Currency());
  EXPECT_EQ(FieldAsTrimmedText(nullptr), "");
}

}  // namespace
}  // namespace core
