// The save road keeps its cost as the books grow: every statement an insured and a cash invoice, their
// receipts, a voucher and a deleted insured line send reads the bills, the vouchers, the ledgers and the
// patients through an index led by the patient or the bill (or takes a new key from the end of its key's
// index), never by walking them. Checked on books of thousands of bills with the statistics the program
// gathers when it opens a database, by the engines' own plans: EXPLAIN QUERY PLAN on SQLite, EXPLAIN on
// PostgreSQL.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/vouchers/voucher_record.h"
#include "administration/database_statistics.h"
#include "billing/invoices/insured_lines.h"
#include "billing/tests/invoice_fixture.h"
#include "core/patient_records.h"

namespace billingtest {
namespace {

struct SentStatement {
  std::string sql;
  db::Row params;
};

class Recorder : public db::StatementObserver {
 public:
  void Sent(std::string_view sql, std::span<const db::Variant> params) override {
    statements.push_back({std::string(sql), db::Row(params.begin(), params.end())});
  }
  std::vector<SentStatement> statements;
};

// The tables that grow with the books, as the plans name them.
const std::set<std::string> kBooks = {"bills_a", "bills_b", "vouchers", "cust_ledger", "customers"};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A key condition that reads only the patient's or the bill's rows (or a voucher by its key).
bool LedByPatientOrBill(const std::string& condition) {
  static const std::regex led("(cust_id|bill_id|trans_id) ?(=|in\\b|= any)");
  return std::regex_search(Lower(condition), led);
}

// A new key's number: the largest of its series, read from the end of the key's own index.
bool TakesTheLargestKey(const std::string& sql) {
  return Lower(sql).rfind("select max (", 0) == 0;
}

// The table an alias of the statement stands for (the alias itself when it is none).
std::string TableOf(const std::string& sql, const std::string& alias) {
  static const std::regex named(
      "\\b(bills_a|bills_b|vouchers|cust_ledger|cash_ledger|customers)\\s+(?:as\\s+)?([a-z_0-9]+)");
  const std::string text = Lower(sql);
  for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
    if ((*it)[2] == Lower(alias)) return (*it)[1];
  return Lower(alias);
}

// SQLite: each SCAN of a table of the books is a walk; each SEARCH must be led by the patient or the bill,
// except a new key's number.
std::vector<std::string> SqliteWalks(db::Connection& c, const SentStatement& s) {
  std::vector<std::string> walks;
  static const std::regex step("^(SCAN|SEARCH) (\\S+)(.*)$");
  for (const db::Row& row : c.Query("EXPLAIN QUERY PLAN " + s.sql, s.params).rows) {
    const std::string detail = row.back().AsText();
    std::smatch m;
    if (!std::regex_match(detail, m, step)) continue;
    if (kBooks.count(TableOf(s.sql, m[2])) == 0) continue;
    const bool ok = m[1] == "SEARCH" && (LedByPatientOrBill(m[3]) || TakesTheLargestKey(s.sql));
    if (!ok) walks.push_back(detail);
  }
  return walks;
}

// PostgreSQL: each Seq Scan of a table of the books is a walk; each index scan must have an index condition
// led by the patient or the bill, except the backward read of a new key's number.
std::vector<std::string> PostgresWalks(db::Connection& c, const SentStatement& s) {
  std::vector<std::string> lines;
  for (const db::Row& row : c.Query("EXPLAIN " + s.sql, s.params).rows) lines.push_back(row[0].AsText());
  static const std::regex scan(
      "(Seq Scan|Index Scan|Index Only Scan|Bitmap Heap Scan)( Backward)?"
      "(?: using \\S+)? on (\\w+)");
  std::vector<std::string> walks;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (!std::regex_search(lines[i], m, scan) || kBooks.count(Lower(m[3])) == 0) continue;
    if (m[1] == "Seq Scan") {
      walks.push_back(lines[i]);
      continue;
    }
    // The node's own lines, and its children's (a bitmap heap scan's index scan), lie deeper.
    const size_t depth = lines[i].find_first_not_of(' ');
    std::string conditions;
    for (size_t j = i + 1; j < lines.size() && lines[j].find_first_not_of(' ') > depth; ++j)
      if (lines[j].find("Index Cond:") != std::string::npos) conditions += lines[j];
    const bool ok = LedByPatientOrBill(conditions) || (m[2].matched && TakesTheLargestKey(s.sql));
    if (!ok) walks.push_back(lines[i] + " " + conditions);
  }
  return walks;
}

class SaveRoadPlans : public InvoiceTest {
 protected:
  static constexpr int kPatients = 2000, kBills = 20000;

