// Report templates found by name and language, the firm's header variables, and the PDF shown in the
// session's viewer: through the web layer's test driver, as a report screen calls them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/app_setup_data_rec.h"
#include "core/report_tools.h"
#include "core/uni_main_module.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"
#include "platform/report/template_model.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// A one-line template that prints its own mark and the header variables.
std::string MarkTemplate(const std::string& mark, const std::string& extra = "") {
  // The mark is the first object on the page and the header line the second; tests index them as
  // objects[0] and objects[1], so extra is appended after both. The texts go into XML attributes
  // as they are, so a caller must escape quotes itself.
  return "<TfrxReport><TfrxReportPage Name=\"Page1\"><TfrxReportTitle Name=\"Title1\" Top=\"0\" "
         "Height=\"60\">"
         "<TfrxMemoView Name=\"Mark\" Left=\"0\" Top=\"0\" Width=\"600\" Height=\"20\" Text=\"" +
         mark +
         "\"/>"
         "<TfrxMemoView Name=\"Head\" Left=\"0\" Top=\"20\" Width=\"600\" Height=\"20\" "
         "Text=\"[FirmName]|[Phone]|[AppName]\"/>" +
         extra + "</TfrxReportTitle></TfrxReportPage></TfrxReport>";
}

class ReportTools : public testing::Test {
 protected:
  coretest::AppFolder app;

  // Creates the folder when needed and overwrites a file of the same name. The temporary stream
  // closes at the end of its statement, so the template is complete on disk before a test loads
  // it.
  void Put(const fs::path& folder, const std::string& file, const std::string& mark) {
    fs::create_directories(folder);
    std::ofstream(folder / file) << MarkTemplate(mark);
  }
  fs::path DataReports() const { return fs::path(app.dataFolder()) / "Reports"; }
  fs::path ProgramReports() const { return app.dir() / "Reports"; }

  // A session in the language, with a logged-in user and a firm.
  std::unique_ptr<web::TestDriver> Start(bool arabic) {
    // The driver takes the language from the configuration at its creation, so it has to be set
    // first.
    app.setLanguage(arabic);
    auto d = std::make_unique<web::TestDriver>(app.config());
    d->startSession();
    d->run([] {
      UniMainModule()->UserInfo.User_id = 1;
      auto& firm = UniMainModule()->SetupData.FirmInfo;
      // The apostrophe is there to show that the name reaches the report without quoting or
      // doubling.
      firm.FirmName = "O'Hara Clinic";
      firm.Phone = "011 222";
    });
    return d;
  }

  // The mark of the template that loaded, or "" when none did.
  std::string MarkOf(std::optional<report::Report>& rep) {
    // The template's header line names three variables, and any that the loader did not set are
    // filled with empty text here so that Prepare can evaluate the line.
    if (!rep) return "";
    for (const char* v : {"FirmName", "Phone", "AppName"})  // the receipts' short set has no FirmName
      if (!rep->Data().Variable(v)) rep->Data().SetVariable(v, db::Variant(""));
    auto doc = rep->Prepare();
    return doc.pages.at(0).objects.at(0).text;
  }
};

TEST_F(ReportTools, TemplateChosenByNameKindAndLanguage) {
  // The files differ in which English variants exist: 402 has none, 503 has both "e" and "_e", 600
  // has "e" in both folders. The text inside each file tells which one was loaded.
  Put(ProgramReports(), "402.fr3", "402");
  Put(ProgramReports(), "503.fr3", "503");
  Put(ProgramReports(), "503e.fr3", "503e");
  Put(ProgramReports(), "503_e.fr3", "503_e");
  Put(ProgramReports(), "600.fr3", "600");
  Put(ProgramReports(), "600e.fr3", "600e");
  // A site's own design in the data folder wins over the delivered one.
  Put(DataReports(), "600e.fr3", "600e-site");

  enum Call { Load, LoadEx, LoadPage };
  struct Case {
    bool arabic;
    Call call;
    // 0 follows the session's language, 1 asks for the base design and 2 for the English one. So
    // kind 1 gives "600" in an English session, and kind 2 gives the "600e" design in an Arabic
    // one.
    int kind;
    const char* name;
    const char* mark;
    // Only LoadReportEx reports this; for the other two calls the variable keeps its initial true.
    bool found;
  } cases[] = {
      {false, Load, 0, "402", "402", true},      // English falls back to the base design
      {false, LoadEx, 0, "402", "402", false},   // ... and LoadReportEx says so
      {false, LoadEx, 0, "503", "503_e", true},  // "_e" before "e"
      {false, Load, 0, "503", "503e", true},     // LoadReport knows only "e"
      {false, LoadPage, 0, "503", "503e", true},
      {true, LoadEx, 2, "600", "600e-site", true},  // kind 2 in an Arabic session
      {false, LoadEx, 1, "600", "600", true},
      {true, Load, 0, "600", "600", true},
  };
  // A session has one language, so the cases are grouped by it and share a session.
  for (bool arabic : {false, true}) {
    auto d = Start(arabic);
    for (const auto& c : cases) {
      if (c.arabic != arabic) continue;
      SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.kind));
      std::optional<report::Report> rep;
      bool found = true, ok = false;
      d->run([&] {
        if (c.call == Load) ok = LoadReport(rep, c.name, -1);
        if (c.call == LoadEx) ok = LoadReportEx(rep, c.name, {}, c.kind, found);
        if (c.call == LoadPage)
          ok = LoadReportPage(rep, c.name, TPrinterOrientation::poPortrait, c.kind, 0, 8, 20);
      });
      ASSERT_TRUE(ok);
      EXPECT_EQ(MarkOf(rep), c.mark);
      EXPECT_EQ(found, c.found);
    }
    // Falling back to the base design is told through the found flag alone, without a message to
    // the user.
    EXPECT_TRUE(d->boxes().empty());
  }
}

