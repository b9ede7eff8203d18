// The program as it runs, registered whole: every screen it opens by a name (the main form's services, the
// named commands, the report catalogue's reports, the screens other screens open by name) meets the right
// its registration names before it runs. A user with no right opens none of them; a user holding one right
// opens the screens of that right and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/named_commands.h"
#include "core/screen_registry.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "server/register_program.h"
#include "tests/support/app_folder.h"
#include "tests/support/clinic_database.h"
#include "tests/support/test_database.h"

namespace {

// Openers that stand for no screen of their own and so ask for no right: the report catalogue (each report
// asks for its own), the about box, the session's database connection, and the connection wizard, which
// lets only an administrator in by itself.
const std::set<std::string> kOpenToEveryUser = {"ShowReportCatalogue", "ShowAboutBox", "ConnectDatabase",
                                                "OpenConnectionWizard"};

// A job the main form's timer runs, which opens nothing unless there is mail to send: refused silently
// without its right, and otherwise not seen here.
const std::set<std::string> kOpensNoWindow = {"RunAutomaticMail"};

// The answers of a refused opener: its message, or nothing at all.
const std::set<std::string> kRefusals = {"You do not have permission to do this task",
                                         "You have no premission to do this task"};

class OpenerRights : public testdb::BothEngines {
 protected:
  const testdb::Prepared* Preparation() const override { return &testdb::ClinicDatabase(); }
  static void SetUpTestSuite() { server::RegisterProgram(); }

  // A fresh session of a user of an ordinary group holding the Open right of the given screens only.
  std::unique_ptr<web::TestDriver> UserWith(const std::vector<std::string>& keys) {
    auto d = std::make_unique<web::TestDriver>(app.config());
    d->startSession();
    d->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->Conn.ConnectionParams = database().params();
      m->Conn.Open();
      m->UserInfo.User_id = 11;
      m->UserInfo.User_name = "Huda";
      m->UserInfo.Parent_ID = 10;
      m->ScreenRights.clear();
      for (const auto& key : keys) m->ScreenRights.push_back({key, "", "", true, false, false, false});
    });
    return d;
  }
  static void End(web::TestDriver& d) {
    d.run([] { core::UniMainModule()->Conn.Close(); });
  }

  // Runs an opener by its name (a named command as the main form's buttons run it) and tells whether it
  // opened something: a screen, a document, or any answer that is not a refusal.
  static bool Opens(web::TestDriver& d, const std::string& name, bool command) {
    const size_t forms = d.formIds().size(), urls = d.openedUrls().size();
    d.run([&] {
      if (command) {
        core::CallProc(name);
      } else {
        core::RunOpener(name);
      }
    });
    bool opened = d.formIds().size() != forms || d.openedUrls().size() != urls;
    for (const auto& box : d.boxes()) {
      if (!kRefusals.count(box.text)) opened = true;
      d.answer(box.buttons.empty() ? web::mrOk : box.buttons.back());
    }
    return opened;
  }

  // Every opener once: the named commands through CallProc, the others by name.
  static std::vector<std::pair<std::string, bool>> Openers() {
    std::vector<std::pair<std::string, bool>> all;
    std::set<std::string> commands;
    for (const auto& c : core::NamedCommands()) {
      if (commands.insert(c.Proc_Name).second) all.emplace_back(c.Proc_Name, true);
    }
    for (const auto& name : core::RegisteredOpeners()) {
      if (!commands.count(name)) all.emplace_back(name, false);
    }
    return all;
  }

  coretest::AppFolder app;
};

TEST_P(OpenerRights, AUserWithoutRightsOpensNothing) {
  const auto openers = Openers();
  ASSERT_GE(openers.size(), 90u);
  auto d = UserWith({});
  for (const auto& [name, command] : openers) {
    if (kOpenToEveryUser.count(name)) continue;
    EXPECT_FALSE(Opens(*d, name, command)) << name;
  }
  // The wizard refuses by itself: it opens no window for a user who is no administrator.
  const size_t forms = d->formIds().size();
  d->run([] { core::CallProc("OpenConnectionWizard"); });
  EXPECT_EQ(d->formIds().size(), forms);
  End(*d);
}

TEST_P(OpenerRights, EachRightOpensItsOwnScreensOnly) {
  std::vector<std::string> keys;
  for (const auto& screen : core::ScreenRegistry()) {
    if (std::find(keys.begin(), keys.end(), screen.Key) == keys.end()) keys.push_back(screen.Key);
  }
  const auto openers = Openers();
  // The rights under which each opener opened something.
  std::map<std::string, std::vector<std::string>> openedBy;
  for (const auto& key : keys) {
    auto d = UserWith({key});
    for (const auto& [name, command] : openers) {
      if (kOpenToEveryUser.count(name) || kOpensNoWindow.count(name)) continue;
      if (!Opens(*d, name, command)) continue;
      openedBy[name].push_back(key);
      // Two openers may show one screen (a doctor's reservations and everybody's): the next starts afresh.
      End(*d);
      d = UserWith({key});
    }
    End(*d);
  }
  for (const auto& [name, command] : openers) {
    if (kOpenToEveryUser.count(name) || kOpensNoWindow.count(name)) continue;
    EXPECT_EQ(openedBy[name].size(), 1u)
        << name << " opens under " << ::testing::PrintToString(openedBy[name]);
  }
  // The screens a front desk user used to open without their rights, each under its own.
  const std::map<std::string, std::string> screens = {
      {"ShowFrontDesk", "Front_Desk"},
      {"OpenListProc_a", "List_Proc_a"},
      {"OpenListProc_b", "List_Proc_b"},
      {"OpenListNational", "List_National"},
      {"OpenLabsTestsitemsDetails", "Labs_Tests_items_Details"},
      {"OpenListTechnical", "List_technical"},
      {"ListDiagnosisCode", "List_DiagnosisCodes"}};
  for (const auto& [name, key] : screens) EXPECT_EQ(openedBy[name], std::vector<std::string>{key}) << name;
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(OpenerRights);

}  // namespace
