/*
 * Wires the printouts into the program at start-up. It first has the catalogue register its
 * reports, then gives the care and accounts screens the functions behind their print commands.
 * Those screens call a service by its declared signature, and small lambdas fit a printout to that
 * signature where it is not passed directly.
 */
#include "report_screens/report_screens_start.h"

#include "accounts/claims/claim_printer.h"
#include "accounts/daily_trans/daily_trans_printer.h"
#include "accounts/receivables/receivables_printer.h"
#include "accounts/register_patient_vouchers.h"
#include "care/analysis_front_desk/examinations.h"
#include "care/front_desk/front_desk_services.h"
#include "care/laboratory/lab_analysis.h"
#include "care/radiology/radiology_report_form.h"
#include "care/reservations/reservation_services.h"
#include "care/sensitivity/lab_analysis_sensitivity.h"
#include "report_screens/printouts/claim_printout.h"
#include "report_screens/printouts/day_list_printouts.h"
#include "report_screens/printouts/list_printouts.h"
#include "report_screens/printouts/receipt_printouts.h"
#include "report_screens/printouts/result_printouts.h"
#include "report_screens/printouts/sensitivity_printout.h"
#include "report_screens/printouts/voucher_printouts.h"
#include "report_screens/register_report_catalogue.h"

namespace report_screens {

void RegisterReportScreens() {
  // Every report and document printout, and the catalogue that reaches them.
  RegisterReportCatalogue();
  // The screens below the printouts print through these services.
  core::Provide(care::PrintAnalysisSheet, PrintRep431);
  core::Provide(care::PrintSensitivitySheet, [](int32_t Trans_id) { return PrintRep431b(Trans_id); });
  // Any kind other than XRay prints through PrintRep439, so a new radiology kind lands there
  // unless it gets a branch of its own.
  core::Provide(care::PrintRadiologyReport, [](care::RadiologyKind Kind, int32_t Trans_id) {
    return Kind == care::RadiologyKind::XRay ? PrintRep433(Trans_id) : PrintRep439(Trans_id);
  });
  core::Provide(care::PrintFrontDeskDayList,
                [](const std::string& Statement, const std::vector<db::Variant>& Params) {
                  PrintRep402(Statement, Params);
                });
  core::Provide(care::PrintExaminationsList, [](int Date, int64_t Cust_id) { PrintRep424(Date, Cust_id); });
  core::Provide(care::PrintReservationList, [](const core::TSqlCriteria& Condition,
                                               const std::string& Title) { PrintRep423(Condition, Title); });
  // One service covers the voucher kinds, and Trans_type chooses the printout: type 2 with number
  // 15 calls PrintRep406(15). The printouts' results are dropped, so the caller does not learn
  // from this call whether a PDF was shown.
  core::Provide(accounts::PrintVoucher, [](int Trans_type, int Trans_id) {
    switch (Trans_type) {
      case 0:
        PrintRep503Voucher(1, Trans_id, 0);
        break;
      case 1:
        PrintRep405(Trans_id);
        break;
      case 2:
        PrintRep406(Trans_id);
        break;
      case 3:
        PrintRep407(Trans_id);
        break;
      // Type 4, the cash draw, has no case of its own and arrives here together with any unlisted
      // value, so a new type needs a case above.
      default:
        PrintRep408(Trans_id);
        break;
    }
  });
  core::Provide(accounts::PrintDailyTrans, PrintRep404);
  core::Provide(accounts::PrintClaim, PrintRep505);
  core::Provide(accounts::PrintReceivables,
                [](std::string_view SortColumn) { return PrintRep401(SortColumn); });
}

}  // namespace report_screens
