// The value, range and search prompts.
#include <gtest/gtest.h>

#include "core/ask_for_form.h"
#include "core/ask_for_range_form.h"
#include "core/calendar_form.h"
#include "core/general_search_form.h"
#include "core/uni_main_module.h"
#include "platform/web/edit.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

class SharedPrompts : public testing::Test {
 protected:
  // The prompts close at once when nobody is logged in, so a user is set before any test opens
  // one.
  void SetUp() override {
    d.startSession();
    d.run([&] { UniMainModule()->UserInfo.User_id = 1; });
  }
  coretest::AppFolder app;
  web::TestDriver d{app.config()};
  // Stays -1 until a prompt's callback runs, which lets a test tell a prompt that is still open
  // from a closed one.
  int result = -1;
  std::string value;
};

TEST_F(SharedPrompts, ValuePromptRefusesEmptyAndOutOfBoundsValues) {
  d.run([&] {
    // The prompt starts at 5, shown as "5.00", and accepts 1 to 100. The callback receives the
    // form itself, so the entered text is read from F1 there.
    AskForCurrency(
        [&](TUniFormAskFor& f, int r) {
          result = r;
          value = f.F1->Text();
        },
        "Discount", "Discount percent", 5, 1, 100);
  });
  EXPECT_EQ(d.formCaption(), "Discount");
  EXPECT_EQ(d.text("F1"), "5.00");
  ASSERT_TRUE(d.type("F1", ""));
  ASSERT_TRUE(d.click("btnOk"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "Please enter specified data or press [Cancel] button.");
  d.answer(web::mrOk);
  ASSERT_TRUE(d.type("F1", "100.5"));
  ASSERT_TRUE(d.click("btnOk"));
  // The first message was answered, so the single box counted here is the new one.
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "Incorrect number. Please enter number between 1 and 100.");
  d.answer(web::mrOk);
  EXPECT_EQ(result, -1);  // still open for correction
  // The upper bound is inclusive: 100.5 was refused, 100 passes and closes the prompt.
  ASSERT_TRUE(d.type("F1", "100"));
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(value, "100");
}

