// The kit's toolbar actions and dialog launcher, driven as a browser drives them: a key bound by an action
// is its button's click, the action's right is checked on every click and key press, and a dialog's
// callback gets the dialog and its result.
#include "core/kit/toolbar_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_form.h"
#include "core/kit/dialog_launcher.h"
#include "core/uni_main_module.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

std::vector<std::string> g_ran;  // the actions that ran, in order

class TActionProbe : public TDataForm {
 public:
  explicit TActionProbe(web::Session& s) : TDataForm(s, "ActionProbe") {
    web::Panel* bar = AddToolbar(*this);
    AddAction(*bar, {.Name = "btnSave",
                     .Caption = {.en = "Save (F12)", .ar = "حفظ (F12)"},
                     .Key = "F12",
                     .OnClick = [] { g_ran.push_back("save"); }});
    AddAction(*bar, {.Name = "btnDel",
                     .Caption = {.en = "Delete", .ar = "حذف"},
                     .Right = {"Probe_Screen", "Delete"},
                     .Key = "Ctrl+Delete",
                     .OnClick = [] { g_ran.push_back("delete"); }});
    AddAction(*bar, {.Name = "btnClose",
                     .Caption = {.en = "Close", .ar = "خروج"},
                     .Key = "Esc",
                     .Plain = true,
                     .OnClick = [this] {
                       g_ran.push_back("close");
                       Close();
                     }});
  }
};

// The short form on a bar of push buttons, one action for each way a refusal is told.
class TShortProbe : public TDataForm {
 public:
  explicit TShortProbe(web::Session& s) : TDataForm(s, "ShortProbe") {
    web::Panel* bar = AddToolbar(*this, "pnlTools", web::Align::Top, ButtonKind::Push);
    AddAction(
        *bar, "btnRun", {.en = "Run", .ar = "تشغيل"}, [] { g_ran.push_back("run"); }, "F5");
    AddAction(*bar, "btnTask", {.en = "Task", .ar = "مهمة"}, {"Probe_Screen", "Delete"},
              [] { g_ran.push_back("task"); });
    AddAction(*bar, "btnOld", {.en = "Old", .ar = "قديم"}, {"Probe_Screen", "Delete", Refusal::NoPremission},
              [] { g_ran.push_back("old"); });
    AddAction(*bar, "btnDelete", {.en = "Delete", .ar = "حذف"},
              {"Probe_Screen", "Delete", Refusal::NotPermitted}, [] { g_ran.push_back("delete"); });
    AddAction(*bar, "btnQuiet", {.en = "Quiet", .ar = "هادئ"}, {"Probe_Screen", "Delete", Refusal::Silent},
              [] { g_ran.push_back("quiet"); });
    AddAction(*bar,
              {.Name = "btnFlat", .Caption = {.en = "Flat", .ar = "مسطح"}, .Plain = false, .OnClick = [] {}});
  }
};

class TAskProbe : public web::Form {
 public:
  explicit TAskProbe(web::Session& s) : web::Form(s, "AskProbe") {
    edtValue = add<web::Edit>("edtValue");
    auto* ok = add<web::Button>("btnOk", web::Text{.en = "OK", .ar = "موافق"});
    ok->setModalResult(web::mrOk);
  }
  web::Edit* edtValue;
};

class KitActions : public testing::Test {
 protected:
  void SetUp() override {
    g_ran.clear();
    d.startSession();
  }
  // A user holding exactly these rights of the probe's screen key.
  void LogIn(bool canDelete) {
    d.run([&] {
      auto* m = UniMainModule();
      m->UserInfo.User_id = 9;
      m->UserInfo.Parent_ID = 3;
      m->ScreenRights = {{"Probe_Screen", "", "", true, false, false, canDelete}};
    });
  }
  coretest::AppFolder app;
  web::TestDriver d{app.config()};
};

TEST_F(KitActions, KeysAreClicksOfTheirButtonsAndNameThemInTheTooltip) {
  LogIn(true);
  d.open<TActionProbe>();
  ASSERT_TRUE(d.pressShortcut("F12")) << d.lastRejection();
  ASSERT_TRUE(d.pressShortcut("Ctrl+Delete")) << d.lastRejection();
  EXPECT_EQ(g_ran, (std::vector<std::string>{"save", "delete"}));
  // A caption that names its key keeps the plain tooltip; another gets the key in it.
  EXPECT_TRUE(d.prop("btnSave", "hint").isNull());
  EXPECT_EQ(d.prop("btnDel", "hint").asString(), "Delete (Ctrl+Delete)");
  EXPECT_EQ(d.prop("btnClose", "hint").asString(), "Close (Escape)");
  ASSERT_TRUE(d.pressShortcut("Escape"));
  EXPECT_EQ(g_ran.back(), "close");
  EXPECT_TRUE(d.formIds().empty());
}

