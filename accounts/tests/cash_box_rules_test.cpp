// The cash box's money rules without their screens: cheque and card draws from a user's holding with the
// whole-number rule, cash transfers between two users' boxes and their cancel, the cancel of a voucher from
// the cash book and the cash book's balance panel. The books equal their rebuild after every action.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "accounts/cash_book/cash_book_day.h"
#include "accounts/cash_box_vouchers/holding_draws.h"
#include "accounts/cash_transfer/cash_transfers.h"
#include "accounts/tests/voucher_books_fixture.h"
#include "accounts/vouchers/cash_balances.h"
#include "tests/support/lock_wait.h"

namespace accountstest {
namespace {

using accounts::DateSpan;
using accounts::PayMethod;
using accounts::Purse;
using accounts::VoucherKind;

// Expected when the box would go below zero on the day of the move itself, such as 100.01 out of a
// box holding 100.
constexpr const char* kNow = "This procedure can not be completed. cash ledger will be less than zero";
// Expected when the day itself can pay but a later day already on the books no longer could.
constexpr const char* kLater =
    "This procedure can not be completed. cash ledger will be less than zero on one of the future days";

// Runs each case on a fresh set of voucher books with two cashiers. The helpers go through the
// same save functions as the application and return their result, so a case can check both the
// refusal text and what was stored.
class CashBoxRules : public VoucherBooks {
 protected:
  static constexpr int kHuda = 31, kOmar = 32;  // two cashiers
  static constexpr int kCashiers = 30;          // their group, which keeps no cash

  // A skip in the base SetUp only leaves that function, so it has to be tested again here before
  // the connection is used. The user names matter: a transfer writes them into the remarks of its
  // two vouchers.
  void SetUp() override {
    VoucherBooks::SetUp();
    if (IsSkipped()) return;
    conn().Execute(
        "Insert Into secUsers (User_id, Parent_id, User_name) Values (?, 0, 'cashiers'), (?, ?, 'huda'), "
        "(?, ?, 'omar')",
        db::Row{kCashiers, kHuda, kCashiers, kOmar, kCashiers});
  }

  // A receipt paid by cheque or card into the user's holding.
  void Hold(int user, PayMethod method, const char* amount, int date = 20260310) {
    // The pay method decides which holding the money joins: cheques and cards are held apart from
    // each other and from cash.
    Insert(Make(VoucherKind::Receipt, date, amount, kAmal, 0, 0, method, user));
  }
  // The typed amount goes in as Debits, but the save may replace it with the exact holding.
  // `saved` therefore receives the voucher as it stands after the save, with its number and the
  // amount really drawn; it is filled after a refusal too.
  accounts::VoucherResult Draw(VoucherKind kind, int user, const char* typed, int date,
                               accounts::Voucher* saved = nullptr) {
    accounts::Voucher v = accounts::NewHoldingDraw(kind, user, date);
    v.Debits = C(typed);
    accounts::VoucherResult r = accounts::SaveHoldingDraw(Conn, v);
    if (saved) *saved = v;
    return r;
  }
  // The balance includes the given day. User 0 adds up the boxes of all users.
  db::Currency Cash(int user, int date) {
    return accounts::PurseBalance(Conn, Purse::Cash, DateSpan::UpTo, date, user);
  }
  // Sends a transfer through the real save. The 1015 is the time that both the row and its
  // vouchers carry, and `saved` brings back the transfer's number and the numbers of its two
  // vouchers.
  accounts::VoucherResult Transfer(int from, int to, const char* amount, int date,
                                   accounts::CashTransferRow* saved = nullptr) {
    accounts::CashTransferRow t = accounts::NewCashTransfer(2, date, 1015);
    t.User_ID_From = from;
    t.User_ID_To = to;
    t.Amount = C(amount);
    accounts::VoucherResult r = accounts::SaveCashTransfer(Conn, t);
    if (saved) *saved = t;
    return r;
  }
  // Rebuilds the ledgers for comparison, so a balance that an action failed to move shows up even
  // where the case checks no amount.
  void ExpectBooksInStep() { EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params())); }
};

TEST(WholeAmountTiesToEven, RoundsToTheNearestAndAHalfToTheEvenNeighbour) {
  const struct {
    const char *amount, *whole;
  } cases[] = {{"150.40", "150"}, {"150.60", "151"}, {"150.50", "150"}, {"151.50", "152"},
               {"0.4999", "0"},   {"-2.50", "-2"},   {"-3.50", "-4"},   {"7", "7"}};
  for (const auto& c : cases) EXPECT_EQ(accounts::WholeAmountTiesToEven(C(c.amount)), C(c.whole)) << c.amount;
}

