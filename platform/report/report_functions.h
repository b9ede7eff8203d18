// The scalar functions templates may call (names match case-insensitively). IIF and the aggregates are
// handled by the evaluator; everything else is here.
#pragma once

#include <span>
#include <string_view>

#include "platform/db/variant.h"

namespace report {

// Throws ReportError for an unknown function or a wrong number of arguments.
db::Variant CallFunction(std::string_view name, std::span<const db::Variant> args);

}  // namespace report
