/*
 * Decides which waiting entries a list shows, fills the state menus from the database and writes a
 * chosen state to the waiting list. A move goes through SendToWaitingState, which writes at once
 * or asks the user first; both paths end in the same write, followed by the caller's callback.
 */
#include "care/front_desk/waiting_states.h"

#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "core/waiting_list.h"
#include "library/message_boxes.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/form.h"
#include "platform/web/popup_menu.h"

namespace care {

std::string DoctorWaitingCondition() {
  return "Wait_List.State In (" + StatesInList(kDoctorListStates) +
         ") And Wait_List.Doctor_id = ? And Wait_List.Doctor_id > 0";
}

// Both flags give {3, 4}. Neither gives an empty vector, which StatesInList turns into "-1", so
// the query stays valid and matches nothing.
std::vector<int> LabWaitingStates(bool IS_Analyzes, bool IS_Radiology) {
  std::vector<int> states;
  if (IS_Radiology) states.push_back(3);
  if (IS_Analyzes) states.push_back(4);
  return states;
}

void FillWaitStateMenu(web::PopupMenu& Menu, std::span<const int> States) {
  // Cleared before the query, so a failed open leaves an empty menu and not the items of an
  // earlier fill.
  Menu.clear();
  lib::Tx60ADODataSet q(&core::UniMainModule()->Conn);
  if (!core::OpenDataSet(q, WaitStatesSql(States), true)) return;
  q.ForEachRow([&](const lib::DataSetRow& row) {
    Menu.addItem(row.Value("status_ID").AsText(),
                 web::Text{.en = row.Value("Name_e").AsText(), .ar = row.Value("Name_a").AsText()});
  });
}

namespace {

// A zero result from InsertWaitingListEntry means the write failed; the reason is then read from
// the connection.
void WriteWaitingState(web::Form& Form, int State, const TWaitingBill& Bill) {
  if (core::InsertWaitingListEntry(State, Bill.Bill_id, Bill.Bill_type, Bill.Doctor_id, Bill.Clinic_id,
                                   Bill.Cust_id, false, false, true, "") == db::Currency())
    core::ShowFailure(&Form, core::UniMainModule()->Conn.LastError(), "Waiting list entry");
}

}  // namespace

void SendToWaitingState(web::Form& Form, int State, const TWaitingBill& Bill, int ShownDate,
                        std::function<void()> Done) {
  if (ShownDate == core::TodayInt()) {
    WriteWaitingState(Form, State, Bill);
    if (Done) Done();
    return;
  }
  // The entry always goes on today's list, where the doctors and the laboratory look; a row of another day
  // would otherwise seem to change that day.
  const std::string state = WaitStateName(State).pick(core::UniMainModule()->IsArabic);
  const std::string day = core::DayDateText(ShownDate, core::UniMainModule()->SetupData.iHijriAdjust, false);
  const std::string question = core::LangText(
      "القائمة المعروضة ليوم " + day + " وليست لليوم. سيوضع المريض في قائمة انتظار اليوم بحالة \"" + state +
          "\". هل تريد المتابعة؟",
      "The list shows " + day + ", not today. The patient will be put on today's waiting list as \"" + state +
          "\". Go on?");
  // State, Bill and Done are held by value for the later answer, but Form by reference, so the
  // form must still exist when the user answers.
  lib::SelectYes(question, false, [&Form, State, Bill, Done = std::move(Done)](bool yes) {
    if (!yes) return;
    WriteWaitingState(Form, State, Bill);
    if (Done) Done();
  });
}

}  // namespace care
