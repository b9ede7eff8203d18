// The one error type of the report engine: a template that cannot be read, an expression that cannot be
// parsed or evaluated, a field or variable the report does not have, a PDF that cannot be written.
// The message names the template object where the fault lies, so a report author can find it.
#pragma once

#include <stdexcept>
#include <string>

namespace report {

class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace report
