// Report templates and PDF display: every printout of the program goes through here. A template is found by
// its report name and the session's language, loaded with the firm's header variables, and, once filled by
// the calling screen, written as a PDF into the session's own folder and shown in the "Report" viewer.
//
//   std::optional<report::Report> rep;
//   if (!core::LoadReport(rep, "443", -1)) return;          // the loader has told the user
//   rep->Data().AddDataSet("db", rows);
//   rep->Data().SetVariable("_Title", db::Variant(title));
//   core::DataFrTools().MyFrxShow(*rep);
//
// Templates are looked for in the data folder's Reports folder first (a site's own designs), then in the
// program folder's Reports folder, where the build installs the templates delivered with the system.
// Server printers do not exist here: the PDF is printed from the browser, so printer indexes are accepted
// and ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/session_object.h"

namespace report {
class Report;
class ReportData;
}  // namespace report
namespace web {
class Session;
}

namespace core {

struct TFirmInfo;

// The variables LoadReportEx adds: names and values side by side.
struct TReportExtra {
  std::vector<std::string> Names;
  std::vector<std::string> Values;
};

enum class TPrinterOrientation { poPortrait, poLandscape };

// The file to load for a report name: Arabic sessions name + ".fr3", English ones name + "e.fr3", falling
// back to name + ".fr3" when the English design does not exist.
bool LoadReport(std::optional<report::Report>& Report, std::string_view Name, int PrinterIndex);
// Kind 1: the Arabic design, 2: the English one ("e"), otherwise by the session's language, where English
// sessions try name + "_e.fr3" before name + "e.fr3". Found is cleared when the base design was taken
// instead of the chosen one. Extra adds variables (names and values paired by position).
bool LoadReportEx(std::optional<report::Report>& Report, std::string_view Name, const TReportExtra& Extra,
                  int Kind, bool& Found);
// Receipts: Kind as LoadReportEx (English sessions try name + "e.fr3"); the first page's paper becomes
// Width x 10 by Height x 10 millimetres in the given orientation. Sets the short header set.
bool LoadReportPage(std::optional<report::Report>& Report, std::string_view Name,
                    TPrinterOrientation Orientation, int Kind, int PrinterIndex, double Width, double Height);
// Loads one template file named exactly (no language choice) with the full header set; what screens with
// their own naming (the user log's "eUserLog.fr3") use.
bool LoadReportFile(std::optional<report::Report>& Report, std::string_view FileName);

// Where a template file is ("cashbox/" before the name: the cash box's subfolder): the data folder's Reports
// folder, then the program folder's; "" when neither
// holds it or the name is not a plain file name.
std::string FindReportFile(std::string_view FileName);

// The header variables every loaded template receives.
std::string ReportPhoneText(const TFirmInfo& Firm, bool Arabic);
std::string ProductCaption(bool Arabic);
void SetReportHeaderVariables(report::ReportData& Data, const TFirmInfo& Firm, bool Arabic);
void SetReportPageHeaderVariables(report::ReportData& Data, const TFirmInfo& Firm, bool Arabic);

// The session's report tools: writes prepared reports as PDF files and shows them.
class TDataFrTools : public web::SessionObject {
 public:
  explicit TDataFrTools(web::Session& session);

  // Writes the report into the session's folder under a fresh name and shows it in a new viewer. When the
  // report cannot be produced the user gets a message naming the fault instead of an empty viewer, and
  // the result is false.
  bool MyFrxShow(const report::Report& Report);

  // The last PDF written (its full path); empty before the first.
  const std::string& LastFile() const { return lastFile_; }

 private:
  web::Session& session_;
  std::string lastFile_;
};

// The current session's report tools.
TDataFrTools& DataFrTools();

}  // namespace core
