/*
 * Evaluates operators on report values. ApplyBinary works down by operator: logic, comparisons,
 * text joining, the divisions with their zero checks, and last + - * in the wider kind of the two
 * operands. The six comparison operators all rest on CompareValues, so they agree with one
 * another.
 */
#include "platform/report/value_ops.h"

#include <cmath>

#include "platform/report/report_error.h"
#include "platform/report/value_format.h"

namespace report {

using db::Currency;
using db::Variant;
using db::VarType;

namespace {

bool IsText(const Variant& v) {
  return v.Type() == VarType::Text;
}
// Null and empty count as numbers here, so CompareValues has to exclude them separately when the
// other side is text.
bool NumberLike(const Variant& v) {
  return v.IsNumeric() || v.Type() == VarType::Bool || v.IsEmptyOrNull();
}
// The wider of two numeric kinds: Int < Currency < Float.
VarType Wider(const Variant& a, const Variant& b) {
  auto rank = [](const Variant& v) {
    switch (v.Type()) {
      case VarType::Float:
        return 2;
      case VarType::Currency:
        return 1;
      // Text, booleans and nulls rank with Int, so callers must deal with text themselves.
      default:
        return 0;
    }
  };
  int r = std::max(rank(a), rank(b));
  return r == 2 ? VarType::Float : r == 1 ? VarType::Currency : VarType::Int;
}

}  // namespace

int CompareValues(const Variant& a, const Variant& b) {
  // One date is enough to make both sides compare as dates.
  if (a.Type() == VarType::DateTime || b.Type() == VarType::DateTime) {
    double x = a.AsDateTime().days, y = b.AsDateTime().days;
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (IsText(a) || IsText(b)) {
    // Text is compared with a number by value, but with text or null by bytes: the texts "10" and
    // "9" order as "10" < "9".
    if (!(IsText(a) && NumberLike(b) && !b.IsEmptyOrNull()) &&
        !(IsText(b) && NumberLike(a) && !a.IsEmptyOrNull())) {
      int c = a.AsText().compare(b.AsText());
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // A text against a number ('1' = 1, as templates compare flags given as texts): compare as numbers.
  }
  if (Wider(a, b) == VarType::Currency) {
    auto x = a.AsCurrency(), y = b.AsCurrency();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // Text ranks as Int in Wider, so "1.5" against 1 must pass this branch by and compare as floats,
  // keeping its fraction.
  if (Wider(a, b) == VarType::Int && !IsText(a) && !IsText(b)) {
    auto x = a.AsInt(), y = b.AsInt();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  double x = a.AsFloat(), y = b.AsFloat();
  return x < y ? -1 : x > y ? 1 : 0;
}

Variant Negate(const Variant& a) {
  switch (a.Type()) {
    case VarType::Int:
      return Variant(-a.GetInt());
    case VarType::Currency:
      return Variant(-a.GetCurrency());
    case VarType::Null:
    case VarType::Empty:
      // Null stays null, so it still prints blank.
      return a;
    default:
      return Variant(-a.AsFloat());
  }
}

Variant ApplyBinary(std::string_view op, const Variant& a, const Variant& b) {
  if (op == "and") return Variant(a.AsBool() && b.AsBool());
  if (op == "or") return Variant(a.AsBool() || b.AsBool());
  if (op == "=") return Variant(CompareValues(a, b) == 0);
  if (op == "<>") return Variant(CompareValues(a, b) != 0);
  if (op == "<") return Variant(CompareValues(a, b) < 0);
  if (op == ">") return Variant(CompareValues(a, b) > 0);
  if (op == "<=") return Variant(CompareValues(a, b) <= 0);
  if (op == ">=") return Variant(CompareValues(a, b) >= 0);

  // Comes before the arithmetic, as one text operand is enough to join. ValueText makes a joined
  // number look as it would when printed.
  if (op == "+" && (IsText(a) || IsText(b))) return Variant(ValueText(a) + ValueText(b));
  if (op == "div" || op == "mod") {
    int64_t y = b.AsInt();
    if (y == 0) throw ReportError("Division by zero.");
    // C++ integer division cuts towards zero: -7 div 2 is -3 and -7 mod 2 is -1.
    return Variant(op == "div" ? a.AsInt() / y : a.AsInt() % y);
  }
  if (op == "/") {
    if (b.AsFloat() == 0) throw ReportError("Division by zero.");
    if (Wider(a, b) == VarType::Currency) return Variant(a.AsCurrency() / b.AsCurrency());
    // Two integers end up here as well: 7 / 2 gives 3.5.
    return Variant(a.AsFloat() / b.AsFloat());
  }
  switch (Wider(a, b)) {
    case VarType::Int: {
      int64_t x = a.AsInt(), y = b.AsInt();
      if (op == "+") return Variant(x + y);
      if (op == "-") return Variant(x - y);
      if (op == "*") return Variant(x * y);
      break;
    }
    case VarType::Currency: {
      Currency x = a.AsCurrency(), y = b.AsCurrency();
      if (op == "+") return Variant(x + y);
      if (op == "-") return Variant(x - y);
      if (op == "*") return Variant(x * y);
      break;
    }
    default: {
      double x = a.AsFloat(), y = b.AsFloat();
      if (op == "+") return Variant(x + y);
      if (op == "-") return Variant(x - y);
      if (op == "*") return Variant(x * y);
      break;
    }
  }
  throw ReportError("Unknown operator \"" + std::string(op) + "\".");
}

}  // namespace report
