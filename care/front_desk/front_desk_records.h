// The front desk's reading and writing of the day's bills: the day list statement, the day's total and the
// cancelling of a bill (kept in the list with Deleted = 1, its net taken off the patient's ledger); and the
// waiting list's statements the reception, doctors' and laboratory lists share.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/currency.h"
#include "platform/web/text.h"

namespace care {

// The bills of one day (the date bound as the only value) with doctor, bill type, patient, file type, the
// waiting entry made from the bill and its state, newest time first. Cancelled bills are listed too. Debit
// is what is still owed of the patient's part (NetCost), Credit what was paid of it; neither is negative.
std::string FrontDeskDaySql();
// The bill columns every bill list shows, over Bills_a with Doctors, BillTypes, Customers and FileTypes
// joined as FrontDeskDaySql joins them: the bill, its names, NetCost, Debit and Credit.
std::string BillListColumns();

// The patients' part of the day's bills that are not cancelled.
db::Currency FrontDeskDayTotal(int Date);
// "#,#": whole units with thousands separators, "" for nothing.
std::string FrontDeskTotalText(db::Currency Total);

enum class TBillCancel { Done, Paid, InClaim, AlreadyCancelled, Missing, Failed };

// Why a bill cannot be cancelled, from what was read of it (paid comes first, then a claim, then a bill
// already cancelled); Done when it can.
TBillCancel BillCancelRefusal(db::Currency Amount, int64_t Claim_id, bool Deleted);

// Cancels a bill and takes its net off the patient's ledger, in one transaction: the bill is read again
// inside it, so a bill paid, claimed or cancelled meanwhile is refused and nothing changes. Failed leaves
// the connection's error.
TBillCancel CancelBill(int Bill_type, int Bill_id);

// "3, 4": the states as a list for "In (...)"; "-1" for none, so that the list matches nothing.
std::string StatesInList(std::span<const int> States);

// The entries of one day (the day is the first bound value) with DoctorNameA/E, Cust_name, Cust_name_e,
// File_id, FileTypeA/E, StatusA/E and, from the bill each was made from (matched on its number and its
// type), Bill_type, IsPeriodic, Contract_id, Contract_class_id, BillTypeA/E; in order of arrival. Condition
// is program text over Wait_List, its "?" values following the day.
std::string WaitingEntriesSql(std::string_view Condition);

// A waiting state's names as each language's session shows them.
web::Text WaitStateName(int State);
// The waiting states States (program numbers), by number, for a list's state menu.
std::string WaitStatesSql(std::span<const int> States);

}  // namespace care
