// The cash-box screens through the web layer: the cheque and card draws, the cash book of a day with its
// panel and prints, the transfer entry and list with the cancel, and the vouchers preview's filters and
// prints. The books equal their rebuild after the money moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/cash_book/cash_book_form.h"
#include "accounts/cash_box_vouchers/cash_box_printers.h"
#include "accounts/cash_box_vouchers/holding_draw_form.h"
#include "accounts/cash_box_vouchers/vouchers_preview.h"
#include "accounts/cash_transfer/cash_transfer_forms.h"
#include "accounts/tests/cash_screens_fixture.h"
#include "core/code_combos.h"
#include "core/named_commands.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/test_driver.h"
#include "tests/support/books_check.h"

namespace accountstest {
namespace {

using accounts::PayMethod;
using accounts::VoucherKind;

// Drives the real screens and puts recorders in place of the printouts. A case can then compare
// what the user saw, what was stored and what would have been printed.
class CashBoxScreens : public CashScreensTest {
 protected:
  static constexpr int kOmar = 12;

  void SetUp() override {
    CashScreensTest::SetUp();
    if (IsSkipped()) return;
    // The logged-in user is huda, a cashier like omar, both of the group Administrators.
    Exec("Delete From secUsers Where User_id In (1, 2, 12)");
    // Parent_id 0 marks the group and the other two rows belong to it. The three ids are deleted
    // first, so these inserts cannot collide with existing users.
    Exec(
        "Insert Into secUsers (User_id, Parent_id, User_name) Values (1, 0, 'Administrators'), (2, 1, "
        "'huda'), "
        "(12, 1, 'omar')");
    // The recorders note their arguments in Printed, in order of the calls, and report success. A
    // single voucher is noted as kind/number, so "voucher 9/1" is the first cheque draw.
    core::Provide(accounts::PrintBoxVoucher, [this](int kind, int32_t id) {
      Printed.push_back("voucher " + std::to_string(kind) + "/" + std::to_string(id));
      return true;
    });
    core::Provide(
        accounts::PrintBoxVoucherList, [this](const accounts::CashBoxVoucherFilter& f, int32_t user) {
          Printed.push_back("list of user " + std::to_string(user) + " from " + std::to_string(f.From));
          return true;
        });
    core::Provide(accounts::PrintCashBookDay, [this](int32_t day, int32_t user) {
      Printed.push_back("day " + std::to_string(day) + " of user " + std::to_string(user));
      return true;
    });
    core::Provide(accounts::PrintTransferReport, [this] { Printed.push_back("transfers"); });
  }
  // The recorders capture this fixture, so they must be withdrawn before it is destroyed;
  // otherwise a later print would call into a dead object.
  void TearDown() override {
    core::Withdraw(accounts::PrintBoxVoucher);
    core::Withdraw(accounts::PrintBoxVoucherList);
    core::Withdraw(accounts::PrintCashBookDay);
    core::Withdraw(accounts::PrintTransferReport);
    CashScreensTest::TearDown();
  }
  // A receipt paid by cheque or card into a user's holding.
  void Hold(PayMethod method, const char* amount, int date, int user = kUser) {
    accounts::Voucher v = accounts::Voucher::New(VoucherKind::Receipt, date);
    v.Credits = *db::Currency::Parse(amount);
    v.Pay_method = method;
    v.User_id = user;
    // Runs inside the driver because the connection is taken from the session's main module.
    driver->run([&] { EXPECT_TRUE(accounts::InsertVoucher(core::UniMainModule()->Conn, v).Done); });
  }
  std::string Caption(const std::string& control) { return driver->caption(control); }
};

// With 150.40 held, the screen offers the rounded 150. Typing 151 is refused, while typing 150
// draws the full 150.40, as the stored row shows.
TEST_P(CashBoxScreens, AChequeDrawTakesTheWholeHoldingAndASecondFindsNothing) {
  Hold(PayMethod::Cheque, "150.40", 20260301);
  driver->run([] { accounts::ShowChequeDraw(0); });
  EXPECT_EQ(driver->formCaption(), "Cheque draw");
  EXPECT_EQ(Caption("lblHolding"), "150");
  driver->run([&] { driver->session().find<accounts::TChequeDraw>()->SetDate(20260305); });
  EXPECT_TRUE(driver->type("xAmount", "151"));
  driver->click("btn_Save_db");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Not enough cheque to draw."});
  EXPECT_TRUE(ScreenShown()) << "a refusal keeps the screen and what was typed";
  driver->run([&] { EXPECT_EQ(driver->session().find<accounts::TChequeDraw>()->xAmount->Text(), "151"); });
  EXPECT_TRUE(driver->type("xAmount", "150"));
  driver->click("btn_Save_db");
  // Boxes() returns only what was shown since it was last called, so an empty list here means that
  // this save raised no message.
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Dump("Select Debits, Pay_method, User_id From Vouchers Where Trans_type = 9 And Trans_id = 1"),
            "150.4|1|2|\n");
  // One entry only: the successful save printed its voucher, the refused one did not.
  EXPECT_EQ(Printed, std::vector<std::string>{"voucher 9/1"});

