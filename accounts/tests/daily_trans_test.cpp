// The daily transactions screen: the day's vouchers with their totals and count, moving between days in
// both calendars, cancelling the voucher that was asked about (and the cash box's refusal), adding through
// the menu, printing, and the rights that end an action silently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/cash_box/cash_voucher_form.h"
#include "accounts/daily_trans/daily_trans_form.h"
#include "accounts/tests/cash_screens_fixture.h"
#include "core/date_texts.h"
#include "core/service_openers.h"
#include "platform/web/db_grid.h"
#include "platform/web/grid_source.h"
#include "platform/web/test_driver.h"

namespace accountstest {
namespace {

using accounts::VoucherKind;

// Days are plain yyyymmdd integers. The tests use kDay + 1 as the next day (20260311), which works
// only because the 10th is not a month end.
constexpr int kDay = 20260310;

// Rows and Totals read what the screen displays, while Cancelled reads the stored vouchers, so a
// test can check both sides of one action. Rows uses Screen() without a null check and therefore
// needs the screen to be open.
class DailyTransTest : public CashScreensTest {
 protected:
  void SetUp() override {
    CashScreensTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // insert would still run for a skipped test.
    if (IsSkipped()) return;
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Debits, Credits) VALUES "
        "(1001, 1, 7, 'أمل صالح', 'Amal Saleh', 0, 0)");
  }
  // Opens the screen as the main form does, on Day.
  void OpenOn(int day) {
    driver->run([] { core::ShowDailyTrans(); });
    driver->run([&] {
      // The screen may be missing when the session lacks the right to open it, so the day is set
      // only on a screen that was found.
      if (auto* f = Screen()) f->SetDay(day);
    });
  }
  // Inside driver->run only.
  accounts::TDailyTrans* Screen() { return driver->session().find<accounts::TDailyTrans>(); }
  // The grid's rows as "time|voucher|serial|patient|file type|file no.|debits|credits|".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    driver->run([&] {
      web::GridSource* g = Screen()->G->source();
      for (int r = 0; r < g->rowCount(); ++r) {
        std::string line;
        // Every field adds its separator even when its cell is empty, so blank columns show up as
        // consecutive bars and cannot shift unnoticed.
        for (int f = 0; f < g->fieldCount(); ++f) line += g->cellText(r, f) + "|";
        out.push_back(line);
      }
    });
    return out;
  }
  std::string Totals() {
    return driver->caption("lblDebits") + "/" + driver->caption("lblCredits") + "/" +
           driver->caption("lblCount");
  }
  // Cancelled flags of a kind, by number: "<id>:<deleted>|".
  std::string Cancelled(int kind) {
    // The kind is the stored number: 3 for deposits, 4 for draws. A live draw 1 comes back as
    // "1|0|" and a line break, and as "1|1|" once cancelled.
    return Dump("SELECT Trans_id, Deleted FROM Vouchers WHERE Trans_type = ? ORDER BY Trans_id", {kind});
  }
};

TEST_P(DailyTransTest, TheDayListsEveryVoucherNewestFirstWithTheTotalsOfThoseNotCancelled) {
  const int cancelled = Put(VoucherKind::Deposit, kDay, "40", kUser, 0, 800);
  Put(VoucherKind::Receipt, kDay, "120.5", kUser, 1001, 930);
  Put(VoucherKind::Deposit, kDay, "1500", kUser, 0, 1000);
  Put(VoucherKind::Draw, kDay, "250.25", kUser, 0, 1100);
  // A voucher of the next day must appear neither in the list nor in the totals; counting it would
  // raise the credits from 1620.5 to 2619.5.
  Put(VoucherKind::Deposit, kDay + 1, "999", kUser, 0, 1000);
  CancelDirectly(VoucherKind::Deposit, cancelled);

  OpenOn(kDay);
  EXPECT_EQ(driver->formCaption(), " DailyTransactions");
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "11:00|Draw|1||||250||",
                        "10:00|Deposit|2|||||1,500|",
                        "9:30|Collecting slip|1|Amal Saleh|General medicine|7||121|",
                        "8:00|Deposit|1|||||40|",
                    }));
  driver->run([&] {
    // List() keeps the exact sums while the labels round to whole units. Credits are 120.5 + 1500
    // = 1620.5, shown as 1,621, and debits of 250.25 show as 250.
    EXPECT_EQ(Screen()->List().Debits, *db::Currency::Parse("250.25"));
    EXPECT_EQ(Screen()->List().Credits, *db::Currency::Parse("1620.5")) << "the cancelled 40 not counted";
  });
  // The count includes the cancelled voucher although the totals leave it out.
  EXPECT_EQ(Totals(), " 250/ 1,621/ Record count = 4");
  driver->run([&] { EXPECT_EQ(driver->caption("lblDate"), core::DayDateText(kDay, 0, false)); });
  EXPECT_TRUE(driver->enabled("btnDelete"));
  // Row 3 is the 8:00 deposit, the only cancelled one.
  ASSERT_TRUE(driver->selectRow("G", 3));
  EXPECT_FALSE(driver->enabled("btnDelete")) << "a cancelled voucher cannot be cancelled again";
  EXPECT_FALSE(driver->visible("btnEdit"));
  driver->dblClick("G", 0);
  EXPECT_EQ(driver->formIds().size(), 1u) << "the list opens nothing";

  driver->click("btnPrint");
  EXPECT_EQ(Printed, std::vector<std::string>{"day 20260310"});

  driver->run([&] { Screen()->SetDay(20260301); });
  EXPECT_EQ(Rows(), std::vector<std::string>{});
  // A zero total is shown as blank rather than 0, which leaves just the caption's leading space.
  EXPECT_EQ(Totals(), " / / Record count = 0");
  EXPECT_FALSE(driver->enabled("btnDelete"));
}