TEST_F(ReportTools, MissingTemplateNamesTheReportNotAFolder) {
  // Put is called for the folder it creates; the next line replaces its valid template with XML
  // that breaks off. A file that cannot be parsed must read to the user just like a missing one.
  Put(ProgramReports(), "broken.fr3", "x");
  std::ofstream(ProgramReports() / "broken.fr3") << "<TfrxReport><not closed";
  struct Case {
    bool arabic;
    const char* name;
    std::string message;
  } cases[] = {
      {false, "999", "Can't load report file.\n999.fr3"},
      {true, "999", "لم يمكن تحميل ملف التقرير.\n999.fr3"},
      {false, "broken", "Can't load report file.\nbroken.fr3"},
      {false, "../files/Database", "Can't load report file.\n../files/Database.fr3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Start(c.arabic);
    std::optional<report::Report> rep;
    // Starts as true, so the false expected below has to come from LoadReport.
    bool ok = true;
    d->run([&] { ok = LoadReport(rep, c.name, 2); });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(rep.has_value());
    ASSERT_EQ(d->boxes().size(), 1u);
    EXPECT_EQ(d->boxes()[0].text, c.message);
    // The message repeats the name as it was asked for but must not contain the program's folder.
    EXPECT_EQ(d->boxes()[0].text.find(app.path()), std::string::npos);
  }
}

TEST_F(ReportTools, HeaderVariables) {
  struct Case {
    const char *phone, *fax;
    bool arabic;
    // A phone of one blank counts as absent, so it leaves neither a label nor a gap. In Arabic
    // each number is wrapped in U+2066 and U+2069, which isolate it as left-to-right text so that
    // its digit groups keep their order within the right-to-left line.
    const char* text;
  } cases[] = {
      {"011 222", "", false, "Phone: 011 222"},
      {"011 222", "011 333", false, "Phone: 011 222  Fax: 011 333"},
      {"", "011 333", false, "Fax: 011 333"},  // no leading blanks
      {" ", "", false, ""},
      {"011 222", "011 333", true, "هاتف: \u2066011 222\u2069  فاكس: \u2066011 333\u2069"},
  };
  for (const auto& c : cases) {
    TFirmInfo firm;
    firm.Phone = c.phone;
    firm.Fax = c.fax;
    EXPECT_EQ(ReportPhoneText(firm, c.arabic), c.text);
  }

  Put(ProgramReports(), "r1.fr3", "r1");
  auto d = Start(false);
  std::optional<report::Report> rep;
  d->run([&] { ASSERT_TRUE(LoadReport(rep, "r1", -1)); });
  auto doc = rep->Prepare();
  // The firm's name prints as written (no quoting), and AppName is the product's caption, not a path.
  EXPECT_EQ(doc.pages[0].objects[1].text, "O'Hara Clinic|Phone: 011 222|Sorvaldi System");
  for (const char* name :
       {"FirmName_", "_Address", "Phone_", "_AppName", "AppName_", "CRFooter5", "DebFooter1"})
    EXPECT_NE(rep->Data().Variable(name), nullptr) << name;

  // The first list holds names and the second values, paired by position: "_Title" takes "May
  // 2026".
  TReportExtra extra{{"_Title", "Only"}, {"May 2026", "ignored without a name"}};
  bool found = true;
  d->run([&] { ASSERT_TRUE(LoadReportEx(rep, "r1", extra, 0, found)); });
  ASSERT_NE(rep->Data().Variable("_Title"), nullptr);
  EXPECT_EQ(rep->Data().Variable("_Title")->AsText(), "May 2026");

  // The size is given as 8 by 20 and stored times ten, as 80 by 200. Landscape swaps the sides,
  // hence a width of 200 and a height of 80.
  d->run([&] { ASSERT_TRUE(LoadReportPage(rep, "r1", TPrinterOrientation::poLandscape, 0, -1, 8, 20)); });
  EXPECT_DOUBLE_EQ(rep->GetTemplate().pages[0].paper_width, 200);
  EXPECT_DOUBLE_EQ(rep->GetTemplate().pages[0].paper_height, 80);
  // Here the number stands alone, without the "Phone: " label that the full set's Phone carries.
  EXPECT_EQ(rep->Data().Variable("_Phone")->AsText(), "011 222");
  EXPECT_EQ(rep->Data().Variable("FirmName"), nullptr);  // the short set only
}

TEST_F(ReportTools, PdfGoesToTheSessionFolderUnderFreshNamesForThatSessionOnly) {
  Put(ProgramReports(), "r1.fr3", "r1");
  auto d = Start(false);
  // The second driver is made from the first and gets a session of its own; asking it for the same
  // file names shows that publishing is per session.
  web::TestDriver other(*d);
  other.startSession("10.0.0.9");

  std::vector<fs::path> files;
  for (int i = 0; i < 2; ++i) {
    d->run([&] {
      std::optional<report::Report> rep;
      ASSERT_TRUE(LoadReport(rep, "r1", -1));
      ASSERT_TRUE(DataFrTools().MyFrxShow(*rep));
      // LastFile has to be read right after each report, because the next one replaces it. The
      // report object is gone after this block, while its PDF stays.
      files.emplace_back(DataFrTools().LastFile());
    });
  }
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(files[0], files[1]);  // two reports in the same moment never share a file
  for (const auto& f : files) {
    EXPECT_TRUE(fs::is_regular_file(f));
    EXPECT_EQ(f.parent_path(), d->session().folder());
    EXPECT_EQ(f.filename().string().rfind("R-", 0), 0u);
    EXPECT_EQ(f.extension(), ".pdf");
    std::string name = f.filename().string();
    // The bare file name is the key: its own session answers with the full path, the other with an
    // empty one.
    EXPECT_EQ(d->session().publishedFile(name), f);
    EXPECT_TRUE(other.session().publishedFile(name).empty());  // not served to another session
  }
  // Each report opens its own viewer, showing its own file.
  int viewers = 0;
  for (const auto& id : d->formIds()) viewers += d->formCaption(id) == "Report";
  EXPECT_EQ(viewers, 2);
  // The frame found by name is the one in the newest viewer, so it shows the second file.
  EXPECT_EQ(d->prop("URLFrame", "url").asString(), "/files/" + files[1].filename().string());
  EXPECT_TRUE(d->boxes().empty());
}

TEST_F(ReportTools, ExportFailureShowsAMessageInsteadOfAnEmptyViewer) {
  fs::create_directories(ProgramReports());
  // The extra object asks for a field named Nope. The template itself is valid and loads, so the
  // failure comes only when the report is produced.
  std::ofstream(ProgramReports() / "bad.fr3")
      << MarkTemplate("bad",
                      "<TfrxMemoView Name=\"Missing\" Left=\"0\" Top=\"40\" Width=\"100\" Height=\"20\" "
                      "Text=\"[db.&quot;Nope&quot;]\"/>");
  auto d = Start(false);
  size_t formsBefore = d->formIds().size();
  bool shown = true;
  d->run([&] {
    std::optional<report::Report> rep;
    ASSERT_TRUE(LoadReport(rep, "bad", -1));
    // The dataset "db" is attached with the single column Bill_id and no rows, so what is missing
    // is the field and not the dataset.
    auto rows = std::make_shared<report::MemoryRowSet>(std::vector<std::string>{"Bill_id"});
    rep->Data().AddDataSet("db", rows);
    shown = DataFrTools().MyFrxShow(*rep);
  });
  EXPECT_FALSE(shown);
  EXPECT_EQ(d->formIds().size(), formsBefore);
  ASSERT_EQ(d->boxes().size(), 1u);
  const std::string text = d->boxes()[0].text;
  // The message must open with the fixed sentence and name the missing field, but not contain the
  // program's folder.
  EXPECT_EQ(text.rfind("The report could not be produced.\n", 0), 0u) << text;
  EXPECT_NE(text.find("Nope"), std::string::npos) << text;
  EXPECT_EQ(text.find(app.path()), std::string::npos) << text;
  // Nothing half-written is left behind.
  size_t pdfs = 0;
  // The failed export must also clean up after itself, so the session folder is searched for any
  // PDF.
  for (const auto& e : fs::directory_iterator(d->session().folder())) pdfs += e.path().extension() == ".pdf";
  EXPECT_EQ(pdfs, 0u);
}

TEST_F(ReportTools, ViewerClosesWithoutALoggedInUser) {
  Put(ProgramReports(), "r1.fr3", "r1");
  auto d = Start(false);
  // The user is cleared after the start, since Start logs one in. Loading the template still works
  // without a user; only the viewer refuses, and it leaves the number of open forms as it was.
  d->run([] { UniMainModule()->UserInfo.User_id = 0; });
  size_t formsBefore = d->formIds().size();
  d->run([&] {
    std::optional<report::Report> rep;
    ASSERT_TRUE(LoadReport(rep, "r1", -1));
    DataFrTools().MyFrxShow(*rep);
  });
  EXPECT_EQ(d->formIds().size(), formsBefore);
}

}  // namespace
}  // namespace core
