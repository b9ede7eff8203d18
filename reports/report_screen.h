// What every report screen shares. Document printouts open their data with OpenReportDataSet and produce the
// PDF with PrintReport; parameter reports derive from TReportDialog, a small dialog (date range, filters, Ok
// and Cancel) whose Ok runs the report and stays open for the next run.
//
//   class TRep443 : public reports::TReportDialog {
//    public:
//     explicit TRep443(web::Session& s) : TReportDialog(s, "TRep443", {"Bills", "الفواتير"}) {
//     AddDateRange(); }
//    protected:
//     void RunReport() override {
//       int from = 0, to = 0;
//       TReportCondition where("(Bills_a.Deleted=0)");
//       where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
//       if (!OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
//       PrintReport("443", {{"db", &db}}, [&](report::ReportData& d) {
//         d.SetVariable("_Title", db::Variant(SessionDateTitle(from, to)));
//       });
//     }
//   };
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_rights.h"
#include "platform/db/variant.h"
#include "platform/web/form.h"
#include "platform/web/session.h"

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}
namespace web {
class Button;
class Edit;
class Panel;
class SpeedButton;
}  // namespace web

namespace reports {

// Opens the dataset on the session's statement with its bound values. A failing statement shows the
// database's message, a line break and the statement, and gives false; without an open connection nothing
// is opened and the result is false.
bool OpenReportDataSet(lib::Tx60ADODataSet& dataset, const std::string& sql,
                       std::vector<db::Variant> params = {});

// A dataset handed to the template under a name ("db", "frxDBDataset1").
struct TReportSource {
  std::string name;
  const lib::Tx60ADODataSet* dataset = nullptr;
};
using TReportVariables = std::function<void(report::ReportData&)>;

// Loads the template by name and language (with the firm's header variables), adds the datasets and the
// screen's variables, and shows the PDF. False when the template could not be loaded or the report could
// not be produced (the user has been told).
bool PrintReport(std::string_view templateName, const std::vector<TReportSource>& sources,
                 const TReportVariables& variables = {}, int printerIndex = -1);

// The date typed or picked into a dialog's date box (d/m/y), as the system keeps dates: a Hijri date becomes
// its Gregorian day; 0 for a blank box. A box that holds no date is refused: "The date is not valid." ends
// the event, so a report is never printed for a date other than the one the box shows.
int DateInBox(const web::Edit& Box);

// A document printout's right: the key's "Open" right; a refusal either ends the event with "You do not have
// permission to do this task" or, for the printouts that stay quiet, just gives false.
bool CheckPrintRight(std::string_view screenKey, bool silent);

// The opener of a parameter report: without the key's "Open" right nothing happens; otherwise the session's
// dialog (a new one after the last was closed) is shown.
template <class T>
void OpenParameterReport(std::string_view screenKey) {
  if (!core::CheckPermission(screenKey, "Open")) return;
  web::CurrentSession().get<T>().Show();
}

class TReportDialog : public web::Form {
 public:
  TReportDialog(web::Session& session, std::string name, web::Text caption);

  web::Panel* Toolbar = nullptr;
  web::SpeedButton* btnOk = nullptr;
  web::SpeedButton* btnCancel = nullptr;
  web::Edit* DateRange_ = nullptr;  // after AddDateRange
  web::Button* DateRange = nullptr;

 protected:
  // The date range edit (today's date) with its calendar button: a picked date is written alone into an
  // empty edit, or becomes the second date after the first one.
  void AddDateRange();
  // Ok: validate, build the condition, open the data, print. The dialog stays open afterwards.
  virtual void RunReport() = 0;

 private:
  void FormCreate();
  void PickDate();
};

}  // namespace reports
