// The company, user, technician and VAT reports: their openers (each checks its screen key's "Open" right
// and stays silent without it); their statements are in company_vat_records.h.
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

}  // namespace report_screens