  driver->run([] { accounts::ShowChequeDraw(0); });
  // A holding of nothing is shown as an empty label, not as 0.
  EXPECT_EQ(Caption("lblHolding"), "");
  EXPECT_TRUE(driver->type("xAmount", "1"));
  driver->click("btn_Save_db");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Not enough cheque to draw."});
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

// The panel shows whole numbers with halves rounded up, unlike the draw rule's halves to even:
// receipts of 120.5 read 121, the cash balance of 600.5 reads 601 and the total of 630.5 reads
// 631.
TEST_P(CashBoxScreens, TheCashBookShowsTheDayOfOneUserOrOfAll) {
  Put(VoucherKind::Deposit, 20260301, "500");
  Put(VoucherKind::Receipt, 20260305, "120.5", kUser, 0);
  Put(VoucherKind::Payment, 20260305, "20", kUser, 0);
  Put(VoucherKind::Deposit, 20260305, "70", kOmar);
  Hold(PayMethod::CreditCard, "30", 20260305);
  driver->run([] { core::CallProc("CashBook"); });
  EXPECT_EQ(driver->formCaption(), "  Cash book");
  driver->run([&] { driver->session().find<accounts::TCashBook>()->SetDay(20260305); });
  driver->run([&] {
    auto* book = driver->session().find<accounts::TCashBook>();
    EXPECT_EQ(book->SelectedUser(), kUser);
    // Huda's cash receipt, payment and card receipt of the 5th. The deposit of the 1st is in the
    // previous balance only, and Omar's deposit belongs to another user.
    EXPECT_EQ(book->Rows().size(), 3u);
  });
  // Rows: cash, checks, cards, total; columns: previous, receipts, payments, current.
  EXPECT_EQ(Caption("CashPrevBalance") + "|" + Caption("CashSumCredits") + "|" + Caption("CashSumDebits") +
                "|" + Caption("CurrCash"),
            "500|121|20|601");
  EXPECT_EQ(Caption("CreditsSumCredits") + "|" + Caption("CurrTotal"), "30|631");
  EXPECT_EQ(Caption("SelectedUser"), "huda");

  // The entry for user 0 stands for everybody. Omar's 70 joins in, so receipts are 190.5, shown as
  // 191, and the total is 700.5, shown as 701.
  EXPECT_TRUE(driver->menuItem("mnuUsers", "user0"));
  EXPECT_EQ(Caption("SelectedUser"), "All users");
  EXPECT_EQ(Caption("CashSumCredits") + "|" + Caption("CurrTotal"), "191|701");
  driver->click("btnPrint");
  // A day without vouchers: the previous balance carries, nothing moves.
  driver->click("btnNext");
  // The previous balance is the 5th's closing cash, 600.5 + 70 = 670.5, shown as 671. The receipts
  // column is empty because a zero is left blank.
  EXPECT_EQ(Caption("CashPrevBalance") + "|" + Caption("CashSumCredits") + "|" + Caption("CurrCash"),
            "671||671");
  driver->run([&] { EXPECT_TRUE(driver->session().find<accounts::TCashBook>()->Rows().empty()); });
  // Going back to the 5th fills the list again, so there is a voucher for the next print.
  driver->click("btnPrior");
  driver->click("btnPrintV");
  EXPECT_EQ(Printed, (std::vector<std::string>{"day 20260305 of user 0", "voucher 0/2"}))
      << "the first row is the card receipt, newest first";
}

// Follows one transfer through entry, list and cancel, checking after the entry and again after
// the cancel that the books match their rebuild.
TEST_P(CashBoxScreens, ATransferIsEnteredListedAndCancelledAsAWhole) {
  Put(VoucherKind::Deposit, 20260301, "500");
  driver->run([] { core::CallProc("CashTransfer"); });
  EXPECT_EQ(driver->formCaption(), " Transfer Vouchers");
  driver->click("btnNew");
  EXPECT_EQ(driver->formCaption(), "  New Cash Transfer");
  driver->run([&] { driver->session().find<accounts::TNewCashTransfer>()->SetDate(20260302); });
  // Users in the combos by number, never their groups (1 Administrators); the same user on both sides is
  // refused.
  driver->run([&] {
    auto* f = driver->session().find<accounts::TNewCashTransfer>();
    for (web::ComboBox* users : {f->From_User_id, f->To_User_id}) {
      std::vector<std::string> items;
      for (const web::Text& item : users->items()) items.push_back(item.pick(false));
      EXPECT_EQ(items, (std::vector<std::string>{"2: huda", "12: omar"}));
    }
  });
  // Position 0 is the same user in both lists, which sets up the refusal.
  EXPECT_TRUE(driver->choose("From_User_id", 0));
  EXPECT_TRUE(driver->choose("To_User_id", 0));
  EXPECT_TRUE(driver->type("xAmount", "200.5"));
  driver->click("btn_Save_db");
  std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // Either message counts as the refusal.
  EXPECT_TRUE(boxes[0] == "Cann't Transfer cash to the same user." ||
              boxes[0] == "InValid From user  or To user.")
      << boxes[0];
  driver->run([&] {
    auto* f = driver->session().find<accounts::TNewCashTransfer>();
    // The users are now chosen by code instead of position. The amount is not typed again: the
    // refused form kept its 200.5, which is what the vouchers below carry.
    core::SelectComboCode(*f->From_User_id, "2");
    core::SelectComboCode(*f->To_User_id, "12");
    f->ShowHoldings();
  });
  EXPECT_EQ(Caption("CurCashAmounTfrxom"), "500");
  driver->click("btn_Save_db");
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  // A successful save closes the entry form and brings the list back to the front.
  EXPECT_EQ(driver->formCaption(), " Transfer Vouchers");
  driver->run([&] {
    auto* list = driver->session().find<accounts::TCashTransfer>();
    // The list shows one day at a time, so it has to be moved to the transfer's date.
    list->SetDay(20260302);
    ASSERT_EQ(list->Rows().size(), 1u);
    EXPECT_EQ(list->Rows()[0].UserNameTo, "omar");
  });
  // The sender's draw carries the amount as a debit and the receiver's deposit carries it as a
  // credit. The deposit is number 2 because the opening 500 took number 1 of that kind.
  EXPECT_EQ(Voucher(4, 1), "20260302|0|200.5|0|0|2|0|تحويل إلى المستخدم omar|\n");
  EXPECT_EQ(Voucher(3, 2), "20260302|0|0|200.5|0|12|0|تحويل من المستخدم huda|\n");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  driver->click("btnDel");
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  // The cancel flags the transfer and its two vouchers and deletes no row.
  EXPECT_EQ(Dump("Select Deleted From CashTransfer"), "1|\n");
  EXPECT_EQ(Dump("Select Count(*) From Vouchers Where Deleted = 1"), "2|\n");
  // A cancelled transfer stays in the list, so the button is disabled to keep it from being
  // cancelled again.
  driver->run([&] { EXPECT_FALSE(driver->session().find<accounts::TCashTransfer>()->btnDel->Enabled()); });
  driver->click("btnPrint");
  EXPECT_EQ(Printed, std::vector<std::string>{"transfers"});
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

// Three vouchers on three days, two for Huda and one for Omar, let each filter be seen by its row
// count: 3 at first, 1 for Omar, and 2 for all users from the 5th on, which drops the deposit of
// the 1st.
TEST_P(CashBoxScreens, ThePreviewFindsByUserKindAndDaysAndPrintsByKind) {
  Put(VoucherKind::Deposit, 20260301, "500");
  Put(VoucherKind::Deposit, 20260310, "80", kOmar);
  Hold(PayMethod::Cheque, "40", 20260311);
  driver->run([&] {
    accounts::TVouchersPreview* p = nullptr;
    accounts::ShowVouchersPreview();
    p = driver->session().find<accounts::TVouchersPreview>();
    EXPECT_EQ(p->Rows().size(), 3u);
    // Choosing a user reads the list at once; the new start date below is followed by Find.
    p->SelectUser(kOmar, "omar");
    EXPECT_EQ(p->Rows().size(), 1u);
    p->SelectUser(0, "All users");
    p->SetFrom(20260305);
    p->Find();
    EXPECT_EQ(p->Rows().size(), 2u);
  });
  // The Hijri label follows the start date, 5 March 2026.
  EXPECT_EQ(driver->caption("XFromH"), "17/09/1447");
  driver->click("btnPrintOne");  // the newest: the cheque receipt
  driver->click("btnPrintAll");
  // The list print receives the filter in force, including its start date, and not just the
  // selected row.
  EXPECT_EQ(Printed, (std::vector<std::string>{"voucher 0/1", "list of user 0 from 20260305"}));
}

// Runs the screen cases once per database engine.
SORVALDI_INSTANTIATE_BOTH_ENGINES(CashBoxScreens);

}  // namespace
}  // namespace accountstest
