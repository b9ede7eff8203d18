#include "core/report_tools.h"

#include <exception>
#include <filesystem>
#include <string>

#include "core/app_setup_data_rec.h"
#include "core/form_url_view.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/program_paths.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/web/session.h"
#include "platform/web/url_frame.h"

namespace core {
namespace {

bool Blank(std::string_view s) {
  return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Template names come from the program, but a name that could leave the folder is still refused.
// A template is a plain file of the Reports folder, or of its one subfolder: the cash box's own designs,
// whose numbers the clinic's reports use too.
bool PlainFileName(std::string_view name) {
  constexpr std::string_view kCashBox = "cashbox/";
  if (name.substr(0, kCashBox.size()) == kCashBox) name.remove_prefix(kCashBox.size());
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name != "." && name != ".." &&
         name.find('\0') == std::string_view::npos;
}

std::string ProgramFolder() {
  if (auto* m = UniMainModule()) return m->StartPath;
  return lib::AppPath();
}

TFirmInfo CurrentFirm() {
  if (auto* m = UniMainModule()) return m->SetupData.FirmInfo;
  return {};
}

void SetText(report::ReportData& data, const std::string& name, const std::string& value) {
  data.SetVariable(name, db::Variant(value));
}

void SetFooters(report::ReportData& data, const TFirmInfo& f) {
  const std::string* cr[] = {&f.CRFooter.Footer1, &f.CRFooter.Footer2, &f.CRFooter.Footer3,
                             &f.CRFooter.Footer4, &f.CRFooter.Footer5};
  const std::string* deb[] = {&f.DebFoorer.Footer1, &f.DebFoorer.Footer2, &f.DebFoorer.Footer3,
                              &f.DebFoorer.Footer4, &f.DebFoorer.Footer5};
  for (int i = 0; i < 5; ++i) {
    SetText(data, "CRFooter" + std::to_string(i + 1), *cr[i]);
    SetText(data, "DebFooter" + std::to_string(i + 1), *deb[i]);
  }
}

// Tells the user which report could not be loaded; the folder stays on the server's log only.
void CantLoad(const std::string& fileName, const std::string& detail) {
  WriteLog("Can't load report file " + fileName + ": " + detail);
  ShowMsg(nullptr, LangText("لم يمكن تحميل ملف التقرير.", "Can't load report file.") + "\n" + fileName);
}

// Loads the first of the candidate files that exists, else the base design; false (and the message) when
// nothing loads. fellBack tells whether the base design replaced the chosen one.
bool LoadFirst(std::optional<report::Report>& rep, std::string_view name,
               const std::vector<std::string>& suffixes, bool& fellBack) {
  rep.reset();
  fellBack = false;
  std::string base = std::string(name) + ".fr3";
  std::string chosen, path;
  for (const auto& suffix : suffixes) {
    chosen = std::string(name) + suffix + ".fr3";
    path = FindReportFile(chosen);
    if (!path.empty()) break;
  }
  if (path.empty()) {
    fellBack = chosen != base;
    chosen = base;
    path = FindReportFile(base);
  }
  if (path.empty()) {
    CantLoad(chosen, "no such template");
    return false;
  }
  try {
    rep.emplace(report::Report::LoadFile(path));
  } catch (const std::exception& e) {
    rep.reset();
    CantLoad(chosen, e.what());
    return false;
  }
  return true;
}

std::vector<std::string> SuffixesFor(int kind, bool arabic, const char* englishFirst) {
  if (kind == 1) return {""};
  if (kind == 2) return {"e"};
  if (arabic) return {""};
  if (englishFirst) return {englishFirst, "e"};
  return {"e"};
}

}  // namespace

std::string FindReportFile(std::string_view FileName) {
  if (!PlainFileName(FileName)) return {};
  for (const std::string& folder : {CurrentDataFolder() + "Reports/", ProgramFolder() + "Reports/"}) {
    std::filesystem::path p = std::filesystem::path(folder) / std::string(FileName);
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::string ReportPhoneText(const TFirmInfo& Firm, bool Arabic) {
  // In an Arabic line a number written in groups ("011 222 3333") would have its groups reordered right to
  // left; isolated as a left-to-right run it prints as dialled.
  auto number = [Arabic](const std::string& n) { return Arabic ? "\u2066" + n + "\u2069" : n; };
  std::string text;
  if (!Blank(Firm.Phone)) text = std::string(Arabic ? "هاتف:" : "Phone:") + " " + number(Firm.Phone);
  if (!Blank(Firm.Fax)) {
    if (!text.empty()) text += "  ";
    text += std::string(Arabic ? "فاكس:" : "Fax:") + " " + number(Firm.Fax);
  }
  return text;
}

std::string ProductCaption(bool Arabic) {
  return Arabic ? "نظام حسابات المرضى والعيادات" : "Sorvaldi System";
}

void SetReportHeaderVariables(report::ReportData& Data, const TFirmInfo& Firm, bool Arabic) {
  std::string phone = ReportPhoneText(Firm, Arabic);
  for (const char* n : {"FirmName", "FirmName_", "_FirmName"}) SetText(Data, n, Firm.FirmName);
  for (const char* n : {"Address", "_Address", "Address_"}) SetText(Data, n, Firm.Address);
  for (const char* n : {"Phone", "_Phone", "Phone_"}) SetText(Data, n, phone);
  // The product's caption, never the program file's name or folder.
  for (const char* n : {"AppName", "_AppName", "AppName_"}) SetText(Data, n, ProductCaption(Arabic));
  SetFooters(Data, Firm);
}

void SetReportPageHeaderVariables(report::ReportData& Data, const TFirmInfo& Firm, bool Arabic) {
  SetText(Data, "_FirmName", Firm.FirmName);
  SetText(Data, "_Address", Firm.Address);
  SetText(Data, "_Phone", Firm.Phone);
  SetText(Data, "_Fax", Firm.Fax);
  // Set even when empty: a template printing [Phone] must not fail on a firm without telephone.
  SetText(Data, "Phone", ReportPhoneText(Firm, Arabic));
  SetText(Data, "AppName", ProductCaption(Arabic));
  SetText(Data, "_AppName", ProductCaption(Arabic));
  SetFooters(Data, Firm);
}

bool LoadReport(std::optional<report::Report>& Report, std::string_view Name, int /*PrinterIndex*/) {
  bool arabic = CurrentIsArabic();
  bool fellBack = false;
  if (!LoadFirst(Report, Name, SuffixesFor(0, arabic, nullptr), fellBack)) return false;
  SetReportHeaderVariables(Report->Data(), CurrentFirm(), arabic);
  return true;
}

bool LoadReportEx(std::optional<report::Report>& Report, std::string_view Name, const TReportExtra& Extra,
                  int Kind, bool& Found) {
  bool arabic = CurrentIsArabic();
  bool fellBack = false;
  if (!LoadFirst(Report, Name, SuffixesFor(Kind, arabic, "_e"), fellBack)) return false;
  if (fellBack) Found = false;
  SetReportHeaderVariables(Report->Data(), CurrentFirm(), arabic);
  for (size_t i = 0; i < Extra.Names.size() && i < Extra.Values.size(); ++i)
    SetText(Report->Data(), Extra.Names[i], Extra.Values[i]);
  return true;
}

bool LoadReportPage(std::optional<report::Report>& Report, std::string_view Name,
                    TPrinterOrientation Orientation, int Kind, int /*PrinterIndex*/, double Width,
                    double Height) {
  bool arabic = CurrentIsArabic();
  bool fellBack = false;
  if (!LoadFirst(Report, Name, SuffixesFor(Kind, arabic, nullptr), fellBack)) return false;
  try {
    Report->SetPaper(0, Width * 10, Height * 10, Orientation == TPrinterOrientation::poLandscape);
  } catch (const report::ReportError& e) {
    CantLoad(std::string(Name) + ".fr3", e.what());
    Report.reset();
    return false;
  }
  SetReportPageHeaderVariables(Report->Data(), CurrentFirm(), arabic);
  return true;
}

bool LoadReportFile(std::optional<report::Report>& Report, std::string_view FileName) {
  Report.reset();
  std::string path = FindReportFile(FileName);
  if (path.empty()) {
    CantLoad(std::string(FileName), "no such template");
    return false;
  }
  try {
    Report.emplace(report::Report::LoadFile(path));
  } catch (const std::exception& e) {
    Report.reset();
    CantLoad(std::string(FileName), e.what());
    return false;
  }
  SetReportHeaderVariables(Report->Data(), CurrentFirm(), CurrentIsArabic());
  return true;
}

TDataFrTools::TDataFrTools(web::Session& session) : session_(session) {}

bool TDataFrTools::MyFrxShow(const report::Report& Report) {
  // A fresh server-chosen name in the session's own folder: two reports of the same millisecond, or of
  // two sessions, never meet, and the file is served to this session only.
  std::filesystem::path file = session_.newFile("R", "pdf");
  try {
    Report.ExportPdf(file.string());
  } catch (const std::exception& e) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    WriteLog(std::string("Report export failed: ") + e.what());
    ShowMsg(nullptr,
            LangText("لم يمكن إنشاء التقرير.", "The report could not be produced.") + "\n" + e.what());
    return false;
  }
  lastFile_ = file.string();
  auto& viewer = session_.create<TFormUrlView>();
  viewer.URLFrame->setSessionFile(lastFile_);
  viewer.Show();
  return true;
}

TDataFrTools& DataFrTools() {
  return web::CurrentSession().get<TDataFrTools>();
}

}  // namespace core