TEST_P(DailyTransTest, CancellingActsOnTheVoucherAskedAboutWhateverIsSelectedWhenTheAnswerComes) {
  Put(VoucherKind::Deposit, kDay, "1500", kUser, 0, 1000);
  Put(VoucherKind::Draw, kDay, "250", kUser, 0, 1100);
  OpenOn(kDay);
  ASSERT_TRUE(driver->selectRow("G", 0));
  driver->click("btnDelete");
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text, "Attempt to delete this transaction: Draw 1");
  driver->answer(web::mrNo);
  EXPECT_EQ(Cancelled(4), "1|0|\n");

  driver->click("btnDelete");
  // The list moves on before the answer comes (a refresh finds another row current).
  driver->run([&] { Screen()->G->source()->setCurrentRow(1); });
  driver->answer(web::mrYes);
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Cancelled(4), "1|1|\n");
  EXPECT_EQ(Cancelled(3), "1|0|\n");
  // The month's cash follows the cancellation: the deposit's 1500 remains and the draw's 250 is
  // taken back to 0.
  EXPECT_EQ(CashMonth(2026, 3), "1500|0|\n");
  EXPECT_EQ(Rows().size(), 2u) << "the cancelled draw stays listed";
  EXPECT_EQ(Totals(), " / 1,500/ Record count = 2");
  EXPECT_TRUE(driver->enabled("btnDelete")) << "the deposit is still the selected row";

  // Opened again while shown: the same screen reads the day again and finds the selected voucher again,
  // though a newer voucher now stands above it.
  Put(VoucherKind::Deposit, kDay, "5", kUser, 0, 1200);
  driver->run([] { core::ShowDailyTrans(); });
  EXPECT_EQ(driver->formIds().size(), 1u);
  EXPECT_EQ(Rows().size(), 3u);
  // The 12:00 deposit takes row 0 and pushes the selected 10:00 deposit from row 1 to row 2.
  // Keeping the old row number would have selected the cancelled draw.
  driver->run([&] { EXPECT_EQ(Screen()->G->source()->currentRow(), 2); });
}

TEST_P(DailyTransTest, CancellingCashThatWasSpentOnALaterDayIsRefusedAndTheVoucherStays) {
  Put(VoucherKind::Deposit, kDay, "100", kUser, 0, 1000);
  // This draw uses up the whole deposit a day later. Without the deposit the 10th would still end
  // at 0, but the 11th would end at -100, so only a check of later days finds the shortage.
  Put(VoucherKind::Draw, kDay + 1, "100", kUser, 0, 1000);
  OpenOn(kDay);
  driver->click("btnDelete");
  driver->answer(web::mrYes);
  std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("future days"), std::string::npos) << boxes[0];
  EXPECT_EQ(Cancelled(3), "1|0|\n");
  EXPECT_EQ(CashMonth(2026, 3), "100|100|\n");
  EXPECT_TRUE(driver->enabled("btnDelete"));
}

