/*
 * Reads the patients whose debits and credits differ, adds up their dues, and finds a debtor by a
 * typed name. The list statement is joined from a fixed select and a fixed order, and its rows are
 * read by column position. A database error is kept on the connection instead of passing on: the
 * list then comes back empty with false, and the search answers 0.
 */
#include "accounts/receivables/receivables_records.h"

#include <string>

#include "core/criteria.h"
#include "core/money_sql.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace accounts {
namespace {

// A missing balance counts as zero. The patient's file type is joined loosely so that a patient whose file
// type was removed still shows, and still counts in the total.
std::string ListSql() {
  // Debits 150 and credits 50 give a due of 100, 50 and 80 give -30; two nulls compare as 0 and 0
  // and drop out. The text ends in Order By, so a text from OrderSql must follow it.
  return "Select Customers.Cust_id, Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As "
         "FileTypeNameA, "
         "FileTypes.Name_e As FileTypeNameE, Customers.File_id, "
         "Coalesce(Customers.Debits, 0) - Coalesce(Customers.Credits, 0) As Due "
         "From Customers Left Join FileTypes On Customers.File_type = FileTypes.Item_id "
         "Where " +
         core::MoneyCompare("Coalesce(Customers.Debits, 0)", "<>", "Coalesce(Customers.Credits, 0)") +
         " Order By ";
}

// Fixed texts only: nothing the user types reaches the order. The patient number ends every order so that
// ties read the same on both engines.
const char* OrderSql(ReceivablesOrder Order) {
  switch (Order) {
    case ReceivablesOrder::ByFile:
      return "Customers.File_type, Customers.File_id, Customers.Cust_name, Customers.Cust_id";
    case ReceivablesOrder::ByDueAscending:
      // Due is the select's alias for debits minus credits. Patients in credit are below zero, so
      // they head this order and end the descending one.
      return "Due, Customers.Cust_name, Customers.Cust_id";
    case ReceivablesOrder::ByDueDescending:
      return "Due Desc, Customers.Cust_name, Customers.Cust_id";
    case ReceivablesOrder::ByName:
    default:
      return "Customers.Cust_name, Customers.Cust_id";
  }
}

}  // namespace

bool LoadReceivables(lib::Tx11AdoConnection& Conn, ReceivablesOrder Order, Receivables& Out) {
  Out = Receivables{};
  try {
    db::Result r = Conn.Database().Query(ListSql() + OrderSql(Order), db::Row{});
    for (const auto& row : r.rows) {
      ReceivablesRow d;
      d.Cust_id = row[0].IsEmptyOrNull() ? 0 : row[0].AsInt();
      d.Cust_name = row[1].AsText();
      d.Cust_name_e = row[2].AsText();
      d.FileTypeA = row[3].AsText();
      d.FileTypeE = row[4].AsText();
      d.File_id = row[5].AsText();
      d.Due = row[6].IsEmptyOrNull() ? db::Currency() : row[6].AsCurrency();
      Out.TotalDue += d.Due;
      Out.Rows.push_back(std::move(d));
    }
  } catch (const db::Error& e) {
    Conn.KeepError(e);
    // Rows read before the error are dropped together with their share of the total, so the caller
    // does not take part of a list for the whole.
    Out = Receivables{};
    return false;
  }
  return true;
}

int64_t FindDebtorByName(lib::Tx11AdoConnection& Conn, std::string_view Typed, bool ArabicName) {
  const core::TSqlCriteria name =
      core::TypedNameCriteria("Cust_name_e", "Cust_name", core::TypedLikePattern(Typed) + "%");
  const std::string column = ArabicName ? "Cust_name" : "Cust_name_e";
  try {
    // The list keeps every balance that is not zero, this search only debits above credits; a
    // patient found here therefore meets the list's condition too, and the form can look the
    // number up among its rows.
    db::Result r =
        Conn.Database().Query("Select Cust_id From Customers Where (" + name.Text + ") And " +
                                  core::MoneyCompare("Coalesce(Debits, 0)", ">", "Coalesce(Credits, 0)") +
                                  " Order By " + column + ", Cust_id",
                              name.Params);
    if (r.rows.empty() || r.rows[0][0].IsEmptyOrNull()) return 0;
    return r.rows[0][0].AsInt();
  } catch (const db::Error& e) {
    Conn.KeepError(e);
    return 0;
  }
}

// Both due orders give the same column: the printout is told what to sort by, not in which
// direction.
std::string_view ReceivablesPrintColumn(ReceivablesOrder Order) {
  switch (Order) {
    case ReceivablesOrder::ByFile:
      return "File_id";
    case ReceivablesOrder::ByDueAscending:
    case ReceivablesOrder::ByDueDescending:
      return "Due";
    case ReceivablesOrder::ByName:
    default:
      return "Cust_name";
  }
}

}  // namespace accounts
