// TfrxontDesk ("Front desk operations", screen key "Front_Desk"): the receptionists' day screen. It lists the
// bills of one day with each patient's waiting state, opens the invoice editors for new bills and, by the
// kind of the current bill, for existing ones, moves the patient between the waiting states, cancels bills,
// and prints the day's list. It refreshes itself every 50 seconds, keeping the selected bill selected.
#pragma once

#include <memory>
#include <string>

#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class Button;
class DbGrid;
class Label;
class PopupMenu;
class Session;
class Timer;
}  // namespace web

namespace care {

class TfrxontDesk : public core::TDataForm {
 public:
  explicit TfrxontDesk(web::Session& session);
  ~TfrxontDesk() override;

  // The shown date (Gregorian yyyymmdd) and the statement of the last refresh, as handed to the printout.
  int ShownDate = 0;
  std::string LastSql;

  // Opening: today, the list, and the buttons the settings show.
  void FxBeforeOpen();
  // Reloads the shown day and its labels; false when the list could not be read.
  bool RefreshDay();
  // The timer's refresh: the selected bill stays selected (the first row when none was).
  void RefreshKeepingRow();
  void ShowDay(int Date);
  void MoveDays(int Days);
  void GotoDateClick();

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
  void PrintClick();
  void FindByNameClick();
  void FindByFileClick();

  lib::Tx60ADODataSet db;
  lib::Tx60MsgHolder Fx{"Fx", "TfrxontDesk"};

  web::DbGrid* G = nullptr;
  web::Label *lblDate = nullptr, *lblCount = nullptr, *lblTotal = nullptr;
  web::Button *btnPeriodicPat = nullptr, *btnInsurPeriodicInvoice = nullptr, *btnPeriodicFollowUp = nullptr,
              *btnWaiting = nullptr, *btnFind = nullptr;
  web::PopupMenu *StateMenu = nullptr, *FindMenu = nullptr;
  web::Timer* UniTimer1 = nullptr;

 private:
  void BuildToolbar();
  void BuildGrid();
  void FillStateMenu();
  std::unique_ptr<core::DataSetGridSource> rows_;
};

// The opener: the "Open" right of "Front_Desk", then the session's front desk (brought forward when open).
void ShowFrontDesk();

}  // namespace care
