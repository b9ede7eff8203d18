// The rebuild of the ledgers, balance copies and paid amounts from the invoices and vouchers: equal to what
// the postings built one by one, one patient without touching the cash box, and all or nothing.
#include <gtest/gtest.h>

#include <functional>

#include "accounts/register_vouchers.h"
#include "accounts/tests/voucher_books_fixture.h"
#include "accounts/vouchers/ledger_rebuild.h"
#include "core/service_openers.h"
#include "core/tests/core_test_app.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"

namespace accountstest {
namespace {

using accounts::PayMethod;
using accounts::VoucherKind;

class LedgerRebuild : public VoucherBooks {
 protected:
  // A history across months and kinds, with changes and cancellations, posted one by one.
  void History() {
    Bill(1, 1, kAmal, 20231220, "500", "0", "50.5");
    Bill(2, 1, kAmal, 20240115, "800", "640.25", "0", 3, 4);
    Bill(1, 2, kBasem, 20240203, "300.3333");
    Insert(Make(VoucherKind::Deposit, 20231201, "1000"));
    Insert(Make(VoucherKind::Receipt, 20231220, "200", kAmal, 1, 1));
    Insert(Make(VoucherKind::Receipt, 20240116, "159.75", kAmal, 2, 1, PayMethod::Cheque));
    const int raised = Insert(Make(VoucherKind::Receipt, 20240204, "100", kBasem, 1, 2));
    Insert(Make(VoucherKind::Payment, 20240210, "20.0001", kBasem, 1, 2));
    accounts::Voucher credit = Make(VoucherKind::Adjustment, 20240301, "0", kAmal, 1, 1);
    credit.Credits = C("49.5");
    credit.Debits = C("0");
    Insert(credit);
    Insert(Make(VoucherKind::Draw, 20240302, "300"));
    const int cancelled = Insert(Make(VoucherKind::Receipt, 20240303, "75", kBasem, 1, 2));
    Insert(Make(VoucherKind::Receipt, 20240303, "5", kBasem, 1, 2, PayMethod::CreditCard));

    accounts::Voucher v = *accounts::LoadVoucher(Conn, VoucherKind::Receipt, raised);
    v.Credits = C("180.3333");
    ASSERT_TRUE(accounts::UpdateVoucher(Conn, v).Done);
    ASSERT_TRUE(accounts::CancelVoucher(Conn, VoucherKind::Receipt, cancelled).Done);
  }
};

TEST_P(LedgerRebuild, EqualsThePostingsMadeOneByOne) {
  History();
  const auto posted = Books();
  // Spot checks of what was posted: Basem owes 300.3333 - 180.3333 + 20.0001 - 5 (card receipt).
  EXPECT_EQ(Balance(kBasem), (V{C("135.0001"), C("0")}));
  EXPECT_EQ(Paid(1, 2), C("165.3332"));
  EXPECT_EQ(CashMonth(2024, 3)[4], C("1000") + C("200") + C("180.3333") - C("20.0001") - C("300"));

  // Every book scrambled, then rebuilt.
  conn().Execute("Update Cust_ledger Set End_debits = 1, Start_credits = 2");
  conn().Execute("Insert Into Cash_ledger (Year_id, Month_id, End_debits) Values (2030, 1, 5)");
  conn().Execute("Update Customers Set Debits = 9, Credits = 9");
  conn().Execute("Update Bills_a Set Amount = 7");
  accounts::VoucherResult r = accounts::RecalculateCustLedger(Conn, db::Currency());
  ASSERT_TRUE(r.Done) << r.English;
  EXPECT_EQ(Books(), posted);
  // The vouchers of an invoice carry its doctor and clinic.
  db::Result who =
      conn().Query("Select Doctor_id, Clinic_id From Vouchers Where Bill_type = 2 And Bill_id = 1");
  EXPECT_EQ(who.rows[0][0].AsInt(), 3);
  EXPECT_EQ(who.rows[0][1].AsInt(), 4);
}

TEST_P(LedgerRebuild, OnePatientLeavesTheOthersAndTheCashBoxAlone) {
  History();
  const auto posted = Books();
  conn().Execute("Update Cust_ledger Set End_debits = 1");
  conn().Execute("Update Cash_ledger Set End_debits = 1");
  conn().Execute("Update Customers Set Debits = 9");
  conn().Execute("Update Bills_a Set Amount = 7");
  const auto scrambled = Books();
  ASSERT_TRUE(accounts::RecalculateCustLedger(Conn, db::Currency::FromUnits(kAmal)).Done);
  const auto after = Books();
  for (size_t i = 0; i < after.size(); ++i) {
    const std::string id = " " + std::to_string(kAmal) + " ";
    if (after[i].rfind("bill ", 0) == 0) continue;  // read below
    const bool amal = after[i].rfind("ledger" + id, 0) == 0 || after[i].rfind("patient" + id, 0) == 0;
    SCOPED_TRACE(after[i]);
    EXPECT_EQ(after[i], amal ? posted[i] : scrambled[i]);
  }
  EXPECT_EQ(Paid(1, 1), C("200") + C("49.5"));
  EXPECT_EQ(Paid(2, 1), C("159.75"));
  EXPECT_EQ(Paid(1, 2), C("7"));
}

TEST_P(LedgerRebuild, AStoredDateThatIsNoDateChangesNothing) {
  History();
  // Older books may hold Hijri dates: they go to the month their digits name.
  conn().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Cust_id, Debits, Credits, Pay_method, "
      "Deleted) Values (2, 90, 14450230, ?, 10, 0, 0, 0)",
      db::Row{kBasem});
  ASSERT_TRUE(accounts::RecalculateCustLedger(Conn, db::Currency()).Done);
  EXPECT_EQ(PatientMonth(kBasem, 1445, 2), (V{C("0"), C("0"), C("10"), C("0"), C("10"), C("0")}));
  const auto rebuilt = Books();

