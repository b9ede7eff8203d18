/*
 * Puts a patient on today's list or refreshes the entry already there. InsertWaitingListEntry
 * locks, looks up, then either updates through SetWaitingListState or draws two numbers and
 * inserts; only these two endings reach Commit. A failed call and a caught exception both come
 * back as a zero WaitingId, so callers must test for it.
 */
#include "core/waiting_list.h"

#include <exception>
#include <string>

#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"

namespace core {

bool SetWaitingListState(int State, int ManId, db::Currency WaitingId) {
  return ExecSQL("Update Wait_List Set [State] = ?, ManId = ? Where WaitingId = ?",
                 db::Row{State, ManId, WaitingId});
}

// The unnamed arguments are dropped; the argument count alone picks this overload or the one
// above.
bool SetWaitingListState(int, int, int State, int ManId, std::string_view, db::Currency WaitingId) {
  return SetWaitingListState(State, ManId, WaitingId);
}

db::Currency InsertWaitingListEntry(int State, int Bill_id, int Bill_type, int Doctor_id, int Clinic_id,
                                    int64_t Cust_id, bool IsRad, bool IsLab, bool IsDoc,
                                    std::string_view MoreData) {
  lib::Tx11AdoConnection* conn = SessionConnection();
  if (!conn) return {};
  const int user = UniMainModule()->UserInfo.User_id;
  int today = 0, now = 0;
  // Read once, so the lookup, the Counter and the inserted row share one date even if midnight
  // passes meanwhile.
  GetNowDateTime(today, now);
  try {
    db::Transaction tx(conn->Database());
    // Taken first, so that a second session adding the same patient waits and then finds this entry.
    conn->Database().LockKeys("Wait_List");
    const db::Currency existing = VarAsCurr(
        DLookup("Wait_List", "WaitingId", "InsertDate = ? And Cust_id = ?", db::Row{today, Cust_id}));
    if (existing > db::Currency()) {
      // A repeated call changes just State and ManId; the bill, doctor, clinic, flags and MoreData
      // passed in are not written.
      if (!SetWaitingListState(State, user, existing)) return {};
      tx.Commit();
      return existing;
    }
    // The day's number, not the table's key: Counter is a small column and starts again every day.
    const db::Variant counter = GetNextID("Wait_List", "Counter", "InsertDate = ?", db::Row{today});
    const db::Variant id = GetNextID("Wait_List", "WaitingId", "");
    if (counter.IsEmptyOrNull() || id.IsEmptyOrNull()) return {};
    const db::Currency waitingId = VarAsCurr(id);
    // Values bind by position: 18 columns take 15 parameters, since IsReturn, Booking_Id and
    // ReferredBy are a literal 0. Keep now before today: both are ints, so a swap would still
    // compile.
    const bool ok = ExecSQL(
        "Insert Into [Wait_List] ([WaitingId], [Doctor_id], [Clinic_id], [Cust_id], [Counter], [IsReturn], "
        "[IsRad], "
        "[IsLab], [IsDoc], [Bill_id], [Booking_Id], [State], [MoreData], [ReferredBy], [InsertTime], "
        "[InsertDate], "
        "[ManId], [Bill_type]) Values (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, ?, ?, 0, ?, ?, ?, ?)",
        db::Row{waitingId, Doctor_id, Clinic_id, Cust_id, VarAsInt(counter), IsRad ? 1 : 0, IsLab ? 1 : 0,
                IsDoc ? 1 : 0, Bill_id, State, std::string(MoreData), now, today, user, Bill_type});
    if (!ok) return {};
    tx.Commit();
    return waitingId;
  } catch (const std::exception& e) {
    conn->KeepError(e);
    return {};
  }
}

}  // namespace core
