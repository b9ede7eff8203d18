/*
 * Computes an expression tree by recursion from the root. Fields, names and aggregates are asked
 * of the context, while operators and ordinary functions work on operands evaluated here first.
 * Operands that cannot affect the result of and, or and IIF are not evaluated.
 */
#include "platform/report/evaluator.h"

#include <vector>

#include "platform/report/report_error.h"
#include "platform/report/report_functions.h"
#include "platform/report/text_util.h"
#include "platform/report/value_ops.h"

namespace report {

bool IsAggregateName(std::string_view name) {
  for (std::string_view a : {"sum", "count", "min", "max", "avg"})
    if (EqualsNoCase(name, a)) return true;
  return false;
}

db::Variant Evaluate(const Expr& e, EvalContext& context) {
  switch (e.kind) {
    case Expr::Kind::Literal:
      return e.value;
    case Expr::Kind::Field:
      return context.FieldValue(e);
    case Expr::Kind::Name:
      return context.NameValue(e);
    case Expr::Kind::Unary: {
      auto v = Evaluate(*e.args[0], context);
      return e.op == "not" ? db::Variant(!v.AsBool()) : Negate(v);
    }
    case Expr::Kind::Binary: {
      // and/or stop early, so a guard like [x] <> 0 and [y] / [x] > 1 never divides by zero.
      auto a = Evaluate(*e.args[0], context);
      if (e.op == "and" && !a.AsBool()) return db::Variant(false);
      if (e.op == "or" && a.AsBool()) return db::Variant(true);
      return ApplyBinary(e.op, a, Evaluate(*e.args[1], context));
    }
    case Expr::Kind::Call: {
      // IIF is handled before the general argument loop so that only the chosen branch runs; the
      // other may divide by zero unharmed.
      if (EqualsNoCase(e.name, "iif")) {
        if (e.args.size() != 3) throw ReportError("Function \"IIF\" takes 3 arguments.");
        return Evaluate(*e.args[Evaluate(*e.args[0], context).AsBool() ? 1 : 2], context);
      }
      // The context gets the call itself, not its evaluated arguments. On nullopt, as for MIN(a,
      // b), the call continues below as an ordinary function.
      if (IsAggregateName(e.name))
        if (auto v = context.AggregateValue(e)) return *v;
      std::vector<db::Variant> args;
      args.reserve(e.args.size());
      for (const auto& a : e.args) args.push_back(Evaluate(*a, context));
      return CallFunction(e.name, args);
    }
  }
  return {};
}

}  // namespace report
