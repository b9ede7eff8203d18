// The company, user, technician and VAT reports: their openers (each checks its screen key's "Open" right
// and stays silent without it) and the statements they run, "@1" standing for the dialog's condition.
//
// | opener            | screen key    | template           | dataset seen by the template     |
// |-------------------|---------------|--------------------|----------------------------------|
// | PrintRep450       | Rep_450       | 450                | db                               |
// | PrintRep442       | Rep_442       | 442                | db2                              |
// | PrintRep438       | Rep_438       | 438 / 438_1        | db (totals) / db2 (detail)       |
// | PrintRep441       | Rep_441       | 441                | db2                              |
// | PrintRep440       | Rep_440       | 440                | db2                              |
// | PrintRep458       | Rep_458       | 505                | db                               |
// | PrintRep506       | Rep_506       | 506_1 / 506_2      | db2                              |
// | PrintRep413       | Rep_413       | 413                | db                               |
// | PrintRep445       | Rep_445       | 445 / 445_1        | db2 (company) / db3 (normal)     |
// | PrintRep447       | Rep_447       | 447                | db                               |
// | PrintRep451       | Rep_451       | 451                | db                               |
// | PrintRep508       | Rep_508       | 508 (no dialog)    | db                               |
// | PrintRep509       | Rep_509       | 509                | db                               |
// | PrintRepVATTAX    | Rep_VAT_TAX   | Tax_rep            | db                               |
#pragma once

#include <string>

namespace report_screens {

void PrintRep450();
void PrintRep442();
void PrintRep438();
void PrintRep441();
void PrintRep440();
void PrintRep458();
void PrintRep506();
void PrintRep413();
void PrintRep445();
void PrintRep447();
void PrintRep451();
void PrintRep508();
void PrintRep509();
void PrintRepVATTAX();

// Statements ("@1": the condition; Rep_458 repeats it in every part of its statement).
std::string Rep450SQL();
std::string CompanyBillsSQL();       // Rep_442, Rep_441
std::string CompanyBillTotalsSQL();  // Rep_438 totals
std::string CompanyBillLinesSQL();   // Rep_438 detail, Rep_440 (with the insurance company)
std::string Rep458SQL();
std::string Rep506ClassesSQL();
std::string Rep506PricesSQL();
std::string Rep413SQL();
std::string Rep445SQL(bool company);
std::string Rep447SQL();
std::string Rep451SQL();
std::string Rep508SQL();
std::string Rep509SQL();
// The VAT statement; its net column follows the session's tax mode.
std::string VatSQL(bool beforeDeduction, bool afterDeduction, bool onBear);

}  // namespace report_screens
