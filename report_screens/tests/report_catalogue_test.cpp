// The report catalogue in a logged-in session: the tree in each language, the opener each entry runs (the
// reports replaced by probes that note their name), the real reports' own refusals when the user holds no
// right, and the stand-in of a report that is not built. The catalogue reads no data, so no database is
// needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "report_screens/catalogue/catalogue_entries.h"
#include "report_screens/catalogue/rep_genric_form.h"
#include "report_screens/catalogue/unbuilt_report_openers.h"
#include "report_screens/register_report_catalogue.h"
#include "tests/support/app_folder.h"

namespace report_screens {
namespace {

using catalogue::Categories;

const char* kNoRight = "You do not have permission to do this task";

class ReportCatalogue : public ::testing::Test {
 protected:
  void SetUp() override { RegisterReportCatalogue(); }

  // A session of user 50, with the "Open" right of the given screen keys only.
  std::unique_ptr<web::TestDriver> Start(bool arabic, std::vector<std::string> rights = {},
                                         int32_t user = 50) {
    app.setLanguage(arabic);
    auto d = std::make_unique<web::TestDriver>(app.config());
    d->startSession();
    d->run([&] {
      auto* m = core::UniMainModule();
      m->UserInfo.User_id = user;
      for (const auto& key : rights) m->ScreenRights.push_back({key, "", "", true, false, false, false});
    });
    return d;
  }

  static void OpenCatalogue(web::TestDriver& d) {
    d.run([] { core::ShowReportCatalogue(); });
  }

  // Chooses a node and double-clicks the tree.
  static void DoubleClick(web::TestDriver& d, const std::string& node) {
    ASSERT_TRUE(d.selectNode("tv1", node)) << node << ": " << d.lastRejection();
    ASSERT_TRUE(d.dblClick("tv1", 0)) << node << ": " << d.lastRejection();
  }

  // Every report opener replaced by a probe that notes its name.
  void ProbeOpeners() {
    for (const auto& name : catalogue::OpenerNames())
      core::RegisterOpener(name, core::ServiceCheck::None, "", [this, name] { opened.push_back(name); });
  }

