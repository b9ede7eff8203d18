// Saving, changing and cancelling vouchers: what each kind posts to the patient ledger, the cash ledger and
// its invoice's paid amount, the netted balances, the reversal on change and cancel, the refusals, and the
// rollback of a save that fails halfway.
#include <gtest/gtest.h>

#include <thread>

#include "accounts/tests/voucher_books_fixture.h"
#include "accounts/vouchers/voucher_record.h"
#include "accounts/vouchers/voucher_refusal.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/lock_wait.h"

namespace accountstest {
namespace {

using accounts::PayMethod;
using accounts::VoucherKind;

class Vouchers : public VoucherBooks {};

TEST_P(Vouchers, EachKindPostsToItsBooks) {
  struct Case {
    const char* name;
    VoucherKind kind;
    PayMethod method;
    int cust;
    V patient;         // the patient's March End_debits, End_credits after the invoice's 500 and the voucher
    V cash;            // the cash box's March Trans_debits (in), Trans_credits (out)
    const char* paid;  // the invoice's paid amount
  };
  const Case cases[] = {
      {"cash receipt",
       VoucherKind::Receipt,
       PayMethod::Cash,
       kAmal,
       {C("379.8766"), C("0")},
       {C("320.1234"), C("0")},
       "120.1234"},
      {"cheque receipt",
       VoucherKind::Receipt,
       PayMethod::Cheque,
       kAmal,
       {C("379.8766"), C("0")},
       {C("200"), C("0")},
       "120.1234"},
      {"cash payment",
       VoucherKind::Payment,
       PayMethod::Cash,
       kAmal,
       {C("620.1234"), C("0")},
       {C("200"), C("120.1234")},
       "-120.1234"},
      {"card payment",
       VoucherKind::Payment,
       PayMethod::CreditCard,
       kAmal,
       {C("620.1234"), C("0")},
       {C("200"), C("0")},
       "-120.1234"},
      {"debit adjustment",
       VoucherKind::Adjustment,
       PayMethod::Cash,
       kAmal,
       {C("620.1234"), C("0")},
       {C("200"), C("0")},
       "-120.1234"},
      {"deposit", VoucherKind::Deposit, PayMethod::Cash, 0, {C("500"), C("0")}, {C("320.1234"), C("0")}, "0"},
      {"draw", VoucherKind::Draw, PayMethod::Cash, 0, {C("500"), C("0")}, {C("200"), C("120.1234")}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().Execute("Delete From Vouchers");
    conn().Execute("Delete From Cust_ledger");
    conn().Execute("Delete From Cash_ledger");
    conn().Execute("Delete From Bills_a");
    conn().Execute("Update Customers Set Debits = 0, Credits = 0");
    Bill(1, 1, kAmal, 20240305, "500");
    // Some cash in the box first, so that money may go out.
    Insert(Make(VoucherKind::Deposit, 20240301, "200"));
    const int id =
        Insert(Make(c.kind, 20240310, "120.1234", c.cust, c.cust ? 1 : 0, c.cust ? 1 : 0, c.method));
    EXPECT_EQ(id, c.kind == VoucherKind::Deposit ? 2 : 1);  // each kind counts on its own
    V month = PatientMonth(kAmal, 2024, 3);
    ASSERT_EQ(month.size(), 6u);
    EXPECT_EQ((V{month[4], month[5]}), c.patient);
    EXPECT_EQ(Balance(kAmal), c.patient);
    V box = CashMonth(2024, 3);
    EXPECT_EQ((V{box[2], box[3]}), c.cash);
    EXPECT_EQ(Paid(1, 1), C(c.paid));
    EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
  }
}

TEST_P(Vouchers, BalancesAreNettedAndCarriedIntoLaterMonths) {
  Bill(1, 1, kAmal, 20240310, "300");
  Insert(Make(VoucherKind::Receipt, 20240512, "300", kAmal, 1, 1));
  // Paid in full: the patient reads 0 and 0, not 300 and 300.
  EXPECT_EQ(PatientMonth(kAmal, 2024, 5), (V{C("300"), C("0"), C("0"), C("300"), C("0"), C("0")}));
  EXPECT_EQ(Balance(kAmal), (V{C("0"), C("0")}));

  // A receipt dated earlier than the patient's months: April is made from March's close and May opens lower.
  Insert(Make(VoucherKind::Receipt, 20240402, "350.5", kAmal, 1, 1));
  EXPECT_EQ(PatientMonth(kAmal, 2024, 4), (V{C("300"), C("0"), C("0"), C("350.5"), C("0"), C("50.5")}));
  EXPECT_EQ(PatientMonth(kAmal, 2024, 5), (V{C("0"), C("50.5"), C("0"), C("300"), C("0"), C("350.5")}));
  EXPECT_EQ(Balance(kAmal), (V{C("0"), C("350.5")}));
  EXPECT_EQ(Paid(1, 1), C("650.5"));
  // The other patient is untouched.
  EXPECT_EQ(Balance(kBasem), (V{C("0"), C("0")}));
  EXPECT_EQ(PatientMonth(kBasem, 2024, 5), V{});
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(Vouchers, ChangingAVoucherTakesTheStoredOneOutFirst) {
  Bill(1, 1, kAmal, 20240305, "500");
  Bill(1, 2, kBasem, 20240405, "400");
  const int id = Insert(Make(VoucherKind::Receipt, 20240310, "100", kAmal, 1, 1));

  // To the other patient's invoice, in April, by cheque, for 120.
  accounts::Voucher v = *accounts::LoadVoucher(Conn, VoucherKind::Receipt, id);
  v.Cust_id = kBasem;
  v.Bill_id = 2;
  v.Trans_date = 20240411;
  v.Credits = C("120");
  v.Pay_method = PayMethod::Cheque;
  accounts::VoucherResult r = accounts::UpdateVoucher(Conn, v);
  ASSERT_TRUE(r.Done) << r.English;

  EXPECT_EQ(PatientMonth(kAmal, 2024, 3), (V{C("0"), C("0"), C("500"), C("0"), C("500"), C("0")}));
  EXPECT_EQ(Balance(kAmal), (V{C("500"), C("0")}));
  EXPECT_EQ(Balance(kBasem), (V{C("280"), C("0")}));
  EXPECT_EQ(Paid(1, 1), C("0"));
  EXPECT_EQ(Paid(1, 2), C("120"));
  EXPECT_EQ(CashMonth(2024, 3), (V{C("0"), C("0"), C("0"), C("0"), C("0"), C("0")}));
  EXPECT_EQ(CashMonth(2024, 4), V{});
  EXPECT_EQ(Count("Vouchers"), 1);

  // Raising a cash receipt in a month that also pays out: judged on the month's close after the change, so
  // taking the old 100 out on the way is no refusal.
  Insert(Make(VoucherKind::Receipt, 20240601, "100", kAmal, 1, 1));
  const int payment = Insert(Make(VoucherKind::Payment, 20240602, "90", kAmal, 1, 1));
  accounts::Voucher raised = *accounts::LoadVoucher(Conn, VoucherKind::Receipt, 2);
  raised.Credits = C("150");
  r = accounts::UpdateVoucher(Conn, raised);
  EXPECT_TRUE(r.Done) << r.English;
  EXPECT_EQ(CashMonth(2024, 6)[4], C("60"));
  // Lowering it below what was paid out leaves the month's box negative: refused, nothing changed.
  raised.Credits = C("80");
  r = accounts::UpdateVoucher(Conn, raised);
  EXPECT_FALSE(r.Done);
  EXPECT_EQ(r.English, "This procedure can not be completed. cash ledger will be less than zero");
  EXPECT_EQ(accounts::LoadVoucher(Conn, VoucherKind::Receipt, 2)->Credits, C("150"));
  EXPECT_EQ(CashMonth(2024, 6)[4], C("60"));
  EXPECT_GT(payment, 0);
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(Vouchers, CancellingTakesTheVoucherOutOfTheBooksOnce) {
  Bill(1, 1, kAmal, 20240305, "500");
  const int receipt = Insert(Make(VoucherKind::Receipt, 20240310, "200", kAmal, 1, 1));
  Insert(Make(VoucherKind::Adjustment, 20240311, "50", kAmal, 1, 1));  // a debit adjustment
  const auto before = Books();

  accounts::VoucherResult r = accounts::CancelVoucher(Conn, VoucherKind::Receipt, receipt);
  ASSERT_TRUE(r.Done) << r.English;
  EXPECT_TRUE(accounts::LoadVoucher(Conn, VoucherKind::Receipt, receipt)->Deleted);
  EXPECT_EQ(Balance(kAmal), (V{C("550"), C("0")}));
  EXPECT_EQ(Paid(1, 1), C("-50"));
  EXPECT_EQ(CashMonth(2024, 3)[4], C("0"));

  // Twice is refused, and so are unknown numbers and kinds cancelled elsewhere.
  r = accounts::CancelVoucher(Conn, VoucherKind::Receipt, receipt);
  EXPECT_EQ(r.English, "This voucher is already cancelled.");
  EXPECT_EQ(Balance(kAmal), (V{C("550"), C("0")}));
  r = accounts::CancelVoucher(Conn, VoucherKind::Receipt, 77);
  EXPECT_EQ(r.English, "Voucher number (77) not found.");
  EXPECT_EQ(r.Arabic, "السند رقم (77) غير موجود.");
  EXPECT_FALSE(accounts::CancelVoucher(Conn, VoucherKind::ChequeDraw, 1).Done);
  // A cancelled voucher cannot be changed.
  accounts::Voucher cancelled = *accounts::LoadVoucher(Conn, VoucherKind::Receipt, receipt);
  EXPECT_FALSE(accounts::UpdateVoucher(Conn, cancelled).Done);

  // An adjustment touches no cash.
  ASSERT_TRUE(accounts::CancelVoucher(Conn, VoucherKind::Adjustment, 1).Done);
  EXPECT_EQ(Balance(kAmal), (V{C("500"), C("0")}));
  EXPECT_EQ(Paid(1, 1), C("0"));
  EXPECT_EQ(CashMonth(2024, 3), (V{C("0"), C("0"), C("0"), C("0"), C("0"), C("0")}));
  EXPECT_NE(Books(), before);
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(Vouchers, CancellingCashThatWasSpentIsRefused) {
  const int deposit = Insert(Make(VoucherKind::Deposit, 20240301, "100"));
  Insert(Make(VoucherKind::Draw, 20240302, "80"));
  const auto before = Books();
  accounts::VoucherResult r = accounts::CancelVoucher(Conn, VoucherKind::Deposit, deposit);
  EXPECT_FALSE(r.Done);
  EXPECT_EQ(
      r.English,
      "This procedure can not be completed. cash ledger will be less than zero on one of the future days");
  EXPECT_FALSE(accounts::LoadVoucher(Conn, VoucherKind::Deposit, deposit)->Deleted);
  EXPECT_EQ(Books(), before);
  // Cancelling the draw gives the money back: allowed.
  EXPECT_TRUE(accounts::CancelVoucher(Conn, VoucherKind::Draw, 1).Done);
  EXPECT_EQ(CashMonth(2024, 3)[4], C("100"));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(Vouchers, BadVouchersAreRefusedAndNothingIsWritten) {
  Insert(Make(VoucherKind::Deposit, 20240301, "50"));
  struct Case {
    const char* name;
    accounts::Voucher v;
    const char* message;
  };
  accounts::Voucher both = Make(VoucherKind::Adjustment, 20240305, "10", kAmal);
  both.Credits = C("10");
  accounts::Voucher typed = Make(VoucherKind::Deposit, 20240305, "10");
  typed.Trans_id = 1;
  accounts::Voucher remarks = Make(VoucherKind::Deposit, 20240305, "10");
  remarks.Remarks = std::string(99, 'x') + "éé";  // 101 characters
  const Case cases[] = {
      {"no amount", Make(VoucherKind::Receipt, 20240305, "0", kAmal), "The voucher amount is not valid"},
      {"negative", Make(VoucherKind::Payment, 20240305, "-5", kAmal), "The voucher amount is not valid"},
      {"two amounts", both, "The voucher amount is not valid"},
      {"Hijri date", Make(VoucherKind::Receipt, 14450230, "10", kAmal), "The voucher date is not valid."},
      {"no date", Make(VoucherKind::Receipt, 0, "10", kAmal), "The voucher date is not valid."},
      {"number taken", typed, "Voucher number (1) is already in use."},
      {"remarks too long", remarks, "The remarks are too long (at most 100 characters)."},
      {"more cash out than the box holds", Make(VoucherKind::Draw, 20240305, "70"),
       "This procedure can not be completed. cash ledger will be less than zero"},
  };
  const auto before = Books();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    accounts::Voucher v = c.v;
    accounts::VoucherResult r = accounts::InsertVoucher(Conn, v);
    EXPECT_FALSE(r.Done);
    EXPECT_EQ(r.English.rfind(c.message, 0), 0u) << r.English;
    EXPECT_FALSE(r.Arabic.empty());
  }
  EXPECT_EQ(Count("Vouchers"), 1);
  EXPECT_EQ(Books(), before);
  // The refused draw consumed no number; 100 characters of remarks are kept whole.
  accounts::Voucher draw = Make(VoucherKind::Draw, 20240305, "50");
  draw.Remarks = std::string(98, 'x') + "éé";
  EXPECT_EQ(Insert(draw), 1);
  EXPECT_EQ(accounts::LoadVoucher(Conn, VoucherKind::Draw, 1)->Remarks, draw.Remarks);
}

TEST_P(Vouchers, ASaveThatFailsHalfwayLeavesNothing) {
  Bill(1, 1, kAmal, 20240305, "500");
  const auto before = Books();
  // The cash posting comes after the voucher row, the patient posting and the invoice: it fails here.
  conn().Execute("Drop Table Cash_ledger");
  accounts::Voucher v = Make(VoucherKind::Receipt, 20240310, "100", kAmal, 1, 1);
  accounts::VoucherResult r = accounts::InsertVoucher(Conn, v);
  EXPECT_FALSE(r.Done);
  // Told plainly with a reference, never in the engine's words (which name the missing table).
  EXPECT_NE(r.English.find(" Reference: "), std::string::npos) << r.English;
  EXPECT_NE(r.Arabic.find("رقم المرجع: "), std::string::npos) << r.Arabic;
  EXPECT_EQ(r.English.find("Cash_ledger"), std::string::npos) << r.English;
  EXPECT_EQ(Count("Vouchers"), 0);
  conn().Execute(
      "Create Table Cash_ledger (Year_id Integer, Month_id Integer, Start_debits Integer, "
      "Start_credits Integer, Trans_debits Integer, Trans_credits Integer, End_debits Integer, "
      "End_credits Integer)");
  EXPECT_EQ(Books(), before);
}

TEST_P(Vouchers, AVoucherSavedInsideTheCallersTransactionGoesWithIt) {
  Bill(1, 1, kAmal, 20240305, "500");
  const auto before = Books();
  {
    db::Transaction invoiceSave(Conn.Database());
    Insert(Make(VoucherKind::Receipt, 20240310, "100", kAmal, 1, 1));
    // The invoice save fails after its receipt: not committed.
  }
  EXPECT_EQ(Count("Vouchers"), 0);
  EXPECT_EQ(Books(), before);
}

// The PostgreSQL case proves the posting's key lock. On SQLite, where that lock asks for nothing, the second
// session waits for the database's write lock: the case shows the posting is written inside its transaction.
TEST_P(Vouchers, TwoSessionsPostingTheSameMonthBothCount) {
  Bill(1, 1, kAmal, 20240305, "500");
  lib::Tx11AdoConnection other;
  other.ConnectionParams = database().params();
  other.Open();
  std::thread second;
  {
    db::Transaction first(Conn.Database());
    Insert(Make(VoucherKind::Receipt, 20240310, "100", kAmal, 1, 1));
    // Another session's posting to the same patient and month (an invoice's, say) waits for this one to end.
    testdb::LockWait wait(database());
    second = std::thread([&] {
      EXPECT_NO_THROW(accounts::PostPatientLedger(other.Database(), 1001, 20240312, C("0"), C("50")));
    });
    EXPECT_TRUE(wait.ForAnotherSession()) << "the second posting waits for the first";
    first.Commit();
  }
  second.join();
  other.Close();
  EXPECT_EQ(PatientMonth(kAmal, 2024, 3), (V{C("0"), C("0"), C("500"), C("150"), C("350"), C("0")}));
  EXPECT_EQ(CashMonth(2024, 3)[2], C("100"));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(Vouchers);

TEST(VoucherRefusal, IsShownInTheSessionsLanguageAndEndsTheHandler) {
  coretest::AppFolder app;
  web::TestDriver d{app.config()};
  d.startSession();
  bool after = false;
  d.run([&] {
    accounts::ShowUnlessDone(accounts::VoucherResult::Ok());
    core::UniMainModule()->IsArabic = true;
    accounts::ShowUnlessDone(
        accounts::VoucherResult::No("This voucher is already cancelled.", "هذا السند ملغى من قبل."));
    after = true;
  });
  EXPECT_FALSE(after);
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "هذا السند ملغى من قبل.");
}

}  // namespace
}  // namespace accountstest
