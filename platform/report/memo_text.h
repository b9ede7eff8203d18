// Splits a memo's text into literal runs and [expression] runs. Brackets nest ([IIF([x] > 0, 'a', 'b')])
// and brackets inside quoted texts do not count; a "[" that never closes stays literal text.
#pragma once

#include <string_view>
#include <vector>

#include "platform/report/template_model.h"

namespace report {

std::vector<TextPart> ParseMemoText(std::string_view text);

}  // namespace report
