// Expressions of templates: [db."Field"], <db."Field">, [Variable], literals, arithmetic, comparisons,
// and/or/not, function calls (IIF, text, number, date functions, aggregates). Parsed once into a tree
// when the template is read; evaluated by evaluator.h against an EvalContext.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/variant.h"

namespace report {

struct Expr {
  enum class Kind : uint8_t { Literal, Field, Name, Call, Unary, Binary };
  Kind kind = Kind::Literal;
  db::Variant value;    // Literal
  std::string dataset;  // Field: the data set's name
  std::string name;     // Field: the field; Name: the variable or system name; Call: the function
  std::string op;       // Unary: "-", "not"; Binary: "+", "-", "*", "/", "div", "mod", "=", "<>", "<", ">",
                        // "<=", ">=", "and", "or"
  std::vector<std::shared_ptr<const Expr>> args;
};

using ExprPtr = std::shared_ptr<const Expr>;

// Throws ReportError with the position and the text when the expression cannot be parsed.
ExprPtr ParseExpression(std::string_view text);

// Calls the visitor on every node of the tree, the root first.
template <typename F>
void VisitExpr(const Expr& e, F&& f) {
  f(e);
  for (const auto& a : e.args) VisitExpr(*a, f);
}

}  // namespace report
