// The rebuild of the ledgers, balance copies and paid amounts from the invoices and vouchers: equal to what
// the postings built one by one, one patient without touching the cash box, and all or nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "accounts/register_vouchers.h"
#include "accounts/tests/voucher_books_fixture.h"
#include "accounts/vouchers/ledger_rebuild.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace accountstest {
namespace {

using accounts::PayMethod;
using accounts::VoucherKind;

// Builds a book of invoices and vouchers through the normal postings, takes a snapshot with
// Books(), spoils the derived figures with plain SQL and expects RecalculateCustLedger to bring
// the snapshot back. The cases cover a rebuild of everything, of one patient, one stopped by a bad
// date, and one called through the core service. The last case writes random rows straight into
// the tables and works out the expected postings itself. The snapshot has to be taken before the
// books are spoilt, since it is the only record of the right figures.
class LedgerRebuild : public VoucherBooks {
 protected:
  // A history across months and kinds, with changes and cancellations, posted one by one.
  void History() {
    Bill(1, 1, kAmal, 20231220, "500", "0", "50.5");
    Bill(2, 1, kAmal, 20240115, "800", "640.25", "0", 3, 4);
    Bill(1, 2, kBasem, 20240203, "300.3333");
    // The deposit keeps the cash box able to cover the later draw: without it the box would hold
    // 200 + 100 - 20.0001 = 279.9999 when 300 is drawn.
    Insert(Make(VoucherKind::Deposit, 20231201, "1000"));
    Insert(Make(VoucherKind::Receipt, 20231220, "200", kAmal, 1, 1));
    Insert(Make(VoucherKind::Receipt, 20240116, "159.75", kAmal, 2, 1, PayMethod::Cheque));
    const int raised = Insert(Make(VoucherKind::Receipt, 20240204, "100", kBasem, 1, 2));
    Insert(Make(VoucherKind::Payment, 20240210, "20.0001", kBasem, 1, 2));
    // An adjustment may stand on either side, so both are set by hand. The credit of 49.5 brings
    // the paid amount of invoice 1/1 to 249.5 without moving cash.
    accounts::Voucher credit = Make(VoucherKind::Adjustment, 20240301, "0", kAmal, 1, 1);
    credit.Credits = C("49.5");
    credit.Debits = C("0");
    Insert(credit);
    Insert(Make(VoucherKind::Draw, 20240302, "300"));
    const int cancelled = Insert(Make(VoucherKind::Receipt, 20240303, "75", kBasem, 1, 2));
    Insert(Make(VoucherKind::Receipt, 20240303, "5", kBasem, 1, 2, PayMethod::CreditCard));

    // The change is dated February but made after the March vouchers, so reversing 100 and posting
    // 180.3333 must also move the months already opened after it.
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
  // 180.3333 - 20.0001 + 5 = 165.3332: the card receipt counts towards the invoice, the cancelled
  // 75 does not.
  EXPECT_EQ(Paid(1, 2), C("165.3332"));
  // Element 4 is the closing debit, here 1060.3332. The cheque of 159.75, the card receipt of 5,
  // the adjustment and the cancelled receipt stay out of the cash box.
  EXPECT_EQ(CashMonth(2024, 3)[4], C("1000") + C("200") + C("180.3333") - C("20.0001") - C("300"));

  // Every book scrambled, then rebuilt.
  conn().Execute("Update Cust_ledger Set End_debits = 1, Start_credits = 2");
  // No voucher stands behind this month, so correcting the months that have vouchers would not be
  // enough to restore the books.
  conn().Execute("Insert Into Cash_ledger (Year_id, Month_id, End_debits) Values (2030, 1, 5)");
  conn().Execute("Update Customers Set Debits = 9, Credits = 9");
  conn().Execute("Update Bills_a Set Amount = 7");
  // Patient 0 asks for all the patients and the cash box together.
  accounts::VoucherResult r = accounts::RecalculateCustLedger(Conn, 0);
  ASSERT_TRUE(r.Done) << r.English;
  EXPECT_EQ(Books(), posted);
  // The vouchers of an invoice carry its doctor and clinic.
  db::Result who =
      conn().Query("Select Doctor_id, Clinic_id From Vouchers Where Bill_type = 2 And Bill_id = 1");
  // Invoice 2/1 was made with doctor 3 and clinic 4, and History() gives it a single voucher, so
  // the first row is the one to read.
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
  // The second snapshot shows what must stay spoilt: a line is compared with the posted books if
  // it is Amal's and with this one otherwise.
  const auto scrambled = Books();
  ASSERT_TRUE(accounts::RecalculateCustLedger(Conn, kAmal).Done);
  const auto after = Books();
  // The three snapshots are walked by the same index. This works because the books were spoilt
  // with updates only, so no row came or went.
  for (size_t i = 0; i < after.size(); ++i) {
    // The spaces on both sides keep an id from matching a longer one that begins with the same
    // digits.
    const std::string id = " " + std::to_string(kAmal) + " ";
    if (after[i].rfind("bill ", 0) == 0) continue;  // read below
    const bool amal = after[i].rfind("ledger" + id, 0) == 0 || after[i].rfind("patient" + id, 0) == 0;
    SCOPED_TRACE(after[i]);
    EXPECT_EQ(after[i], amal ? posted[i] : scrambled[i]);
  }
  EXPECT_EQ(Paid(1, 1), C("200") + C("49.5"));
  EXPECT_EQ(Paid(2, 1), C("159.75"));
  // Basem's invoice keeps the spoilt 7, as the rebuild was for Amal alone.
  EXPECT_EQ(Paid(1, 2), C("7"));
}

TEST_P(LedgerRebuild, AStoredDateThatIsNoDateChangesNothing) {
  History();
  // Older books may hold Hijri dates: they go to the month their digits name.
  conn().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Cust_id, Debits, Credits, Pay_method, "
      "Deleted) Values (2, 90, 14450230, ?, 10, 0, 0, 0)",
      db::Row{kBasem});
  ASSERT_TRUE(accounts::RecalculateCustLedger(Conn, 0).Done);
  EXPECT_EQ(PatientMonth(kBasem, 1445, 2), (V{C("0"), C("0"), C("10"), C("0"), C("10"), C("0")}));
  // The snapshot is taken after the rebuild because the voucher above was inserted by SQL and
  // never posted.
  const auto rebuilt = Books();

