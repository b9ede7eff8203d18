// Expressions, functions and value formats, as tables of cases.
#include <gtest/gtest.h>

#include <map>

#include "platform/report/evaluator.h"
#include "platform/report/expression.h"
#include "platform/report/memo_text.h"
#include "platform/report/report_error.h"
#include "platform/report/text_util.h"
#include "platform/report/value_format.h"

namespace report {
namespace {

// One row of "db" and a few variables; no aggregates.
class FakeContext : public EvalContext {
 public:
  // The sets and fields are compared one by one without regard to case. A direct lookup in the map
  // would need the exact spelling and miss a case such as <DB."amount">. Unknown names throw, and
  // the fault test below looks for parts of these messages.
  db::Variant FieldValue(const Expr& e) override {
    if (!EqualsNoCase(e.dataset, "db")) throw ReportError("no data set " + e.dataset);
    for (const auto& [name, value] : fields_)
      if (EqualsNoCase(name, e.name)) return value;
    throw ReportError("the data set \"db\" has no field \"" + e.name + "\".");
  }
  db::Variant NameValue(const Expr& e) override {
    for (const auto& [name, value] : variables_)
      if (EqualsNoCase(name, e.name)) return value;
    throw ReportError("the variable \"" + e.name + "\" was not given to the report.");
  }
  // An empty optional means no aggregate value is on offer, so expressions tested with this
  // context have to do without SUM, COUNT and the like.
  std::optional<db::Variant> AggregateValue(const Expr&) override { return std::nullopt; }

