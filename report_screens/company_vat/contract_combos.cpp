/*
 * Runs one fixed statement per pick list and shows its rows through a shared filler. The two
 * dependent lists first turn the other combo's choice into a number and bind it to the statement's
 * single "?". Without a usable choice they empty their combo and skip the query, so items of an
 * earlier choice do not linger.
 */
#include "report_screens/company_vat/contract_combos.h"

#include "core/code_combos.h"
#include "library/text_routines.h"
#include "platform/web/combo_box.h"
#include "report_screens/company_vat/company_vat_records.h"

namespace report_screens {
namespace {

// The chosen item's code as a number; false when nothing (or no number) is chosen.
bool ChosenCode(const web::ComboBox& combo, int& code) {
  // A code of 0 counts as no choice, so code holds a usable value only on true.
  return !lib::IsBlank(combo.Text()) && lib::TryTextToInt(core::ComboCode(combo), code) && code != 0;
}

}  // namespace

void FillAllContracts(web::ComboBox& contracts) {
  core::FillCodeComboLang(contracts, kContractsSql, "Contract_id", "Contract_Name_a", "Contract_Name_e");
}

void FillInsuranceCompanies(web::ComboBox& companies) {
  core::FillCodeComboLang(companies, kInsuranceCompaniesSql, "IC_id", "Name_a", "Name_e");
}

void FillInsuranceContracts(web::ComboBox& contracts, const web::ComboBox& insuranceCompany) {
  int code = 0;
  if (!ChosenCode(insuranceCompany, code)) {
    contracts.setItems({});
    return;
  }
  // The call takes the address of id as a one-value list.
  db::Variant id(code);
  core::FillCodeComboLang(contracts, kInsuranceContractsSql, "Contract_id", "Contract_Name_a",
                          "Contract_Name_e", {&id, 1});
}

void FillContractClasses(web::ComboBox& classes, const web::ComboBox& contract) {
  int code = 0;
  if (!ChosenCode(contract, code)) {
    classes.setItems({});
    return;
  }
  db::Variant id(code);
  core::FillCodeComboLang(classes, kContractClassesSql, "Class_id", "Name_a", "Name_e", {&id, 1});
}

}  // namespace report_screens