  coretest::AppFolder app;
  std::vector<std::string> opened;
};

TEST_F(ReportCatalogue, TreeShowsEveryCategoryAndReportInTheSessionLanguage) {
  for (bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    auto d = Start(arabic);
    OpenCatalogue(*d);
    ASSERT_EQ(d->formCaption(), arabic ? "تقارير" : "Reports");
    web::Json nodes = d->prop("tv1", "nodes");
    // The tree in table order: each category, then its reports under it.
    std::vector<std::pair<std::string, std::string>> expected;  // caption, parent
    int position = 0;
    for (const auto& category : Categories()) {
      std::string parent = catalogue::CategoryNodeId(++position);
      expected.emplace_back(arabic ? category.arabic : category.english, "");
      for (const auto& entry : category.entries)
        expected.emplace_back(arabic ? entry.arabic : entry.english, parent);
    }
    ASSERT_EQ(nodes.size(), expected.size());
    ASSERT_EQ(expected.size(), 8u + 44u);
    for (size_t i = 0; i < nodes.size(); ++i) {
      const web::Json& n = nodes.at(i);
      EXPECT_EQ(n.get("caption").asString(), expected[i].first) << i;
      EXPECT_EQ(n.has("parent") ? n.get("parent").asString() : "", expected[i].second) << i;
    }
    // A few as the users know them.
    EXPECT_EQ(nodes.at(0).get("caption").asString(), arabic ? "تقارير عامة " : "General Reports");
    EXPECT_EQ(nodes.at(51).get("caption").asString(),
              arabic ? "الدخل اليومى للفنى" : "Technical's daily Icome");
    EXPECT_EQ(nodes.at(51).get("id").asString(), "PrintRep509");
  }
}

TEST_F(ReportCatalogue, ReopeningRebuildsTheOneTreeOfTheSession) {
  auto d = Start(false);
  OpenCatalogue(*d);
  OpenCatalogue(*d);
  EXPECT_EQ(d->formIds().size(), 1u);
  EXPECT_EQ(d->prop("tv1", "nodes").size(), 52u);
}

// Each report entry runs the opener of its name, once; the keys are compared without letter case.
TEST_F(ReportCatalogue, EachReportOpensItsRegisteredOpener) {
  ProbeOpeners();
  auto d = Start(false);
  OpenCatalogue(*d);
  const std::map<std::string, std::string> renamed = {
      {"PrintRep436", "PrintClinicRep436"}, {"printRep450", "PrintRep450"}, {"Printrep451", "PrintRep451"}};
  int reports = 0;
  for (const auto& category : Categories()) {
    for (const auto& entry : category.entries) {
      if (!*entry.opener) continue;
      SCOPED_TRACE(entry.key);
      opened.clear();
      DoubleClick(*d, entry.key);
      auto it = renamed.find(entry.key);
      std::string expected = it == renamed.end() ? entry.key : it->second;
      EXPECT_EQ(opened, std::vector<std::string>{expected});
      std::string upper = entry.key;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(d->text("Edit1"), upper);
      ++reports;
    }
  }
  EXPECT_EQ(reports, 42);
  EXPECT_TRUE(d->boxes().empty());
}

TEST_F(ReportCatalogue, CategoriesAndDesignEntriesOpenNothing) {
  ProbeOpeners();
  auto d = Start(true);
  OpenCatalogue(*d);
  for (const std::string& node : {catalogue::CategoryNodeId(1), catalogue::CategoryNodeId(8),
                                  std::string("DesignCompanyRep503"), std::string("DesignRep503")}) {
    DoubleClick(*d, node);
    EXPECT_TRUE(opened.empty()) << node;
  }
  // A category's key is empty.
  EXPECT_EQ(d->text("Edit1"), "DESIGNREP503");
  DoubleClick(*d, catalogue::CategoryNodeId(2));
  EXPECT_EQ(d->text("Edit1"), "");
  EXPECT_TRUE(d->boxes().empty());
  EXPECT_EQ(d->formIds().size(), 1u);
}

// The key stays between double-clicks; a key handed to the catalogue is the first one.
TEST_F(ReportCatalogue, KeyStaysWhenNoNodeIsChosen) {
  ProbeOpeners();
  auto d = Start(false);
  d->run([] { catalogue::ShowReportCatalogue("printrep415"); });
  ASSERT_TRUE(d->dblClick("tv1", 0));
  DoubleClick(*d, "PrintRep414");
  ASSERT_TRUE(d->selectNode("tv1", ""));
  ASSERT_TRUE(d->dblClick("tv1", 0));
  EXPECT_EQ(opened, (std::vector<std::string>{"PrintRep415", "PrintRep414", "PrintRep414"}));
}

// The catalogue checks no right: every report is listed, and each report's own opener refuses as it always
// has, the printouts of the receivables and of the laboratories' details with the message, the others
// silently. No entry answers "not available yet": every report of the catalogue is part of this build.
TEST_F(ReportCatalogue, ReportsRefuseThemselvesWithoutTheirRight) {
  const std::vector<std::string> saysSo = {"PrintRep401", "PrintRep425"};
  for (bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    auto d = Start(arabic);
    OpenCatalogue(*d);
    EXPECT_EQ(d->prop("tv1", "nodes").size(), 52u);
    for (const auto& category : Categories()) {
      for (const auto& entry : category.entries) {
        SCOPED_TRACE(entry.key);
        DoubleClick(*d, entry.key);
        EXPECT_EQ(d->formIds().size(), 1u);
        auto boxes = d->boxes();
        if (std::find(saysSo.begin(), saysSo.end(), entry.key) != saysSo.end()) {
          ASSERT_EQ(boxes.size(), 1u);
          EXPECT_EQ(boxes[0].text, arabic ? "ليس لديك الصلاحية لعمل هذه الوظيفة" : kNoRight);
          d->answer(web::mrOk);
        } else {
          EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
        }
      }
    }
  }
}

// With its right a report opens from the catalogue: the clinic's daily income dialog.
TEST_F(ReportCatalogue, ReportWithItsRightOpens) {
  auto d = Start(false, {"Rep_415"});
  OpenCatalogue(*d);
  DoubleClick(*d, "PrintRep415");
  EXPECT_EQ(d->formIds().size(), 2u);
  EXPECT_NE(d->topFormId(), d->formIds().front());
  // Without the right the same entry stays quiet, as before.
  DoubleClick(*d, "PrintRep414");
  EXPECT_EQ(d->formIds().size(), 2u);
}

TEST_F(ReportCatalogue, UnbuiltReportSaysItIsNotAvailableYet) {
  catalogue::RegisterUnbuiltReportOpeners();
  for (bool arabic : {false, true}) {
    auto d = Start(arabic);
    OpenCatalogue(*d);
    DoubleClick(*d, "PrintRep509");
    auto boxes = d->boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              arabic ? "الشاشة «الدخل اليومى للفنى» غير متاحة بعد في هذا الإصدار من البرنامج."
                     : "The screen \"Technical's daily Icome\" is not available yet in this version.");
  }
}

TEST_F(ReportCatalogue, ClosesWithoutUserAndOnCloseOrEscape) {
  {
    auto d = Start(false, {}, 0);
    OpenCatalogue(*d);
    EXPECT_TRUE(d->formIds().empty());
  }
  auto d = Start(false);
  OpenCatalogue(*d);
  ASSERT_TRUE(d->click("btnOk"));
  EXPECT_TRUE(d->formIds().empty());
  OpenCatalogue(*d);
  ASSERT_TRUE(d->closeTopForm());
  EXPECT_TRUE(d->formIds().empty());
  // Print and Design have no action.
  OpenCatalogue(*d);
  ASSERT_TRUE(d->click("btnPRint"));
  ASSERT_TRUE(d->click("btn_design"));
  EXPECT_EQ(d->formIds().size(), 1u);
  EXPECT_TRUE(d->boxes().empty());
}

}  // namespace
}  // namespace report_screens
