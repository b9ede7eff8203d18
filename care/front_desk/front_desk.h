// TfrxontDesk ("Front desk operations", screen key "Front_Desk"): the receptionists' day screen. It lists the
// bills of one day with each patient's waiting state, opens the invoice editors for new bills and, by the
// kind of the current bill, for existing ones, moves the patient between the waiting states, cancels bills,
// and prints the day's list. It refreshes itself every 50 seconds, keeping the selected bill selected.
// The day, its moves, the refresh, Find and Print are the day-list base's (core/kit/day_list_form.h).
#pragma once

#include "core/kit/day_list_form.h"
#include "library/tx60_msg_holder.h"

namespace web {
class Button;
class Label;
class PopupMenu;
class Session;
}  // namespace web

namespace care {

class TfrxontDesk : public core::TDayListForm {
 public:
  explicit TfrxontDesk(web::Session& session);

  // Opening: today, the list, and the buttons the settings show.
  void FxBeforeOpen();

  // The new-bill buttons.
  void NewNormalClick();
  void NewInsuredClick();
  void NewNormalPeriodicClick();
  void NewInsuredPeriodicClick();
  // Edit (button, double click, Enter): the current bill in its editor.
  void EditClick();
  // Delete: cancels the current bill after the question.
  void DeleteClick();
  // The waiting state chosen in the state menu, for the current bill's patient.
  void SetWaitingState(int State);

  lib::Tx60MsgHolder Fx{"Fx", "TfrxontDesk"};

  web::Label* lblTotal = nullptr;
  web::Button *btnPeriodicPat = nullptr, *btnInsurPeriodicInvoice = nullptr, *btnPeriodicFollowUp = nullptr,
              *btnWaiting = nullptr;
  web::PopupMenu* StateMenu = nullptr;

 protected:
  core::TSqlQuery DayQuery() const override;
  void OpenRow() override { EditClick(); }
  void DayShown() override;
  void PrintDay(const core::TSqlQuery& Day) override;

 private:
  void BuildToolbar();
  void BuildGrid();
  void FillStateMenu();
};

// The opener: the "Open" right of "Front_Desk", then the session's front desk (brought forward when open).
void ShowFrontDesk();

}  // namespace care
