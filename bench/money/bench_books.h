// Clinic databases for the money benchmarks, on either engine: the clinic schema, two doctors and clinics,
// three services, an insurance contract whose class caps the shares by day, year and group, a number of
// patients all enrolled in it, and a generated history of bills with one line each (cash and insured in turn)
// and vouchers (as many vouchers as bills: receipts, payments, adjustments, deposits and draws, some
// cancelled, some by cheque) spread over two years. Made once per process; benchmarks that write work on
// fresh copies of it. The generator reaches a million bills on both engines.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace moneybench {

// The contract of the generated insured bills and of every patient's enrolment (class 1).
inline constexpr int kBenchContract = 3;

struct BookSize {
  int Patients = 0;
  int Bills = 0;  // and as many vouchers
};

// "" when PostgreSQL figures can be taken; otherwise why not (SORVALDI_TEST_PG unset).
std::string PostgresUnavailable();

class BenchDatabase {
 public:
  // Builds the database; Rebuilt: its ledgers, balance copies and paid amounts made from the history,
  // otherwise they stay empty. Throws db::Error.
  BenchDatabase(db::Engine Engine, BookSize Size, bool Rebuilt);
  ~BenchDatabase();
  BenchDatabase(const BenchDatabase&) = delete;
  BenchDatabase& operator=(const BenchDatabase&) = delete;

  db::Engine engine() const { return params_.engine; }
  const db::ConnectionParams& params() const { return params_; }
  // A fresh copy of the database as it was built (the copy handed out before is removed first); no
  // connection to the database itself may be open meanwhile.
  db::ConnectionParams FreshCopy();

 private:
  void DropCopy();

  db::ConnectionParams params_;
  std::string folder_;  // SQLite: the temporary folder holding both files
  std::string name_;    // PostgreSQL: the database's name (the copy adds "_copy")
  bool copied_ = false;
};

}  // namespace moneybench
