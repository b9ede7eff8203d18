// The rows e-claims are made from: one per line of an insured bill, with the bill's clinical columns, the
// patient, the contract and its insurer, the class, the service, the doctor, the clinic and the bill's
// diagnosis code. The staging screen lists them (and prints them as report 460_Claim); staging reads the
// rows of one bill again when it sends it.
//
//   accounts::EClaimSearch s; s.IC_id = 2; s.DateFrom = 20260501;
//   db::Result rows = accounts::SearchEClaimBills(conn, s);   // columns: EClaimSourceColumns()
//
// Only insured bills that are not cancelled and carry a company share are listed; a bill without lines (or
// whose lines name no service) gives no row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/criteria.h"
#include "platform/db/connection.h"

namespace accounts {

struct EClaimSearch {
  int32_t IC_id = 0;     // the insurer; required
  int64_t File_id = 0;   // a patient file number; 0: any
  std::string Name;      // the start of the patient's English or Arabic name, "*" for any run; "" any
  int32_t DateFrom = 0;  // Gregorian yyyymmdd bill dates, both inclusive; 0: open
  int32_t DateTo = 0;
};

// The names of the source row's columns, in the statement's order.
const std::vector<std::string>& EClaimSourceColumns();

// The search's condition with its bound values: insured bills that are not cancelled and carry a company
// share, then the insurer, file number, name and
// dates that are given.
core::TSqlCriteria EClaimSearchCriteria(const EClaimSearch& Search);

// The source statement under a condition (with "?" markers), ordered by bill date, bill, patient name and
// line.
std::string EClaimSourceSQL(std::string_view Where);

db::Result SearchEClaimBills(db::Connection& Db, const EClaimSearch& Search);

// The source rows of one bill, when it still meets the bill condition (else none).
db::Result EClaimBillRows(db::Connection& Db, int32_t Bill_id);

}  // namespace accounts
