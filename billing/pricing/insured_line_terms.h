// The contract terms an insured line was priced with, stored on the line (Bills_b) so that a line read back
// says what it was billed under: the service's own terms when it is excepted, else its group's, and the
// class limits in force when it was posted. A term below 0 is not set.
#pragma once

#include "platform/db/currency.h"

namespace billing::pricing {

struct InsuredLineTerms {
  bool Is_Excepted = false;
  db::Currency Discount, Bear_Percent, Bear_Amount, Coverage;
  db::Currency Max_Day_Bear, Year_Coverage, Chronic_Year_Coverage, Day_Coverage;
};

}  // namespace billing::pricing
