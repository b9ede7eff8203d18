// The title a period report prints for its date range.
#pragma once

#include <string>

namespace reports {

// One day: its day text (core::DayDateText, in the session's language and calendar setting); a range:
// "(" + first + "  --  " + second + ")".
std::string DateTitle(int fromDate, int toDate);

}  // namespace reports
