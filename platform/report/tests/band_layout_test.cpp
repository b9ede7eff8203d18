// Band flow: page breaks, headers printed again on new pages, groups with subtotals, master-detail,
// [Page#] of [TotalPages#], stretching, filters, child bands and faults named clearly.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "tests/support/report_test_support.h"

namespace report {
namespace {

using test::InBand;
using test::Rows;
using test::Texts;

// A short page (100 mm: about 302 px between the margins) so a few rows fill it.
constexpr const char* kListTemplate = R"xml(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Page1" PaperWidth="148" PaperHeight="100" LeftMargin="10" RightMargin="10"
                  TopMargin="10" BottomMargin="10">
    <TfrxReportTitle Name="Title" Top="0" Height="40">
      <TfrxMemoView Name="TitleText" Left="0" Top="0" Width="400" Height="30" Text="Patients of [FirmName]"/>
    </TfrxReportTitle>
    <TfrxPageHeader Name="PageHeader" Top="50" Height="20" PrintOnFirstPage="False">
      <TfrxMemoView Name="Again" Left="0" Top="0" Width="400" Height="20" Text="(continued)"/>
    </TfrxPageHeader>
    <TfrxColumnHeader Name="Columns" Top="80" Height="20">
      <TfrxMemoView Name="HeadName" Left="0" Top="0" Width="200" Height="20" Text="Name"/>
      <TfrxMemoView Name="HeadAmount" Left="200" Top="0" Width="100" Height="20" Text="Amount"/>
    </TfrxColumnHeader>
    <TfrxMasterData Name="Rows" Top="110" Height="20" DataSet="db">
      <TfrxMemoView Name="CellName" Left="0" Top="0" Width="200" Height="20" Text="[Line#]. [db.&quot;Name&quot;]"/>
      <TfrxMemoView Name="CellAmount" Left="200" Top="0" Width="100" Height="20" DataSet="db" DataField="Amount"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00" HAlign="haRight"/>
    </TfrxMasterData>
    <TfrxReportSummary Name="Summary" Top="140" Height="20">
      <TfrxMemoView Name="Total" Left="200" Top="0" Width="100" Height="20" Text="[SUM(&lt;db.&quot;Amount&quot;&gt;, Rows)]"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00" HAlign="haRight"/>
      <TfrxMemoView Name="Count" Left="0" Top="0" Width="200" Height="20" Text="[COUNT(Rows)] patients"/>
    </TfrxReportSummary>
    <TfrxPageFooter Name="PageFooter" Top="170" Height="20">
      <TfrxMemoView Name="PageNo" Left="0" Top="0" Width="300" Height="20" Text="Page [Page#] of [TotalPages#]"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>)xml";

// Row i is named "Patient i" and carries the amount i, so the sum over n rows is n(n+1)/2 and a
// row's name, amount and line number can be checked against each other. With n = 0 the loop adds
// nothing and the set has its two columns but no rows.
std::shared_ptr<MemoryRowSet> Patients(int n) {
  auto rows = std::make_shared<MemoryRowSet>(std::vector<std::string>{"Name", "Amount"});
  for (int i = 1; i <= n; ++i)
    rows->AddRow({db::Variant("Patient " + std::to_string(i)), db::Variant(db::Currency::FromUnits(i))});
  return rows;
}

// By band heights, the 302 px between the margins lose 80 px on the first page to title, column
// header and footer, which leaves room for 11 rows of 20 px. Later pages lose 60 px and hold 12,
// so 30 rows split as 11, 12 and 7, and the summary fits under the last ones. Changing a band
// height in the template moves these breaks.
TEST(ReportBandLayout, BreaksPagesAndPrintsHeadersAgain) {
  auto rep = Report::LoadString(kListTemplate);
  rep.Data().AddDataSet("DB", Patients(30));  // data set names match in any case
  rep.Data().SetVariable("FirmName", db::Variant("North Clinic"));
  LayoutDocument doc = rep.Prepare();

  ASSERT_GE(doc.pages.size(), 3u);
  // The bottom margin of 10 mm is about 37.8 px at 96 dpi, so on this 100 mm page the footer has
  // to end at about 340.2 px from the top.
  const double page_bottom = doc.pages[0].height - 10 * 96 / 25.4;
  std::vector<std::string> names;
  for (size_t p = 0; p < doc.pages.size(); ++p) {
    const auto& page = doc.pages[p];
    SCOPED_TRACE("page " + std::to_string(p + 1));
    // The title only on the first page; the page header everywhere else; the column header on all.
    EXPECT_EQ(page.FindText("Patients of North Clinic").size(), p == 0 ? 1u : 0u);
    EXPECT_EQ(page.FindText("(continued)").size(), p == 0 ? 0u : 1u);
    // This has to be an ASSERT, because the loop over the rows below takes element 0 of the same
    // search and would read past an empty result.
    ASSERT_EQ(page.FindText("Name").size(), 1u);
    const LayoutObject* footer = page.FindName("PageNo");
    ASSERT_NE(footer, nullptr);
    // Page 1 must already show the final number of pages, a figure that depends on how all the
    // later rows were broken over pages.
    EXPECT_EQ(footer->text, "Page " + std::to_string(p + 1) + " of " + std::to_string(doc.pages.size()));
    EXPECT_NEAR(footer->y + footer->height, page_bottom, 0.01);  // the page footer sits on the bottom margin
    for (const LayoutObject* o : InBand(page, "Rows")) {
      EXPECT_LE(o->y + o->height, footer->y + 0.01) << o->text;  // rows never run into the footer
      EXPECT_GT(o->y, page.FindText("Name")[0]->y);              // and stay below the column header
      // The band also yields a CellAmount object for each row, so only CellName is collected.
      // Otherwise every row would count twice and the numbering check below would not line up.
      if (o->name == "CellName") names.push_back(o->text);
    }
  }
  ASSERT_EQ(names.size(), 30u);  // every row once, in order, numbered by [Line#]
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(names[i], std::to_string(i + 1) + ". Patient " + std::to_string(i + 1));

  const auto& last = doc.pages.back();
  // The amounts 1 to 30 add up to 30 * 31 / 2 = 465. The summary stands on the last page, so its
  // total has to cover rows printed on all the pages before it, not just those beside it.
  EXPECT_EQ(last.FindName("Total")->text, "465.00");
  EXPECT_EQ(last.FindName("Count")->text, "30 patients");
  EXPECT_EQ(doc.pages[0].FindName("CellAmount")->text, "1.00");
}

// The same template and rows as above, with only the paper changed. At 150 mm high, about 491 px
// remain between the margins, which gives 20 rows on the first page and room for 21 on the second.
// The remaining 10 rows and the summary therefore fit on page two.
TEST(ReportBandLayout, PaperSetByTheProgramChangesThePageBreaks) {
  // A receipt printed landscape on 210 x 150 mm (the settings give 21 x 15 cm).
  auto rep = Report::LoadString(kListTemplate);
  rep.Data().AddDataSet("db", Patients(30));
  rep.Data().SetVariable("FirmName", db::Variant("North Clinic"));
  // The shorter side is passed before the longer one with the last argument true, and the page
  // must come out 210 mm wide and 150 mm high, as the two checks below require.
  rep.SetPaper(0, 150, 210, true);
  auto doc = rep.Prepare();
  EXPECT_NEAR(doc.pages.at(0).width, 210 * 96 / 25.4, 0.01);
  EXPECT_NEAR(doc.pages.at(0).height, 150 * 96 / 25.4, 0.01);
  EXPECT_EQ(doc.pages.size(), 2u);  // taller than the template's 100 mm: fewer pages
  // The refused calls come after the layout was taken, so they cannot disturb the checks above.
  // The first fails on its leading argument of 1, the second on a side of zero.
  EXPECT_THROW(rep.SetPaper(1, 100, 100, false), ReportError);
  EXPECT_THROW(rep.SetPaper(0, 0, 100, false), ReportError);
}

// A data set without rows is valid input and not a fault: the bands around the rows still print,
// and only the row band leaves nothing on the page.
TEST(ReportBandLayout, EmptyDataPrintsTitleAndSummaryOnOnePage) {
  auto rep = Report::LoadString(kListTemplate);
  rep.Data().AddDataSet("db", Patients(0));
  rep.Data().SetVariable("FirmName", db::Variant("North Clinic"));
  auto doc = rep.Prepare();
  ASSERT_EQ(doc.pages.size(), 1u);
  // SUM over no rows has to give a number. A null value shown with a numeric format prints as an
  // empty text, so a null result here would leave the cell blank instead of "0.00".
  EXPECT_EQ(doc.pages[0].FindName("Total")->text, "0.00");
  EXPECT_EQ(doc.pages[0].FindName("PageNo")->text, "Page 1 of 1");
  EXPECT_TRUE(InBand(doc.pages[0], "Rows").empty());
}

// Clinics and doctors: two nested groups, each footer with its subtotal, the summary with the total.
constexpr const char* kGroupTemplate = R"xml(<TfrxReport>
  <TfrxReportPage Name="Page1" PaperWidth="148" PaperHeight="100">
    <TfrxGroupHeader Name="ClinicHead" Top="10" Height="20" Condition="db.&quot;Clinic&quot;" ReprintOnNewPage="True">
      <TfrxMemoView Name="ClinicName" Left="0" Top="0" Width="300" Height="20" Text="Clinic [db.&quot;Clinic&quot;]"/>
    </TfrxGroupHeader>
    <TfrxGroupHeader Name="DoctorHead" Top="40" Height="20" Condition="[db.&quot;Doctor&quot;]">
      <TfrxMemoView Name="DoctorName" Left="20" Top="0" Width="300" Height="20" Text="Doctor [db.&quot;Doctor&quot;]"/>
    </TfrxGroupHeader>
    <TfrxMasterData Name="Bills" Top="70" Height="20" DataSet="db">
      <TfrxMemoView Name="Bill" Left="40" Top="0" Width="200" Height="20" Text="[db.&quot;Bill&quot;]: [db.&quot;Amount&quot;]"/>
    </TfrxMasterData>
    <TfrxGroupFooter Name="DoctorFoot" Top="100" Height="20">
      <TfrxMemoView Name="DoctorSum" Left="20" Top="0" Width="300" Height="20"
                    Text="[db.&quot;Doctor&quot;] total [SUM(&lt;db.&quot;Amount&quot;&gt;)]"/>
    </TfrxGroupFooter>
    <TfrxGroupFooter Name="ClinicFoot" Top="130" Height="20">
      <TfrxMemoView Name="ClinicSum" Left="0" Top="0" Width="300" Height="20"
                    Text="[db.&quot;Clinic&quot;] total [SUM(&lt;db.&quot;Amount&quot;&gt;, Bills)] in [COUNT(Bills)] bills, max [MAX(&lt;db.&quot;Amount&quot;&gt;, Bills)]"/>
    </TfrxGroupFooter>
    <TfrxReportSummary Name="Summary" Top="160" Height="20">
      <TfrxMemoView Name="GrandTotal" Left="0" Top="0" Width="300" Height="20"
                    Text="All [SUM(&lt;db.&quot;Amount&quot;&gt;, Bills)] avg [FormatFloat('0.00', AVG(&lt;db.&quot;Amount&quot;&gt;, Bills))]"/>
    </TfrxReportSummary>
    <TfrxPageFooter Name="Foot" Top="190" Height="20">
      <TfrxMemoView Name="PageNo" Left="0" Top="0" Width="300" Height="20" Text="[Page#]/[TotalPages#]"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>)xml";

