// The day's waiting list as the reception, the doctors and the laboratory and radiology see it: the entries
// of one day with their patient, doctor, bill and state names, the state menus built from Wait_Status, and
// the move of a patient to a state chosen on a list.
//
//   OpenDataSet(db, WaitingEntriesSql("Wait_List.State In (2, 7, 8) And Wait_List.Doctor_id = ?"), true,
//               db::Row{day, doctor});
//   FillWaitStateMenu(*menu, kDoctorMenuStates);
//   SendToWaitingState(*this, state, bill, ShownDate, [this] { RefreshKeepingRow(); });
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "care/front_desk/front_desk_records.h"

namespace web {
class Form;
class PopupMenu;
}  // namespace web

namespace care {

// The states each list's menu offers, in the order of Wait_Status.
inline constexpr int kFrontDeskMenuStates[] = {0, 1, 2, 3, 4, 6};
inline constexpr int kDoctorMenuStates[] = {3, 4, 5, 6, 7, 8};
inline constexpr int kLabMenuStates[] = {2, 3, 4, 5, 6};
// What a doctor's own list shows: waiting for the doctor, in a visit, visit ended.
inline constexpr int kDoctorListStates[] = {2, 7, 8};
inline constexpr int kStartVisit = 7;
inline constexpr int kEndVisit = 8;

// A doctor's own list: the day's entries of the doctor (bound after the day) waiting for the doctor, in a
// visit or with the visit ended. A user who is not a doctor (0) has no entries.
std::string DoctorWaitingCondition();
// What the laboratory and radiology list shows a user: 4 (waiting for analysis) to a laboratory user, 3
// (waiting for radiology) to a radiology user, both to a user who is both, none to anyone else.
std::vector<int> LabWaitingStates(bool IS_Analyzes, bool IS_Radiology);

// The menu's items: each state of States with its name in both languages, its id the state's number.
void FillWaitStateMenu(web::PopupMenu& Menu, std::span<const int> States);

// The entry a state is chosen for: the bill the list row stands on.
struct TWaitingBill {
  int Bill_id = 0, Bill_type = 0, Doctor_id = 0, Clinic_id = 0;
  int64_t Cust_id = 0;
};

// Puts the bill's patient in State on today's waiting list (one entry per patient a day: an entry made
// today is moved, else one is made from this bill). A list showing another day than today asks first,
// naming the state, since the patient then joins today's list and not the shown one. A failed write tells
// the user the database's message. Done runs after the write (not when the user says No).
void SendToWaitingState(web::Form& Form, int State, const TWaitingBill& Bill, int ShownDate,
                        std::function<void()> Done);

}  // namespace care
