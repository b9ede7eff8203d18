#include "bench/money/bench_books.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "accounts/vouchers/ledger_rebuild.h"
#include "administration/database_statistics.h"
#include "administration/schema/clinic_schema.h"
#include "administration/sql_routines.h"
#include "library/tx11_ado_connection.h"

namespace moneybench {
namespace {

std::string Cluster() {
  const char* v = std::getenv("SORVALDI_TEST_PG");
  return v != nullptr ? v : "";
}

// The cluster's keyword connection string pointed at another database (libpq takes the last dbname=).
std::string OnDatabase(const std::string& name) {
  return Cluster() + " dbname=" + name;
}

void OnCluster(const std::string& sql) {
  db::Connection::Open({db::Engine::PostgreSQL, Cluster(), false})->Execute(sql);
}

// Numbers 1..N as a common table expression both engines read. 64-bit from the start, so that products such
// as i * 7919 stay in range on PostgreSQL (whose integer is 32-bit) up to the largest books.
const char* kNumbers =
    "With Recursive n(i) As (Select Cast(1 As BigInt) Union All Select i + 1 From n Where i < ?) ";

// A bill's (and its voucher's) date: one of 24 months of 2023 and 2024, day 1 to 28.
const char* kDate = "((2023 + (i * 31) % 24 / 12) * 10000 + ((i * 31) % 12 + 1) * 100 + i % 28 + 1)";

void Fill(db::Connection& c, BookSize size) {
  for (const char* seeded : {"Doctors", "LClinic", "Proc_a", "Proc_b", "Customers"})
    c.Execute(std::string("Delete From ") + seeded);
  c.Execute(
      "Insert Into Doctors (Doctor_id, Name_a, Name_e) Values (1, 'سعيد', 'Saeed'), (2, 'هالة', 'Hala')");
  c.Execute(
      "Insert Into LClinic (Item_id, Name_a, Name_e) Values (1, 'باطنة', 'Internal'), (2, 'أشعة', 'X-ray')");
  c.Execute(
      "Insert Into Proc_a (Item_id, Name_a, Name_e) Values (1, 'كشف', 'Consultations'), (2, 'أشعة', "
      "'X-ray')");
  c.Execute(
      "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost, Offer_cost, Is_active) Values "
      "(11, 1, 'كشف', 'Consultation', 150, 120, 1), (12, 2, 'أشعة صدر', 'Chest X-ray', 100, 0, 1), "
      "(13, 2, 'غيار', 'Dressing', 40, 0, 1)");
  // Insurance contract 3 of company 1, its class 1 with yearly and daily limits, group terms with caps
  // (the X-ray group's patient share capped per day, both groups' company share capped over the contract),
  // and every service covered.
  c.Execute(
      "Insert Into company_Contracts (Contract_id, Company_id, Contract_Name_a, Contract_Name_e, "
      "Responsible_Name_a, Responsible_Name_e, Date_Start, Date_End, Date_Stop, Is_active, HasSpecialCost) "
      "Values (" +
      std::to_string(kBenchContract) +
      ", 1, 'عقد', 'Contract', 'م', 'M', 20000101, 29991231, 29991231, 1, 0)");
  c.Execute(
      "Insert Into Contract_Classes (Contract_id, Class_id, Name_a, Name_e, Day_Coverage, Year_Coverage, "
      "Chronic_Year_Coverage, Max_Day_Bear, IsMaxdayBear) Values (" +
      std::to_string(kBenchContract) + ", 1, 'أ', 'A', -1, 1000000, -1, 500, 1)");
  c.Execute(
      "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, Bear_Amount, "
      "Max_Day_Bear, Coverage, Bear_Type, VAT) Values (1, " +
      std::to_string(kBenchContract) + ", 1, 10, 20, -1, -1, 1000000, 1, 0), (1, " +
      std::to_string(kBenchContract) + ", 2, -1, 20, -1, 300, 1000000, 1, 0)");
  c.Execute(
      "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
      "Bear_Percent, Bear_Amount, Coverage, VAT) Values (1, " +
      std::to_string(kBenchContract) + ", 1, 11, 0, -1, 0, -1, -1, 0), (1, " +
      std::to_string(kBenchContract) + ", 2, 12, 0, -1, 0, -1, -1, 0), (1, " +
      std::to_string(kBenchContract) + ", 2, 13, 0, -1, 0, -1, -1, 0)");
  const db::Row patients{size.Patients}, bills{size.Bills};
  c.Execute(std::string(kNumbers) +
                "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Is_active, Debits, Credits) "
                "Select i, 1, i, 'مريض ' || i, 1, 0, 0 From n",
            patients);
  // Every patient is enrolled in the contract as well.
  c.Execute(std::string(kNumbers) +
                "Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) "
                "Select i, " +
                std::to_string(kBenchContract) + ", 1, 'C-' || i From n",
            patients);
  const std::string cust = "(1 + (i * 7919) % " + std::to_string(size.Patients) + ")";
  // Even numbers are cash bills (a discount on every fifth), odd ones insured under the contract (a company
  // share); one in fifty is cancelled.
  c.Execute(
      std::string(kNumbers) +
          "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Duty_type, Doctor_id, Clinic_id, "
          "Cust_id, Contract_id, Contract_class_id, Total_Cost, Co_disc, Pat_disc, Amount, User_id, Deleted) "
          "Select 1 + i % 2, i, " +
          kDate + ", 900 + i % 60, 0, 1 + i % 2, 1 + i % 2, " + cust + ", Case When i % 2 = 1 Then " +
          std::to_string(kBenchContract) +
          " Else 0 End, i % 2, (5000 + (i * 37) % 100000) / 100.0, "
          "Case When i % 2 = 1 Then (i * 13) % 4000 / 100.0 Else 0 End, "
          "Case When i % 10 = 0 Then 10 Else 0 End, 0, 2, Case When i % 50 = 0 Then 1 Else 0 End From n",
      bills);
  // One line per bill carrying its whole cost and shares, one of the three services in turn.
  c.Execute(
      "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc, "
      "Proc_Type, "
      "Followup_done) Select Bill_type, Bill_id, 1, 11 + Bill_id % 3, 1, Total_Cost, Co_disc, Pat_disc, "
      "Case When Bill_id % 3 = 0 Then 2 Else 1 End, Case When Bill_id % 3 = 0 Then 0 Else 1 End From "
      "Bills_a");
  // Voucher i belongs to bill i: seven in ten receipts, then payments, adjustments (debit or credit), cash
  // deposits and draws; one in seven by cheque, one in forty cancelled.
  const std::string amount = "(1000 + (i * 53) % 50000) / 100.0";
  c.Execute(
      std::string(kNumbers) +
          "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Cust_id, Bill_type, Bill_id, "
          "Debits, Credits, Pay_method, User_id, Deleted) "
          "Select k, i, " +
          kDate + ", 1000 + i % 60, Case When k <= 2 Then " + cust +
          " Else 0 End, Case When k <= 2 Then 1 + i % 2 Else 0 End, Case When k <= 2 Then i Else 0 End, "
          "Case When k In (1, 4) Or (k = 2 And i % 2 = 0) Then " +
          amount + " Else 0 End, Case When k In (0, 3) Or (k = 2 And i % 2 = 1) Then " + amount +
          " Else 0 End, Case When i % 7 = 0 Then 1 Else 0 End, 2 + i % 3, "
          "Case When i % 40 = 0 Then 1 Else 0 End "
          "From (Select i, Case When i % 20 < 14 Then 0 When i % 20 < 16 Then 1 When i % 20 < 18 Then 2 "
          "When i % 20 = 18 Then 3 Else 4 End As k From n) x",
      bills);
}

}  // namespace

std::string PostgresUnavailable() {
  return Cluster().empty() ? "SORVALDI_TEST_PG is not set (source /work/test-env.sh or run ./test)" : "";
}

BenchDatabase::BenchDatabase(db::Engine Engine, BookSize Size, bool Rebuilt) {
  admin::InstallSqliteRoutines();
  params_.engine = Engine;
  if (Engine == db::Engine::SQLite) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvaldi-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw db::Error("Cannot create a temporary folder.");
    folder_ = pattern;
    params_.target = folder_ + "/books.db";
    params_.create = true;
  } else {
    if (!PostgresUnavailable().empty()) throw db::Error(PostgresUnavailable());
    name_ = "sorvaldi_bench_" + std::to_string(getpid()) + "_" + std::to_string(Size.Bills) +
            (Rebuilt ? "r" : "");
    OnCluster("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    OnCluster("CREATE DATABASE " + name_ + " TEMPLATE template0 ENCODING 'UTF8'");
    params_.target = OnDatabase(name_);
  }
  lib::Tx11AdoConnection conn(params_);
  conn.Open();
  admin::CreateClinicSchema(conn.Database());
  Fill(conn.Database(), Size);
  if (Rebuilt) {
    accounts::VoucherResult r = accounts::RecalculateCustLedger(conn, 0);
    if (!r) throw db::Error(r.English);
  }
  // The statistics the program gathers when it opens a database (PostgreSQL: its autovacuum's).
  if (Engine == db::Engine::PostgreSQL)
    conn.Database().Execute("VACUUM ANALYZE");
  else
    admin::RefreshStaleStatistics(conn.Database());
  params_.create = false;
}

BenchDatabase::~BenchDatabase() {
  try {
    DropCopy();
    if (!name_.empty()) OnCluster("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  } catch (const db::Error&) {
    // The cluster is a throwaway one.
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

void BenchDatabase::DropCopy() {
  if (!copied_) return;
  if (!name_.empty()) OnCluster("DROP DATABASE IF EXISTS " + name_ + "_copy WITH (FORCE)");
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove(folder_ + "/copy.db" + suffix, ignored);
  }
  copied_ = false;
}

db::ConnectionParams BenchDatabase::FreshCopy() {
  DropCopy();
  db::ConnectionParams copy = params_;
  if (engine() == db::Engine::SQLite) {
    // The last connection to close checkpoints the journal into the file, so the file alone is the database.
    copy.target = folder_ + "/copy.db";
    std::filesystem::copy_file(params_.target, copy.target);
    // The copy on the disk before anything is timed: otherwise the first checkpoint's sync of the timed
    // saves (or of the baseline) writes out the whole copy, hundreds of megabytes on the largest books.
    const int fd = ::open(copy.target.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) throw db::Error("Cannot write the copy of the books to the disk.");
  } else {
    OnCluster("CREATE DATABASE " + name_ + "_copy TEMPLATE " + name_);
    // The same for PostgreSQL, which logs the copied database in its journal: a checkpoint now, not in
    // the middle of the timed saves.
    OnCluster("CHECKPOINT");
    copy.target = OnDatabase(name_ + "_copy");
  }
  copied_ = true;
  return copy;
}

}  // namespace moneybench
