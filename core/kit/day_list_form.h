// TDayListForm: the base of the day lists (the front desk, the doctor's waiting list, the analysis front
// desk, the analysis and radiology waiting lists): a read-only grid over the rows of one day, with
//
//   day moves   Prior and Next (a Hijri day is turned back to its Gregorian date first: the rows carry
//               Gregorian dates), the calendar's "Date" and ShowToday
//   refresh     every 50 seconds and on Refresh, the selected row found again by its key (RowKey), or the
//               first row when it is gone
//   find        Find's menu: a patient by the start of the name (in the session's language) or by file
//               number, the list moving to the patient's row ("No matched records found." otherwise)
//   print       Print hands the day's statement and values to PrintDay
//   labels      the shown day and the row count above the grid (pnlLabels; a screen adds its own labels)
//   open        a double click or Enter on a row runs OpenRow
//
//   class TDoctorWaitingList : public core::TDayListForm {
//    public:
//     explicit TDoctorWaitingList(web::Session& s)
//         : TDayListForm(s, {.FormName = "DoctorWaitingList", .Caption = {"Waiting list", "قائمة الانتظار"},
//                            .RowKey = {"Bill_type", "Bill_id"}}) {
//       web::Panel* bar = core::AddToolbar(*this);
//       AddFindAction(*bar);
//       AddDayMoves(*bar);
//       AddRefreshAction(*bar);
//       AddPrintAction(*bar);
//       AddCloseAction(*bar);
//       AddDayLabels();
//       AddDayGrid()->addColumn("Cust_name", {"Patient", "المريض"}, 200);
//     }
//    protected:
//     core::TSqlQuery DayQuery() const override { return {WaitingSql(), {ShownDate, doctorId_}}; }
//     void OpenRow() override { OpenVisit(); }
//     void PrintDay(const core::TSqlQuery& Day) override { PrintWaitingList(Day); }
//   };
//   // opening, from the screen's opener:
//   core::ShowDayList<TDoctorWaitingList>(core::rights::Doctor_Waiting_List, &TDoctorWaitingList::ShowToday);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data_form.h"
#include "core/kit/day_moves.h"
#include "core/kit/picker_query.h"
#include "core/kit/screen_opener.h"
#include "core/rights_keys.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/session.h"
#include "platform/web/text.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class DbGrid;
class Label;
class Panel;
class PopupMenu;
class Session;
class Timer;
}  // namespace web

namespace core {

struct TDayListKind {
  std::string FormName;
  web::Text Caption;
  std::vector<std::string> RowKey;  // the fields that find the selected row again after a refresh
  int RefreshMs = 50000;
};

class TDayListForm : public TDataForm {
 public:
  TDayListForm(web::Session& session, TDayListKind Kind);
  ~TDayListForm() override;

  // The shown date (Gregorian yyyymmdd) and the statement of the last refresh.
  int ShownDate = 0;
  TSqlQuery LastQuery;

  // Reloads the shown day and its labels; false when the list could not be read.
  bool RefreshDay();
  // The refresh of the timer and of Refresh: the selected row stays selected (the first row when none was).
  void RefreshKeepingRow();
  void ShowDay(int Date);
  void ShowToday();
  void MoveDays(int Days);
  void GotoDateClick();
  void FindByNameClick();
  void FindByFileClick();
  void PrintClick();

  lib::Tx60ADODataSet db;  // the day's rows, read-only
  web::DbGrid* G = nullptr;
  web::Panel* pnlLabels = nullptr;
  web::Label *lblDate = nullptr, *lblCount = nullptr;
  web::PopupMenu* FindMenu = nullptr;
  web::Timer* UniTimer1 = nullptr;

 protected:
  // The day's statement for ShownDate.
  virtual TSqlQuery DayQuery() const = 0;
  // A double click or Enter on a row.
  virtual void OpenRow() {}
  // After every reload (the labels a screen adds).
  virtual void DayShown() {}
  virtual void PrintDay(const TSqlQuery&) {}

  // Layout: toolbar actions (plain buttons), the labels panel and the grid. A screen whose buttons always
  // had other names keeps them (the pictures and the tests find them by name).
  void AddFindAction(web::Panel& bar);  // btnFind with its menu
  void AddDayMoves(web::Panel& bar, bool Today = false, const TDayMoveNames& Names = {});  // Date: Goto
  void AddRefreshAction(web::Panel& bar, const std::string& Name = "btnRefresh");
  void AddPrintAction(web::Panel& bar);
  void AddCloseAction(web::Panel& bar);
  // pnlLabels with lblDate and lblCount; Leading adds a screen's own labels before them.
  void AddDayLabels(const std::function<void(web::Panel&)>& Leading = {});
  // The grid: a double click runs OpenRow, and so does Enter unless EnterOpens is false.
  web::DbGrid* AddDayGrid(bool EnterOpens = true);
  bool HasRow() const;

 private:
  void LocatePatient(int64_t Cust_id);

  TDayListKind kind_;
  std::unique_ptr<DataSetGridSource> rows_;
};

// Opens a day list (OpenScreen): the Open right of ScreenKey, refused with the permission message; the list
// already shown comes forward; a session nobody is logged into gets nothing; else Prepare (the list's first
// day and rows) runs before the list shows.
template <class Form>
void ShowDayList(std::string_view ScreenKey, void (Form::*Prepare)()) {
  OpenScreen<Form>({ServiceCheck::OpenRight, ScreenKey},
                   {.Prepare = [Prepare](Form& form) { (form.*Prepare)(); }});
}

}  // namespace core
