// Evaluates an expression tree. Values are db::Variant; the context supplies fields, variables, system
// values ([Page#], [Line#] ...) and aggregates.
#pragma once

#include <optional>
#include <string_view>

#include "platform/db/variant.h"
#include "platform/report/expression.h"

namespace report {

class EvalContext {
 public:
  virtual ~EvalContext() = default;
  virtual db::Variant FieldValue(const Expr& field) = 0;
  virtual db::Variant NameValue(const Expr& name) = 0;
  // SUM, COUNT, MIN, MAX and AVG over a band; nullopt when the call is not an aggregate
  // (MIN(a, b) and MAX(a, b) of two values are ordinary functions).
  virtual std::optional<db::Variant> AggregateValue(const Expr& call) = 0;
};

bool IsAggregateName(std::string_view name);

// Throws ReportError for unknown functions, wrong argument counts and division by zero.
db::Variant Evaluate(const Expr& e, EvalContext& context);

}  // namespace report
