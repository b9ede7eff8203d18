#include "report_screens/clinic_doctor/rep_416_doctors_revenue_chart.h"

#include "core/messages.h"
#include "core/money_sql.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/report/report_data.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"

namespace report_screens {
namespace {

const char* const kSql =
    "Select Doctors.Doctor_id, Doctors.Name_a, Doctors.Name_e, Sum(Vouchers.Credits - Vouchers.Debits) As "
    "Income "
    "From Doctors Left Join Vouchers On Doctors.Doctor_id = Vouchers.Doctor_id\nWhere @1";

}  // namespace

TRep416::TRep416(web::Session& s)
    : TClinicDoctorDialog(s, "TRep416", {.en = " Doctors revenu chart", .ar = "مقارنة إيرادات الأطباء"}) {
  AddTwoDates();
  FillPickList(masterdata::kDoctorNamesSql);
}

void TRep416::RunReport() {
  ReadTwoDates("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  auto codes = TickedCodes();
  if (codes.size() < 2)
    core::ShowMsgAndAbort(core::LangText("يجب إختيار أكثر من طبيب واحد على الأقل.",
                                         "Please select more than one doctor to compare."));
  reports::TReportCondition where;
  where.Add(InList("Vouchers.Doctor_id", codes));
  where.Add("Doctors.Is_active <> 0");
  where.Add("Vouchers.Deleted = 0");
  where.Add(KeptDatesPart("Vouchers.Trans_date"));
  where.Add("Vouchers.Trans_type In (0,1)");
  std::string sql = std::string(kSql) +
                    " Group By Doctors.Doctor_id, Doctors.Name_a, Doctors.Name_e"
                    " Having " +
                    core::MoneyCompare("Sum(Vouchers.Credits - Vouchers.Debits)", ">") +
                    " Order By Doctors.Doctor_id";
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  reports::PrintReport("416", {{"db", &db}}, [&](report::ReportData& d) {
    d.SetVariable("_Title", db::Variant(PeriodTitleSpaced(KeptDateFrom, KeptDateTo)));
  });
}

void PrintRep416() {
  OpenPickListReport<TRep416>(core::rights::Rep_416, "No records for doctors.", "لاتوجد بيانات للأطباء.");
}

}  // namespace report_screens
