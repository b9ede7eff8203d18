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

std::string StatesInList(std::span<const int> States) {
  std::string out;
  for (int s : States) out += (out.empty() ? "" : ", ") + std::to_string(s);
  return out.empty() ? "-1" : out;
}

std::string WaitingEntriesSql(std::string_view Condition) {
  return "Select Wait_List.*, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, FileTypes.Name_a As FileTypeA, "
         "FileTypes.Name_e As FileTypeE, Wait_Status.Name_a As StatusA, Wait_Status.Name_e As StatusE, "
         "Bills_a.Bill_date, Bills_a.IsPeriodic, Bills_a.Contract_class_id, Bills_a.Contract_id, "
         "BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE "
         "From Wait_List Left Join Doctors On Doctors.Doctor_id = Wait_List.Doctor_id "
         "Left Join Customers On Customers.Cust_id = Wait_List.Cust_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Left Join Wait_Status On Wait_Status.status_ID = Wait_List.State "
         // Cash and insured bills are numbered apart: the number alone would match two bills.
         "Left Join Bills_a On Bills_a.Bill_id = Wait_List.Bill_id And Bills_a.Bill_type = "
         "Wait_List.Bill_type "
         "Left Join BillTypes On BillTypes.Item_id = Wait_List.Bill_type "
         "Where Wait_List.InsertDate = ? And (" +
         std::string(Condition) + ") Order By Wait_List.InsertTime, Wait_List.Counter";
}

std::string DoctorWaitingCondition() {
  return "Wait_List.State In (" + StatesInList(kDoctorListStates) +
         ") And Wait_List.Doctor_id = ? And Wait_List.Doctor_id > 0";
}

std::vector<int> LabWaitingStates(bool IS_Analyzes, bool IS_Radiology) {
  std::vector<int> states;
  if (IS_Radiology) states.push_back(3);
  if (IS_Analyzes) states.push_back(4);
  return states;
}

void FillWaitStateMenu(web::PopupMenu& Menu, std::span<const int> States) {
  Menu.clear();
  lib::Tx60ADODataSet q(&core::UniMainModule()->Conn);
  if (!core::OpenDataSet(
          q, "Select * From Wait_Status Where status_ID In (" + StatesInList(States) + ") Order By status_ID",
          true))
    return;
  q.ForEachRow([&](const lib::DataSetRow& row) {
    Menu.addItem(row.Value("status_ID").AsText(),
                 web::Text{.en = row.Value("Name_e").AsText(), .ar = row.Value("Name_a").AsText()});
  });
}

namespace {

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
  const std::string state =
      core::DLookupName("Wait_Status", "Name_e", "Name_a", "status_ID = ?", db::Row{State})
          .pick(core::UniMainModule()->IsArabic);
  const std::string day = core::DayDateText(ShownDate, core::UniMainModule()->SetupData.iHijriAdjust, false);
  const std::string question = core::LangText(
      "القائمة المعروضة ليوم " + day + " وليست لليوم. سيوضع المريض في قائمة انتظار اليوم بحالة \"" + state +
          "\". هل تريد المتابعة؟",
      "The list shows " + day + ", not today. The patient will be put on today's waiting list as \"" + state +
          "\". Go on?");
  lib::SelectYes(question, false, [&Form, State, Bill, Done = std::move(Done)](bool yes) {
    if (!yes) return;
    WriteWaitingState(Form, State, Bill);
    if (Done) Done();
  });
}

}  // namespace care