// The data makes 29 bands of 20 px: 5 group headers, 18 bills, 5 group footers and the summary.
// That is 580 px before any repeated header or page footer, while the paper is only about 378 px
// high, so page breaks fall inside groups and the subtotals must carry across them.
TEST(ReportBandLayout, NestedGroupsPrintSubtotalsAcrossPages) {
  auto rows = std::make_shared<MemoryRowSet>(std::vector<std::string>{"Clinic", "Doctor", "Bill", "Amount"});
  // Clinic A: doctor X with 6 bills of 10, doctor Y with 4 bills of 5; clinic B: doctor X with 8 bills of 1.
  int bill = 0;
  // The bill counter is captured by reference and keeps running over the three calls, so the bills
  // are numbered 1 to 18 without repeats.
  auto add = [&](const char* clinic, const char* doctor, int n, int amount) {
    for (int i = 0; i < n; ++i)
      rows->AddRow({db::Variant(clinic), db::Variant(doctor), db::Variant(int64_t{++bill}),
                    db::Variant(db::Currency::FromUnits(amount))});
  };
  add("A", "X", 6, 10);
  add("A", "Y", 4, 5);
  // Doctor X appears again under clinic B. The doctor group must start afresh there with a
  // subtotal of 8, and not add to the 60 from clinic A.
  add("B", "X", 8, 1);
  auto rep = Report::LoadString(kGroupTemplate);
  rep.Data().AddDataSet("db", rows);
  auto doc = rep.Prepare();

  ASSERT_GE(doc.pages.size(), 3u);
  std::vector<std::string> all;
  for (size_t p = 0; p < doc.pages.size(); ++p) {
    EXPECT_EQ(doc.pages[p].FindName("PageNo")->text,
              std::to_string(p + 1) + "/" + std::to_string(doc.pages.size()));
    // The texts of all pages go into one list, so the counts below hold for the whole report and
    // do not depend on where the page breaks fall.
    for (const auto& t : Texts(doc.pages[p])) all.push_back(t);
  }
  // This counts whole texts that are equal, not parts of texts. A subtotal printed twice, or
  // printed with a different number, changes the count and fails its check.
  auto count = [&](const std::string& t) { return std::count(all.begin(), all.end(), t); };
  // The footers name their own group (printed while the group's last row is current).
  EXPECT_EQ(count("X total 60"), 1);
  EXPECT_EQ(count("Y total 20"), 1);
  EXPECT_EQ(count("X total 8"), 1);
  // Clinic A sums both of its doctors: 6 * 10 + 4 * 5 = 80 over 10 bills. The inner group's end
  // must therefore reset only the doctor's sum and leave the clinic's running.
  EXPECT_EQ(count("A total 80 in 10 bills, max 10"), 1);
  EXPECT_EQ(count("B total 8 in 8 bills, max 1"), 1);
  // The grand total is 60 + 20 + 8 = 88 over 18 bills, and 88 / 18 = 4.888..., which the format
  // '0.00' rounds to 4.89.
  EXPECT_EQ(count("All 88 avg 4.89"), 1);
  // One header for clinic A and one for clinic B. The doctor header does not set ReprintOnNewPage,
  // so a repeat after a page break would raise this count.
  EXPECT_EQ(count("Doctor X"), 2);
  // The clinic header asks to be printed again on every page its group runs over.
  for (size_t p = 1; p < doc.pages.size(); ++p) {
    const auto& objects = doc.pages[p].objects;
    // The search goes by the order of the objects in the page's list, not by their position on the
    // paper. Objects of the page footer are skipped, so it does not matter where in that list the
    // footer stands. The check also needs every later page to begin inside a clinic group: a
    // summary alone on the last page would fail it.
    auto first_body =
        std::find_if(objects.begin(), objects.end(), [](const LayoutObject& o) { return o.band != "Foot"; });
    ASSERT_NE(first_body, objects.end());
    EXPECT_EQ(first_body->name, "ClinicName") << "page " << p + 1;
  }
}

