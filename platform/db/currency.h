// Money: a fixed-point amount with four decimal places, held as a count of 1/10000.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace db {

class Currency {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Currency() = default;
  // Whole units (12 -> 12.0000).
  static constexpr Currency FromUnits(int64_t units) { return FromRaw(units * kScale); }
  // The raw count of 1/10000.
  static constexpr Currency FromRaw(int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  // Rounds to four decimals, a half away from zero (SQLite hands money back as a double).
  static Currency FromDouble(double value);
  // Reads "1234.5", "-0.0001", "1,234.50" (thousands commas ignored); nullopt for anything else.
  static std::optional<Currency> Parse(std::string_view text);

  constexpr int64_t Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }
  // Shortest exact text: "12", "12.5", "-0.0001".
  std::string ToString() const;
  // Fixed number of decimals (0..4), rounding a half away from zero: ToFixed(2) of 1.005 -> "1.01".
  std::string ToFixed(int decimals) const;
  // Rounded to a number of decimals (0..4), a half away from zero.
  Currency Round(int decimals) const;

  constexpr Currency operator-() const { return FromRaw(-raw_); }
  constexpr Currency operator+(Currency o) const { return FromRaw(raw_ + o.raw_); }
  constexpr Currency operator-(Currency o) const { return FromRaw(raw_ - o.raw_); }
  Currency& operator+=(Currency o) {
    raw_ += o.raw_;
    return *this;
  }
  Currency& operator-=(Currency o) {
    raw_ -= o.raw_;
    return *this;
  }
  // Multiplication and division round the exact result to 1/10000, a half away from zero.
  Currency operator*(Currency o) const;
  Currency operator*(int64_t n) const { return FromRaw(raw_ * n); }
  Currency operator/(Currency o) const;  // o must not be zero
  constexpr auto operator<=>(const Currency&) const = default;

 private:
  int64_t raw_ = 0;
};

}  // namespace db
