// Eight sessions at once, two on each of four patients, as several server processes on one database serve
// them: each bills its patient three times (cash bills for two patients, insured ones for the other two,
// whose class has a fixed daily payment, so the sessions on one patient move each other's generated line of
// the day), collects part of each bill at its save and the rest with a receipt voucher. Every action is one
// transaction that waits for the others only where they write the same rows: none fails, no number is
// given twice (each series runs 1, 2, 3, ... without a gap), every bill's totals are its lines', and the
// books equal their rebuild. On PostgreSQL these are the row locks of core/ledger_posting.h; on SQLite its
// one writer at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "accounts/vouchers/voucher_record.h"
#include "billing/invoices/insured_lines.h"
#include "billing/tests/invoice_fixture.h"
#include "core/patient_records.h"

namespace billingtest {
namespace {

constexpr int kSavers = 8, kBillsEach = 3;
constexpr int kPatients[] = {1001, 1002, 1003, 1004};  // the first two pay cash, the others are insured

class ConcurrentSaves : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    if (IsSkipped()) return;
    Exec(
        "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Is_active, Debits, Credits) Values "
        "(1003, 1, 3, 'سعاد', 1, 0, 0), (1004, 1, 4, 'نادر', 1, 0, 0)");
    // A class with a daily payment of 90 (the day's generated line tops the patient's share up to it) and
    // the X-ray group's company share capped over the contract.
    AddInsuredContract(kContract, 0, 20000101, 29991231, ClassLimits{"100000", "90", false});
    Exec("Delete From Customer_Contracts");
    Exec(
        "Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_ID) Values "
        "(1003, 3, 1, 'C-3'), (1004, 3, 1, 'C-4')");
    Exec(
        "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, "
        "Bear_Amount, "
        "Max_Day_Bear, Coverage, Bear_Type, VAT) Values (1, 3, 2, -1, 20, -1, -1, 5000, 1, 0)");
    Exec(
        "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
        "Bear_Percent, Bear_Amount, Coverage, VAT) Values (1, 3, 2, 12, 0, -1, 0, -1, -1, 0), "
        "(1, 3, 2, 13, 0, -1, 0, -1, -1, 0)");
  }

  // One saver: a session of its own on the database, billing Cust kBillsEach times once Start opens.
  std::string Saver(int cust, std::latch& start) {
    coretest::AppFolder folder;
    web::TestDriver session(folder.config());
    session.startSession();
    std::string failed;
    session.run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->Conn.ConnectionParams = database().params();
      m->Conn.Open();
      m->UserInfo.User_id = 2;
      m->UserInfo.Parent_ID = 1;  // the administrators' group
      m->SetupData.RoundingInsuranceInvoice = 5;
    });
    start.arrive_and_wait();
    for (int b = 0; b < kBillsEach && failed.empty(); ++b)
      session.run([&] { failed = OneBill(core::UniMainModule()->Conn, cust); });
    session.run([] { core::UniMainModule()->Conn.Close(); });
    return failed;
  }

  // Three lines, part paid at the save, the rest by a receipt voucher; "" when all of it was done.
  std::string OneBill(lib::Tx11AdoConnection& c, int cust) {
    const bool insured = cust > 1002;
    billing::BillHeader h = NewBill(insured ? billing::kInsuredBill : billing::kCashBill, cust);
    core::ContractedCustInfoRec patient;
    if (insured) {
      h.Contract_id = kContract;
      h.Contract_class_id = 1;
      if (!core::GetContractedCustomerInfo(kContract, patient, h.Cust_id)) return "no contract";
    }
    int32_t stored = 0;
    billing::SaveOutcome out;
    for (int proc : {kXray, kDressing, kXray}) {
      billing::BillLine l = Line(proc, 1, proc == kXray ? "100" : "40");
      const billing::InvoiceResult r = insured ? billing::PostInsuredLine(c, patient, h, stored, l, out)
                                               : billing::PostBillLine(c, h, stored, l, out);
      if (!r) return "line: " + r.English;
      stored = h.Bill_id;
    }
    // Part of it: 30, or the whole of a smaller insured share.
    h.Amount = std::min(C("30"), h.Net());
    if (billing::InvoiceResult r = billing::SaveBill(c, h, stored, out); !r) return "collect: " + r.English;
    // The rest as the bill now stands: another session's repricing of the day may have moved it.
    std::optional<billing::BillHeader> now = billing::LoadBillHeader(c.Database(), h.Bill_type, h.Bill_id);
    if (!now) return "the bill is gone";
    if (now->Due() <= db::Currency()) return "";
    accounts::Voucher v = accounts::Voucher::New(accounts::VoucherKind::Receipt, today);
    v.Cust_id = h.Cust_id;
    v.Bill_type = h.Bill_type;
    v.Bill_id = h.Bill_id;
    v.Credits = now->Due();
    v.User_id = 2;
    if (accounts::VoucherResult r = accounts::InsertVoucher(c, v); !r) return "receipt: " + r.English;
    return "";
  }

  // The numbers of a series, in order.
  std::vector<int64_t> Numbers(const std::string& sql) {
    std::vector<int64_t> out;
    for (const auto& row : conn().Query(sql).rows) out.push_back(row[0].AsInt());
    return out;
  }
  static std::vector<int64_t> OneTo(size_t n) {
    std::vector<int64_t> out;
    for (size_t i = 1; i <= n; ++i) out.push_back(static_cast<int64_t>(i));
    return out;
  }
};