// Three data levels are nested by band kind, followed by two plain footers. The first footer
// closes the innermost level and counts items, the second closes the middle level and counts
// tests, so their order in the template decides which level each belongs to.
constexpr const char* kMasterDetailTemplate = R"xml(<TfrxReport>
  <TfrxReportPage Name="Page1">
    <TfrxMasterData Name="Analyses" Top="0" Height="20" DataSet="DbA">
      <TfrxMemoView Name="Analysis" Left="0" Top="0" Width="300" Height="20" Text="Analysis [DbA.&quot;Trans_ID&quot;]"/>
    </TfrxMasterData>
    <TfrxDetailData Name="Tests" Top="30" Height="20" DataSet="DBB">
      <TfrxMemoView Name="Test" Left="20" Top="0" Width="300" Height="20" Text="Test [DBB.&quot;Test_ID&quot;]"/>
    </TfrxDetailData>
    <TfrxSubdetailData Name="Items" Top="60" Height="20" DataSet="db_b_Sen">
      <TfrxMemoView Name="Item" Left="40" Top="0" Width="300" Height="20" Text="[Line#] [db_b_Sen.&quot;Item&quot;]"/>
    </TfrxSubdetailData>
    <TfrxFooter Name="ItemsFoot" Top="90" Height="20">
      <TfrxMemoView Name="ItemCount" Left="40" Top="0" Width="300" Height="20" Text="[COUNT(Items)] items"/>
    </TfrxFooter>
    <TfrxFooter Name="TestsFoot" Top="120" Height="20">
      <TfrxMemoView Name="TestCount" Left="20" Top="0" Width="300" Height="20" Text="[COUNT(Tests)] tests"/>
    </TfrxFooter>
  </TfrxReportPage>
