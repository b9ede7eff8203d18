#include "report_screens/clinic_doctor/rep_457_doctor_sessions.h"

#include "core/date_texts.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"

namespace report_screens {

std::string Rep457SQL() {
  // The patient's names come with the row; a session whose patient file is gone reads "0", as a look-up of
  // a missing row gives.
  return "Select A.Cust_id, A.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "B.Bill_id, "
         "B.Bill_type, A.Bill_date As BillDate, A.Bill_time As BillTime, B.Unit_price, B.Qty, B.IsCompleted, "
         "C.Proc_id, Proc_b.Name_a As ProcNameA, Proc_b.Name_e As ProcNameE, C.Proc_Row_id, C.Row_id, "
         "C.Bill_date As ProcDate, C.Bill_time As ProcTime, C.Date_Act, C.Time_Act, C.Status, "
         "Customers.Cust_name As PatientNameA, Customers.Cust_name_e As PatientNameE From Bills_C C"
         " Left Join Bills_b B On B.Bill_id = C.Bill_id And B.Bill_type = C.Bill_type And B.Proc_id = "
         "C.Proc_id"
         " And C.Proc_Row_id = B.Row_id"
         " Left Join Bills_a A On A.Bill_id = C.Bill_id And A.Bill_type = C.Bill_type"
         " Left Join Doctors On Doctors.Doctor_id = A.Doctor_id"
         " Left Join Proc_b On Proc_b.Proc_id = C.Proc_id"
         " Left Join Customers On Customers.Cust_id = A.Cust_id"
         " Where @1 Order By A.Doctor_id, C.Bill_date, C.Bill_id, C.Proc_Row_id, C.Row_id";
}

std::vector<TCalculatedField> Rep457Calculated() {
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
  if (ShowsChoice(*Doctor_id)) where.AddCode("A.Doctor_id", *Doctor_id);
  RequireDateRange("Please enter date range.", "يجب إدخال مجال التاريخ.");
  where.AddDateRange(DateRange_->Text(), "C.Bill_date");
  std::string sql = Rep457SQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  PrintRowSets("457", {{"db", RowsWithCalculated(db, Rep457Calculated())}});
}

void PrintRep457() {
  reports::OpenParameterReport<TRep457>(core::rights::Rep_457);
}

}  // namespace report_screens
