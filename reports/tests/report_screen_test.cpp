// The report-screen mechanism: conditions built from what users type, with every value bound or parsed as a
// number; date titles; the parameter dialog that runs its report and stays open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/silent_abort.h"
#include "platform/web/test_driver.h"
#include "reports/date_title.h"
#include "reports/report_condition.h"
#include "reports/report_screen.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_database.h"

namespace reports {
namespace {

namespace fs = std::filesystem;

using V = db::Variant;

// Runs fn in a session; gives the message it ended with ("" when it went through).
std::string Refusal(web::TestDriver& d, const std::function<void()>& fn) {
  // The list of boxes keeps growing over a session, so its size is taken first: a box left by an
  // earlier call must not pass for fn's message.
  size_t before = d.boxes().size();
  d.run([&] {
    // A refusal can leave fn by throwing SilentAbort. It is caught here so that the message can be
    // read afterwards; an exception of another type still goes on out of the lambda.
    try {
      fn();
    } catch (const web::SilentAbort&) {
    }
  });
  auto boxes = d.boxes();
  // If fn raised several boxes, the last one is given.
  return boxes.size() > before ? boxes.back().text : "";
}

class ReportConditions : public testing::Test {
 protected:
  // A fixture member, so the folder outlives the driver that each test builds from its config as a
  // local.
  coretest::AppFolder app;
};

TEST_F(ReportConditions, TypedValuesAreBoundOrParsedAsNumbers) {
  web::TestDriver d(app.config());
  d.startSession();
  // One way of adding to a condition and its outcome. An empty refusal means the call must go
  // through, and then text and params are compared; otherwise the message alone is checked, and
  // text and params stay empty.
  struct Case {
    const char* what;
    std::function<void(TReportCondition&)> add;
    std::string text;
    // In the order of the "?" marks in text. The dates show that typed order is kept: 31/05 before
    // 01/05 binds 20260531 first, without sorting.
    std::vector<V> params;
    std::string refusal;
  } cases[] = {
      {"one date",
       [](auto& c) { c.AddDateRange("01/05/2026", "Vouchers.Trans_date"); },
       "(Vouchers.Deleted=0) And (Vouchers.Trans_date = ?)",
       {V(20260501)},
       ""},
      {"two dates, several blanks",
       [](auto& c) { c.AddDateRange(" 31/05/2026    01/05/2026 ", "Vouchers.Trans_date"); },
       "(Vouchers.Deleted=0) And (Vouchers.Trans_date Between ? And ?)",
       {V(20260531), V(20260501)},
       ""},
      {"three dates",
       [](auto& c) { c.AddDateRange("01/05/2026 02/05/2026 03/05/2026", "D"); },
       "",
       {},
       "Incorrect date range. You can only enter one date or two dates separated by blank space."},
      {"no date", [](auto& c) { c.AddDateRange("  ", "D"); }, "", {}, "No date(s) enetered."},
      {"combo item",
       [](auto& c) {
         // Passes the control itself, not its text. An unpicked combo neither refuses nor drops
         // the condition: Clinic_id=? is still added.
         c.AddCode("Bills_a.Clinic_id",
                   web::ComboBox("Clinic_id", {web::Text::Same("2: Lab"), web::Text::Same("3: Dental")}));
       },
       "(Vouchers.Deleted=0) And (Bills_a.Clinic_id=?)",
       {V(int64_t{0})},
       ""},  // nothing picked: code 0
      {"combo code",
       [](auto& c) { c.AddCode("Bills_a.Clinic_id", "3"); },
       "(Vouchers.Deleted=0) And (Bills_a.Clinic_id=?)",
       {V(int64_t{3})},
       ""},
      {"combo code that is text", [](auto& c) { c.AddCode("C", "1 or 1=1"); }, "", {}, "No numbers."},
      {"patient number",
       [](auto& c) { c.AddPatient("Vouchers.Cust_id", " 1200 ", "ignored"); },
       "(Vouchers.Deleted=0) And (Vouchers.Cust_id=?)",
       {V(int64_t{1200})},
       ""},
      {"patient number that is text",
       [](auto& c) { c.AddPatient("Vouchers.Cust_id", "12;drop", ""); },
       "",
       {},
       "The patient number must be a whole number."},
      {"patient name pattern",
       [](auto& c) { c.AddPatient("Vouchers.Cust_id", "", "O'Ha*"); },
       "(Vouchers.Deleted=0) And ((lower(Customers.Cust_name_e) LIKE lower(?) ESCAPE '\\') Or "
       "(lower(Customers.Cust_name) LIKE lower(?) ESCAPE '\\'))",
       {V("O'Ha%"), V("O'Ha%")},
       ""},
      {"typed percent and underscore are literal",
       [](auto& c) { c.AddPatient("Vouchers.Cust_id", "", "5%_*"); },
       "(Vouchers.Deleted=0) And ((lower(Customers.Cust_name_e) LIKE lower(?) ESCAPE '\\') Or "
       "(lower(Customers.Cust_name) LIKE lower(?) ESCAPE '\\'))",
       {V("5\\%\\_%"), V("5\\%\\_%")},
       ""},
      {"Arabic name",
       [](auto& c) { c.AddPatient("Vouchers.Cust_id", "", "سارة*"); },
       "(Vouchers.Deleted=0) And ((lower(Customers.Cust_name_e) LIKE lower(?) ESCAPE '\\') Or "
       "(lower(Customers.Cust_name) LIKE lower(?) ESCAPE '\\'))",
       {V("سارة%"), V("سارة%")},
       ""},
      {"file numbers",
       [](auto& c) { c.AddFileNumbers("Customers.File_id", "3, 7-9"); },
       "(Vouchers.Deleted=0) And ((Customers.File_id = ?) Or (Customers.File_id Between ? And ?))",
       {V(int64_t{3}), V(int64_t{7}), V(int64_t{9})},
       ""},
      {"no voucher type ticked",
       [](auto& c) {
         // With nothing ticked no clause is added, so the types are not restricted; an empty In ()
         // would not be a valid list everywhere.
         c.AddVoucherTypes({false, false, false, false, false});
       },
       "(Vouchers.Deleted=0)",
       {},
       ""},
      {"voucher types",
       [](auto& c) {
         // The position of a flag is the type number: places 0, 2 and 4 are ticked, which gives In
         // (0, 2, 4). These are numbers of the program, not typed text, so they stand in the
         // statement and bind nothing.
         c.AddVoucherTypes({true, false, true, false, true});
       },
       "(Vouchers.Deleted=0) And (Vouchers.Trans_type In (0, 2, 4))",
       {},
       ""},
      {"company bills",
       [](auto& c) { c.AddPatientKind(TPatientKind::Company, true); },
       "(Vouchers.Deleted=0) And (Bills_a.Bill_type = ?) And (Bills_a.Contract_id > 0)",
       {V(2)},
       ""},
      {"all bills", [](auto& c) { c.AddPatientKind(TPatientKind::All); }, "(Vouchers.Deleted=0)", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new condition for each case, begun with a fixed part. That part comes first in every
    // expected text, in its own parentheses and joined to the next by And.
    TReportCondition where("Vouchers.Deleted=0");
    // Runs inside the session, because a refused value is reported through a message box there.
    std::string refusal = Refusal(d, [&] { c.add(where); });
    EXPECT_EQ(refusal, c.refusal);
    if (!c.refusal.empty()) continue;
    EXPECT_EQ(where.Text(), c.text);
    // ASSERT, not EXPECT: the loop below indexes both lists by the expected size.
    ASSERT_EQ(where.Params().size(), c.params.size());
    // Compared as text, so an int and an int64_t of the same value count as equal; the bound type
    // is not checked here.
    for (size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(where.Params()[i].AsText(), c.params[i].AsText());
  }

  // Without conditions the mark @1 becomes 1=1, which keeps the Where clause valid and lets every
  // row through.
  TReportCondition none;
  EXPECT_EQ(none.Apply("Select * From Bills_a Where @1"), "Select * From Bills_a Where 1=1");
  TReportCondition twice;
  d.run([&] { twice.AddCode("Clinic_id", "4"); });
  // A statement may hold @1 more than once, as a union does. Each place gets the whole condition
  // with its own "?", so the single value 4 has to be bound twice.
  std::string sql = "Select a From T Where @1 Union Select a From U Where @1";
  EXPECT_EQ(twice.Apply(sql),
            "Select a From T Where (Clinic_id=?) Union Select a From U Where (Clinic_id=?)");
  // ParamsFor is given the statement with @1 still in it, not the result of Apply: one value times
  // two marks gives 2.
  EXPECT_EQ(twice.ParamsFor(sql).size(), 2u);
}

TEST_F(ReportConditions, DateTitles) {
  web::TestDriver d(app.config());
  d.startSession();
  d.run([] {
    // Equal ends print as a single date; different ends print as a pair in parentheses.
    EXPECT_EQ(DateTitle(20260501, 20260501), core::DayDateText(20260501, 0, false));
    EXPECT_EQ(DateTitle(20260501, 20260531), "(" + core::DayDateText(20260501, 0, false) + "  --  " +
                                                 core::DayDateText(20260531, 0, false) + ")");
  });
}

// The conditions run against both databases: a quote is matched as a quote, "*" as any run of characters.
class ReportConditionQueries : public testdb::BothEngines {};

TEST_P(ReportConditionQueries, NamePatternsAndRangesSelectTheRightRows) {
  conn().Execute(
      "Create Table Customers (Cust_id Integer, Cust_name Varchar(50), Cust_name_e Varchar(50), "
      "File_id Integer, Reg_date Integer)");
  // The rows are near misses of each other: O'Hara and Ohara differ by the quote, OHARE x by case
  // and ending, and the file numbers and dates lie on or just beside the ends of the ranges asked
  // for below.
  conn().Execute(
      "Insert Into Customers Values (1, 'سارة', 'O''Hara', 3, 20260501), (2, 'سامي', 'Ohara', 7, "
      "20260502), (3, 'ليلى', 'OHARE x', 12, 20260531), (4, 'سارة علي', 'Layla', 9, 20260601)");
  // The queries go through the library's own connection, opened on the same database that conn()
  // has just filled.
  lib::Tx11AdoConnection session(database().params());
  session.Open();
  coretest::AppFolder app;
  web::TestDriver d(app.config());
  d.startSession();
  // Gives the Cust_id values that a condition selects. The condition is built in the session, then
  // applied and bound as a report would do it; Order By makes the lists comparable.
  auto ids = [&](const std::function<void(TReportCondition&)>& add) {
    TReportCondition where;
    d.run([&] { add(where); });
    std::string sql = "Select Cust_id From Customers Where @1 Order By Cust_id";
    lib::Tx60ADODataSet ds(&session);
    // Apply and ParamsFor must get the same statement, marks included, or the "?" marks and the
    // bound values would not agree in number.
    ds.CommandText = where.Apply(sql);
    ds.Parameters = where.ParamsFor(sql);
    ds.Open();
    std::vector<int64_t> out;
    ds.ForEachRow([&](const lib::DataSetRow& r) { out.push_back(static_cast<int64_t>(r[0].AsInt())); });
    return out;
  };
  using Ids = std::vector<int64_t>;
  // Without "*" the whole name must match, so Ohara in row 2 is left out.
  EXPECT_EQ(ids([](auto& c) { c.AddPatient("Cust_id", "", "O'Hara"); }), Ids{1});
  // Case is ignored, so Ohara and OHARE x both match; O'Hara does not, as its quote stands where
  // the pattern has an h.
  EXPECT_EQ(ids([](auto& c) { c.AddPatient("Cust_id", "", "ohar*"); }), (Ids{2, 3}));
  EXPECT_EQ(ids([](auto& c) { c.AddPatient("Cust_id", "", "سارة*"); }), (Ids{1, 4}));
  EXPECT_EQ(ids([](auto& c) { c.AddPatient("Cust_id", "4", ""); }), Ids{4});
  // File number 3 is row 1, and 8 to 12 takes 9 (row 4) and 12 (row 3), the end included. Row 2
  // has 7 and stays out.
  EXPECT_EQ(ids([](auto& c) { c.AddFileNumbers("File_id", "3,8-12"); }), (Ids{1, 3, 4}));
  // Both ends belong to the range: row 2 is dated 2 May and row 3 is dated 31 May.
  EXPECT_EQ(ids([](auto& c) { c.AddDateRange("02/05/2026 31/05/2026", "Reg_date"); }), (Ids{2, 3}));
  EXPECT_EQ(ids([](auto&) {}), (Ids{1, 2, 3, 4}));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ReportConditionQueries);

// A parameter report as the member screens build one: a date range, Ok runs the report.
class TRepProbe : public TReportDialog {
 public:
  explicit TRepProbe(web::Session& s)
      : TReportDialog(s, "TRepProbe", {.en = "Probe report", .ar = "تقرير تجريبي"}) {
    // Creates the DateRange_ field that RunReport reads and that the tests type into.
    AddDateRange();
  }
  // Counts the runs whose dates were accepted, since it is raised after the range has been parsed.
  int runs = 0;

 protected:
  void RunReport() override {
    int from = 0, to = 0;
    // Used here for its parsing: AddDateRange checks the typed text and hands the two dates back
    // through from and to. A refused range leaves RunReport at that call, before the count and the
    // printout.
    TReportCondition where;
    where.AddDateRange(DateRange_->Text(), "Reg_date", &from, &to);
    ++runs;
    // The name has no extension; SetUp writes the matching probe.fr3, whose one memo prints
    // _Title.
    PrintReport("probe", {}, [&](report::ReportData& data) {
      data.SetVariable("_Title", db::Variant(DateTitle(from, to)));
    });
  }
};

class ReportDialog : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(app.dir() / "Reports");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a report can read it.
    std::ofstream(app.dir() / "Reports" / "probe.fr3")
        << "<TfrxReport><TfrxReportPage Name=\"Page1\"><TfrxReportTitle Name=\"T\" Top=\"0\" Height=\"30\">"
           "<TfrxMemoView Name=\"M\" Left=\"0\" Top=\"0\" Width=\"600\" Height=\"20\" Text=\"[_Title]\"/>"
           "</TfrxReportTitle></TfrxReportPage></TfrxReport>";
  }
  // Counts the open viewers by their caption; each comparison adds 0 or 1.
  int Viewers(web::TestDriver& d) {
    int n = 0;
    for (const auto& id : d.formIds()) n += d.formCaption(id) == "Report";
    return n;
  }
  coretest::AppFolder app;
};

TEST_F(ReportDialog, OkRunsTheReportAndTheDialogStaysOpen) {
  web::TestDriver d(app.config());
  d.startSession();
  // A user must be logged in, or the dialog closes as soon as it is shown.
  d.run([] { core::UniMainModule()->UserInfo.User_id = 1; });
  auto& dialog = d.open<TRepProbe>();
  EXPECT_EQ(d.text("DateRange_"), core::IntDateToStr(core::TodayInt()));

  ASSERT_TRUE(d.type("DateRange_", "01/05/2026  31/05/2026"));
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(Viewers(d), 1);
  EXPECT_TRUE(dialog.Showing());
  // A second Ok opens a second viewer beside the first instead of reusing it.
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(Viewers(d), 2);
  EXPECT_EQ(dialog.runs, 2);

  // Three dates are refused: the message appears, but the viewers and the run count stay at 2 and
  // the dialog remains open for correction.
  ASSERT_TRUE(d.type("DateRange_", "01/05/2026 02/05/2026 03/05/2026"));
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(Viewers(d), 2);
  EXPECT_EQ(dialog.runs, 2);
  ASSERT_FALSE(d.boxes().empty());
  EXPECT_EQ(d.boxes().back().text.rfind("Incorrect date range.", 0), 0u);
  EXPECT_TRUE(dialog.Showing());
}

TEST_F(ReportDialog, ClosesAtOnceWithoutALoggedInUser) {
  web::TestDriver d(app.config());
  d.startSession();
  TRepProbe* dialog = nullptr;
  // No User_id is set in this session, which is the case under test.
  d.run([&] {
    dialog = &d.session().get<TRepProbe>();
    dialog->Show();
  });
  for (const auto& id : d.formIds()) EXPECT_NE(d.formCaption(id), "Probe report");
}

TEST_F(ReportDialog, OpenersFollowTheReportKeysOpenRight) {
  web::TestDriver d(app.config());
  d.startSession();
  auto shown = [&] {
    int n = 0;
    for (const auto& id : d.formIds()) n += d.formCaption(id) == "Probe report";
    return n;
  };
  d.run([] {
    auto* m = core::UniMainModule();
    m->UserInfo.User_id = 5;
    // The flags are opposites: Rep_900 has just the first one, Rep_901 all but the first. So the
    // results below depend on the first flag, and the other three cannot stand in for it.
    m->ScreenRights = {{"Rep_900", "", "", true, false, false, false},
                       {"Rep_901", "", "", false, true, true, true}};
  });
  d.run([] { OpenParameterReport<TRepProbe>("Rep_901"); });
  EXPECT_EQ(shown(), 0);
  d.run([] { OpenParameterReport<TRepProbe>("Rep_900"); });
  d.run([] { OpenParameterReport<TRepProbe>("Rep_900"); });  // the open dialog is shown again, not doubled
  EXPECT_EQ(shown(), 1);
  // Also covers the refused Rep_901 above: an opener without the right does nothing and shows no
  // message.
  EXPECT_TRUE(d.boxes().empty());

  // Starts as true so that the false expected below can come only from the call.
  bool allowed = true;
  // With true as second argument the refusal is silent; with false, as below, it shows the
  // message.
  d.run([&] { allowed = CheckPrintRight("Rep_901", true); });
  EXPECT_FALSE(allowed);
  EXPECT_TRUE(d.boxes().empty());
  EXPECT_EQ(Refusal(d, [] { CheckPrintRight("Rep_901", false); }),
            "You do not have permission to do this task");
  d.run([&] { allowed = CheckPrintRight("Rep_900", false); });
  EXPECT_TRUE(allowed);
}

}  // namespace
}  // namespace reports