TEST_F(SharedPrompts, IntegerPromptWritesBoundsAsAmountsAndTextPromptTakesAnything) {
  d.run([&] { AskForInteger([&](TUniFormAskFor&, int r) { result = r; }, "Count", "How many?", 3, 1, 10); });
  ASSERT_TRUE(d.type("F1", "11"));
  ASSERT_TRUE(d.click("btnOk"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "Incorrect number. Please enter number between 1.00 and 10.00.");
  d.answer(web::mrOk);
  // Cancel skips the bounds check: the refused 11 is still in the field, yet the prompt closes.
  ASSERT_TRUE(d.click("btnCancel"));
  EXPECT_EQ(result, web::mrCancel);

  d.run([&] {
    AskForText(
        [&](TUniFormAskFor& f, int r) {
          result = r;
          value = f.F1->Text();
        },
        "Note", "Write a note", "سارة");
  });
  EXPECT_EQ(d.text("F1"), "سارة");
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(value, "سارة");
}

TEST_F(SharedPrompts, ArabicSessionGetsArabicMessages) {
  // The language must be set before the configuration is taken for a new driver; the fixture's own
  // driver was built earlier and is not used here.
  app.setLanguage(true);
  web::TestDriver arabic(app.config());
  arabic.startSession();
  arabic.run([&] {
    UniMainModule()->UserInfo.User_id = 1;
    AskForText([](TUniFormAskFor&, int) {}, "x", "y", "");
  });
  ASSERT_TRUE(arabic.click("btnOk"));
  ASSERT_EQ(arabic.boxes().size(), 1u);
  EXPECT_EQ(arabic.boxes()[0].text, "من فضلك أدخل البيان المطلوب أو اضغط زر [إلغاء].");
}

TEST_F(SharedPrompts, NobodyLoggedInClosesThePromptsAtOnce) {
  d.run([&] { UniMainModule()->UserInfo.User_id = 0; });
  // The callback still runs, with mrCancel, so a caller waiting for an answer gets one although no
  // form stays open.
  d.run([&] { ShowAskForRange([&](TAskForRangeF&, int r) { result = r; }); });
  EXPECT_EQ(result, web::mrCancel);
  EXPECT_TRUE(d.formIds().empty());
  EXPECT_EQ(d.session().find<TAskForRangeF>(), nullptr);
}

TEST_F(SharedPrompts, RangePromptStartsOnTodayAndTakesCalendarDates) {
  int today = 0, time = 0;
  // Dates are plain integers in year, month, day order: 5 March 2024 is 20240305.
  GetNowDateTime(today, time);
  int from = -1, to = -1;
  d.run([&] {
    ShowAskForRange([&](TAskForRangeF& f, int r) {
      result = r;
      from = f.FromDate;
      to = f.ToDate;
    });
  });
  EXPECT_EQ(d.text("xDateFrom"), TAskForRangeF::DateText(today, false));
  ASSERT_TRUE(d.click("btnDateFrom"));
  ASSERT_EQ(d.formIds().size(), 2u);  // the calendar over the prompt
  ASSERT_TRUE(d.type("edtDay", "05"));
  ASSERT_TRUE(d.type("edtMonth", "03"));
  ASSERT_TRUE(d.type("edtYear", "2024"));
  ASSERT_TRUE(d.click("btnOk"));
  // The calendar's OK closes only the calendar and fills the field, day first in English. The
  // prompt itself needs its own OK, and the untouched end date remains today.
  EXPECT_EQ(d.text("xDateFrom"), "05/03/2024");
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(from, 20240305);
  EXPECT_EQ(to, today);
  EXPECT_EQ(TAskForRangeF::DateText(20240305, true), "2024/03/05");
}

TEST_F(SharedPrompts, SearchListPicksTheChosenRow) {
  testdb::TestDatabase database(db::Engine::SQLite);
  database.conn().Execute("Create Table Clinics (Clinic_id Integer, Name_e Text)");
  database.conn().Execute("Insert Into Clinics Values (1, 'Dental'), (2, 'Radiology'), (Null, 'Unnumbered')");
  d.run([&] {
    UniMainModule()->Conn.ConnectionParams = database.params();
    UniMainModule()->Conn.Open();
  });
  int64_t key = -1;
  // Choosing a row closes the list, so each check opens a new one. Names sort as Dental,
  // Radiology, Unnumbered at rows 0, 1 and 2.
  auto open = [&] {
    d.run([&] {
      ShowGeneralSearch(
          [&](TGeneralSearch& f, int r) {
            result = r;
            key = f.SelectedKey;
            value = f.SelectedText;
          },
          "Select Clinic_id, Name_e From Clinics Order By Name_e", "Clinic_id", "Name_e", "No.", "Clinic");
    });
  };
  open();
  EXPECT_EQ(d.formCaption(), "General search");
  // Rows count from zero, so row 1 is Radiology with key 2.
  ASSERT_TRUE(d.selectRow("GValueList", 1));
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(key, 2);
  EXPECT_EQ(value, "Radiology");

  open();
  // A double click chooses and closes without the OK button. The null key arrives as 0, replacing
  // the 2 left from the first choice, while the text is still delivered.
  ASSERT_TRUE(d.dblClick("GValueList", 2));  // a row whose key is null
  EXPECT_EQ(key, 0);
  EXPECT_EQ(value, "Unnumbered");

  // The query cannot run, so one message is expected; it carries a reference and leaves out the
  // table's name.
  d.run([&] {
    ShowGeneralSearch([&](TGeneralSearch&, int r) { result = r; }, "Select x From Nowhere", "x", "x", "", "");
  });
  // Told plainly with a reference; the engine's words (which name the table) go to the log.
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text.find("Nowhere"), std::string::npos) << d.boxes()[0].text;
  EXPECT_NE(d.boxes()[0].text.find("Reference: "), std::string::npos) << d.boxes()[0].text;
}

}  // namespace
}  // namespace core
