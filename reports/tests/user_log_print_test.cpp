// The user-log printout end to end: a user's secLog rows searched on the database, printed in an Arabic and
// an English session, shown in the session's viewer. The rendered pages are kept as test artifacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "administration/user_log_print.h"
#include "core/data_access.h"
#include "core/report_tools.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report.h"
#include "platform/web/test_driver.h"
#include "tests/support/report_session_fixture.h"
#include "tests/support/report_test_support.h"

namespace reports {
namespace {

namespace fs = std::filesystem;

class UserLogPrint : public reporttest::ReportSessionTest {
 protected:
  void SetUp() override {
    ReportSessionTest::SetUp();
    // A skip raised in the base SetUp ends only that function, so without this return the inserts
    // would still run against a database that was not set up.
    if (IsSkipped()) return;
    // layla is the user whose log is printed and omar the one who must not appear; the session
    // itself runs as user 1.
    conn().Execute("Insert Into secUsers (User_id, User_name) Values (50, 'layla'), (51, 'omar')");
    // 45 entries of layla in March (two pages), one before and one after, and omar's in the same days.
    for (int i = 1; i <= 45; ++i) {
      // Keeps the days within 1 to 28: entry 28 falls on day 28, entry 29 is back on day 1 and
      // entry 45 on day 17.
      int day = 1 + (i - 1) % 28;
      // Every third remark is Arabic, so both scripts occur in each printout; ENTRY- and the
      // number identify a row in the text.
      std::string remark = i % 3 == 0 ? "فتح شاشة الفواتير ENTRY-" : "Opened the invoices screen ENTRY-";
      remark += std::to_string(i);
      // Entry 7 has an English remark of 34 characters, and these 61 bring it to 95, just under
      // the limit.
      if (i == 7) remark += " with a remark long enough to wrap onto two lines of its cell";  // 100 at most
      // Times run from 801 to 845, so entry 1 prints as 08:01, which the English test looks for.
      conn().Execute("Insert Into secLog (Log_date, Log_time, User_id, Sec_ID, OP_Remarks) Values (" +
                     std::to_string(20260300 + day) + ", " + std::to_string(800 + i) + ", 50, 1, '" + remark +
                     "')");
    }
    // The first two rows lie one day outside March on either side, the third inside it but under
    // the other user: they test the date limits and the user filter separately.
    conn().Execute(
        "Insert Into secLog (Log_date, Log_time, User_id, Sec_ID, OP_Remarks) Values "
        "(20260228, 900, 50, 1, 'BEFORE-RANGE'), (20260401, 900, 50, 1, 'AFTER-RANGE'), "
        "(20260310, 900, 51, 1, 'OTHER-USER')");
    CopyReportTemplates(REPORTS_TEMPLATES_DIR);
  }

  std::unique_ptr<web::TestDriver> Start(bool arabic) {
    return StartSession(arabic, {.user = 1, .group = 0, .more = [arabic](core::TUniMainModule& m) {
                                   m.SetupData.FirmInfo.Address = arabic ? "الرياض" : "Riyadh";
                                   m.SetupData.FirmInfo.Phone = "011 222 3333";
                                 }});
  }

  // What the Print button does: the screen's search, then the printout.
  bool Print(web::TestDriver& d, lib::Tx60ADODataSet& rows, int from, int to) {
    // Stays false if the search fails, because ASSERT_TRUE inside the lambda leaves only the
    // lambda.
    bool printed = false;
    d.run([&] {
      // The connection belongs to the session's main module, so it is fetched inside run, although
      // the data set is the caller's and stays usable after printing.
      rows.SetConnection(&core::UniMainModule()->Conn);
      auto q = admin::UserLogQuery(50, from, to);
      ASSERT_TRUE(core::OpenDataSet(rows, q.SQL, true, q.Params));
      printed = admin::PrintUserLog(rows, from, to);
    });
    return printed;
  }

