// The code combos of the company reports: contracts, insurance companies, a company's contracts and a
// contract's classes, each item "code: name" in the session's language. The chosen code is parsed as a
// whole number and bound, never pasted into the statement.
#pragma once

namespace web {
class ComboBox;
}

namespace report_screens {

void FillAllContracts(web::ComboBox& contracts);
void FillInsuranceCompanies(web::ComboBox& companies);
// The contracts of the chosen insurance company; no items while none is chosen.
void FillInsuranceContracts(web::ComboBox& contracts, const web::ComboBox& insuranceCompany);
// The classes of the chosen contract; no items while none is chosen.
void FillContractClasses(web::ComboBox& classes, const web::ComboBox& contract);

}  // namespace report_screens