  // A date of 0 names no month, so this voucher has no ledger row to go to.
  conn().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Cust_id, Debits, Credits, Pay_method, "
      "Deleted) Values (2, 91, 0, ?, 10, 0, 0, 0)",
      db::Row{kBasem});
  accounts::VoucherResult r = accounts::RecalculateCustLedger(Conn, 0);
  EXPECT_FALSE(r.Done);
  EXPECT_NE(r.English.find("voucher 2/91"), std::string::npos) << r.English;
  // Anything cleared or half written before the bad voucher was met would show as a difference
  // here.
  EXPECT_EQ(Books(), rebuilt);
}

TEST_P(LedgerRebuild, IsTheCoresRecalculateService) {
  History();
  const auto posted = Books();
  conn().Execute("Update Customers Set Debits = 9");
  accounts::RegisterVoucherServices();
  // Without a session there is no connection to rebuild on.
  EXPECT_FALSE(core::RecalculateCustLedger(-1));

  // Declared before the driver, which uses its config, so that it is destroyed after it.
  coretest::AppFolder app;
  web::TestDriver d{app.config()};
  d.startSession();
  bool done = false;
  std::string error;
  // The main module belongs to the session, so its connection is opened inside run(). It points at
  // the fixture's database, which lets Books() see the result.
  d.run([&] {
    core::TUniMainModule* m = core::UniMainModule();
    m->Conn.ConnectionParams = database().params();
    m->Conn.Open();
    done = core::RecalculateCustLedger(-1);
  });
  EXPECT_TRUE(done);
  EXPECT_EQ(Books(), posted);

  // A failure reaches the main form's message in the session's language: a row that stops the rebuild is
  // named, to be put right.
  conn().Execute("Update Vouchers Set Trans_date = 0 Where Trans_type = 3");
  d.run([&] {
    d.session().setArabic(true);
    core::UniMainModule()->IsArabic = true;
  });
  // The error text is copied out and the connection closed while the session is current, since
  // both belong to its main module.
  d.run([&] {
    done = core::RecalculateCustLedger(-1);
    error = core::UniMainModule()->LastError;
    core::UniMainModule()->Conn.Close();
  });
  EXPECT_FALSE(done);
  EXPECT_EQ(error.rfind("تاريخ السند 3/", 0), 0u) << error;
  EXPECT_NE(error.find(" غير صالح (0)."), std::string::npos) << error;
  // The registration outlives the session, so it is taken back to keep it from reaching other
  // tests.
  core::Withdraw(core::RecalculateCustLedger);
}

