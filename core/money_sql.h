// Money compared inside SQL. SQLite keeps money as doubles, so a difference computed in a statement carries
// binary noise: 14.38 - 10 is 4.380000000000001 there, and "Total_cost - Co_disc - Pat_disc > Amount" would
// call a bill paid with 4.38 unpaid. Every statement that compares computed money writes the comparison
// through MoneyCompare: the difference of the two sides is counted in ten-thousandths (the four decimals a
// Currency holds, as amounts are read) and rounded to a whole count before it meets 0. The form is the same
// on both engines; PostgreSQL's NUMERIC gives the same answer it gave before.
//
//   "Where (Deleted = 0) And " + core::MoneyCompare("Total_cost - Co_disc - Pat_disc", ">", "Amount")
//   "Having " + core::MoneyCompare("Sum(Credits - Debits)", ">")
#pragma once

#include <string>
#include <string_view>

namespace core {

// "(Round(((Left) - (Right)) * 10000) Op 0)"; Op is one of =, <>, <, <=, >, >= (anything else throws
// std::invalid_argument: the comparison is program text, never typed).
std::string MoneyCompare(std::string_view Left, std::string_view Op, std::string_view Right = "0");

}  // namespace core
