// Amounts in tests: written as text, and printed as text when an expectation on them fails.
#pragma once

#include <ostream>

#include "platform/db/currency.h"

namespace db {
// GoogleTest shows a failed expectation's Currency by this rather than by its bytes.
inline void PrintTo(const Currency& c, std::ostream* os) {
  *os << c.ToString();
}
}  // namespace db

namespace testdb {

// C("12.50"): an amount that must parse.
inline db::Currency C(const char* text) {
  return *db::Currency::Parse(text);
}

}  // namespace testdb
