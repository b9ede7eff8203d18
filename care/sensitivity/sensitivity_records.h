// The culture-sensitivity screen's statements.
#pragma once

#include <cstdint>

#include "platform/web/text.h"

namespace care {

// True when the test item (Lab_ID, Test_ID, Item_ID) is marked as a sensitivity item and its test as a
// culture-sensitivity test: such a line takes a sensitivity result instead of a typed value.
bool IsSensitivityItem(int64_t Lab_ID, int64_t Test_ID, int64_t Item_ID);

// A test's and a test item's names as each language's session shows them; empty when unknown.
web::Text LabTestName(int64_t Lab_ID, int64_t Test_ID);
web::Text TestItemName(int64_t Lab_ID, int64_t Test_ID, int64_t Item_ID);

}  // namespace care
