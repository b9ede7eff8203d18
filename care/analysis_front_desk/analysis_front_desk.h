// TAnalysisFrontDesk ("Front desk operations (Analysis - X-Ray - Ultrasound )", screen key
// "Analysis_Front_Desk"): the laboratory's and radiology's day list. Every analysis, culture-sensitivity
// analysis, X-ray and ultrasound of the shown day in one grid, new work of each kind, the row opened or
// cancelled under its kind's rights, day moves, Find, Print (the day's list) and the 50-second refresh that
// keeps the selected row.
#pragma once

#include <memory>

#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class DbGrid;
class Label;
class PopupMenu;
class Session;
class Timer;
}  // namespace web

namespace care {

class TAnalysisFrontDesk : public core::TDataForm {
 public:
  explicit TAnalysisFrontDesk(web::Session& session);
  ~TAnalysisFrontDesk() override;

  // The shown day (Gregorian yyyymmdd: the examinations carry Gregorian dates).
  int ShownDate = 0;

  void ShowDay(int Date);
  void MoveDays(int Days);
  // Reloads the day; false when the list could not be read.
  bool RefreshDay();
  // The timer's refresh: the row of the selected number stays selected (the first row when none was).
  void RefreshKeepingRow();
  void EditClick();
  void DeleteClick();
  void FindByNameClick();
  void FindByFileClick();
  void PrintClick();

  lib::Tx60ADODataSet db;
  lib::Tx60MsgHolder Fx{"Fx", "TAnalysisFrontDesk"};
  web::DbGrid* G = nullptr;
  web::Label *lblDate = nullptr, *lblCount = nullptr;
  web::PopupMenu* FindMenu = nullptr;
  web::Timer* UniTimer1 = nullptr;

 private:
  void BuildToolbar();
  void BuildGrid();
  void LocatePatient(int64_t Cust_id);
  std::unique_ptr<core::DataSetGridSource> rows_;
};

// The opener: the "Open" right of "Analysis_Front_Desk", then the session's screen on today.
void ShowAnalysisFrontDesk();

}  // namespace care
