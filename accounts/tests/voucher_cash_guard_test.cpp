// The cash-box guard: a cash voucher added, changed or removed may not leave its user's box below zero on
// its day or on any later day.
#include <gtest/gtest.h>

#include "accounts/tests/voucher_books_fixture.h"
#include "accounts/vouchers/cash_balances.h"
#include "accounts/vouchers/cash_guard.h"

namespace accountstest {
namespace {

using accounts::VoucherKind;

// Checks both the guard's verdicts and the balance reads for the cash, cheque and card purses, on
// a database filled through the fixture's Make and Insert. The verdict test seeds a small box,
// then passes proposed changes to CheckCashNotNegative without saving them, so each case starts
// from the same books. The purse test seeds mixed pay methods, users and dates, cancels one draw,
// and reads sums back by date span and user.
class CashGuard : public VoucherBooks {};

constexpr const char* kLedgerBelowZeroNow =
    "This procedure can not be completed. cash ledger will be less than zero";
// Also expected when a voucher moves to a day after the last seeded one and overdraws there, as
// the 81 draw on the 10th does.
constexpr const char* kLedgerBelowZeroLater =
    "This procedure can not be completed. cash ledger will be less than zero on one of the future days";

TEST_P(CashGuard, RefusesWhatTheBoxCannotPay) {
  // User 7's box: 50 in on the 1st, 40 out on the 3rd (10 left), 30 in on the 5th (40 left).
  Insert(Make(VoucherKind::Deposit, 20240301, "50"));
  // Inserted after the deposit because InsertVoucher itself refuses a draw the box can't cover.
  Insert(Make(VoucherKind::Draw, 20240303, "40"));
  Insert(Make(VoucherKind::Deposit, 20240305, "30"));
  // Another user's box is apart.
  Insert(Make(VoucherKind::Deposit, 20240301, "1000", 0, 0, 0, accounts::PayMethod::Cash, 8));
  // A zero date with a zero amount marks a missing side: oldDate 0 is a new voucher, newDate 0 a
  // removal. User 0 takes all boxes together.
  struct Case {
    const char* name;
    int user, newDate;
    const char* newAmount;
    int oldDate;
    const char* oldAmount;
    VoucherKind kind;
    const char* refusal;  // "" when allowed
  };
  // The old amount is taken out before the new one counts. Moving the 40 draw to the 10th leaves
  // 50 + 30 = 80 to spend: 80 ends at exactly zero and passes, 81 ends at -1. Days between the two
  // dates count too: with the deposit moved to the 4th, the 3rd falls to -40.
  const Case cases[] = {
      {"unchanged", 7, 20240301, "50", 20240301, "50", VoucherKind::Deposit, ""},
      {"new payment within the box", 7, 20240301, "10", 0, "0", VoucherKind::Payment, ""},
      {"new payment of 70 against 50", 7, 20240301, "70", 0, "0", VoucherKind::Payment, kLedgerBelowZeroNow},
      {"the same against every user's box", 0, 20240301, "70", 0, "0", VoucherKind::Payment, ""},
      {"keeps 10 on its day, the 3rd's draw needs more", 7, 20240302, "40.0001", 0, "0", VoucherKind::Draw,
       kLedgerBelowZeroLater},
      {"new receipt", 7, 20240302, "5", 0, "0", VoucherKind::Receipt, ""},
      {"removing the first deposit", 7, 0, "0", 20240301, "50", VoucherKind::Deposit, kLedgerBelowZeroLater},
      {"removing the last deposit", 7, 0, "0", 20240305, "30", VoucherKind::Deposit, ""},
      {"removing a draw gives money back", 7, 0, "0", 20240303, "40", VoucherKind::Draw, ""},
      {"deposit moved later than the draw it paid for", 7, 20240304, "50", 20240301, "50",
       VoucherKind::Deposit, kLedgerBelowZeroLater},
      {"draw moved earlier, same amount", 7, 20240302, "40", 20240303, "40", VoucherKind::Draw, ""},
      {"draw raised on its own day", 7, 20240303, "51", 20240303, "40", VoucherKind::Draw,
       kLedgerBelowZeroNow},
      {"draw moved after every voucher day and raised beyond the box", 7, 20240310, "81", 20240303, "40",
       VoucherKind::Draw, kLedgerBelowZeroLater},
      {"draw moved after every voucher day within the box", 7, 20240310, "80", 20240303, "40",
       VoucherKind::Draw, ""},
      {"an adjustment is no cash movement", 7, 20240301, "1", 0, "0", VoucherKind::Adjustment,
       "Only cash receipts, payments, deposits and draws move the cash box."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    accounts::VoucherResult r = accounts::CheckCashNotNegative(Conn, c.user, c.newDate, C(c.newAmount),
                                                               c.oldDate, C(c.oldAmount), c.kind);
    // An empty refusal text means the change must be allowed, and English must then be empty as
    // well.
    EXPECT_EQ(r.Done, *c.refusal == 0);
    EXPECT_EQ(r.English, c.refusal);
  }
  EXPECT_EQ(accounts::CheckCashNotNegative(Conn, 7, 20240301, C("70"), 0, C("0"), VoucherKind::Draw).Arabic,
            "لا يمكن اتمام هذا الاجراء سيصبح رصيد الصندوق اقل من صفر");
}

TEST_P(CashGuard, PursesCountTheirOwnPayMethodAndKinds) {
  using accounts::DateSpan;
  using accounts::PayMethod;
  using accounts::Purse;
  Insert(Make(VoucherKind::Deposit, 20240301, "100.0001"));
  Insert(Make(VoucherKind::Receipt, 20240302, "20", kAmal, 0, 0, PayMethod::Cash, 8));
  Insert(Make(VoucherKind::Receipt, 20240302, "70", kAmal, 0, 0, PayMethod::Cheque));
  Insert(Make(VoucherKind::ChequeDraw, 20240303, "30", 0, 0, 0, PayMethod::Cheque));
  Insert(Make(VoucherKind::Payment, 20240303, "15", kAmal, 0, 0, PayMethod::CreditCard));
  // Cancelled before the balances are read, so its 50 must be missing from them: cash up to the
  // 2nd is 100.0001 + 20 = 120.0001, with the cheque receipt left out too.
  const int cancelled = Insert(Make(VoucherKind::Draw, 20240302, "50"));
  ASSERT_TRUE(accounts::CancelVoucher(Conn, VoucherKind::Draw, cancelled).Done);

  EXPECT_EQ(accounts::PurseBalance(Conn, Purse::Cash, DateSpan::UpTo, 20240302, 0), C("120.0001"));
  EXPECT_EQ(accounts::PurseBalance(Conn, Purse::Cash, DateSpan::UpTo, 20240302, 7), C("100.0001"));
  EXPECT_EQ(accounts::PurseBalance(Conn, Purse::Cash, DateSpan::Before, 20240302, 0), C("100.0001"));
  // Credits are money in and Debits money out; On leaves out the deposit of the 1st.
  const accounts::PurseTotals on = accounts::PurseTotalsAt(Conn, Purse::Cash, DateSpan::On, 20240302, 8);
  EXPECT_EQ(on.Credits, C("20"));
  EXPECT_EQ(on.Debits, C("0"));
  // The cheque draw lowers this purse: 70 - 30 = 40. Before the 3rd it is still 70.
  EXPECT_EQ(accounts::PurseBalance(Conn, Purse::Cheque, DateSpan::UpTo, 20240303, 7), C("40"));
  EXPECT_EQ(accounts::PurseBalance(Conn, Purse::Cheque, DateSpan::Before, 20240303, 0), C("70"));
  // The card purse may go below zero: the 15 paid out has no card receipt against it.
  EXPECT_EQ(accounts::PurseBalance(Conn, Purse::Card, DateSpan::On, 20240303, 0), C("-15"));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(CashGuard);

}  // namespace
}  // namespace accountstest
