// TAnalysisFrontDesk ("Front desk operations (Analysis - X-Ray - Ultrasound )", screen key
// "Analysis_Front_Desk"): the laboratory's and radiology's day list. Every analysis, culture-sensitivity
// analysis, X-ray and ultrasound of the shown day in one grid, new work of each kind, the row opened or
// cancelled under its kind's rights, day moves, Find, Print (the day's list) and the 50-second refresh that
// keeps the selected row.
// The day, its moves, the refresh, Find and Print are the day-list base's (core/kit/day_list_form.h).
#pragma once

#include "core/kit/day_list_form.h"
#include "library/tx60_msg_holder.h"

namespace web {
class Session;
}

namespace care {

class TAnalysisFrontDesk : public core::TDayListForm {
 public:
  explicit TAnalysisFrontDesk(web::Session& session);

  // Edit (button, double click, Enter): the current row in its kind's screen.
  void EditClick();
  // Delete: cancels the current row after the question.
  void DeleteClick();

  lib::Tx60MsgHolder Fx{"Fx", "TAnalysisFrontDesk"};

 protected:
  core::TSqlQuery DayQuery() const override;
  void OpenRow() override { EditClick(); }
  void PrintDay(const core::TSqlQuery&) override;

 private:
  void BuildToolbar();
  void BuildGrid();
};

// The opener: the "Open" right of "Analysis_Front_Desk", then the session's screen on today.
void ShowAnalysisFrontDesk();

}  // namespace care