// The typed amount is compared with the holding rounded to a whole number. Equal means the whole
// holding is drawn, fraction included; less means the typed amount is drawn; more is refused. With
// 150.40 held, typing 150 draws 150.40, typing 100 draws 100 and leaves 50.40, and typing 151 is
// refused.
TEST_P(CashBoxRules, DrawsTakeTheHoldingByTheWholeNumberRule) {
  struct Case {
    const char* name;
    VoucherKind kind;
    const char* holding;
    const char* typed;
    int date;
    const char* drawn;    // "" when refused
    const char* refusal;  // "" when drawn
  };
  // With 150.60 held the rounded figure is 151, so typing 151 draws 150.60, less than was typed.
  // With 150.50 it is 150; rounding halves up would give 151, and typing 150 would then leave 0.50
  // behind. The last case draws on the 9th, one day before the receipt, when the holding is still
  // 0.
  const Case cases[] = {
      {"typed the rounded holding", VoucherKind::ChequeDraw, "150.40", "150", 20260310, "150.40", ""},
      {"typed above the holding", VoucherKind::ChequeDraw, "150.40", "151", 20260310, "",
       "Not enough cheque to draw."},
      {"rounded up to the typed amount", VoucherKind::ChequeDraw, "150.60", "151", 20260310, "150.60", ""},
      {"a half rounds to even", VoucherKind::CardDraw, "150.50", "150", 20260310, "150.50", ""},
      {"less than the holding", VoucherKind::CardDraw, "150.40", "100", 20260310, "100", ""},
      {"card holding too small", VoucherKind::CardDraw, "150.40", "151", 20260310, "",
       "Not enough credit card to draw."},
      {"nothing", VoucherKind::ChequeDraw, "150.40", "0", 20260310, "", "Incorrect amount of money."},
      {"no date", VoucherKind::ChequeDraw, "150.40", "150", 0, "", "Invalid date."},
      {"before the money came in", VoucherKind::ChequeDraw, "150.40", "150", 20260309, "",
       "Not enough cheque to draw."},
  };
  int user = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++user;  // each case on a holding of its own
    Hold(user, c.kind == VoucherKind::CardDraw ? PayMethod::CreditCard : PayMethod::Cheque, c.holding);
    accounts::Voucher v;
    accounts::VoucherResult r = Draw(c.kind, user, c.typed, c.date, &v);
    // A successful draw must leave the text empty, so this check serves both outcomes.
    EXPECT_EQ(r.English, c.refusal);
    if (*c.drawn) {
      ASSERT_TRUE(r.Done);
      // The kind is needed along with the number, because each kind has its own number series and
      // a number alone could mean several vouchers.
      std::optional<accounts::Voucher> stored = accounts::LoadVoucher(Conn, c.kind, v.Trans_id);
      ASSERT_TRUE(stored);
      EXPECT_EQ(stored->Debits, C(c.drawn));
      EXPECT_EQ(stored->Pay_method,
                c.kind == VoucherKind::CardDraw ? PayMethod::CreditCard : PayMethod::Cheque);
      EXPECT_EQ(stored->Voucher_dateH, 14470922);  // 10 March 2026
      // Nothing is left after a whole draw; the case that types 100 leaves 50.40.
      EXPECT_EQ(accounts::HoldingUpTo(Conn, c.kind, user, c.date), C(c.holding) - C(c.drawn));
    }
  }
  // Each kind counts its own numbers from 1.
  EXPECT_EQ(Count("Vouchers Where Trans_type = 9"), 2);
  // Two of the card cases succeed, as do two of the cheque cases; refused draws leave no voucher.
  EXPECT_EQ(Count("Vouchers Where Trans_type = 10"), 2);
  // A highest number of 2 with two card draws stored shows that neither the refused draws nor the
  // cheque draws used up a card number.
  EXPECT_EQ(conn().Query("Select Max(Trans_id) From Vouchers Where Trans_type = 10").rows[0][0].AsInt(), 2);
  ExpectBooksInStep();
}