TEST_P(ConcurrentSaves, EightSaversOnFourPatientsKeepTheNumbersAndTheBooksWhole) {
  std::latch start(kSavers);
  std::vector<std::string> failures(kSavers);
  std::vector<std::thread> savers;
  for (int i = 0; i < kSavers; ++i)
    savers.emplace_back([&, i] { failures[i] = Saver(kPatients[i % 4], start); });
  for (std::thread& t : savers) t.join();
  EXPECT_EQ(failures, std::vector<std::string>(kSavers));

  // Largest + 1, never the same number twice: each series is 1..n.
  const size_t each = static_cast<size_t>(kSavers / 2 * kBillsEach);
  EXPECT_EQ(Numbers("Select Bill_id From Bills_a Where Bill_type = 1 Order By Bill_id"), OneTo(each));
  EXPECT_EQ(Numbers("Select Bill_id From Bills_a Where Bill_type = 2 Order By Bill_id"), OneTo(each));
  const std::vector<int64_t> receipts =
      Numbers("Select Trans_id From Vouchers Where Trans_type = 0 Order By Trans_id");
  EXPECT_EQ(receipts, OneTo(receipts.size()));
  EXPECT_GE(receipts.size(), 2 * each);
  for (const auto& row : conn().Query("Select Bill_type, Bill_id From Bills_a").rows) {
    const std::string bill = " Where Bill_type = " + row[0].AsText() + " And Bill_id = " + row[1].AsText();
    EXPECT_EQ(Numbers("Select Row_id From Bills_b" + bill + " Order By Row_id"),
              OneTo(Numbers("Select Row_id From Bills_b" + bill).size()))
        << bill;
  }
  // Every bill's totals are its lines' (rounding mode 5 and 0 leave the sums as they are).
  EXPECT_EQ(
      Scalar("Select Count(*) From Bills_a a Where Abs(a.Total_Cost - (Select Sum(b.Qty * (b.Unit_price + "
             "b.VAT_B)) From Bills_b b Where b.Bill_type = a.Bill_type And b.Bill_id = a.Bill_id)) > 0.00005 "
             "Or Abs(a.Co_disc - (Select Sum(b.Co_disc) From Bills_b b Where b.Bill_type = a.Bill_type "
             "And b.Bill_id = a.Bill_id)) > 0.00005"),
      "0");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ConcurrentSaves);

}  // namespace
}  // namespace billingtest
