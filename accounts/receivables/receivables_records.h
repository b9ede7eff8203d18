// The patients who still have a balance, from the closing balance the ledger postings copy into the patient
// record (Customers.Debits, Customers.Credits): those who owe and those in credit; a settled patient
// (debits equal to credits, nothing at all included) is left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

// The four ways the list is sorted; the first is the default.
enum class ReceivablesOrder { ByName = 0, ByFile = 1, ByDueAscending = 2, ByDueDescending = 3 };

struct ReceivablesRow {
  int64_t Cust_id = 0;
  std::string Cust_name, Cust_name_e;
  std::string FileTypeA, FileTypeE;
  std::string File_id;
  db::Currency Due;  // debits - credits: below zero for a patient in credit
};

struct Receivables {
  std::vector<ReceivablesRow> Rows;
  db::Currency TotalDue;  // the sum of Due over the rows, credits lowering it
};

// Loads the list in the given order; false with Conn.ErrorMessage set when the statement fails.
bool LoadReceivables(lib::Tx11AdoConnection& Conn, ReceivablesOrder Order, Receivables& Out);

// The first patient who owes (debits above credits) whose English or Arabic name matches the typed text
// followed by "*" ("*" is the wildcard), first by the Arabic name (Cust_name, ArabicName) or the English one
// (Cust_name_e); the typed text is a bound value and the comparison ignores case. 0 when none matches or the
// statement fails.
int64_t FindDebtorByName(lib::Tx11AdoConnection& Conn, std::string_view Typed, bool ArabicName);

// The sort column the receivables printout understands for the screen's order.
std::string_view ReceivablesPrintColumn(ReceivablesOrder Order);

}  // namespace accounts
