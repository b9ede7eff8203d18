#include "core/money_sql.h"

#include <array>
#include <stdexcept>

namespace core {

std::string MoneyCompare(std::string_view Left, std::string_view Op, std::string_view Right) {
  static constexpr std::array<std::string_view, 6> kOps = {"=", "<>", "<", "<=", ">", ">="};
  bool known = false;
  for (std::string_view op : kOps) known = known || op == Op;
  if (!known) throw std::invalid_argument("MoneyCompare: not a comparison: " + std::string(Op));
  // Round with one argument: both engines have it for every numeric type (a bound double is float8 in
  // PostgreSQL, which has no two-argument Round).
  return "(Round(((" + std::string(Left) + ") - (" + std::string(Right) + ")) * 10000) " + std::string(Op) +
         " 0)";
}

}  // namespace core
