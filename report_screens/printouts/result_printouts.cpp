/*
 * Prints the results of an analysis, an X-ray or an ultrasound for one record number. Each print
 * function checks the right, opens a single data set and reports a missing record, then hands a
 * fill function to PrintReport. X-ray and ultrasound share PrintRadiology and differ only in
 * right, statement, template and wording. The fill functions add the age, sex and deleted texts to
 * each row, with the age worked out as of today.
 */
#include "report_screens/printouts/result_printouts.h"

#include <cmath>
#include <optional>

#include "core/date_texts.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"
#include "reports/report_screen.h"

namespace report_screens {

namespace {

// Brings a Hijri or Gregorian date to a count of whole days, so that dates from the two calendars
// can be subtracted from each other.
int64_t GregorianDays(int date) {
  if (lib::IsHijriDate(date)) date = lib::ConvertDate(date);
  db::DateTime d = lib::IntToDate(date);
  return static_cast<int64_t>(std::floor(d.days));
}

// Without bilingual the text is English whatever the session's language; analyses use it that way,
// radiology reports follow the session.
std::string SexText(const report::RowCursor& row, bool bilingual) {
  bool female = row.Field("Female").AsBool();
  if (bilingual) return female ? core::LangText("أنثى ", "Female") : core::LangText("ذكر", "Male");
  return female ? "Female" : "Male";
}

std::string DeletedText(const report::RowCursor& row) {
  return row.Field("Deleted").AsBool() ? core::LangText("هذا السند ملغى", "This record id Deleted") : "";
}

std::string SessionAge(const report::RowCursor& row) {
  return AgeText(RowInt(row, "Birth_date"), core::TodayInt(), core::CurrentIsArabic());
}

}  // namespace

std::string AgeText(int BirthDate, int Today, bool arabic) {
  // The zero test comes first so that a missing date is never converted. A date whose day count
  // comes out as 0 is treated as missing too.
  if (BirthDate <= 0 ||
      lib::IntToDate(lib::IsHijriDate(BirthDate) ? lib::ConvertDate(BirthDate) : BirthDate).days == 0)
    return "";
  // From 20200115 to 20210320 are 430 days; 430 / 30.4375 is 14.1, so 14 months, printed as "1,2
  // Year".
  int months = static_cast<int>(std::floor((GregorianDays(Today) - GregorianDays(BirthDate)) / 30.4375));
  std::string n = std::to_string(months);
  // Arabic needs its own form for one, for two, for 3 to 10 and from 11 on, hence the separate
  // cases. English follows the same split.
  if (months == 1) return arabic ? "شهر واحد" : "One month";
  if (months == 2) return arabic ? "شهران" : "Two Months";
  if (months >= 3 && months <= 10) return arabic ? n + " شهور" : n + " Months";
  if (months == 11 || months == 12) return arabic ? n + " شهراً" : n + " Months";
  // The comma separates years from months and is not a decimal sign: 22 months give "1,10". Twelve
  // months are still caught above as "12 Months", so this form begins at 13 with "1,1".
  std::string years = std::to_string(months / 12) + "," + std::to_string(months % 12);
  return arabic ? years + " عام" : years + " Year";
}

void FillRep431Report(report::ReportData& data, const lib::Tx60ADODataSet& dba, bool HasNormal,
                      bool NoTable) {
  data.AddDataSet(
      "dba", RowsWithCalcFields(dba, {"agestr", "Sex", "Deleted Status"}, [](const report::RowCursor& row) {
        return std::vector<db::Variant>{db::Variant(SessionAge(row)), db::Variant(SexText(row, false)),
                                        db::Variant(DeletedText(row))};
      }));
  // Both flags go to the template as the texts "1" and "0", not as booleans; a template's
  // conditions have to compare with text.
  data.SetVariable("HasNormal", db::Variant(std::string(HasNormal ? "1" : "0")));
  data.SetVariable("NoTable", db::Variant(std::string(NoTable ? "1" : "0")));
}

void FillRadiologyReport(report::ReportData& data, const lib::Tx60ADODataSet& db) {
  data.AddDataSet(
      "db", RowsWithCalcFields(db, {"AgeStr", "Sex", "DeletedStatus"}, [](const report::RowCursor& row) {
        return std::vector<db::Variant>{db::Variant(SessionAge(row)), db::Variant(SexText(row, true)),
                                        db::Variant(DeletedText(row))};
      }));
}

namespace {

// The fill function captures db by reference, so the data set has to stay open in this function
// until PrintReport returns.
bool PrintRadiology(const char* key, const std::string& sql, const char* name, const char* whatEnglish,
                    const char* whatArabic, int Trans_id) {
  if (!reports::CheckPrintRight(key, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, sql, {db::Variant(Trans_id)})) return false;
  if (db.IsEmpty()) {
    ShowNothingToPrint(whatEnglish, whatArabic, Trans_id);
    return false;
  }
  return reports::PrintReport(
      name, {}, [&](report::ReportData& d) { FillRadiologyReport(d, db); }, ReportPrinter());
}

}  // namespace

bool PrintRep431(int Trans_id, bool HasNormal, bool NoTable) {
  reports::CheckPrintRight(core::rights::Rep_431, false);
  lib::Tx60ADODataSet dba(&core::UniMainModule()->Conn);
  dba.Name = "dba";
  if (!reports::OpenReportDataSet(dba, Rep431SQL(), {db::Variant(Trans_id)})) return false;
  // An analysis without items still yields its header row, so an empty set means that the analysis
  // itself does not exist.
  if (dba.IsEmpty()) {
    ShowNothingToPrint("Analysis", "التحليل", Trans_id);
    return false;
  }
  return reports::PrintReport(
      "431", {}, [&](report::ReportData& d) { FillRep431Report(d, dba, HasNormal, NoTable); },
      ReportPrinter());
}

bool PrintRep433(int Trans_id) {
  return PrintRadiology(core::rights::Rep_433, Rep433SQL(), "433", "X-ray report", "تقرير الأشعة", Trans_id);
}

bool PrintRep439(int Trans_id) {
  return PrintRadiology(core::rights::Rep_439, Rep439SQL(), "439", "Ultrasound report",
                        "تقرير الموجات فوق الصوتية", Trans_id);
}

}  // namespace report_screens