 private:
  // The raw currency value counts ten-thousandths: 12345000 stands for 1234.5, which is what the
  // cases with "Amount" build on.
  std::map<std::string, db::Variant> fields_ = {{"Name", db::Variant("Ali")},
                                                {"Amount", db::Variant(db::Currency::FromRaw(12345000))},
                                                {"Qty", db::Variant(int64_t{3})},
                                                {"Trans_date", db::Variant(int64_t{20260115})},
                                                {"Nothing", db::Variant::Null()}};
  // Flag is held as the text "1" so that it can be compared both with the text '1' and with the
  // number 1.
  std::map<std::string, db::Variant> variables_ = {{"Firm", db::Variant("O'Hara Clinic")},
                                                   {"Flag", db::Variant("1")}};
};

// Runs the whole path from source to printed text: parse, evaluate, then turn the value into text.
// The context is new for each call, so cases cannot affect one another, and an error from parsing
// or evaluating passes straight to the caller.
std::string Eval(const std::string& text) {
  FakeContext context;
  return ValueText(Evaluate(*ParseExpression(text), context));
}

// Shared by two tests: in the first, the second member is the full result, in the second it is
// only a part of the error message.
struct Case {
  const char* expression;
  const char* expected;
};

TEST(ReportExpression, EvaluatesTableOfCases) {
  // Some cases fix a choice between two readings. In -db."Qty" + 1 the minus binds first, so it
  // gives -3 + 1 = -2 and not -4. Halves round away from zero, 2.5 to 3 and -2.5 to -3.
  // Round(1.005, 2) must give 1.01 although the nearest binary number lies just below 1.005. In
  // IIF only the chosen branch may be evaluated, or 1 / 0 would throw.
  const Case cases[] = {
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"7 / 2", "3.5"},
      {"7 div 2", "3"},
      {"7 mod 2", "1"},
      {"-db.\"Qty\" + 1", "-2"},
      {"'a' + 'b'", "ab"},
      {"'It''s'", "It's"},
      {"db.\"Amount\" * 2", "2469"},          // money stays exact
      {"<DB.\"amount\"> + 0.25", "1234.75"},  // names of sets and fields in any case
      {"[db.\"Name\"] + ' ' + [firm]", "Ali O'Hara Clinic"},
      {"IIF([Flag] = '1', 'yes', 'no')", "yes"},
      {"IIF(Flag = 1, 'yes', 'no')", "yes"},  // a flag given as text compares with a number
      {"IIF(db.\"Qty\" > 5, 1 / 0, 'lazy')", "lazy"},
      {"db.\"Qty\" >= 3 and not (db.\"Qty\" > 3)", "True"},
      {"db.\"Qty\" = 0 or db.\"Qty\" <> 0", "True"},
      {"'b' > 'a'", "True"},
      {"IsNull(db.\"Nothing\")", "True"},
      {"0.1 + 0.2", "0.3"},  // no binary noise in printed floats
      {"'Sum: ' + (0.1 + 0.2)", "Sum: 0.3"},
      {"db.\"Nothing\" + 2", "2"},
      {"FormatFloat('#,##0.00', db.\"Amount\")", "1,234.50"},
      {"FormatFloat('0.##', 2.5)", "2.5"},
      {"FormatFloat('#,##0.00;(#,##0.00)', -5)", "(5.00)"},
      {"FormatFloat('#,##0.00;\"No limit\";0.00', -1)",
       "No limit"},  // a section of text alone prints no number
      {"FormatFloat('0.00', 0.005)", "0.01"},
      {"FormatFloat('#,##0', 1234567.4)", "1,234,567"},
      {"FormatFloat('\"SAR \"#,##0.00', 12)", "SAR 12.00"},
      {"Format('%2.2n', 1234.5)", "1,234.50"},
      {"Format('%d', 42.9)", "42"},
      {"FormatDateTime('dd/mm/yyyy hh:nn', IntDateToDate(20260115))", "15/01/2026 00:00"},
      {"FormatDateTime('dddd d mmmm yyyy', IntDateToDate(20260115))", "Thursday 15 January 2026"},
      {"IntDateToStr(db.\"Trans_date\")", "15/01/2026"},
      {"IntDateToStr(20260115, 'yyyy-mm-dd')", "2026-01-15"},
      {"IntDateToStr(14470301)", "01/03/1447"},  // a Hijri date prints as written
      {"IsHijriDate(14470301)", "True"},
      {"IsHijriDate(20260115)", "False"},
      {"IntDateToDate(20260115)", "15/01/2026"},
      {"IntDateToStr(0)", ""},
      {"IntDateYear(20260115) * 100 + IntDateMonth(20260115)", "202601"},
      {"DateToIntDate(IntDateToDate(20240229))", "20240229"},
      {"IntTimeToStr(1435)", "14:35"},
      {"IntTimeToStr(1435, True)", "02:35 PM"},
      {"IntTimeToStr(5)", "00:05"},
      {"Copy('ABCDEF', 2, 3)", "BCD"},
      {"Copy('ABCDEF', 5)", "EF"},
      {"Length('سارة')", "4"},  // characters, not bytes
      {"Copy('سارة', 1, 2)", "سا"},
      {"Pos('CD', 'ABCD')", "3"},
      {"UpperCase('abc') + LowerCase('DEF')", "ABCdef"},
      {"Trim('  x ')", "x"},
      {"StringReplace('a-b-c', '-', '+')", "a+b+c"},
      {"Round(2.5)", "3"},
      {"Round(-2.5)", "-3"},
      {"Round(db.\"Amount\", 0)", "1235"},
      {"Round(1.005, 2)", "1.01"},
      {"Trunc(-2.7)", "-2"},
      {"Abs(-db.\"Amount\")", "1234.5"},
      {"Min(3, 5)", "3"},
      {"Max('a', 'b')", "b"},
      {"StrToInt('42') + 1", "43"},
      {"IntToStr(7) + 'x'", "7x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST(ReportExpression, ReportsFaultsClearly) {
  // The first five faults concern the text or the call itself, the others appear only with values:
  // a zero divisor, or a name the context does not know.
  const Case cases[] = {
      {"1 +", "value expected"},
      {"(1 + 2", "\")\" expected"},
      {"'open", "unterminated text"},
      {"Foo(1)", "Unknown function \"Foo\""},
      {"IIF(1, 2)", "IIF"},
      {"Copy('a')", "takes 2 to 3 arguments"},
      {"1 / 0", "Division by zero"},
      {"5 mod 0", "Division by zero"},
      {"[Nope]", "the variable \"Nope\" was not given"},
      {"db.\"Missing\"", "has no field \"Missing\""},
  };
  for (const auto& c : cases) {
    try {
      Eval(c.expression);
      // Reached only when nothing was thrown, so an expression that is wrongly accepted fails the
      // test too. An exception of another type is not caught here and also fails it.
      ADD_FAILURE() << c.expression << " did not fail";
    } catch (const ReportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
          << c.expression << ": " << e.what();
    }
  }
}

TEST(ReportMemoText, SplitsLiteralAndExpressionRuns) {
  // The brackets within quotes in the IIF call must not end the expression, and the quoted field
  // and angle brackets in the SUM must come through unchanged. The parts alternate between literal
  // and expression, and the sources are kept without their outer brackets.
  auto parts = ParseMemoText("Total: [SUM(<db.\"x\">, MasterData1)] of [IIF(a, ']', '[')] [open");
  // Asserted, since the checks that follow index up to part 4.
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(parts[0].literal, "Total: ");
  EXPECT_EQ(parts[1].source, "SUM(<db.\"x\">, MasterData1)");
  EXPECT_EQ(parts[2].literal, " of ");
  EXPECT_EQ(parts[3].source, "IIF(a, ']', '[')");
  EXPECT_EQ(parts[4].literal, " [open");  // a bracket that never closes stays text
  EXPECT_TRUE(ParseMemoText("plain").size() == 1 && !ParseMemoText("plain")[0].is_expression);
}

TEST(ReportDisplayFormat, FormatsByKind) {
  struct FormatCase {
    DisplayKind kind;
    const char* format;
    db::Variant value;
    const char* expected;
  };
  // The raw amount -12345678 is -1234.5678 and rounds to -1,234.57. Text that reads as a number is
  // formatted like one, other text such as "n/a" passes unchanged, and null gives an empty text.
  // In "Yes,No" the word for false comes second. With am/pm in the format the hour 21 turns into
  // 09.
  const FormatCase cases[] = {
      {DisplayKind::Numeric, "%2.2f", db::Variant(3.14159), "3.14"},
      {DisplayKind::Numeric, "%2.2n", db::Variant(db::Currency::FromRaw(-12345678)), "-1,234.57"},
      {DisplayKind::Numeric, "#,##0.00", db::Variant(int64_t{1000}), "1,000.00"},
      {DisplayKind::Numeric, "#,##0.00", db::Variant("12.5"), "12.50"},  // numeric text from a query
      {DisplayKind::Numeric, "#,##0.00", db::Variant("n/a"), "n/a"},
      {DisplayKind::Numeric, "#,##0.00", db::Variant::Null(), ""},
      {DisplayKind::DateTime, "dd/mm/yyyy", db::Variant(db::DateTime::FromParts(2026, 5, 1, 9, 30)),
       "01/05/2026"},
      {DisplayKind::DateTime, "hh:nn am/pm", db::Variant(db::DateTime::FromParts(2026, 5, 1, 21, 5)),
       "09:05 PM"},
      {DisplayKind::Boolean, "Yes,No", db::Variant(false), "No"},
      {DisplayKind::Text, "", db::Variant(int64_t{7}), "7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayText(DisplayFormat{c.kind, c.format}, c.value), c.expected) << c.format;
}

}  // namespace
}  // namespace report
