// The month posting of the patient and cash ledgers: months made on first use and opened from the month
// before, postings carried into later months, balances netted to one side.
#include <gtest/gtest.h>

#include "accounts/tests/voucher_books_fixture.h"
#include "accounts/vouchers/ledger_posting.h"

namespace accountstest {
namespace {

class LedgerPosting : public VoucherBooks {
 protected:
  void Patient(int date, const char* debits, const char* credits) {
    accounts::PostPatientLedger(conn(), kAmal, date, C(debits), C(credits));
  }
};

TEST_P(LedgerPosting, MonthsOpenFromTheMonthBeforeAndCarryForward) {
  Patient(20240310, "300.0001", "0");
  EXPECT_EQ(PatientMonth(kAmal, 2024, 3), (V{C("0"), C("0"), C("300.0001"), C("0"), C("300.0001"), C("0")}));
  Patient(20240512, "0", "100");
  EXPECT_EQ(PatientMonth(kAmal, 2024, 5),
            (V{C("300.0001"), C("0"), C("0"), C("100"), C("200.0001"), C("0")}));
  // An earlier month than any: opens at 0/0 and moves every later month.
  Patient(20240105, "0", "50");
  EXPECT_EQ(PatientMonth(kAmal, 2024, 1), (V{C("0"), C("0"), C("0"), C("50"), C("0"), C("50")}));
  EXPECT_EQ(PatientMonth(kAmal, 2024, 3), (V{C("0"), C("50"), C("300.0001"), C("0"), C("250.0001"), C("0")}));
  EXPECT_EQ(PatientMonth(kAmal, 2024, 5),
            (V{C("250.0001"), C("0"), C("0"), C("100"), C("150.0001"), C("0")}));
  // A month between two: opens with the close of the one before it.
  Patient(20240401, "0", "0");
  EXPECT_EQ(PatientMonth(kAmal, 2024, 4), (V{C("250.0001"), C("0"), C("0"), C("0"), C("250.0001"), C("0")}));
  // A reversal larger than the debit balance moves it to the credit side.
  Patient(20240310, "-400", "0");
  EXPECT_EQ(PatientMonth(kAmal, 2024, 3), (V{C("0"), C("50"), C("-99.9999"), C("0"), C("0"), C("149.9999")}));
  EXPECT_EQ(PatientMonth(kAmal, 2024, 5),
            (V{C("0"), C("149.9999"), C("0"), C("100"), C("0"), C("249.9999")}));
  EXPECT_EQ(Balance(kAmal), (V{C("0"), C("249.9999")}));
  EXPECT_EQ(Balance(kBasem), (V{C("0"), C("0")}));
  // Digits of another calendar name their own month.
  Patient(14450230, "10", "0");
  EXPECT_EQ(PatientMonth(kAmal, 1445, 2), (V{C("0"), C("0"), C("10"), C("0"), C("10"), C("0")}));
  EXPECT_THROW(Patient(20241301, "1", "0"), db::Error);
}

TEST_P(LedgerPosting, TheCashBoxHasOneLedger) {
  accounts::PostCashLedger(conn(), 20240301, C("100"), C("0"));
  accounts::PostCashLedger(conn(), 20240402, C("0"), C("130"));
  EXPECT_EQ(CashMonth(2024, 4), (V{C("100"), C("0"), C("0"), C("130"), C("0"), C("30")}));
  EXPECT_EQ(accounts::CashMonthClosing(conn(), 20240415), C("-30"));
  EXPECT_EQ(accounts::CashMonthClosing(conn(), 20240615), C("0"));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LedgerPosting);

}  // namespace
}  // namespace accountstest
