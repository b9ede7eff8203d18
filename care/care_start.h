// Start-up of the patient care subsystem: registers its screens' openers and named commands with the core,
// before the first session.
#pragma once

namespace care {

void RegisterCare();

}  // namespace care
