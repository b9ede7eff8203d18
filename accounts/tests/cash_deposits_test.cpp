// The cash deposit and cash draw screens: what a save writes to Vouchers and the cash box, the refusals of
// the amount and of a draw beyond the cash of all boxes, changing a stored voucher, dropping typed changes,
// and the rights on opening, adding and changing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/cash_box/cash_voucher_form.h"
#include "accounts/tests/cash_screens_fixture.h"
#include "core/service_openers.h"
#include "platform/web/edit.h"
#include "platform/web/test_driver.h"
#include "tests/support/books_check.h"

namespace accountstest {
namespace {

using accounts::VoucherKind;

// Drives both cash screens as a user would and compares the stored rows as text with "|" after
// each value. A test usually puts vouchers in with Put, opens a screen with Open, types and saves
// with Save, then reads the result back through Voucher and CashMonth. Kind 3 is a deposit and
// kind 4 a draw, each numbered on its own from 1. Message boxes stay queued until Boxes reads and
// answers them, so a step that may raise one has to be followed by a read.
constexpr const char* kBadAmount = "Incorrect amount of money.";
constexpr const char* kNotEnough = "Not enough cash to draw.";

// Lets one set of helpers serve both screens; the kind passed to Save has to be that of the screen
// opened before it.
class CashDeposits : public CashScreensTest {
 protected:
  // Id 0 opens an empty new voucher, any other id the stored one of that number.
  void Open(VoucherKind kind, int id) {
    driver->run([&] { kind == VoucherKind::Draw ? core::ShowCashDraw(id) : core::ShowCashDeposit(id); });
  }
  // Inside driver->run only.
  accounts::TCashVoucherForm* Screen(VoucherKind kind) {
    // Both screens are returned as their common base, so callers reach the shared boxes without
    // knowing the kind.
    if (kind == VoucherKind::Draw) return driver->session().find<accounts::TCashDraw>();
    return driver->session().find<accounts::TCashDeposit>();
  }
  // Types the amount, sets the date and saves; the boxes shown.
  std::vector<std::string> Save(VoucherKind kind, const std::string& amount, int date,
                                const std::string& remarks = "") {
    EXPECT_TRUE(driver->type("xAmount", amount));
    // Without remarks the box is left untouched, so a stored voucher keeps the remark it was
    // loaded with.
    if (!remarks.empty()) {
      EXPECT_TRUE(driver->type("xRemarks", remarks));
    }
    // The result of Screen is used unchecked: the screen must still be open, and the date must be
    // set before the click that saves it.
    driver->run([&] { Screen(kind)->xTrans_date->setDateValue(date); });
    driver->click("btn_Save_db");
    return Boxes();
  }
};

TEST_P(CashDeposits, ADepositAndADrawAreSavedPrintedAndMoveTheCashBox) {
  Open(VoucherKind::Deposit, 0);
  EXPECT_EQ(driver->formCaption(), "  Cash deposit");
  EXPECT_EQ(driver->text("xTrans_id"), "");
  EXPECT_EQ(Save(VoucherKind::Deposit, "1250", 20260310, "float for the week"), std::vector<std::string>{});
  EXPECT_FALSE(ScreenShown()) << "a save closes the screen";
  // The columns are date, customer, debits, credits, pay method, user, deleted and remarks. A
  // deposit stands in credits, a draw in debits.
  EXPECT_EQ(Voucher(3, 1), "20260310|0|0|1250|0|2|0|float for the week|\n");

  Open(VoucherKind::Draw, 0);
  EXPECT_EQ(driver->formCaption(), "  Cash draw");
  EXPECT_EQ(Save(VoucherKind::Draw, "400", 20260312), std::vector<std::string>{});
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Voucher(4, 1), "20260312|0|400|0|0|2|0||\n");

