// How the patients list reaches the patient details screen, which lives in its own folder: the screen
// provides this service at start (core/service_registry.h), so the list depends on no header of it. Until it
// does, New and Edit tell the user the screen is not available yet.
#pragma once

#include <functional>

#include "core/rights_keys.h"
#include "core/service_registry.h"
#include "platform/db/currency.h"

namespace care {

// What the edit screen hands back when it closes: its modal result and the patient it holds (all 0 when it
// holds none), for the list to select that patient again.
using PatientEditDone = std::function<void(int ModalResult, int File_type, int File_id, int64_t Cust_id)>;
// Opens the patient details screen for (File_type, File_id, Cust_id): Cust_id 0 makes a new file of the type,
// with File_id the number to start from (0: the next free one).
inline constexpr core::Service<void(int File_type, int File_id, int64_t Cust_id, PatientEditDone Done)>
    EditPatientFromList{"EditPatientFromList", "Patient details", "بيانات مريض",
                        core::ServiceCheck::OpenRight, core::rights::Cust_Edit};

}  // namespace care