TEST_F(KitActions, AnActionsRightIsCheckedOnTheKeyAsOnTheClick) {
  LogIn(false);
  d.open<TActionProbe>();
  for (bool byKey : {true, false}) {
    EXPECT_TRUE(byKey ? d.pressShortcut("Ctrl+Delete") : d.click("btnDel"));
    ASSERT_EQ(d.boxes().size(), 1u) << (byKey ? "key" : "click");
    EXPECT_EQ(d.boxes()[0].text, "You do not have permission to do this task");
    d.answer(web::mrOk);
  }
  EXPECT_TRUE(g_ran.empty());
  // Nobody logged in holds no right at all; an action without a right still runs.
  d.run([] { UniMainModule()->UserInfo.User_id = 0; });
  EXPECT_TRUE(d.pressShortcut("Ctrl+Delete"));
  d.answer(web::mrOk);
  EXPECT_TRUE(d.pressShortcut("F12"));
  EXPECT_EQ(g_ran, std::vector<std::string>{"save"});
}

TEST_F(KitActions, TheShortFormTakesItsKindFromTheBarAndTellsEachRefusalItsOwnWay) {
  LogIn(false);
  auto& form = d.open<TShortProbe>();
  d.run([&] {
    EXPECT_STREQ(form.find("btnRun")->kind(), "button");
    EXPECT_STREQ(form.find("btnFlat")->kind(), "speedbutton");
  });
  ASSERT_TRUE(d.pressShortcut("F5")) << d.lastRejection();
  EXPECT_EQ(g_ran, std::vector<std::string>{"run"});
  const struct {
    const char* button;
    const char* told;  // empty: nothing is shown
  } refusals[] = {{"btnTask", "You do not have permission to do this task"},
                  {"btnOld", "You have no premission to do this task"},
                  {"btnDelete", "Sorry, you are not permitted to delete."},
                  {"btnQuiet", ""}};
  for (const auto& r : refusals) {
    ASSERT_TRUE(d.click(r.button)) << r.button;
    if (*r.told == '\0') {
      EXPECT_TRUE(d.boxes().empty()) << r.button;
      continue;
    }
    ASSERT_EQ(d.boxes().size(), 1u) << r.button;
    EXPECT_EQ(d.boxes()[0].text, r.told);
    d.answer(web::mrOk);
  }
  EXPECT_EQ(g_ran, std::vector<std::string>{"run"});
  // With the right each of them runs.
  LogIn(true);
  for (const auto& r : refusals) ASSERT_TRUE(d.click(r.button)) << r.button;
  EXPECT_EQ(g_ran, (std::vector<std::string>{"run", "task", "old", "delete", "quiet"}));
}

TEST_F(KitActions, AKeyOfAHiddenButtonIsRefusedLikeItsClick) {
  LogIn(true);
  auto& form = d.open<TActionProbe>();
  d.run([&] { form.find("btnSave")->setVisible(false); });
  EXPECT_FALSE(d.pressShortcut("F12"));
  EXPECT_FALSE(d.click("btnSave"));
  EXPECT_TRUE(g_ran.empty());
}

TEST_F(KitActions, TheDialogLauncherHandsTheDialogAndItsResultToTheCallback) {
  std::string seen;
  int results = 0;
  auto callback = [&](TAskProbe& dialog, int result) {
    ++results;
    seen = std::to_string(result) + ":" + dialog.edtValue->Text();
  };
  d.run([&] { ShowDialog<TAskProbe>(callback); });
  ASSERT_EQ(d.formIds().size(), 1u);
  // Shown again while open: the dialog stays as it is, with its first callback.
  d.run([&] { ShowDialog<TAskProbe>([&](TAskProbe&, int) { seen = "second"; }); });
  EXPECT_EQ(d.formIds().size(), 1u);
  d.type("edtValue", "42");
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(seen, "1:42");
  EXPECT_EQ(results, 1);
}

}  // namespace
}  // namespace core
