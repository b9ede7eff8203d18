// Criteria built from typed text: only "?" markers reach the SQL, the typed values are bound; malformed
// input is refused with the documented messages.
#include <gtest/gtest.h>

#include "core/criteria.h"
#include "core/data_access.h"
#include "core/tests/business_fixture.h"
#include "core/text_routines.h"
#include "library/tx60_ado_dataset.h"

namespace core {
namespace {

using db::Row;

// Adds to the session fixture a helper for builders that are meant to fail. Each TEST_P of this
// class runs once per engine, with a new session each time.
class Criteria : public coretest::BusinessSession {
 protected:
  // Runs a builder in the session; the boxes it showed.
  std::vector<std::string> refusal(const std::function<void()>& build) {
    // Set after build() within the same event, so it stays false only if the builder left by
    // throwing. run() still returns normally, which lets the check follow.
    bool finished = false;
    run([&] {
      build();
      finished = true;
    });
    // EXPECT and not ASSERT, because ASSERT_* cannot be used in a function that returns a value.
    EXPECT_FALSE(finished) << "the builder should have ended the event";
    // Taking the boxes also answers them, so a test that calls this in a loop sees only the boxes
    // of the current input.
    return takeBoxes();
  }
};

TEST_P(Criteria, NumbersAndRangesBecomeBoundComparisons) {
  TSqlCriteria c;
  // The comma separates the parts: 3 becomes an equality and 7-9 a Between. The values follow the
  // order of their markers, giving 3, 7, 9.
  run([&] { c = NumbersToCriteria("3, 7-9", "Bill_id"); });
  EXPECT_EQ(c.Text, "(Bill_id = ?) Or (Bill_id Between ? And ?)");
  EXPECT_EQ(c.Params, (Row{3, 7, 9}));

  // Blanks and commas both separate here, so "4 5,6" yields three markers.
  run([&] { c = NumberListToInCriteria("4 5,6", "Proc_id"); });
  EXPECT_EQ(c.Text, "(Proc_id In (?,?,?))");
  EXPECT_EQ(c.Params, (Row{4, 5, 6}));
  // An empty list is no error for this builder: it returns an empty criterion, where
  // NumbersToCriteria refuses empty text.
  run([&] { c = NumberListToInCriteria("", "Proc_id"); });
  EXPECT_TRUE(c.Empty());

  run([&] { c = YearMonthCriteria(2024, 3, "L"); });
  EXPECT_EQ(c.Text, "(L.Year_id=?) And (L.Month_id=?)");
  EXPECT_EQ(c.Params, (Row{2024, 3}));
  // A blank alias drops the "L." prefix, dot included.
  run([&] { c = YearMonthCriteria(2024, 3, " "); });
  EXPECT_EQ(c.Text, "(Year_id=?) And (Month_id=?)");
}

TEST_P(Criteria, HostileTextIsRefusedOrBoundNeverSpliced) {
  // Number boxes refuse anything but numbers.
  for (const char* typed : {"1; Drop Table Customers", "1--", "1' Or '1'='1", "abc", " ", "7-"}) {
    // Comparing the whole list also proves that exactly one box was shown. "7-" fails as a range
    // without an end.
    EXPECT_EQ(refusal([&] { NumbersToCriteria(typed, "Bill_id"); }), std::vector<std::string>{"No numbers."})
        << typed;
  }
  // A semicolon is not a separator, and one bad part refuses the whole list even though 1 is a
  // valid number.
  EXPECT_EQ(refusal([&] { NumberListToInCriteria("1,2;3", "Bill_id"); }),
            std::vector<std::string>{"No numbers."});
  EXPECT_EQ(refusal([&] { NumberListToInCriteria("1 2 x", "Bill_id"); }),
            std::vector<std::string>{"No numbers."});

  // Code lists take any text; it travels as values and matches only itself.
  db().Execute(
      "Insert Into FileTypes (Item_id, Name_a, Name_e) Values (1, 'أ', 'O''Brien'), (2, 'ب', '--'), "
      "(3, 'ت', '; Drop Table Customers'), (4, 'ث', 'Plain')");
  TSqlCriteria c;
  std::vector<int64_t> found;
  run([&] {
    // Cut at the commas this gives four pieces; the empty one is dropped and three markers remain.
    // As bound values they match rows 1 to 3, and "Plain" stays out.
    c = TextListToInCriteria("O'Brien,--,,; Drop Table Customers", "Name_e");
    std::unique_ptr<lib::Tx60ADODataSet> ds;
    // A failed ASSERT leaves only this lambda; the expectations after run() are still checked.
    ASSERT_TRUE(OpenDataSet(ds, "Select Item_id From FileTypes Where " + c.Text + " Order By Item_id", true,
                            c.Params));
    ds->ForEachRow([&](const lib::DataSetRow& r) { found.push_back(r[0].AsInt()); });
  });
  EXPECT_EQ(c.Text, "Name_e in (?,?,? )");
  EXPECT_EQ(c.Params, (Row{"O'Brien", "--", "; Drop Table Customers"}));
  EXPECT_EQ(found, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_TRUE(db().TableExists("Customers"));
  // With nothing but empty pieces there is no condition at all, so a caller must test Empty()
  // before writing a Where.
  run([&] { c = TextListToInCriteria(",,", "Name_e"); });
  EXPECT_TRUE(c.Empty());
}

// A typed "%", "_" or "\" matches only itself on both engines; "*" is the wildcard; letter case is ignored.
TEST_P(Criteria, TypedSearchTextIsLiteralButForTheStar) {
  db().Execute(
      "Insert Into FileTypes (Item_id, Name_a, Name_e) Values (1, 'أ', '50% off'), (2, 'ب', '50 off'), "
      "(3, 'ت', 'a_b'), (4, 'ث', 'axb'), (5, 'ج', 'c\\d'), (6, 'ح', 'PLAIN'), (7, 'خ', 'plain x')");
  // "a_b" finds only row 3, while the star in "a*b" stands for "_" as well as "x" and finds 3 and
  // 4. "%" finds nothing because no name begins with a percent sign.
  const std::pair<const char*, std::vector<int64_t>> cases[] = {
      {"50%", {1}},      {"50", {1, 2}}, {"a_b", {3}}, {"a*b", {3, 4}}, {"c\\d", {5}},
      {"plain", {6, 7}}, {"%", {}},      {"_", {}},    {"*off", {1, 2}}};
  for (const auto& [typed, expected] : cases) {
    std::vector<int64_t> found;
    run([&] {
      std::unique_ptr<lib::Tx60ADODataSet> ds;
      // The "%" added after TypedLikePattern is not escaped, so it remains a wildcard and turns
      // the search into "begins with": "50" finds both "50% off" and "50 off".
      ASSERT_TRUE(OpenDataSet(
          ds, "Select Item_id From FileTypes Where " + TypedLikeCondition("Name_e") + " Order By Item_id",
          true, Row{TypedLikePattern(typed) + "%"}));
      ds->ForEachRow([&](const lib::DataSetRow& r) { found.push_back(r[0].AsInt()); });
    });
    EXPECT_EQ(found, expected) << typed;
  }
}

TEST_P(Criteria, DateRangesAcceptOneOrTwoDates) {
  TSqlCriteria c;
  // The day comes first: 5/3/2024 is 5 March and is bound as 20240305.
  run([&] { c = DateRangeCriteria("5/3/2024", "Trans_date"); });
  EXPECT_EQ(c.Text, "Trans_date = ?");
  EXPECT_EQ(c.Params, (Row{20240305}));
  // Surrounding blanks and the long gap are ignored, and each date may use its own separator.
  run([&] { c = DateRangeCriteria("  1-3-2024     31.3.2024 ", "Trans_date"); });
  EXPECT_EQ(c.Text, "Trans_date Between ? And ?");
  EXPECT_EQ(c.Params, (Row{20240301, 20240331}));
  int from = 0, to = 0;
  // A single date fills both ends, so callers can treat it as a range of one day.
  run([&] { ParseDateRange("7/3/2024", from, to); });
  EXPECT_EQ((std::pair(from, to)), (std::pair(20240307, 20240307)));

  EXPECT_EQ(refusal([&] { DateRangeCriteria("  ", "Trans_date"); }),
            std::vector<std::string>{"No date(s) enetered."});
  EXPECT_EQ(refusal([&] { DateRangeCriteria("1/3/2024 2/3/2024 3/3/2024", "Trans_date"); }),
            std::vector<std::string>{
                "Incorrect date range. You can only enter one date or two dates separated by blank space."});
  // The flag stays set for the rest of the session, so this check comes after those that expect
  // English texts.
  run([] { UniMainModule()->IsArabic = true; });
  EXPECT_EQ(refusal([&] { NumbersToCriteria("", "Bill_id"); }), std::vector<std::string>{"لاتوجد أرقام."});
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(Criteria);

TEST(SafeText, RefusesEveryFragmentInAnyLetterCase) {
  // Fragments count anywhere in the text, so a harmless name such as "Brendan" is refused. A
  // doubled quote is refused too, while the single one in "O'Brien" below passes.
  for (const char* text : {"a;b", "x--", "/*", "*/", "O''Brien", "@@version", "me@home", "SELECT", "Drop",
                           "execute", "Brendan" /* "end" */, "sysadmin", "Chart" /* "char" */, "update"}) {
    EXPECT_FALSE(IsSafeSqlText(text)) << text;
  }
  for (const char* text : {"ahmad", "Layla 2", "O'Brien", "سارة", ""})
    EXPECT_TRUE(IsSafeSqlText(text)) << text;
}

TEST(TextRoutines, NumberTextsFlagsAndLetters) {
  // Letters vanish without leaving a gap, so "12a3" becomes "123"; runs of blanks shrink to one
  // and the ends are trimmed.
  EXPECT_EQ(FilterNumberText("  +966  50-12a3   4 "), "+966 50-123 4");
  // Only the plain form of a 32-bit number passes: 2147483647 is the largest, and leading zeros, a
  // plus sign or blanks are refused.
  for (const char* yes : {"0", "12", "-7", "2147483647"}) EXPECT_TRUE(IsIntegerText(yes)) << yes;
  for (const char* no : {"007", "+7", " 7", "7 ", "", "2147483648", "1.0"})
    EXPECT_FALSE(IsIntegerText(no)) << no;
  EXPECT_EQ(PadNumber(4, 7), "0007");
  // A width of 16 leaves the number unpadded, and the next check shows that a number longer than
  // its width is not cut.
  EXPECT_EQ(PadNumber(16, 7), "7");
  EXPECT_EQ(PadNumber(2, 12345), "12345");
  // The results are texts, so the plus joins "1" and "0".
  EXPECT_EQ(BoolTo01(true) + BoolTo01(false), "10");
  // Each four-bit value is counted from the letter A: 0x41 gives 1 and 4, so "BE", and 0x31 gives
  // 1 and 3, so "BD".
  EXPECT_EQ(TextToLetterHex("A1"), "BEBD");  // 0x41, 0x31: low four bits first
  std::string name = "R-";
  NewGuidName(".pdf", name);
  EXPECT_EQ(name.size(), 2u + 32u + 4u);
  // The search starts behind "R-"; the first character that is no upper-case hex digit is the dot
  // at 34, so the name has no dashes or braces.
  EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF", 2), 34u);
  db::Currency debit, credit;
  // Only the net amount remains, on the larger side: 50 against 80 leaves a credit of 30.
  SplitBalance(debit, credit, db::Currency::FromUnits(50), db::Currency::FromUnits(80));
  EXPECT_EQ((std::pair(debit, credit)), (std::pair(db::Currency(), db::Currency::FromUnits(30))));
  // The same variables are reused on purpose: the credit of 30 must be reset to zero, not left
  // behind.
  SplitBalance(debit, credit, db::Currency::FromUnits(80), db::Currency::FromUnits(50));
  EXPECT_EQ((std::pair(debit, credit)), (std::pair(db::Currency::FromUnits(30), db::Currency())));
}

TEST(TextRoutines, QueryFlagsFollowTheSession) {
  coretest::AppFolder app;
  TUniMainModule module{app.path(), "127.0.0.1"};
  // Makes the hand-built module the current one without a web session. Declared after the module,
  // the scope ends first and never points to a destroyed object.
  MainModuleScope scope{&module};
  // Unknown markers such as @A pass through unchanged.
  EXPECT_EQ(ReplaceSQLFlags("@8 @9 @0 @A"), "0 0 0 @A");
  module.IsArabic = true;
  // The flags are read at each call, so a change to the module shows in the next replacement.
  module.SetupData.TimeAM_PM = true;
  EXPECT_EQ(ReplaceSQLFlags("Select @8, @9, @0"), "Select 1, 1, 1");
}

}  // namespace
}  // namespace core
