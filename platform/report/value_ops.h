// Arithmetic and comparison of report values. Integers stay integers, money stays Currency (exact sums),
// anything with a float becomes a float; "+" joins texts; null counts as 0 or "" as the other side needs.
#pragma once

#include <string_view>

#include "platform/db/variant.h"

namespace report {

db::Variant ApplyBinary(std::string_view op, const db::Variant& a, const db::Variant& b);
// <0, 0, >0: numbers by value, texts by bytes, dates by date.
int CompareValues(const db::Variant& a, const db::Variant& b);
db::Variant Negate(const db::Variant& a);

}  // namespace report