// The first draw takes the full 150.40 although 150 was typed, so not even 1 can be drawn
// afterwards, on that day or a later one. The cancel gives the holding back, and a second cancel
// is refused, which keeps it from being given back twice.
TEST_P(CashBoxRules, ASecondDrawOfTheSameHoldingIsRefusedUntilTheFirstIsCancelled) {
  Hold(kHuda, PayMethod::Cheque, "150.40");
  accounts::Voucher first;
  ASSERT_TRUE(Draw(VoucherKind::ChequeDraw, kHuda, "150", 20260310, &first).Done);
  EXPECT_EQ(Draw(VoucherKind::ChequeDraw, kHuda, "150", 20260310).English, "Not enough cheque to draw.");
  EXPECT_EQ(Draw(VoucherKind::ChequeDraw, kHuda, "1", 20260312).English, "Not enough cheque to draw.");

  ASSERT_TRUE(accounts::CancelCashBookVoucher(Conn, VoucherKind::ChequeDraw, first.Trans_id).Done);
  EXPECT_EQ(accounts::CancelCashBookVoucher(Conn, VoucherKind::ChequeDraw, first.Trans_id).English,
            "This voucher is already cancelled.");
  EXPECT_TRUE(Draw(VoucherKind::ChequeDraw, kHuda, "150", 20260312).Done);
  ExpectBooksInStep();
}

// The PostgreSQL case proves the draw's key lock. On SQLite, where that lock asks for nothing, the second
// draw waits for the database's write lock: the case shows the holding is read inside the draw's transaction.
TEST_P(CashBoxRules, TwoCashiersDrawingOneHoldingAtOnceDrawItOnce) {
  // Both draws ask for the same 150.40, so exactly one of them may succeed.
  Hold(kHuda, PayMethod::Cheque, "150.40");
  // The other cashier's draw is written and not yet committed when this one starts.
  lib::Tx11AdoConnection other;
  other.ConnectionParams = database().params();
  other.Open();
  // The outer transaction keeps the first draw's locks after its save returns, until the commit
  // below.
  other.Database().Begin();
  accounts::Voucher first = accounts::NewHoldingDraw(VoucherKind::ChequeDraw, kHuda, 20260310);
  first.Debits = C("150");
  ASSERT_TRUE(accounts::SaveHoldingDraw(other, first).Done);
  testdb::LockWait wait(database());
  accounts::VoucherResult second;
  // The second draw runs on the fixture's own connection, so this thread leaves that connection
  // alone until the join.
  std::thread draw([&] { second = Draw(VoucherKind::ChequeDraw, kHuda, "150", 20260310); });
  EXPECT_TRUE(wait.ForAnotherSession()) << "the second draw waits for the first";
  // The commit has to come before the join: the other thread is waiting for this transaction, and
  // joining first would never end.
  other.Database().Commit();
  draw.join();
  // Once released, the second draw finds 0 left. Had it read the holding before waiting, it would
  // still have seen 150.40 and a second voucher would have been written.
  EXPECT_EQ(second.English, "Not enough cheque to draw.");
  EXPECT_EQ(Count("Vouchers Where Trans_type = 9"), 1);
  other.Close();
  ExpectBooksInStep();
}

// One transfer writes a cash draw for the sender and a deposit for the receiver. Huda has 500 - 20
// = 480 and sends 300.25, which leaves her 179.75; the sum over all boxes stays 480.
TEST_P(CashBoxRules, ATransferMovesCashBetweenBoxesWithTwoFlaggedVouchers) {
  // This deposit takes number 1 of its kind, as the draw below does of its own, so the transfer's
  // vouchers must both be number 2.
  Insert(Make(VoucherKind::Deposit, 20260310, "500", 0, 0, 0, PayMethod::Cash, kHuda));
  Insert(Make(VoucherKind::Draw, 20260310, "20", 0, 0, 0, PayMethod::Cash, kHuda));  // draw 1 is taken
  accounts::CashTransferRow t;
  ASSERT_TRUE(Transfer(kHuda, kOmar, "300.25", 20260311, &t).Done);
  EXPECT_EQ(t.Transfer_id, 1);
  EXPECT_EQ(t.Voucher_ID_From, 2);
  EXPECT_EQ(t.Voucher_ID_To, 2);
  EXPECT_EQ(Cash(kHuda, 20260311), C("179.75"));
  EXPECT_EQ(Cash(kOmar, 20260311), C("300.25"));
  EXPECT_EQ(Cash(0, 20260311), C("480"));

  std::optional<accounts::Voucher> draw = accounts::LoadVoucher(Conn, VoucherKind::Draw, 2),
                                   deposit = accounts::LoadVoucher(Conn, VoucherKind::Deposit, 2);
  ASSERT_TRUE(draw && deposit);
  EXPECT_TRUE(draw->Is_Transfer && deposit->Is_Transfer);
  EXPECT_EQ(draw->User_id, kHuda);
  EXPECT_EQ(deposit->User_id, kOmar);
  // Each voucher names the other side: the draw names the receiver and the deposit names the
  // sender.
  EXPECT_EQ(draw->Remarks, "تحويل إلى المستخدم omar");
  EXPECT_EQ(deposit->Remarks, "تحويل من المستخدم huda");
  EXPECT_EQ(draw->Trans_time, 1015);
  std::optional<accounts::CashTransferRow> stored = accounts::LoadCashTransfer(Conn, 1);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Amount, C("300.25"));
  EXPECT_EQ(stored->Transfer_dateH, 14470923);
  ExpectBooksInStep();

  // A transfer's vouchers are not cancelled one by one.
  EXPECT_EQ(accounts::CancelCashBookVoucher(Conn, VoucherKind::Deposit, 2).English,
            "Cann't edit or delete Transfer Vouchers from this form.");
  // The transfer is cancelled by its own number, which takes both vouchers with it and puts 480
  // back into Huda's box.
  ASSERT_TRUE(accounts::CancelCashTransfer(Conn, 1).Done);
  EXPECT_EQ(Cash(kHuda, 20260311), C("480"));
  EXPECT_EQ(Cash(kOmar, 20260311), C("0"));
  // Cancelled vouchers stay in the table with their flag set, so they are counted here rather than
  // missing.
  EXPECT_EQ(Count("Vouchers Where Is_Transfer = 1 And Deleted = 1"), 2);
  EXPECT_EQ(accounts::CancelCashTransfer(Conn, 1).English, "This transfer is already cancelled.");
  ExpectBooksInStep();
}

