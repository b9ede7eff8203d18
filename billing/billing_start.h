// Start-up of the billing subsystem: registers its screens' openers and named commands with the core,
// before the first session.
#pragma once

namespace billing {

void RegisterBilling();

}  // namespace billing
