#include "report_screens/report_screens_start.h"

#include "accounts/register_patient_vouchers.h"
#include "report_screens/register_clinic_doctor_reports.h"
#include "report_screens/register_company_vat_reports.h"
#include "report_screens/register_patient_general_reports.h"
#include "report_screens/printouts/receipt_printouts.h"
#include "report_screens/printouts/voucher_printouts.h"
#include "report_screens/register_printouts.h"

namespace report_screens {

void RegisterReportScreens() {
  RegisterClinicDoctorReports();
  RegisterCompanyVatReports();
  RegisterPatientGeneralReports();
  RegisterPrintouts();
  // The voucher screens sit below the printouts and print through this hook: a receipt, a payment or an
  // adjustment.
  accounts::SetVoucherPrinter([](int Trans_type, int Trans_id) {
    if (Trans_type == 0) PrintRep503Voucher(1, Trans_id, 0);
    else if (Trans_type == 1) PrintRep405(Trans_id);
    else PrintRep406(Trans_id);
  });
}

}  // namespace report_screens