  // The cash box has the opposite sides: the voucher's credit of 1250 is money in and comes first,
  // the draw's debit of 400 second.
  EXPECT_EQ(CashMonth(2026, 3), "1250|400|\n");
  EXPECT_EQ(Printed, (std::vector<std::string>{"deposit 1", "draw 1"}));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(CashDeposits, AmountsAndDrawsBeyondTheCashOfAllBoxesAreRefusedAndNothingIsWritten) {
  // 250 in the boxes up to the 10th: 300 from another user's box on the 5th, 50 out on the 8th; 1000
  // more comes in on the 20th.
  Put(VoucherKind::Deposit, 20260305, "300", 7);
  // This takes draw number 1, so the one draw saved in the loop is number 2.
  Put(VoucherKind::Draw, 20260308, "50", 7);
  Put(VoucherKind::Deposit, 20260320, "1000", 7);
  struct Case {
    const char* name;
    VoucherKind kind;
    const char* amount;
    int date;
    const char* box;  // "" when saved
  } cases[] = {
      {"a deposit of nothing", VoucherKind::Deposit, "", 20260310, kBadAmount},
      {"a deposit of 0", VoucherKind::Deposit, "0", 20260310, kBadAmount},
      {"a draw of 0", VoucherKind::Draw, "000", 20260310, kBadAmount},
      {"a draw beyond all boxes", VoucherKind::Draw, "300", 20260310, kNotEnough},
      {"a draw before the cash came in", VoucherKind::Draw, "10", 20260304, kNotEnough},
      {"a draw of all boxes, from another user's cash", VoucherKind::Draw, "250", 20260310, ""},
  };
  // The cases share one database and their order matters: the 250 draw comes last because it
  // empties the boxes as of the 10th. The 300 draw fails although March holds 1250 in total, since
  // the 1000 of the 20th does not count yet.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before =
        Dump("SELECT Trans_type, Trans_id, Debits, Credits FROM Vouchers ORDER BY 1, 2") +
        Dump("SELECT * FROM Cash_ledger");
    Open(c.kind, 0);
    std::vector<std::string> boxes = Save(c.kind, c.amount, c.date);
    if (*c.box) {
      EXPECT_EQ(boxes, std::vector<std::string>{c.box});
      EXPECT_TRUE(ScreenShown()) << "the screen stays with what was typed";
      EXPECT_EQ(Dump("SELECT Trans_type, Trans_id, Debits, Credits FROM Vouchers ORDER BY 1, 2") +
                    Dump("SELECT * FROM Cash_ledger"),
                before);
      driver->click("btn_Cancel_db");
      EXPECT_FALSE(ScreenShown()) << "cancelling a new voucher closes its screen";
    } else {
      EXPECT_EQ(boxes, std::vector<std::string>{});
      EXPECT_EQ(Voucher(4, 2), "20260310|0|250|0|0|2|0||\n");
    }
  }
  // In: 300 + 1000 = 1300. Out: 50 + the saved 250 = 300.
  EXPECT_EQ(CashMonth(2026, 3), "1300|300|\n");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(CashDeposits, TypedAmountsAreWhole) {
  Open(VoucherKind::Deposit, 0);
  // The box takes digits only: a decimal point never reaches the amount.
  driver->type("xAmount", "12.5");
  // Answers whatever the typing raised, so that the Save below returns only its own boxes.
  Boxes();
  // The whole text is dropped, not cut down to 12 or joined to 125.
  driver->run([&] { EXPECT_EQ(Screen(VoucherKind::Deposit)->xAmount->Text(), ""); });
  EXPECT_EQ(Save(VoucherKind::Deposit, "125", 20260310), std::vector<std::string>{});
  EXPECT_EQ(Voucher(3, 1), "20260310|0|0|125|0|2|0||\n");
}

TEST_P(CashDeposits, AStoredDrawIsChangedOnWhatTheBoxHoldsWithoutIt) {
  Put(VoucherKind::Deposit, 20260301, "100");
  // The time differs from Put's default of 900, so a save that reset it would show.
  const int draw = Put(VoucherKind::Draw, 20260305, "100", kUser, 0, 1415);
  EXPECT_EQ(CashMonth(2026, 3), "100|100|\n");

  Open(VoucherKind::Draw, draw);
  EXPECT_EQ(driver->text("xTrans_id"), std::to_string(draw));
  EXPECT_EQ(driver->text("xAmount"), "100");
  EXPECT_EQ(driver->caption("lblCash"), "0") << "the user's box up to the draw's day";
  driver->run([&] { EXPECT_EQ(Screen(VoucherKind::Draw)->xTrans_time->timeValue(), 1415); });
  // The box is empty after the draw, yet 60 of the draw's own 100 may be kept.
  EXPECT_EQ(Save(VoucherKind::Draw, "60", 20260305, "less"), std::vector<std::string>{});
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Voucher(4, draw), "20260305|0|60|0|0|2|0|less|\n");
  EXPECT_EQ(CashMonth(2026, 3), "100|60|\n") << "the stored 100 taken out, then 60 posted";
  EXPECT_EQ(Dump("SELECT Trans_time FROM Vouchers WHERE Trans_type = 4"), "1415|\n")
      << "the time it was made";