</TfrxReport>)xml";

// Checks the full order of the printed texts, which shows at once that each level follows its
// master, that counts and line numbers start again for each master, and that a master without
// details is handled.
TEST(ReportBandLayout, MasterDetailSubdetailFollowTheirMasters) {
  auto analyses = Rows({"Trans_ID"}, {{int64_t{1}}, {int64_t{2}}});
  auto tests = Rows({"Trans_ID", "Test_ID"},
                    {{int64_t{1}, int64_t{10}}, {int64_t{1}, int64_t{11}}, {int64_t{2}, int64_t{20}}});
  // Test 11 has no items on purpose. It is the case of a detail level that comes up empty under a
  // master row that does print.
  auto items = Rows({"Test_ID", "Item"},
                    {{int64_t{10}, "Amikacin"}, {int64_t{10}, "Cefazolin"}, {int64_t{20}, "Nitrofurantoin"}});
  auto rep = Report::LoadString(kMasterDetailTemplate);
  rep.Data().AddDataSet("DbA", analyses);
  // The detail sets are given as providers and not as plain data sets, because their rows depend
  // on the master row that is current: Trans_ID picks the tests of an analysis, and Test_ID picks
  // the items of a test.
  rep.Data().SetDetailProvider("DBB", DetailByKey(tests, "Trans_ID", "Trans_ID"));
  rep.Data().SetDetailProvider("db_b_Sen", DetailByKey(items, "Test_ID", "Test_ID"));
  auto doc = rep.Prepare();
  ASSERT_EQ(doc.pages.size(), 1u);
  // After "Test 11" comes "2 tests" directly, so an empty detail level prints neither rows nor its
  // footer with a zero. "1 Nitrofurantoin" follows a list that ended at 2, so [Line#] starts again
  // under each test.
  std::vector<std::string> expected = {"Analysis 1", "Test 10",          "1 Amikacin", "2 Cefazolin",
                                       "2 items",    "Test 11",          "2 tests",    "Analysis 2",
                                       "Test 20",    "1 Nitrofurantoin", "1 items",    "1 tests"};
  EXPECT_EQ(Texts(doc.pages[0]), expected);
  // Each band follows the one before it without gaps or overlaps.
  const auto& o = doc.pages[0].objects;
  // This works because each band here holds a single memo at its top with the band's full height
  // of 20 px, so the bottom of one object is where the next band must begin.
  for (size_t i = 1; i < o.size(); ++i) EXPECT_NEAR(o[i].y, o[i - 1].y + o[i - 1].height, 0.01) << o[i].text;
}