  conn().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Cust_id, Debits, Credits, Pay_method, "
      "Deleted) Values (2, 91, 0, ?, 10, 0, 0, 0)",
      db::Row{kBasem});
  accounts::VoucherResult r = accounts::RecalculateCustLedger(Conn, db::Currency());
  EXPECT_FALSE(r.Done);
  EXPECT_NE(r.English.find("voucher 2/91"), std::string::npos) << r.English;
  EXPECT_EQ(Books(), rebuilt);
}

TEST_P(LedgerRebuild, IsTheCoresRecalculateService) {
  History();
  const auto posted = Books();
  conn().Execute("Update Customers Set Debits = 9");
  accounts::RegisterVoucherServices();
  // Without a session there is no connection to rebuild on.
  EXPECT_FALSE(core::RecalculateCustLedger(-1));

  coretest::AppFolder app;
  web::TestDriver d{app.config()};
  d.startSession();
  bool done = false;
  std::string error;
  d.run([&] {
    core::TUniMainModule* m = core::UniMainModule();
    m->Conn.ConnectionParams = database().params();
    m->Conn.Open();
    done = core::RecalculateCustLedger(-1);
  });
  EXPECT_TRUE(done);
  EXPECT_EQ(Books(), posted);

  // A failure reaches the main form's message in the session's language.
  conn().Execute("Update Vouchers Set Trans_date = 0 Where Trans_type = 3");
  d.run([&] {
    core::UniMainModule()->IsArabic = true;
    done = core::RecalculateCustLedger(-1);
    error = core::UniMainModule()->LastError;
    core::UniMainModule()->Conn.Close();
  });
  EXPECT_FALSE(done);
  EXPECT_EQ(error.rfind("خطأ: ", 0), 0u) << error;
  core::Services().RecalculateCustLedger = nullptr;
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LedgerRebuild);

}  // namespace
}  // namespace accountstest
