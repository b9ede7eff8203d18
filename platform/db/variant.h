// Variant: the dynamically typed value that look-ups, settings, fields and parameters pass around.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/db/currency.h"

namespace db {

// A date-time as a count of days since 30 December 1899 with the time of day as the fraction.
struct DateTime {
  double days = 0;
  auto operator<=>(const DateTime&) const = default;

  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  // Splits into parts; returns false for values outside years 1..9999.
  bool ToParts(int& year, int& month, int& day, int& hour, int& minute, int& second, int& millisecond) const;
  // "2019-04-20 09:30:00.000" (what SQLite keeps); ParseIso also reads "2019-04-20" and
  // "2019-04-20T09:30:00".
  std::string ToIso() const;
  static bool ParseIso(std::string_view text, DateTime& out);
};

enum class VarType : uint8_t { Empty, Null, Bool, Int, Float, Currency, DateTime, Text };

class Variant {
 public:
  Variant() = default;  // empty (unassigned)
  static Variant Null() {
    Variant v;
    v.v_ = NullTag{};
    return v;
  }
  Variant(bool b) : v_(b) {}
  Variant(int i) : v_(static_cast<int64_t>(i)) {}
  Variant(int64_t i) : v_(i) {}
  // Every other integer type (long long, unsigned, size_t, short, ...), which would otherwise be ambiguous.
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, int> && !std::same_as<T, int64_t>) Variant(T i)
      : v_(static_cast<int64_t>(i)) {}
  Variant(double d) : v_(d) {}
  Variant(Currency c) : v_(c) {}
  Variant(DateTime d) : v_(d) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(std::string_view s) : v_(std::string(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}

  VarType Type() const { return static_cast<VarType>(v_.index()); }
  bool IsEmpty() const { return Type() == VarType::Empty; }
  bool IsNull() const { return Type() == VarType::Null; }
  bool IsEmptyOrNull() const { return IsEmpty() || IsNull(); }
  bool IsNumeric() const {
    auto t = Type();
    return t == VarType::Int || t == VarType::Float || t == VarType::Currency;
  }

  // Conversions that never throw: a value that does not convert gives 0 / false / "".
  int64_t AsInt() const;  // floats and currency truncate toward zero; text is parsed
  double AsFloat() const;
  Currency AsCurrency() const;  // floats round to four decimals
  bool AsBool() const;          // numbers: non-zero; text: "TRUE"/"1" in any case
  DateTime AsDateTime() const;
  // The ordinary text form: "TRUE"/"FALSE", decimal integers, floats in shortest round-trip form,
  // currency in its exact text, date-times as "yyyy-mm-dd hh:nn:ss" (date only at midnight); empty and
  // null give "". (VarToText in the library refuses null; this never does.)
  std::string AsText() const;

  // Typed access without conversion; only valid when Type() matches.
  bool GetBool() const { return std::get<bool>(v_); }
  int64_t GetInt() const { return std::get<int64_t>(v_); }
  double GetFloat() const { return std::get<double>(v_); }
  Currency GetCurrency() const { return std::get<Currency>(v_); }
  DateTime GetDateTime() const { return std::get<DateTime>(v_); }
  const std::string& GetText() const { return std::get<std::string>(v_); }

  // Equal type and value; numbers of different numeric types compare by value (1 == 1.0 == 1.0000).
  bool operator==(const Variant& other) const;

 private:
  struct EmptyTag {
    bool operator==(const EmptyTag&) const = default;
  };
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  std::variant<EmptyTag, NullTag, bool, int64_t, double, Currency, DateTime, std::string> v_;
};

}  // namespace db