TEST_P(DailyTransTest, PriorAndNextMoveThroughTheCalendarOfTheSession) {
  OpenOn(20260301);
  driver->click("btnPrior");
  // Subtracting one from the number would give 20260300; the move has to follow the calendar, and
  // February 2026 has 28 days.
  driver->run([&] { EXPECT_EQ(Screen()->Day(), 20260228); });
  driver->click("btnNext");
  driver->click("btnNext");
  driver->run([&] { EXPECT_EQ(Screen()->Day(), 20260302); });

  // A Hijri session: the day is a Hijri day after each move, crossing month ends by the calendar.
  int hijriEnd = 0, hijriNext = 0;
  driver->run([&] {
    core::UniMainModule()->SetupData.UseHijri = true;
    hijriEnd = core::SwapCalendarDate(20260318);  // the last day of a Hijri month
    hijriNext = core::SwapCalendarDate(20260319);
  });
  // Day 1 here proves that hijriEnd is the last day of its month, so the moves below really cross
  // a month end.
  ASSERT_EQ(hijriNext % 100, 1) << hijriNext;
  Exec(
      "INSERT INTO Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Cust_id, Bill_type, Bill_id, "
      "Debits, "
      "Credits, Pay_method, User_id, Deleted) VALUES (3, 1, " +
      std::to_string(hijriNext) + ", 1000, 0, 0, 0, 0, 70, 0, 2, 0)");
  // The voucher above is stored under the Hijri number itself, and SetDay is given a Hijri day
  // too, so the row is found only if the screen moves and searches in Hijri days.
  driver->run([&] { Screen()->SetDay(hijriEnd); });
  driver->click("btnNext");
  driver->run([&] { EXPECT_EQ(Screen()->Day(), hijriNext); });
  EXPECT_EQ(Rows(), std::vector<std::string>{"10:00|Deposit|1|||||70|"});
  driver->click("btnPrior");
  driver->run([&] { EXPECT_EQ(Screen()->Day(), hijriEnd); });
}

TEST_P(DailyTransTest, RightsRefusedHereEndTheActionSilently) {
  Put(VoucherKind::Deposit, kDay, "500", kUser, 0, 1000);
  Put(VoucherKind::Deposit, kDay, "100", kUser, 0, 900);
  Put(VoucherKind::Draw, kDay, "50", kUser, 0, 1100);

  WithRights({});
  driver->run([] { core::ShowDailyTrans(); });
  // Only the refusal to open the screen shows a message; the refusals inside it, tested below,
  // show none.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"You do not have permission to do this task"});
  EXPECT_FALSE(ScreenShown());

  // A cashier who may cancel deposits but not draws, and add draws but not deposits.
  WithRights({{"Daily_Trans", "", "", true, false, false, false},
              {"Voucher_Deposit", "", "", true, false, false, true},
              {"Voucher_Draw", "", "", true, true, false, false},
              {"Cash_Deposit", "", "", true, true, false, false}});
  OpenOn(kDay);
  ASSERT_TRUE(ScreenShown());
  ASSERT_TRUE(driver->selectRow("G", 0));  // the draw
  driver->click("btnDelete");
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(Cancelled(4), "1|0|\n");
  // The deposit of 100 was added second but its time is 9:00, so it stands below the 10:00
  // deposit: rows follow the time, not the voucher number. The remaining 500 still covers the draw
  // of 50, so the cash box has no reason to refuse.
  ASSERT_TRUE(driver->selectRow("G", 2));  // the deposit of 100
  driver->click("btnDelete");
  driver->answer(web::mrYes);
  EXPECT_EQ(Cancelled(3), "1|0|\n2|1|\n");

  // mnuDeposit is among the refused items although Cash_Deposit was granted with the same flags as
  // Voucher_Draw, so that grant alone does not open the deposit form.
  for (const char* item : {"mnuCollect", "mnuOutlay", "mnuAdjust", "mnuDeposit"}) {
    SCOPED_TRACE(item);
    driver->menuItem("mnuAdd", item);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(driver->formIds().size(), 1u);
  }
  driver->menuItem("mnuAdd", "mnuDraw");
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  // The list stays open beneath the new form, hence two forms, and the caption read next is that
  // of the new one.
  ASSERT_EQ(driver->formIds().size(), 2u);
  EXPECT_EQ(driver->formCaption(), "  Cash draw");
  driver->run([&] { EXPECT_TRUE(driver->session().find<accounts::TCashDraw>()->Showing()); });
}

// TEST_P bodies run only once instantiated; this runs each test above on both database engines.
SORVALDI_INSTANTIATE_BOTH_ENGINES(DailyTransTest);

}  // namespace
}  // namespace accountstest