// Two rows go through the same band, one short and one long, to show that the growth is worked out
// for each row and does not stay with the band.
TEST(ReportBandLayout, StretchedBandGrowsWithItsText) {
  constexpr const char* xml = R"xml(<TfrxReport><TfrxReportPage>
    <TfrxMasterData Name="Rows" Top="0" Height="20" DataSet="db" Stretched="True">
      <TfrxMemoView Name="Text" Left="0" Top="0" Width="150" Height="20" StretchMode="smActualHeight" Text="[db.&quot;Report&quot;]"/>
      <TfrxMemoView Name="Side" Left="150" Top="0" Width="50" Height="20" StretchMode="smMaxHeight" Frame.Typ="15" Text="x"/>
    </TfrxMasterData>
    <TfrxReportSummary Name="End" Top="30" Height="20">
      <TfrxMemoView Name="After" Left="0" Top="0" Width="150" Height="20" Text="end"/>
    </TfrxReportSummary>
  </TfrxReportPage></TfrxReport>)xml";
  std::string long_text;
  // The 38 characters repeated 40 times make 1520, far more than a memo 150 px wide can hold on
  // one line.
  for (int i = 0; i < 40; ++i) long_text += "liver normal in size and echo texture ";
  auto rep = Report::LoadString(xml);
  rep.Data().AddDataSet("db", Rows({"Report"}, {{"short"}, {long_text}}));
  auto doc = rep.Prepare();
  const auto& page = doc.pages.at(0);
  auto texts = InBand(page, "Rows");
  // Each row gives its memos in template order, so indices 0 and 1 are the text and side memo of
  // the short row, and 2 and 3 those of the long one. The count is asserted because the lines
  // below index into the list.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_DOUBLE_EQ(texts[0]->height, 20);  // a short text keeps the designed height
  EXPECT_GT(texts[2]->height, 150);        // the long one grows to hold its lines
  EXPECT_GE(texts[2]->height, texts[2]->text_height);
  EXPECT_DOUBLE_EQ(texts[3]->height, texts[2]->height);  // smMaxHeight follows the band
  // The next band must be placed by the height the row really took. Placed by the designed 20 px,
  // it would print over the long text.
  EXPECT_NEAR(page.FindName("After")->y, texts[2]->y + texts[2]->height, 0.01);
}