  Open(VoucherKind::Draw, draw);
  // The box now holds 100 - 60 = 40, and the draw's own 60 comes back on top: 100 is the limit and
  // 101 is just beyond it.
  EXPECT_EQ(Save(VoucherKind::Draw, "101", 20260305), std::vector<std::string>{kNotEnough});
  driver->click("btn_Cancel_db");
  EXPECT_TRUE(ScreenShown()) << "a stored voucher's screen stays, its stored values shown again";
  EXPECT_EQ(driver->text("xAmount"), "60");
  driver->closeTopForm();
  EXPECT_EQ(Voucher(4, draw), "20260305|0|60|0|0|2|0|less|\n");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(CashDeposits, ACancelledVoucherIsShownAsDeletedAndCannotBeSaved) {
  const int deposit = Put(VoucherKind::Deposit, 20260301, "75");
  // The row stays in Vouchers, which is why the screen can still open it.
  CancelDirectly(VoucherKind::Deposit, deposit);
  Open(VoucherKind::Deposit, deposit);
  EXPECT_EQ(driver->caption("lblDeleted"), "This record is deleted");
  EXPECT_FALSE(driver->enabled("btn_Save_db"));

  Open(VoucherKind::Deposit, 99);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Voucher No. 99 was not found."});
}

TEST_P(CashDeposits, RightsOfOpeningAddingAndChanging) {
  const int deposit = Put(VoucherKind::Deposit, 20260301, "75");
  struct Case {
    const char* name;
    bool open, add, edit;
    int id;
    const char* box;  // on opening
    bool shown;
    const char* saveBox;  // when shown and saved; "" saved
  } cases[] = {
      {"no open right", false, true, true, 0, "You have no premission to do this task", false, ""},
      {"no open right on a stored one", false, true, true, deposit, "You have no premission to do this task",
       false, ""},
      {"a new one without the add right", true, false, true, 0, "Sorry, you are not permitted to add.", false,
       ""},
      {"a stored one without the edit right", true, true, false, deposit, "", true,
       "Sorry, you are not permitted to edit."},
      {"a stored one with the edit right", true, false, true, deposit, "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This also switches the session from user 2 to user 11, whose rights are then the ones
    // judged.
    WithRights({{"Cash_Deposit", "", "", c.open, c.add, c.edit, false}});
    Open(VoucherKind::Deposit, c.id);
    EXPECT_EQ(Boxes(), *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    EXPECT_EQ(ScreenShown(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(Save(VoucherKind::Deposit, "80", 20260301),
              *c.saveBox ? std::vector<std::string>{c.saveBox} : std::vector<std::string>{});
    while (ScreenShown()) driver->closeTopForm();
  }
  // Only the last case saves, turning 75 into 80. The voucher still belongs to user 2 although
  // user 11 changed it.
  EXPECT_EQ(Voucher(3, deposit), "20260301|0|0|80|0|2|0||\n");

  LogOut();
  Open(VoucherKind::Draw, 0);
  EXPECT_FALSE(ScreenShown()) << "nobody logged in";
}

// Parameterized tests run only once instantiated; this runs every test above on each database
// engine.
SORVALDI_INSTANTIATE_BOTH_ENGINES(CashDeposits);

}  // namespace
}  // namespace accountstest
