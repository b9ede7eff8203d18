// One user action on the books in one transaction (nested in the caller's when there is one): committed
// only when the action is done; a refusal or a database error undoes all of it and comes back as the
// result, the error's detail logged under the action's name and a reference the user is told.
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
    db::Transaction tx(db);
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