TEST(ReportBandLayout, TextLongerThanAPageGoesOnOverTheNextPages) {
  constexpr const char* xml = R"xml(<TfrxReport><TfrxReportPage PaperWidth="148" PaperHeight="100">
    <TfrxMasterData Name="Rows" Top="0" Height="20" DataSet="db" Stretched="True">
      <TfrxMemoView Name="Caption" Left="0" Top="0" Width="80" Height="20" Text="Findings:"/>
      <TfrxMemoView Name="Report" Left="80" Top="0" Width="300" Height="20" StretchMode="smActualHeight" Text="[db.&quot;Report&quot;]"/>
      <TfrxMemoView Name="Bar" Left="380" Top="0" Width="10" Height="20" StretchMode="smMaxHeight" Frame.Typ="15"/>
    </TfrxMasterData>
    <TfrxReportSummary Name="End" Top="30" Height="20">
      <TfrxMemoView Name="Signed" Left="0" Top="0" Width="150" Height="20" Text="Signed"/>
    </TfrxReportSummary>
    <TfrxPageFooter Name="Foot" Top="60" Height="20">
      <TfrxMemoView Name="PageNo" Left="0" Top="0" Width="150" Height="20" Text="[Page#]"/>
    </TfrxPageFooter>
  </TfrxReportPage></TfrxReport>)xml";
  std::string report;
  // Every line carries its own number, so a line that is lost, repeated or moved at a page break
  // shows up when the parts are joined again below.
  for (int i = 1; i <= 60; ++i)
    report += "Line " + std::to_string(i) + ": the liver is normal in size and echo texture.\n";
  auto rep = Report::LoadString(xml);
  rep.Data().AddDataSet("db", Rows({"Report"}, {{report}}));
  auto doc = rep.Prepare();
  ASSERT_GE(doc.pages.size(), 3u);
  std::string joined;
  for (const auto& page : doc.pages) {
    const LayoutObject* part = page.FindName("Report");
    const LayoutObject* bar = page.FindName("Bar");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(bar, nullptr);
    // The parts are joined without anything between them, so the result equals the source only if
    // each line break at a cut is kept in exactly one of the two neighbouring parts.
    joined += part->text;
    EXPECT_LE(part->y + part->height, page.FindName("PageNo")->y + 0.01);  // never into the footer
    // The gap counts twice, above and below the text, because text_height is compared here without
    // the memo's inner spacing.
    EXPECT_LE(part->text_height + 2 * part->gap_y, part->height + 0.01);   // every line it holds fits
    EXPECT_NEAR(bar->height, part->height, 0.01);                          // the frame runs beside it
  }
  EXPECT_EQ(joined, report);  // nothing lost, nothing doubled
  // The caption does not stretch, so it belongs to the first part of the split row alone. The
  // frame bar does follow the band and is therefore expected on every page.
  EXPECT_EQ(doc.pages[0].FindText("Findings:").size(), 1u);
  EXPECT_EQ(doc.pages[1].FindText("Findings:").size(), 0u);
  EXPECT_EQ(doc.pages.back().FindText("Signed").size(), 1u);
}

