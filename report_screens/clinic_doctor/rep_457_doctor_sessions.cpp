/*
 * Prints the sessions of periodic procedures as report 457, for one doctor or all, with the period
 * applied to the bill date. The query delivers numeric dates, times and states; a list of
 * calculated columns turns them into printable text. RunReport opens the dataset, extends its rows
 * with those columns and prints the resulting row set.
 */
#include "report_screens/clinic_doctor/rep_457_doctor_sessions.h"

#include "core/date_texts.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"

namespace report_screens {

// Each entry pairs a column name used by the template with a function that computes it from one
// row. The functions outlive this call, so they capture the column names by value; these are
// string literals, whose pointers stay valid.
std::vector<TCalculatedField> Rep457Calculated() {
  // A missing patient name prints as "0"; any other value passes through unchanged.
  auto name = [](const char* column) {
    return [column](const TRowValue& row) {
      db::Variant v = row(column);
      return v.IsEmptyOrNull() ? db::Variant(std::string("0")) : v;
    };
  };
  // A session not done yet has no date or time of its own: it prints blank rather than "0000-00-00 0:00".
  auto dash = [](const char* column) {
    return [column](const TRowValue& row) {
      int date = static_cast<int>(row(column).AsInt());
      return db::Variant(date > 0 ? core::IntDateToDashText(date) : std::string());
    };
  };
  // Emptiness is judged by the date column, not the time, because a time of 0 is a real value when
  // the date is set.
  auto time = [](const char* column, const char* dateColumn) {
    return [column, dateColumn](const TRowValue& row) {
      if (row(dateColumn).AsInt() <= 0) return db::Variant(std::string());
      return db::Variant(core::IntTimeToStr(static_cast<int>(row(column).AsInt())));
    };
  };
  return {
      {"CustNameA", name("PatientNameA")},
      {"CustNameE", name("PatientNameE")},
      {"StatusIsCompName",
       [](const TRowValue& row) {
         // The text is chosen when the row is computed, so it follows the language in use then.
         return db::Variant(row("IsCompleted").AsBool() ? core::LangText("تمت", "Completed")
                                                        : core::LangText("سارية", "Active"));
       }},
      {"StrProcDate", dash("ProcDate")},
      {"StrBillDate", dash("BillDate")},
      {"ProcActdate", dash("Date_Act")},
      {"BillTimeStr", time("BillTime", "BillDate")},
      {"ProcTimeStr", time("ProcTime", "ProcDate")},
      {"ProcActTimeStr", time("Time_Act", "Date_Act")},
      {"StatusName",
       [](const TRowValue& row) {
         // State 0 prints blank. A state without a text of its own prints as stored, so 3 appears
         // as "3".
         switch (row("Status").AsInt()) {
           case 0:
             return db::Variant(std::string());
           case 1:
             return db::Variant(core::LangText("ملغاه", "Deleted"));
           case 2:
             return db::Variant(core::LangText("تمت", "Completed"));
           default:
             return db::Variant(row("Status").AsText());
         }
       }},
  };
}

TRep457::TRep457(web::Session& s)
    : TClinicDoctorDialog(s, "TRep457", {.en = "Doctor periodic report", .ar = "تقرير الجلسات لطبيب"}) {
  AddDateRange();
  AddDoctorFilter(false, true);
}

void TRep457::RunReport() {
  reports::TReportCondition where;
  // No doctor is required: with none chosen the condition is left out and all doctors are listed.
  if (ShowsChoice(*Doctor_id)) where.AddCode("A.Doctor_id", *Doctor_id);
  RequireDateRange("Please enter date range.", "يجب إدخال مجال التاريخ.");
  where.AddDateRange(DateRange_->Text(), "C.Bill_date");
  std::string sql = Rep457SQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  // The template needs columns the query does not have, so it gets the extended rows instead of
  // the dataset itself.
  PrintRowSets("457", {{"db", RowsWithCalculated(db, Rep457Calculated())}});
}

void PrintRep457() {
  reports::OpenParameterReport<TRep457>(core::rights::Rep_457);
}

}  // namespace report_screens
