// Entries of the day's waiting list (Wait_List): one per patient and day, numbered in the day by Counter.
#pragma once

#include <string_view>

#include "platform/db/currency.h"

namespace core {

// The patient's entry of today: when there is one, its State and ManId are set and its WaitingId returned;
// otherwise a new entry with the next WaitingId and the day's next Counter (the largest Counter of today
// plus 1), by the session's user at the current time. 0 when the write failed (the connection keeps the
// error). The check and the insert run in one transaction under the table's key lock.
db::Currency InsertWaitingListEntry(int State, int Bill_id, int Bill_type, int Doctor_id, int Clinic_id,
                                    int64_t Cust_id, bool IsRad, bool IsLab, bool IsDoc,
                                    std::string_view MoreData);
// Sets the entry's State and ManId; true when the update ran.
bool SetWaitingListState(int State, int ManId, db::Currency WaitingId);
// The form the patient-care screens call it in: the bill and the text are theirs and are not changed.
bool SetWaitingListState(int Bill_id, int Bill_type, int State, int ManId, std::string_view MoreData,
                         db::Currency WaitingId);

}  // namespace core