// A random book written straight into the tables (cancelled rows, missing amounts and pay methods, bills of
// no patient, vouchers of another patient's bill, of a bill that does not exist or of none, kinds the books
// ignore, dates in two calendars), posted one by one in a random order: rebuilding every patient, or one
// patient at a time, gives back exactly what those postings made.
TEST_P(LedgerRebuild, ARandomBookEqualsItsPostingsMadeInAnyOrder) {
  // No bill or voucher below is given to patient 1003, so a rebuild must leave this patient with a
  // zero balance.
  conn().Execute(
      "Insert Into Customers (Cust_id, File_type, File_id, Debits, Credits) Values (1003, 1, 3, 5, 0)");
  const int patients[] = {kAmal, kBasem, 0};
  const int dates[] = {20231130, 20231201, 20240115, 20240131, 20240229,
                       20240301, 20241231, 14450230, 14450301};
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rnd(seed);
    auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    // Amounts are raw units below maxRaw. The discounts can exceed the total, so a bill's net may
    // be negative and is then posted as a negative debit.
    auto money = [&](int64_t maxRaw) { return db::Currency::FromRaw(static_cast<int64_t>(rnd() % maxRaw)); };
    auto orNull = [&](db::Variant v) { return pick(9) == 0 ? db::Variant::Null() : v; };
    for (const char* t : {"Bills_a", "Vouchers", "Cust_ledger", "Cash_ledger"})
      conn().Execute(std::string("Delete From ") + t);
    conn().Execute("Update Customers Set Debits = 0, Credits = 0");

    struct Bill {
      int type, id, cust;
      db::Currency net;
      int doctor, clinic;
      bool deleted;
    };
    std::vector<Bill> bills;
    std::vector<std::function<void()>> postings;
    for (int i = 1; i <= 30; ++i) {
      // The number i is never reused, so type and number find one bill. Doctor 3 is stored as Null
      // below.
      Bill b{1 + pick(2), i, patients[pick(3)], {}, pick(4), pick(4), pick(8) == 0};
      const int date = dates[pick(9)];
      const db::Currency total = money(5'000'000), coDisc = money(1'000'000), patDisc = money(500'000);
      b.net = total - coDisc - patDisc;
      conn().Execute(
          "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Cust_id, Total_Cost, Co_disc, Pat_disc, "
          "Amount, "
          "Deleted, Doctor_id, Clinic_id) Values (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
          db::Row{b.type, b.id, date, b.cust, total, coDisc, patDisc, b.deleted ? 1 : 0,
                  b.doctor == 3 ? db::Variant::Null() : db::Variant(b.doctor), b.clinic});
      // A cancelled bill or one of no patient posts nothing, but it still joins the list so that
      // vouchers can name it.
      if (!b.deleted && b.cust > 0)
        postings.push_back(
            [&, b, date] { accounts::PostPatientLedger(conn(), b.cust, date, b.net, db::Currency()); });
      bills.push_back(b);
    }
    std::map<std::pair<int, int>, db::Currency> paid;
    std::vector<std::tuple<int, int, int, int>> who;  // kind, number, doctor and clinic after the rebuild
    for (int i = 1; i <= 50; ++i) {
      const int kind = pick(7) == 0 ? 5 + pick(6) : pick(5);
      const int cust = patients[pick(3)];
      const int date = dates[pick(9)];
      int billType = 0, billId = 0;
      if (pick(5) == 0) {
        billType = 2, billId = 99;  // no such bill
      } else if (pick(4) != 0) {
        // Type and number come from two separate draws, so the pair may itself name no bill: the
        // type of bill 4 with the number 9 exists only if bill 9 has that type.
        billType = bills[pick(30)].type;
        billId = bills[pick(30)].id;
      }
      db::Currency debits, credits;
      (pick(2) ? debits : credits) = money(3'000'000);
      // The second amount may replace the first or fill the other side, which gives vouchers with
      // both debits and credits.
      if (pick(6) == 0) (pick(2) ? debits : credits) = money(100'000);
      const db::Variant method = orNull(pick(3));
      const db::Variant deleted = orNull(pick(8) == 0 ? 1 : 0);
      const int doctor = pick(5), clinic = pick(5);
      conn().Execute(
          "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Cust_id, Bill_type, Bill_id, Debits, "
          "Credits, "
          "Pay_method, Deleted, Doctor_id, Clinic_id) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          db::Row{kind, i, date, cust, billType, billId, orNull(debits), orNull(credits), method, deleted,
                  doctor, clinic});
      // Either amount may have been stored as Null, so the row is read back and a Null counts as
      // zero in the expected postings.
      db::Result stored = conn().Query(
          "Select Debits, Credits From Vouchers Where Trans_type = ? And Trans_id = ?", db::Row{kind, i});
      const db::Currency d = stored.rows[0][0].IsNull() ? db::Currency() : debits;
      const db::Currency c = stored.rows[0][1].IsNull() ? db::Currency() : credits;
      auto bill = std::find_if(bills.begin(), bills.end(),
                               [&](const Bill& b) { return b.type == billType && b.id == billId; });
      // Recorded before cancelled vouchers are skipped, as they take the bill's doctor and clinic
      // too. A Null doctor on the bill becomes 0, and a voucher without a bill keeps its own.
      who.emplace_back(kind, i,
                       bill == bills.end() ? doctor
                       : bill->doctor == 3 ? 0
                                           : bill->doctor,
                       bill == bills.end() ? clinic : bill->clinic);
      if (!deleted.IsNull() && deleted.AsInt() == 1) continue;
      // The paid amount follows the invoice the voucher names, whoever the voucher's patient is,
      // while the ledger posting below follows that patient.
      if (kind <= 2) paid[{billType, billId}] += c - d;
      if (kind <= 2 && cust > 0)
        postings.push_back([&, cust, date, d, c] { accounts::PostPatientLedger(conn(), cust, date, d, c); });
      // A missing pay method counts as cash. The sides are swapped: what is credited to the
      // patient comes into the box as a debit.
      if ((method.IsNull() || method.AsInt() == 0) && (kind == 0 || kind == 1 || kind == 3 || kind == 4))
        postings.push_back([&, date, d, c] { accounts::PostCashLedger(conn(), date, c, d); });
    }
    // Postings carry into later months, so the final books must not depend on their order.
    std::shuffle(postings.begin(), postings.end(), rnd);
    for (auto& post : postings) post();
    for (const Bill& b : bills) {
      auto it = paid.find({b.type, b.id});
      // The two ledger postings do not set the paid amount here, so it is written from the sums,
      // with zero for a bill no voucher paid.
      conn().Execute("Update Bills_a Set Amount = ? Where Bill_type = ? And Bill_id = ?",
                     db::Row{it == paid.end() ? db::Currency() : it->second, b.type, b.id});
    }
    const auto posted = Books();

    conn().Execute("Update Cust_ledger Set Start_debits = 3, End_credits = 4");
    conn().Execute("Update Cash_ledger Set Trans_debits = 5");
    conn().Execute("Update Customers Set Debits = 6, Credits = 7");
    conn().Execute("Update Bills_a Set Amount = 8");
    accounts::VoucherResult r = accounts::RecalculateCustLedger(Conn, 0);
    ASSERT_TRUE(r.Done) << r.English;
    EXPECT_EQ(Books(), posted);
    // Voucher numbers run from 1 to 50 across the kinds, so ordering by number alone matches the
    // order of the expected list.
    db::Result rows =
        conn().Query("Select Trans_type, Trans_id, Doctor_id, Clinic_id From Vouchers Order By Trans_id");
    ASSERT_EQ(rows.rows.size(), who.size());
    for (size_t i = 0; i < who.size(); ++i)
      EXPECT_EQ(std::make_tuple(
                    static_cast<int>(rows.rows[i][0].AsInt()), static_cast<int>(rows.rows[i][1].AsInt()),
                    static_cast<int>(rows.rows[i][2].AsInt()), static_cast<int>(rows.rows[i][3].AsInt())),
                who[i]);

    // One patient at a time: only that patient's books were spoilt, and only they come back.
    for (int cust : {kAmal, kBasem, 1003}) {
      conn().Execute("Update Cust_ledger Set End_debits = 1 Where Cust_id = ?", db::Row{cust});
      conn().Execute("Update Customers Set Credits = 2 Where Cust_id = ?", db::Row{cust});
      // These invoices may have been paid by vouchers of other patients, so the rebuild of one
      // patient has to count those as well.
      conn().Execute("Update Bills_a Set Amount = 3 Where Cust_id = ?", db::Row{cust});
      ASSERT_TRUE(accounts::RecalculateCustLedger(Conn, cust).Done);
      EXPECT_EQ(Books(), posted) << "patient " << cust;
    }
  }
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LedgerRebuild);

}  // namespace
}  // namespace accountstest