// Each row breaks one rule. The last two differ only in the day that fails: 100.01 is more than
// the box holds on the 11th, while 50 leaves 50 for the 60 already paid out on the 12th.
TEST_P(CashBoxRules, TransfersAreRefusedAndWriteNothing) {
  // Huda holds 100 from the 10th; she pays 60 out on the 12th.
  Insert(Make(VoucherKind::Deposit, 20260310, "100", 0, 0, 0, PayMethod::Cash, kHuda));
  Insert(Make(VoucherKind::Draw, 20260312, "60", 0, 0, 0, PayMethod::Cash, kHuda));
  const struct {
    const char* name;
    int from, to;
    const char* amount;
    int date;
    const char* refusal;
  } cases[] = {
      {"same user", kHuda, kHuda, "10", 20260311, "Cann't Transfer cash to the same user."},
      {"no sender", 0, kOmar, "10", 20260311, "InValid From user  or To user."},
      {"unknown receiver", kHuda, 999, "10", 20260311, "InValid From user  or To user."},
      {"a group as receiver", kHuda, kCashiers, "10", 20260311, "InValid From user  or To user."},
      {"a group as sender", kCashiers, kOmar, "10", 20260311, "InValid From user  or To user."},
      {"amount 0", kHuda, kOmar, "0", 20260311, "Incorrect amount of money."},
      {"Hijri date", kHuda, kOmar, "10", 14470922, "Invalid date."},
      {"more than the box holds today", kHuda, kOmar, "100.01", 20260311, kNow},
      {"leaves the 12th's payment unpaid", kHuda, kOmar, "50", 20260311, kLater},
  };
  // Taken before the refused attempts, so that any change to the books shows, even one that adds
  // no voucher or transfer row.
  const std::vector<std::string> before = Books();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Transfer(c.from, c.to, c.amount, c.date).English, c.refusal);
  }
  EXPECT_EQ(Count("CashTransfer"), 0);
  EXPECT_EQ(Count("Vouchers"), 2);
  EXPECT_EQ(Books(), before);
  // The limit is inclusive: 100 - 40 leaves exactly the 60 needed on the 12th, and a balance of
  // zero is allowed.
  EXPECT_TRUE(Transfer(kHuda, kOmar, "40", 20260311).Done);
  ExpectBooksInStep();
}

// Omar gets 100 on the 10th and pays out 70 on the 13th. Taking the 100 back would leave him 0 on
// the 10th but -70 on the 13th, so the refusal is the one about future days.
TEST_P(CashBoxRules, ACancelIsRefusedWhenTheReceiverHasSpentTheMoney) {
  Insert(Make(VoucherKind::Deposit, 20260310, "100", 0, 0, 0, PayMethod::Cash, kHuda));
  ASSERT_TRUE(Transfer(kHuda, kOmar, "100", 20260310).Done);
  const int spent = Insert(Make(VoucherKind::Draw, 20260313, "70", 0, 0, 0, PayMethod::Cash, kOmar));
  const std::vector<std::string> before = Books();
  EXPECT_EQ(accounts::CancelCashTransfer(Conn, 1).English, kLater);
  // Neither the two vouchers nor the transfer row may be marked, since a half-cancelled transfer
  // would create or lose cash.
  EXPECT_EQ(Count("Vouchers Where Deleted = 1"), 0);
  EXPECT_EQ(Count("CashTransfer Where Deleted = 1"), 0);
  EXPECT_EQ(Books(), before);

  // With the payment cancelled Omar holds the 100 again, and the same cancel now goes through.
  ASSERT_TRUE(accounts::CancelCashBookVoucher(Conn, VoucherKind::Draw, spent).Done);
  EXPECT_TRUE(accounts::CancelCashTransfer(Conn, 1).Done);
  ExpectBooksInStep();
}

