/*
 * Compares the income of ticked doctors over two dates. The constructor fills the tick list from
 * the doctors' names; RunReport turns the ticked codes and the dates into a condition, and the
 * grouped result goes to template "416" without calculated columns.
 */
#include "report_screens/clinic_doctor/rep_416_doctors_revenue_chart.h"

#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/report/report_data.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"

namespace report_screens {

TRep416::TRep416(web::Session& s)
    : TClinicDoctorDialog(s, "TRep416", {.en = " Doctors revenu chart", .ar = "مقارنة إيرادات الأطباء"}) {
  AddTwoDates();
  FillPickList(masterdata::kDoctorNamesSql);
}

void TRep416::RunReport() {
  ReadTwoDates("Please enter date or date range.", "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.");
  auto codes = TickedCodes();
  // One ticked doctor leaves nothing to compare, so at least two are required before any query is
  // built.
  if (codes.size() < 2)
    core::ShowMsgAndAbort(core::LangText("يجب إختيار أكثر من طبيب واحد على الأقل.",
                                         "Please select more than one doctor to compare."));
  // Starts without a fixed part, so every restriction is added below. They all end up in the
  // statement's single "@1", covering voucher and doctor columns together.
  reports::TReportCondition where;
  where.Add(InList("Vouchers.Doctor_id", codes));
  where.Add("Doctors.Is_active <> 0");
  where.Add("Vouchers.Deleted = 0");
  where.Add(KeptDatesPart("Vouchers.Trans_date"));
  where.Add("Vouchers.Trans_type In (0,1)");
  const std::string sql = DoctorsRevenueSQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  // The dataset is passed by address, so db must stay alive until PrintReport returns.
  reports::PrintReport("416", {{"db", &db}}, [&](report::ReportData& d) {
    d.SetVariable("_Title", db::Variant(PeriodTitleSpaced(KeptDateFrom, KeptDateTo)));
  });
}

void PrintRep416() {
  OpenPickListReport<TRep416>(core::rights::Rep_416, "No records for doctors.", "لاتوجد بيانات للأطباء.");
}

}  // namespace report_screens
