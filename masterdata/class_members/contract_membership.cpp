/*
 * Reads and writes the rows that tie a patient to a contract. The questions are plain existence
 * queries that take no lock themselves. Each writing routine opens a transaction, takes the key
 * lock, asks its questions, writes and commits, in that order. A refusal returns before anything
 * is written and without a commit.
 */
#include "masterdata/class_members/contract_membership.h"

#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"

namespace masterdata {

namespace {

// Used for the key lock only; the SQL texts spell the table name themselves.
constexpr const char* kTable = "Customer_Contracts";

bool Exists(db::Connection& conn, std::string_view sql, const db::Row& params) {
  return !conn.Query(sql, params).rows.empty();
}

}  // namespace

// "  A-17 " becomes "A-17", and text of blanks alone becomes empty, which CardNumberTaken treats
// as no card.
std::string CardNumberText(std::string_view Typed) {
  return std::string(db::detail::Trim(Typed));
}

// The search covers the whole contract, not one class, and does not leave out any patient: a
// member's own card counts as taken too.
bool CardNumberTaken(db::Connection& Conn, int32_t ContractId, std::string_view Card) {
  const std::string card = CardNumberText(Card);
  if (card.empty()) return false;
  return Exists(Conn,
                "SELECT 1 FROM Customer_Contracts WHERE Contract_id = ? AND Contract_Card_id = ? LIMIT 1",
                db::Row{ContractId, card});
}

bool IsContractMember(db::Connection& Conn, int64_t CustId, int32_t ContractId) {
  return Exists(Conn, "SELECT 1 FROM Customer_Contracts WHERE Cust_id = ? AND Contract_id = ? LIMIT 1",
                db::Row{CustId, ContractId});
}

bool HasContractInvoices(db::Connection& Conn, int64_t CustId, int32_t ContractId) {
  return Exists(Conn, "SELECT 1 FROM Bills_a WHERE Cust_id = ? AND Contract_id = ? LIMIT 1",
                db::Row{CustId, ContractId});
}

// An existing membership gets only the new card, and its class stays: a member of class 2 saved
// with ClassId 5 remains in class 2. Whether another member holds the card is not asked here, so
// the caller has to do that.
void SaveMembership(db::Connection& Conn, int64_t CustId, int32_t ContractId, int32_t ClassId,
                    std::string_view Card) {
  const std::string card = CardNumberText(Card);
  db::Transaction tx(Conn);
  // Taken before the membership question; otherwise two sessions could both find no row and both
  // insert one.
  Conn.LockKeys(kTable);
  if (IsContractMember(Conn, CustId, ContractId)) {
    Conn.Execute("UPDATE Customer_Contracts SET Contract_Card_id = ? WHERE Cust_id = ? AND Contract_id = ?",
                 db::Row{card, CustId, ContractId});
  } else {
    Conn.Execute(
        "INSERT INTO Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) "
        "VALUES (?, ?, ?, ?)",
        db::Row{CustId, ContractId, ClassId, card});
  }
  tx.Commit();
}

TEnrolResult EnrolPatient(db::Connection& Conn, int64_t CustId, int32_t ContractId, int32_t ClassId,
                          std::string_view Card) {
  const std::string card = CardNumberText(Card);
  db::Transaction tx(Conn);
  Conn.LockKeys(kTable);
  // The card is tested first, so enrolling a member again with the card already on record gives
  // CardTaken, not AlreadyMember.
  if (CardNumberTaken(Conn, ContractId, card)) return TEnrolResult::CardTaken;
  if (IsContractMember(Conn, CustId, ContractId)) return TEnrolResult::AlreadyMember;
  Conn.Execute(
      "INSERT INTO Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) "
      "VALUES (?, ?, ?, ?)",
      db::Row{CustId, ContractId, ClassId, card});
  tx.Commit();
  return TEnrolResult::Enrolled;
}

TRemoveResult RemoveMembership(db::Connection& Conn, int64_t CustId, int32_t ContractId) {
  db::Transaction tx(Conn);
  Conn.LockKeys(kTable);
  // Asked again here: an invoice made while the question was on screen keeps the membership too.
  if (HasContractInvoices(Conn, CustId, ContractId)) return TRemoveResult::HasInvoices;
  // No class is needed, as patient and contract identify the membership. When no row matches,
  // nothing is deleted and the result is still Removed.
  Conn.Execute("DELETE FROM Customer_Contracts WHERE Cust_id = ? AND Contract_id = ?",
               db::Row{CustId, ContractId});
  tx.Commit();
  return TRemoveResult::Removed;
}

}  // namespace masterdata