// Each row reads previous + receipts - payments = current. Cash, cheques and cards are counted
// apart, and the total row adds them column by column.
TEST_P(CashBoxRules, TheCashBookPanelOfAnEmptyAndOfABusyDay) {
  // Before the 11th: Huda 200 cash, 80 in cheques; Omar 50 cash.
  Insert(Make(VoucherKind::Deposit, 20260310, "200", 0, 0, 0, PayMethod::Cash, kHuda));
  Hold(kHuda, PayMethod::Cheque, "80");
  Insert(Make(VoucherKind::Deposit, 20260310, "50", 0, 0, 0, PayMethod::Cash, kOmar));
  // The 11th: Huda takes 120.50 cash, 30 by card, pays 20 cash, draws the cheques; a cancelled receipt.
  Insert(Make(VoucherKind::Receipt, 20260311, "120.50", kAmal, 0, 0, PayMethod::Cash, kHuda));
  Hold(kHuda, PayMethod::CreditCard, "30", 20260311);
  Insert(Make(VoucherKind::Payment, 20260311, "20", kBasem, 0, 0, PayMethod::Cash, kHuda));
  ASSERT_TRUE(Draw(VoucherKind::ChequeDraw, kHuda, "80", 20260311).Done);
  const int cancelled =
      Insert(Make(VoucherKind::Receipt, 20260311, "999", kAmal, 0, 0, PayMethod::Cash, kHuda));
  // The cancelled 999 must appear in no column below.
  ASSERT_TRUE(accounts::CancelCashBookVoucher(Conn, VoucherKind::Receipt, cancelled).Done);
  ASSERT_TRUE(Transfer(kHuda, kOmar, "100", 20260311).Done);

  auto row = [](const accounts::CashBookRow& r) {
    return r.Previous.ToString() + " + " + r.Receipts.ToString() + " - " + r.Payments.ToString() + " = " +
           r.Current().ToString();
  };
  accounts::CashBookPanel huda = accounts::CashBookBalances(Conn, 20260311, kHuda);
  ASSERT_TRUE(huda.Read);
  // The payments are the 20 paid out and the 100 sent to Omar. The cheque draw is not among them;
  // it empties the cheque row instead.
  EXPECT_EQ(row(huda.Cash), "200 + 120.5 - 120 = 200.5");
  EXPECT_EQ(row(huda.Cheques), "80 + 0 - 80 = 0");
  EXPECT_EQ(row(huda.Cards), "0 + 30 - 0 = 30");
  EXPECT_EQ(row(huda.Total), "280 + 150.5 - 200 = 230.5");
  accounts::CashBookPanel all = accounts::CashBookBalances(Conn, 20260311, 0);
  // Across all users the transfer counts on both sides: receipts are 120.5 + 100 and payments 20 +
  // 100, so it cancels out in the current balance.
  EXPECT_EQ(row(all.Cash), "250 + 220.5 - 120 = 350.5");
  EXPECT_EQ(row(all.Total), "330 + 250.5 - 200 = 380.5");
  // A day without vouchers: its previous balance carries, nothing moves.
  accounts::CashBookPanel empty = accounts::CashBookBalances(Conn, 20260315, kOmar);
  // Omar's 50 and the 100 transferred to him on the 11th.
  EXPECT_EQ(row(empty.Cash), "150 + 0 - 0 = 150");
  EXPECT_EQ(row(empty.Total), "150 + 0 - 0 = 150");
  // A day before the first voucher gives zeros, not a failed read.
  EXPECT_EQ(row(accounts::CashBookBalances(Conn, 20260301, 0).Total), "0 + 0 - 0 = 0");
  ExpectBooksInStep();
}

// The parameterised cases run only through this line, once per database engine; the rounding test
// needs no database and stands outside it.
SORVALDI_INSTANTIATE_BOTH_ENGINES(CashBoxRules);

}  // namespace
}  // namespace accountstest