  void SetUp() override {
    InvoiceTest::SetUp();
    if (IsSkipped()) return;
    // Amal's class: a yearly and a daily cap, a fixed daily payment (so the day's generated line comes and
    // goes), the X-ray group's patient share capped per day and the company's capped over the contract.
    AddInsuredContract(kContract, 0, 20000101, 29991231, ClassLimits{"100000", "300", false});
    Exec(
        "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, "
        "Bear_Amount, "
        "Max_Day_Bear, Coverage, Bear_Type, VAT) Values (1, 3, 1, 10, 20, -1, -1, 100000, 1, 0), "
        "(1, 3, 2, -1, 20, -1, 300, 100000, 1, 0)");
    Exec(
        "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
        "Bear_Percent, Bear_Amount, Coverage, VAT) Values (1, 3, 1, 11, 0, -1, 0, -1, -1, 0), "
        "(1, 3, 2, 12, 0, -1, 0, -1, -1, 0), (1, 3, 2, 13, 0, -1, 0, -1, -1, 0)");
    // Books of other patients around them: bills of both kinds with a line each, and as many vouchers.
    const db::Row patients{kPatients}, bills{kBills};
    const char* numbers =
        "With Recursive n(i) As (Select Cast(1 As BigInt) Union All Select i + 1 From n Where i < ?) ";
    conn().Execute(
        std::string(numbers) +
            "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Is_active, Debits, Credits) "
            "Select 5000 + i, 1, 5000 + i, 'مريض', 1, 0, 0 From n",
        patients);
    conn().Execute(
        std::string(numbers) +
            "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Duty_type, Doctor_id, "
            "Clinic_id, Cust_id, Contract_id, Contract_class_id, Total_Cost, Co_disc, Pat_disc, Amount, "
            "User_id, Deleted) Select 1 + i % 2, 100 + i, 20230101 + (i % 12) * 100 + i % 28, 900, 0, "
            "1, 1, 5001 + (i * 7919) % 2000, Case When i % 2 = 1 Then 3 Else 0 End, i % 2, 100, "
            "Case When i % 2 = 1 Then 60 Else 0 End, 0, 0, 2, 0 From n",
        bills);
    Exec(
        "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc, "
        "Proc_Type) "
        "Select Bill_type, Bill_id, 1, 11 + Bill_id % 3, 1, Total_Cost, Co_disc, 0, 1 From Bills_a");
    Exec(
        "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Cust_id, Bill_type, Bill_id, "
        "Debits, "
        "Credits, Pay_method, User_id, Deleted) Select 0, Bill_id, Bill_date, 1000, Cust_id, Bill_type, "
        "Bill_id, "
        "0, 10, 0, 2, 0 From Bills_a");
    RebuildBooks();
    // The statistics the program gathers when it opens a database; PostgreSQL's autovacuum keeps its own.
    if (engine() == db::Engine::SQLite)
      admin::RefreshStaleStatistics(conn());
    else
      Exec("ANALYZE");
    driver->run([&] {
      core::UniMainModule()->SetupData.RoundingInsuranceInvoice = 5;
      ASSERT_TRUE(core::GetContractedCustomerInfo(kContract, patient, kAmal));
    });
  }

  // Runs Work in the session and gives back what its connection sent.
  template <class Work>
  std::vector<SentStatement> Recorded(Work work) {
    Recorder recorder;
    driver->run([&] {
      db::Connection& db = core::UniMainModule()->Conn.Database();
      db.ObserveStatements(&recorder);
      work(core::UniMainModule()->Conn);
      db.ObserveStatements(nullptr);
    });
    return recorder.statements;
  }

  core::ContractedCustInfoRec patient;
};

TEST_P(SaveRoadPlans, EveryStatementOfTheSaveRoadsReadsThePatientsOrTheBillsRowsOnly) {
  std::vector<SentStatement> sent = Recorded([&](lib::Tx11AdoConnection& c) {
    // An insured bill of three lines, collected; one of its lines deleted again (the day priced anew).
    billing::BillHeader h = NewBill(billing::kInsuredBill);
    h.Contract_id = kContract;
    h.Contract_class_id = 1;
    int32_t stored = 0;
    for (int proc : {kConsult, kXray, kDressing}) {
      billing::BillLine l;
      l.Proc_id = proc;
      billing::SaveOutcome out;
      const billing::InvoiceResult r = billing::PostInsuredLine(c, patient, h, stored, l, out);
      ASSERT_TRUE(r.Done) << r.English;
      stored = h.Bill_id;
    }
    h.Amount = h.Net();
    billing::SaveOutcome out;
    ASSERT_TRUE(billing::SaveBill(c, h, stored, out).Done);
    bool overPaid = false;
    ASSERT_TRUE(billing::DeleteInsuredLine(c, patient, h, 2, out, overPaid).Done);
    // A cash bill of two lines, collected in part; the rest by a receipt voucher.
    billing::BillHeader cash = NewBill(billing::kCashBill, kBasem);
    for (const char* price : {"100", "40"}) {
      billing::BillLine l = Line(kXray, 1, price);
      ASSERT_TRUE(billing::PostBillLine(c, cash, cash.Bill_id, l, out).Done);
    }
    cash.Amount = *db::Currency::Parse("90");
    ASSERT_TRUE(billing::SaveBill(c, cash, cash.Bill_id, out).Done);
    accounts::Voucher v = accounts::Voucher::New(accounts::VoucherKind::Receipt, today);
    v.Cust_id = cash.Cust_id;
    v.Bill_type = cash.Bill_type;
    v.Bill_id = cash.Bill_id;
    v.Credits = *db::Currency::Parse("50");
    v.User_id = 2;
    ASSERT_TRUE(accounts::InsertVoucher(c, v).Done);
  });
  int checked = 0;
  for (const SentStatement& s : sent) {
    const std::string text = Lower(s.sql);
    const bool reads = text.rfind("select", 0) == 0 || text.rfind("update", 0) == 0 ||
                       text.rfind("delete", 0) == 0 || text.rfind("insert", 0) == 0 ||
                       text.rfind("with", 0) == 0;
    bool books = false;
    for (const std::string& t : kBooks) books = books || text.find(t) != std::string::npos;
    if (!reads || !books) continue;
    ++checked;
    const std::vector<std::string> walks =
        engine() == db::Engine::SQLite ? SqliteWalks(conn(), s) : PostgresWalks(conn(), s);
    EXPECT_TRUE(walks.empty()) << s.sql << "\n  walks: " << ::testing::PrintToString(walks);
  }
  EXPECT_GT(checked, 20);
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(SaveRoadPlans);

}  // namespace
}  // namespace billingtest
