/*
 * Sends a list of parameterised statements through one transaction and commits only after the last
 * one succeeds; an early return or an exception leaves before the commit, so nothing stays half
 * done.
 */
#include "masterdata/services/run_statements.h"

#include <exception>

#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace masterdata {

bool RunStatements(lib::Tx11AdoConnection& Conn, const std::vector<TStatement>& Statements) {
  if (!Conn.Connected()) return false;
  try {
    db::Transaction tx(Conn.Database());
    for (const auto& s : Statements) {
      if (!Conn.Exec(s.Sql, s.Params)) return false;
    }
    tx.Commit();
  } catch (const std::exception& e) {
    Conn.KeepError(e);
    return false;
  }
  return true;
}

}  // namespace masterdata
