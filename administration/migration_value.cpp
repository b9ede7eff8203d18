/*
 * Converts one value at a time by switching on the type of the target column, then on what the
 * value itself holds. Numeric columns go through the small helpers at the top, which return false
 * when a value has no exact reading; text columns are checked as UTF-8 and measured in characters.
 * The reasons put in why are fragments such as "not a number", for the caller to build a sentence
 * around. No state is kept between calls, and out counts only after a true result.
 */
#include "administration/migration_value.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "library/text_routines.h"
#include "platform/db/ascii_text.h"

namespace admin {
namespace {

using db::schema::Type;

// The lead byte gives the length of a character (0xC3 >> 5 is 6, so two bytes), and each byte
// after it must begin with the bits 10. A zero byte, a stray continuation byte or a character cut
// off at the end fails, leaving chars with a partial count.
bool ValidUtf8(std::string_view s, size_t& chars) {
  chars = 0;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size() || c == 0) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
    ++chars;
  }
  return true;
}

bool ParseWhole(std::string_view text, int64_t& out) {
  text = db::detail::Trim(text);
  if (text.empty()) return false;
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    // Checked before the multiplication, so v * 10 plus a digit up to 9 cannot overflow; the
    // largest magnitude accepted is 9223372036854775799.
    if (v > (INT64_MAX - 9) / 10) return false;
    v = v * 10 + (text[i] - '0');
  }
  out = text[0] == '-' ? -v : v;
  return true;
}

bool ParseNumber(std::string_view text, double& out) {
  // strtod needs a terminated string, which a view does not promise.
  std::string t(db::detail::Trim(text));
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  // Requiring the whole text to be consumed refuses "12 kg"; the finite test refuses "inf", "nan"
  // and an overflow such as "1e999".
  return end == t.c_str() + t.size() && std::isfinite(out);
}

bool WholeNumber(const db::Variant& v, int64_t& out, std::string& why) {
  switch (v.Type()) {
    case db::VarType::Bool:
      out = v.GetBool() ? 1 : 0;
      return true;
    case db::VarType::Int:
      out = v.GetInt();
      return true;
    case db::VarType::Currency:
    case db::VarType::Float: {
      double d = v.AsFloat();
      // The size limit must come before the cast, because converting a double outside the range of
      // int64_t is undefined. 3.0 passes as 3, while 3.5 is refused.
      if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.2e18) {
        why = "not a whole number";
        return false;
      }
      out = static_cast<int64_t>(d);
      return true;
    }
    case db::VarType::Text:
      if (ParseWhole(v.GetText(), out)) return true;
      why = "not a whole number";
      return false;
    default:
      why = "not a number";
      return false;
  }
}

bool Number(const db::Variant& v, double& out, std::string& why) {
  if (v.Type() == db::VarType::Text) {
    if (ParseNumber(v.GetText(), out)) return true;
    why = "not a number";
    return false;
  }
  if (!v.IsNumeric() && v.Type() != db::VarType::Bool) {
    why = "not a number";
    return false;
  }
  out = v.AsFloat();
  return true;
}

bool InRange(int64_t v, Type t) {
  switch (t) {
    case Type::SmallInt:
      return v >= -32768 && v <= 32767;
    case Type::TinyInt:
      return v >= 0 && v <= 255;
    case Type::Int:
    case Type::AutoInc:
      return v >= INT32_MIN && v <= INT32_MAX;
    // BigInt lands here: an int64_t already is its full range.
    default:
      return true;
  }
}

}  // namespace

db::Variant EmptyValueFor(const db::schema::ColumnDef& column) {
  // Nullability is tested first, so a nullable column gets null even when it has a default.
  if (!column.not_null) return db::Variant::Null();
  if (!column.default_value.IsEmpty()) return column.default_value;
  switch (column.type) {
    case Type::Text:
    case Type::Memo:
    case Type::Blob:
      return db::Variant(std::string());
    case Type::DateTime:
      return db::Variant(db::DateTime{});
    default:
      return db::Variant(0);
  }
}

bool ConvertForColumn(const db::schema::ColumnDef& column, const db::Variant& value, db::Variant& out,
                      std::string& why) {
  // Null is accepted for a not_null column too; not_null is not looked at in this function.
  if (value.IsEmptyOrNull()) {
    out = db::Variant::Null();
    return true;
  }
  switch (column.type) {
    case Type::Int:
    case Type::SmallInt:
    case Type::TinyInt:
    case Type::BigInt:
    case Type::AutoInc: {
      int64_t v = 0;
      if (!WholeNumber(value, v, why)) return false;
      if (!InRange(v, column.type)) {
        why = "out of the column's range";
        return false;
      }
      out = v;
      return true;
    }
    case Type::Bit: {
      // The words are tried first because Number would refuse them; other text must be numeric, so
      // "0.5" becomes 1 and "yes" is refused.
      if (value.Type() == db::VarType::Text) {
        const std::string t(db::detail::Trim(value.GetText()));
        if (lib::SameText(t, "true")) {
          out = 1;
          return true;
        }
        if (lib::SameText(t, "false")) {
          out = 0;
          return true;
        }
      }
      double d = 0;
      if (!Number(value, d, why)) return false;
      out = d != 0 ? 1 : 0;  // any non-zero is stored as 1
      return true;
    }
    case Type::Float: {
      double d = 0;
      if (!Number(value, d, why)) return false;
      out = d;
      return true;
    }
    case Type::Money:
    case Type::Decimal: {
      double d = 0;
      if (!Number(value, d, why)) return false;
      // Digits left of the decimal point: a Decimal of size 10 and scale 2 leaves 8, so
      // 99999999.99 passes and 100000000 is refused.
      const int whole_digits = column.type == Type::Money ? 15 : column.size - column.scale;
      if (std::fabs(d) >= std::pow(10.0, whole_digits)) {
        why = "out of the column's range";
        return false;
      }
      // Text is parsed straight to Currency, so its digits are not rounded through a double; d
      // serves only when Parse refuses the spelling.
      if (value.Type() == db::VarType::Text) {
        auto parsed = db::Currency::Parse(db::detail::Trim(value.GetText()));
        out = parsed ? db::Variant(*parsed) : db::Variant(db::Currency::FromDouble(d));
      } else {
        out = value.AsCurrency();
      }
      return true;
    }
    case Type::Text:
    case Type::Memo: {
      std::string text = value.Type() == db::VarType::Text ? value.GetText() : value.AsText();
      size_t chars = 0;
      if (!ValidUtf8(text, chars)) {
        why = "not a text";
        return false;
      }
      // The size counts characters, not bytes, so "é" uses one although it takes two bytes. Memo
      // columns, and Text columns of size 0, have no limit.
      if (column.type == Type::Text && column.size > 0 && chars > static_cast<size_t>(column.size)) {
        why = "longer than the column's " + std::to_string(column.size) + " characters";
        return false;
      }
      out = std::move(text);
      return true;
    }
    case Type::DateTime: {
      if (value.Type() == db::VarType::DateTime) {
        out = value;
        return true;
      }
      db::DateTime dt;
      if (value.Type() == db::VarType::Text &&
          db::DateTime::ParseIso(db::detail::Trim(value.GetText()), dt)) {
        out = dt;
        return true;
      }
      why = "not a date and time";
      return false;
    }
    case Type::Blob:
      out = value.Type() == db::VarType::Text ? value : db::Variant(value.AsText());
      return true;
  }
  why = "of an unknown column type";
  return false;
}

}  // namespace admin
