#include "billing/billing_start.h"

namespace billing {

void RegisterBilling() {}

}  // namespace billing
