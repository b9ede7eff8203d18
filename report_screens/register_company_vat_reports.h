// Registers the openers of the company, user, technician and VAT reports with the core, so the report
// catalogue and the menus open them by name. Start-up only, before the first session.
//
//   "PrintRep450"  company bills                      "PrintRep413"     user's daily income
//   "PrintRep442"  companies income                   "PrintRep445"     user funds income
//   "PrintRep438"  company statement                  "PrintRep447"     statistical funds income
//   "PrintRep441"  insurance company statement        "PrintRep451"     bills release
//   "PrintRep440"  beneficiary statement              "PrintRep508"     technicians list (prints at once)
//   "PrintRep458"  company claims statement           "PrintRep509"     technical income
//   "PrintRep506"  general information on companies   "PrintRepVATTAX"  VAT report, also "VAT_Report"
//
// Each opener checks the "Open" right of its screen key (Rep_450 ... Rep_VAT_TAX) and does nothing without
// it.
#pragma once

namespace report_screens {

void RegisterCompanyVatReports();

}  // namespace report_screens