TEST(ReportBandLayout, FiltersVisibilityChildBandsAndTypedVariables) {
  constexpr const char* xml = R"xml(<TfrxReport><TfrxReportPage>
    <TfrxMasterData Name="Rows" Top="0" Height="20" DataSet="db" Filter="[ShowDeleted] or (db.&quot;Deleted&quot; = 0)" Child="Note">
      <TfrxMemoView Name="Bill" Left="0" Top="0" Width="150" Height="20" Text="[db.&quot;Bill_id&quot;]"/>
      <TfrxMemoView Name="Mark" Left="150" Top="0" Width="150" Height="20" Text="deleted" VisibleExpr="db.&quot;Deleted&quot; &lt;&gt; 0"/>
    </TfrxMasterData>
    <TfrxChild Name="Note" Top="30" Height="20" VisibleExpr="db.&quot;Bill_id&quot; = 2">
      <TfrxMemoView Name="NoteText" Left="0" Top="0" Width="300" Height="20" Text="[_FirmName]"/>
    </TfrxChild>
    <TfrxMasterData Name="Once" Top="60" Height="20">
      <TfrxMemoView Name="NoData" Left="0" Top="0" Width="300" Height="20" Text="printed once"/>
    </TfrxMasterData>
  </TfrxReportPage></TfrxReport>)xml";
  // Only bill 2 is marked as deleted, and bill 2 is also the one whose child band is visible.
  // Filtering that row out must therefore remove its note as well.
  auto rows = Rows({"Bill_id", "Deleted"}, {{int64_t{1}, false}, {int64_t{2}, true}, {int64_t{3}, false}});
  for (bool show_deleted : {false, true}) {
    // A new report is loaded for each value of the flag, so nothing set or printed in the first
    // round can reach the second.
    auto rep = Report::LoadString(xml);
    rep.Data().AddDataSet("db", rows);
    rep.Data().SetVariable("ShowDeleted", db::Variant(show_deleted));
    // A text with a quote is a value, never an expression.
    rep.Data().SetVariable("_FirmName", db::Variant("O'Hara [Clinic]"));
    auto texts = Texts(rep.Prepare().pages.at(0));
    // With the flag set, bill 2 prints its mark and then its child band before bill 3 starts.
    // Without it, the filter drops the whole row. The band that names no data set prints one time
    // in both rounds.
    std::vector<std::string> expected =
        show_deleted ? std::vector<std::string>{"1", "2", "deleted", "O'Hara [Clinic]", "3", "printed once"}
                     : std::vector<std::string>{"1", "3", "printed once"};
    EXPECT_EQ(texts, expected) << "ShowDeleted " << show_deleted;
  }
}