  void KeepPages(const std::string& pdf, const std::string& name) {
    // The engine is part of the folder name, so the runs on the two databases do not overwrite
    // each other's pages.
    fs::path dir = fs::path(REPORTS_ARTIFACTS_DIR) /
                   (name + (engine() == db::Engine::SQLite ? "-sqlite" : "-postgresql"));
    fs::create_directories(dir);
    // Without overwrite_existing a file kept by an earlier run would make the copy throw.
    fs::copy_file(pdf, dir / (name + ".pdf"), fs::copy_options::overwrite_existing);
    int rc = 0;
    report::test::Run("pdftoppm -png -r 70 '" + pdf + "' '" + (dir / name).string() + "'", &rc);
    EXPECT_EQ(rc, 0);
  }
};

TEST_P(UserLogPrint, EnglishPrintoutOfOneUsersRowsInThePeriod) {
  auto d = Start(false);
  lib::Tx60ADODataSet rows;
  ASSERT_TRUE(Print(*d, rows, 20260301, 20260331));
  EXPECT_TRUE(d->boxes().empty());
  EXPECT_EQ(d->formCaption(d->formIds().back()), "Report");
  std::string pdf = LastPdf(*d);
  ASSERT_TRUE(fs::is_regular_file(pdf));
  // The PDF is written into the session's own folder.
  EXPECT_EQ(fs::path(pdf).parent_path(), d->session().folder());
  KeepPages(pdf, "user-log-en");

  EXPECT_EQ(report::test::PdfPageCount(pdf), 2);
  std::string text = report::test::PdfText(pdf);
  for (const char* expected :
       {"Elite Clinics", "User Log", "User Name : layla", "From 01/03/2026 To 31/03/2026", "Entries : 45",
        "Page 1 of 2", "Page 2 of 2", "Sorvaldi System", "ENTRY-44", "08:01"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  for (const char* absent : {"BEFORE-RANGE", "AFTER-RANGE", "OTHER-USER"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST_P(UserLogPrint, ArabicPrintoutRunsRightToLeft) {
  auto d = Start(true);
  lib::Tx60ADODataSet rows;
  // A lower date of 0 means no lower limit, so February's row joins the 45 of March.
  ASSERT_TRUE(Print(*d, rows, 0, 20260331));
  std::string pdf = LastPdf(*d);
  KeepPages(pdf, "user-log-ar");

  // The same report through the layout model: Arabic texts are asserted there, not through pdftotext.
  std::optional<report::Report> rep;
  // Fills a second report from the rows that PrintUserLog has already read, so filling must not
  // depend on a freshly opened data set.
  d->run([&] {
    ASSERT_TRUE(core::LoadReportFile(rep, admin::UserLogTemplateName(true)));
    admin::FillUserLogReport(rep->Data(), rows, 0, 20260331, true);
  });
  auto doc = rep->Prepare();
  ASSERT_EQ(doc.pages.size(), 2u);
  auto first = report::test::Texts(doc.pages[0]);
  auto has = [&](const std::string& t) { return std::find(first.begin(), first.end(), t) != first.end(); };
  EXPECT_TRUE(has("سجل مستخدم"));
  EXPECT_TRUE(has("اسم المستخدم : layla"));
  // With no lower date the period line names the upper one alone.
  EXPECT_TRUE(has("إلى 31/03/2026"));
  EXPECT_TRUE(has("عيادات النخبة"));
  EXPECT_TRUE(has("صفحة 1 من 2"));
  EXPECT_TRUE(has("نظام حسابات المرضى والعيادات"));
  // Columns read from the right: the row number at the right edge, the remark at the left.
  auto rowsOnPage = report::test::InBand(doc.pages[0], "MasterData1");
  ASSERT_GE(rowsOnPage.size(), 4u);
  const report::LayoutObject *no = nullptr, *remark = nullptr;
  // Keeps the first cell of each name, so both come from the top row of the page.
  for (const auto* o : rowsOnPage) {
    if (o->name == "CellNo" && !no) no = o;
    if (o->name == "CellRemark" && !remark) remark = o;
  }
  ASSERT_TRUE(no && remark);
  // The number cell must begin where the remark cell ends or further right; the 1 allows for
  // rounding.
  EXPECT_GT(no->x, remark->x + remark->width - 1);
  EXPECT_EQ(no->text, "1");
  EXPECT_NE(remark->text.find("BEFORE-RANGE"), std::string::npos);  // no lower bound: the February row too
}

TEST_P(UserLogPrint, MissingTemplateIsNamedAndNothingIsShown) {
  // Deletes from the copy made in SetUp, not from the delivered templates, and before the session
  // starts.
  fs::remove(ReportsFolder() / "eUserLog.fr3");
  auto d = Start(false);
  // Counted before printing, so that the last check shows no viewer was added.
  size_t forms = d->formIds().size();
  lib::Tx60ADODataSet rows;
  EXPECT_FALSE(Print(*d, rows, 0, 0));
  // ASSERT, because the next line reads the first box. Its text also shows that the printout
  // failed on the template and not on the search, as Print gives false for both.
  ASSERT_EQ(d->boxes().size(), 1u);
  EXPECT_EQ(d->boxes()[0].text, "Can't load report file.\neUserLog.fr3");
  EXPECT_EQ(d->formIds().size(), forms);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(UserLogPrint);

}  // namespace
}  // namespace reports
