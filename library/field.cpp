/*
 * Converts values to the kind their column keeps and stores them, either in a dataset's buffer or
 * in the field itself. Setters lead through SetAsVariant to ConvertForColumn and on to StoreValue;
 * getters read through Value and leave the conversion to db::Variant. A value that does not fit is
 * thrown as a refusal before anything is stored, so the field keeps what it had.
 */
#include "library/field.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "library/bidi_mode.h"
#include "library/message_boxes.h"
#include "library/tx60_ado_dataset.h"

namespace {

// Cuts every byte up to the space, so tabs and line ends go too. The unsigned cast protects UTF-8
// bytes, which would compare as negative where char is signed.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// The value as the refusal quotes it: what the user typed, cut short when it is long.
std::string Quoted(const db::Variant& value) {
  std::string text = value.AsText();
  if (text.size() > 40) {
    // text[cut] is the first byte dropped. If it continues a UTF-8 letter, cut moves back to that
    // letter's first byte: a two-byte letter at 39 and 40 is dropped whole and 39 bytes stay.
    size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole letters
    text = text.substr(0, cut) + "...";
  }
  return "'" + text + "'";
}

// A value of the wrong kind is the user's to put right, so it is refused in words the user reads (in the
// program's reading direction), never with the column's inner name.
struct KindWords {
  const char* en;
  const char* ar;
};
constexpr KindWords kWholeNumber{.en = "a whole number", .ar = "رقماً صحيحاً"};
constexpr KindWords kNumber{.en = "a number", .ar = "رقماً"};
constexpr KindWords kAmount{.en = "an amount", .ar = "مبلغاً"};
constexpr KindWords kYesNo{.en = "yes or no", .ar = "نعم أو لا"};
constexpr KindWords kDateTime{.en = "a date and time", .ar = "تاريخاً ووقتاً"};

// Never returns, which is why cases in ConvertForColumn can end in this call without a break.
[[noreturn]] void NotConvertible(const db::Variant& value, const KindWords& kind) {
  throw db::Error(failure::Kind::Refusal, lib::IsProgramRightToLeft()
                                              ? Quoted(value) + " ليس " + kind.ar + "."
                                              : Quoted(value) + " is not " + kind.en + ".");
}

// A whole number outside what its column keeps would be stored as another number, or refused by the
// database in its own words: it is refused here, saying what the box takes.
[[noreturn]] void OutOfRange(const db::Variant& value, int64_t n, int64_t least, int64_t most) {
  const bool arabic = lib::IsProgramRightToLeft();
  // Callers come here only with n outside least..most, so a number that is not too large must be
  // too small.
  if (n > most)
    throw db::Error(failure::Kind::Refusal,
                    arabic ? "الرقم " + Quoted(value) + " أكبر مما يقبله هذا الحقل (الحد الأعلى " +
                                 std::to_string(most) + ")."
                           : "The number " + Quoted(value) + " is larger than this box takes (at most " +
                                 std::to_string(most) + ").");
  throw db::Error(failure::Kind::Refusal,
                  arabic ? "الرقم " + Quoted(value) + " أصغر مما يقبله هذا الحقل (الحد الأدنى " +
                               std::to_string(least) + ")."
                         : "The number " + Quoted(value) + " is smaller than this box takes (at least " +
                               std::to_string(least) + ").");
}

bool ParseInt(std::string_view text, int64_t& out) {
  text = Trimmed(text);
  // from_chars takes a leading "-" but no "+", so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up: "12a" and "12.5" stop early and fail, and a number beyond
  // int64_t sets ec. out may already hold 12 by then, so it counts only when the result is true.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseFloat(std::string_view text, double& out) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // The decimal sign is a point whatever the locale; "1,5" stops at the comma and fails.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

int64_t ToWhole(const db::Variant& value) {
  switch (value.Type()) {
    case db::VarType::Int:
      return value.GetInt();
    case db::VarType::Bool:
      return value.GetBool() ? 1 : 0;
    case db::VarType::Float: {
      // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The limit below lies a little
      // under the largest int64_t, about 9.22e18, since casting a double beyond that is undefined.
      double d = std::round(value.GetFloat());
      if (!std::isfinite(d) || std::fabs(d) > 9.2e18) NotConvertible(value, kWholeNumber);
      return static_cast<int64_t>(d);
    }
    case db::VarType::Currency:
      return db::Variant(value.GetCurrency().Round(0)).AsInt();
    case db::VarType::Text: {
      int64_t n = 0;
      // Text is not rounded as a float is: the number 12.5 becomes 13, but the text "12.5" is
      // refused.
      if (ParseInt(value.GetText(), n)) return n;
      break;
    }
    default:
      break;
  }
  NotConvertible(value, kWholeNumber);
}

}  // namespace

namespace lib {

db::Variant ConvertForColumn(const db::Variant& value, db::ColumnType type) {
  using db::ColumnType;
  using db::VarType;
  // Null and empty fit every column, so the cases below can count on a real value.
  if (value.IsEmptyOrNull()) return db::Variant::Null();
  switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
      return value.Type() == VarType::Text ? value : db::Variant(value.AsText());
    case ColumnType::Bool:
      switch (value.Type()) {
        case VarType::Bool:
          return value;
        case VarType::Int:
        case VarType::Float:
        case VarType::Currency:
          return db::Variant(value.AsFloat() != 0);
        case VarType::Text: {
          std::string t(Trimmed(value.GetText()));
          // Case is folded, so "True" and " true " pass, but a word such as "yes" is refused.
          for (auto& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          if (t == "TRUE" || t == "1") return db::Variant(true);
          if (t == "FALSE" || t == "0") return db::Variant(false);
          break;
        }
        default:
          break;
      }
      NotConvertible(value, kYesNo);
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
    case ColumnType::AutoIncrement: {
      // The range is checked on the 64-bit number, before any narrowing: 40000 is refused for
      // SmallInt but passes for Integer. BigInt and AutoIncrement take whatever int64_t holds.
      int64_t n = ToWhole(value);
      if (type == ColumnType::SmallInt && (n < -32768 || n > 32767)) OutOfRange(value, n, -32768, 32767);
      if (type == ColumnType::Integer &&
          (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()))
        OutOfRange(value, n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
      return db::Variant(n);
    }
    case ColumnType::Float:
      if (value.IsNumeric() || value.Type() == VarType::Bool) return db::Variant(value.AsFloat());
      if (value.Type() == VarType::Text) {
        double d = 0;
        if (ParseFloat(value.GetText(), d)) return db::Variant(d);
      }
      NotConvertible(value, kNumber);
    case ColumnType::Money:
      switch (value.Type()) {
        case VarType::Currency:
          return value;
        case VarType::Int:
          return db::Variant(db::Currency::FromUnits(value.GetInt()));
        case VarType::Float:
          return db::Variant(db::Currency::FromDouble(value.GetFloat()));
        case VarType::Text:
          if (auto c = db::Currency::Parse(Trimmed(value.GetText()))) return db::Variant(*c);
          break;
        default:
          break;
      }
      NotConvertible(value, kAmount);
    case ColumnType::DateTime:
      switch (value.Type()) {
        case VarType::DateTime:
          return value;
        case VarType::Int:
        case VarType::Float:
          return db::Variant(db::DateTime{value.AsFloat()});
        case VarType::Text: {
          db::DateTime d;
          if (db::DateTime::ParseIso(Trimmed(value.GetText()), d)) return db::Variant(d);
          break;
        }
        default:
          break;
      }
      NotConvertible(value, kDateTime);
    // No conversion rule exists for these two, so the value is passed on as it came.
    case ColumnType::Unknown:
    case ColumnType::Blob:
      break;
  }
  return value;
}

TField::TField(std::string fieldName, db::ColumnType dataType)
    : field_name_(std::move(fieldName)), data_type_(dataType) {}

TField::~TField() = default;

const db::Variant& TField::Value() const {
  // With a dataset the value lives in its buffer at index_, and own_value_ is left unused.
  return dataset_ ? dataset_->BufferValue(index_) : own_value_;
}

db::Variant TField::OldValue() const {
  // A field without a dataset keeps no earlier copy, so its old and current values are the same.
  return dataset_ ? dataset_->OldBufferValue(index_) : own_value_;
}

void TField::StoreValue(db::Variant value) {
  if (value.IsEmpty()) value = db::Variant::Null();
  if (dataset_) {
    dataset_->SetBufferValue(index_, std::move(value));
  } else {
    own_value_ = std::move(value);
  }
}

std::string TField::AsString() const {
  return Value().AsText();
}
int64_t TField::AsInteger() const {
  return Value().AsInt();
}
double TField::AsFloat() const {
  return Value().AsFloat();
}
db::Currency TField::AsCurrency() const {
  return Value().AsCurrency();
}
bool TField::AsBoolean() const {
  return Value().AsBool();
}
db::DateTime TField::AsDateTime() const {
  return Value().AsDateTime();
}
db::Variant TField::AsVariant() const {
  return IsNull() ? db::Variant::Null() : Value();
}

void TField::SetAsString(std::string_view text) {
  // Blank text means no value in a number, date or yes/no column; without this step it would reach
  // the converter and be refused. Text, Memo and Unknown columns keep the blanks as typed.
  bool isText = data_type_ == db::ColumnType::Text || data_type_ == db::ColumnType::Memo ||
                data_type_ == db::ColumnType::Unknown;
  if (!isText && Trimmed(text).empty()) {
    StoreValue(db::Variant::Null());
    return;
  }
  SetAsVariant(db::Variant(text));
}
void TField::SetAsInteger(int64_t value) {
  SetAsVariant(db::Variant(value));
}
void TField::SetAsFloat(double value) {
  SetAsVariant(db::Variant(value));
}
void TField::SetAsCurrency(db::Currency value) {
  SetAsVariant(db::Variant(value));
}
void TField::SetAsBoolean(bool value) {
  SetAsVariant(db::Variant(value));
}
void TField::SetAsDateTime(db::DateTime value) {
  SetAsVariant(db::Variant(value));
}
void TField::SetAsVariant(const db::Variant& value) {
  StoreValue(ConvertForColumn(value, data_type_));
}

std::string TField::GetText(bool) const {
  return AsString();
}
void TField::SetText(std::string_view text) {
  SetAsString(text);
}

int64_t ParseWholeNumber(std::string_view text) {
  int64_t n = 0;
  // Reads text as a whole-number column does, but a failure is thrown as BadValue, in English
  // whatever the reading direction, and quotes the text uncut.
  if (!ParseInt(text, n))
    throw db::Error(failure::Kind::BadValue, "'" + std::string(text) + "' is not a valid integer value.");
  return n;
}

void ShowIncorrectNumber() {
  ShowError(IsProgramRightToLeft() ? "الرقم غير صحيح." : "Incorrect number.");
}

bool TField::IsValidChar(char32_t c) const {
  // An empty ValidChars sets no limit and lets every character through.
  return ValidChars.empty() || ValidChars.find(c) != std::u32string::npos;
}

}  // namespace lib