TEST(ReportBandLayout, MissingNamesAreReportedWithTheirPlace) {
  struct Case {
    const char* memo_text;
    bool give_dataset;
    const char* expected;
  };
  // The texts are escaped for XML, since they are pasted into an attribute below. The last case
  // names no object in its message, because the band's own data set is missing and the fault
  // arises before any memo is reached.
  const Case cases[] = {
      {"[db.&quot;Cust_nmae&quot;]", true,
       "Report (text), band Rows, object Cell: the data set \"db\" has no field \"Cust_nmae\"."},
      {"[_Title]", true,
       "Report (text), band Rows, object Cell: the variable \"_Title\" was not given to the report."},
      {"[db2.&quot;X&quot;]", true, "the data set \"db2\" was not given to the report."},
      {"x", false, "Report (text), band Rows: the data set \"db\" was not given to the report."},
  };
  for (const auto& c : cases) {
    std::string xml = std::string(R"xml(<TfrxReport><TfrxReportPage>
      <TfrxMasterData Name="Rows" Top="0" Height="20" DataSet="db">
        <TfrxMemoView Name="Cell" Left="0" Top="0" Width="150" Height="20" Text=")xml") +
                      c.memo_text + R"xml("/>
      </TfrxMasterData></TfrxReportPage></TfrxReport>)xml";
    // Loading stands outside the try block on purpose of the check: a wrong name must pass the
    // parser and be reported only when the report is prepared against its data.
    auto rep = Report::LoadString(xml);
    if (c.give_dataset) rep.Data().AddDataSet("db", Rows({"Cust_name"}, {{"Ali"}}));
    try {
      rep.Prepare();
      ADD_FAILURE() << c.memo_text << " did not fail";
    } catch (const ReportError& e) {
      // The expected text may be just a part of the message, which lets the third case leave out
      // the place and compare the end alone.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(ReportBandLayout, ValueAndRowCallbacksServeComputedColumns) {
  // A screen fills FF1.. per row while the report runs (a doctors-by-clinics table).
  constexpr const char* xml = R"xml(<TfrxReport><TfrxReportPage>
    <TfrxMasterData Name="Rows" Top="0" Height="20" DataSet="db" Filter="db.&quot;Doctor_id&quot; &lt;&gt; 8">
      <TfrxMemoView Name="Cell" Left="0" Top="0" Width="150" Height="20" Text="[db.&quot;Doctor_id&quot;]=[FF1]"/>
    </TfrxMasterData></TfrxReportPage></TfrxReport>)xml";
  auto rep = Report::LoadString(xml);
  rep.Data().AddDataSet("db", Rows({"Doctor_id"}, {{int64_t{7}}, {int64_t{8}}, {int64_t{9}}}));
  int64_t current = 0;
  int calls = 0;
  // The row callback stores the current row's doctor and the value callback reads it, so it must
  // run before the texts of that row are worked out. The field is asked for in lower case although
  // the column is "Doctor_id", so the lookup must ignore case.
  rep.Data().SetRowCallback([&](std::string_view, const RowCursor& row, bool) {
    current = row.Field("doctor_id").AsInt();
    ++calls;
  });
  rep.Data().SetValueCallback([&](std::string_view name, bool final_pass) -> std::optional<db::Variant> {
    // An empty optional says that this callback does not serve the name. Only FF1 is answered
    // here.
    if (name != "FF1") return std::nullopt;
    // Outside the final pass the answer is 0, so "7=700" below proves that the printed text was
    // taken from the final pass.
    return final_pass ? db::Variant(current * 100) : db::Variant(int64_t{0});
  });
  EXPECT_EQ(Texts(rep.Prepare().pages.at(0)), (std::vector<std::string>{"7=700", "9=900"}));
  // Doctor 8 is removed by the filter and must not cause a call, and neither may a further pass
  // over the rows.
  EXPECT_EQ(calls, 2);  // once per printed row: a screen's per-row queries run no more than needed
}

}  // namespace
}  // namespace report
