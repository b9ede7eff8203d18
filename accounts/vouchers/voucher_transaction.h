// One user action on the books in one transaction: committed only when the action is done; a refusal or a
// database error undoes all of it and comes back as the result, the error's detail logged under the action's
// name and a reference the user is told. Inside a caller's transaction the action is part of the caller's (no
// savepoint: two statements fewer, and on PostgreSQL one round trip fewer each way), and a refusal or error
// leaves the caller's unable to commit: every caller hands such a result on and ends there.
#pragma once

#include <exception>
#include <string>

#include "accounts/vouchers/voucher_record.h"
#include "core/messages.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace accounts {

template <class Body>
VoucherResult InOneTransaction(lib::Tx11AdoConnection& Conn, const char* Action, Body body) {
  try {
    db::Connection& db = Conn.Database();
    db::Transaction tx(db, db::Transaction::Joined);
    VoucherResult r = body(db);
    if (r) tx.Commit();
    return r;
  } catch (const std::exception& e) {
    Conn.KeepError(e);
    // The detail goes to the log under a reference; the user reads what happened, and that reference.
    const web::Text told = core::FailureMessage(e, Action);
    return VoucherResult::No(told.en, told.ar);
  }
}

}  // namespace accounts
