// Contracts for the service tests to follow: contracts 1..Contracts, each with classes 1..Classes and
// nothing else.
#pragma once

#include "platform/db/connection.h"

namespace masterdatatest {

inline void AddContractsWithClasses(db::Connection& conn, int Contracts, int Classes) {
  for (int c = 1; c <= Contracts; ++c) {
    conn.Execute(
        "Insert Into company_Contracts (Contract_id, Company_id, Contract_Name_a, Contract_Name_e, "
        "Responsible_Name_a, Responsible_Name_e) Values (?, 1, 'ع', 'C', 'ع', 'R')",
        db::Row{c});
    for (int k = 1; k <= Classes; ++k)
      conn.Execute(
          "Insert Into Contract_Classes (Class_id, Contract_id, Name_a, Name_e) Values (?, ?, 'ف', 'K')",
          db::Row{k, c});
  }
}

}  // namespace masterdatatest
