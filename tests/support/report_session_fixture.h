// A printing session on a clinic database of each engine, for the tests that run reports and printouts
// through the screens: the delivered report templates in the program's Reports folder, a session in the
// language asked for, logged in and with the firm named in that language, and the PDF it showed last.
//
//   class MyReports : public reporttest::ReportSessionTest {
//     void SetUp() override {
//       ReportSessionTest::SetUp();
//       if (IsSkipped()) return;
//       CopyReportTemplates(REPORTS_TEMPLATES_DIR);
//     }
//   };
//   auto d = StartSession(/*arabic=*/true, {.user = 50});
//   ... d->click("btnOk"); EXPECT_NE(LastPdf(*d), "");
//   std::string pdf = Print(*d, [] { return PrintRep405(12); });  // a printout without dialog
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/report_tools.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/clinic_database.h"
#include "tests/support/test_database.h"

namespace reporttest {

// Who the session is logged in as; `more` finishes the session's set-up (settings, rights) in the session.
struct SessionUser {
  int32_t user = 1;
  int32_t group = core::kAdministratorsGroupId;  // the administrators may run every report
  std::function<void(core::TUniMainModule&)> more = {};
};

class ReportSessionTest : public testdb::BothEngines {
 protected:
  const testdb::Prepared* Preparation() const override { return &testdb::ClinicDatabase(); }

  // The program's Reports folder, where the templates are looked for after the data folder's.
  std::filesystem::path ReportsFolder() const { return app.dir() / "Reports"; }

  // The delivered templates with their subfolders; a test's own stand-ins go beside them afterwards.
  void CopyReportTemplates(const std::filesystem::path& templates) {
    namespace fs = std::filesystem;
    fs::create_directories(ReportsFolder());
    fs::copy(templates, ReportsFolder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  std::unique_ptr<web::TestDriver> StartSession(bool arabic, const SessionUser& who = {}) {
    app.setLanguage(arabic);
    auto d = std::make_unique<web::TestDriver>(app.config());
    d->startSession();
    d->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->Conn.ConnectionParams = database().params();
      m->Conn.Open();
      m->UserInfo.User_id = who.user;
      m->UserInfo.Parent_ID = who.group;
      m->SetupData.FirmInfo.FirmName = arabic ? "عيادات النخبة" : "Elite Clinics";
      if (who.more) who.more(*m);
    });
    return d;
  }

  // The PDF the session showed last ("" before the first).
  static std::string LastPdf(web::TestDriver& d) {
    std::string pdf;
    d.run([&] { pdf = core::DataFrTools().LastFile(); });
    return pdf;
  }

  // Runs a printout in the session; the PDF it showed, or "" when it showed none.
  static std::string Print(web::TestDriver& d, const std::function<bool()>& printout) {
    bool printed = false;
    std::string pdf;
    d.run([&] {
      printed = printout();
      if (printed) pdf = core::DataFrTools().LastFile();
    });
    if (printed) {
      EXPECT_TRUE(std::filesystem::is_regular_file(pdf));
    }
    return printed ? pdf : "";
  }

  coretest::AppFolder app;
};

}  // namespace reporttest
