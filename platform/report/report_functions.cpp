/*
 * Implements the template functions as one table of lambdas keyed by lower-case name. CallFunction
 * folds the name, resolves an alias, checks the argument count and only then runs the lambda,
 * which may therefore index its required arguments unchecked. Conversions between types are left
 * to Variant, and text and number formatting to the value_format helpers. Positions are 1-based,
 * and dates held as integers have the form yyyymmdd.
 */
#include "platform/report/report_functions.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>

#include "platform/report/report_error.h"
#include "platform/report/text_util.h"
#include "platform/report/value_format.h"
#include "platform/report/value_ops.h"

namespace report {

using db::Variant;

namespace {

// Texts are UTF-8; Copy, Length and Pos count characters, not bytes, so Arabic names cut cleanly.
size_t CharCount(const std::string& s) {
  // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte Arabic
  // letter adds one.
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
size_t ByteOfChar(const std::string& s, size_t chars) {
  // Each round steps over a lead byte and the continuation bytes after it. Asking for more
  // characters than there are gives s.size(), which substr accepts and answers with an empty
  // string.
  size_t i = 0;
  while (i < s.size() && chars > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --chars;
  }
  return i;
}

db::DateTime Today(bool with_time) {
  auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  // Uses the machine's local time zone. The tm fields count years from 1900 and months from 0,
  // hence the additions below.
  localtime_r(&now, &tm);
  return db::DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, with_time ? tm.tm_hour : 0,
                                 with_time ? tm.tm_min : 0, with_time ? tm.tm_sec : 0);
}

Variant RoundTo(const Variant& v, int64_t decimals) {
  // Currency is rounded as Currency for 0 to 4 decimals, without a detour through double; other
  // cases fall through to the floating-point paths.
  if (v.Type() == db::VarType::Currency && decimals >= 0 && decimals <= 4)
    return Variant(v.GetCurrency().Round(static_cast<int>(decimals)));
  // Zero or negative decimals give a whole number as an integer value. std::round takes halves
  // away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (decimals <= 0) return Variant(static_cast<int64_t>(std::round(v.AsFloat())));
  // Rounds by way of the decimal text of RoundedFixed and parses that back, so the result is the
  // double nearest to the rounded text.
  return Variant(std::strtod(RoundedFixed(v.AsFloat(), static_cast<int>(decimals)).c_str(), nullptr));
}

// One table entry; both argument limits are inclusive and are enforced by CallFunction, not by the
// lambda.
struct Function {
  int min_args, max_args;
  std::function<Variant(std::span<const Variant>)> call;
};

const std::map<std::string, Function>& Functions() {
  // Built once, on the first call. Keys must be lower-case, because the lookup folds the name
  // before searching.
  static const std::map<std::string, Function> table = {
      {"length", {1, 1, [](auto a) { return Variant(static_cast<int64_t>(CharCount(a[0].AsText()))); }}},
      {"uppercase", {1, 1, [](auto a) { return Variant(UpperAscii(a[0].AsText())); }}},
      {"lowercase", {1, 1, [](auto a) { return Variant(LowerAscii(a[0].AsText())); }}},
      {"trim", {1, 1, [](auto a) { return Variant(std::string(TrimView(a[0].AsText()))); }}},
      {"copy",
       {2, 3,
        [](auto a) {
          std::string s = a[0].AsText();
          // A start below 1 counts as 1. Copy("Report", 3, 2) takes the bytes from character
          // offset 2 up to 4 and gives "po".
          int64_t start = std::max<int64_t>(1, a[1].AsInt());
          size_t from = ByteOfChar(s, static_cast<size_t>(start - 1));
          // Without a count, the rest of the text is returned.
          if (a.size() < 3) return Variant(s.substr(from));
          // The end is found from the beginning of the text, in characters like the start; a
          // negative count becomes 0 and gives an empty text.
          size_t to = ByteOfChar(s, static_cast<size_t>(start - 1 + std::max<int64_t>(0, a[2].AsInt())));
          return Variant(s.substr(from, to - from));
        }}},
      {"pos",
       {2, 2,
        [](auto a) {
          // The text sought is the first argument and the text searched the second. The byte
          // position found is turned into a character position by counting what precedes it:
          // Pos("c", "abc") is 2 + 1 = 3, and 0 means not found.
          std::string hay = a[1].AsText();
          auto at = hay.find(a[0].AsText());
          return Variant(
              static_cast<int64_t>(at == std::string::npos ? 0 : CharCount(hay.substr(0, at)) + 1));
        }}},
      {"stringreplace",
       {3, 3,
        [](auto a) {
          std::string s = a[0].AsText(), from = a[1].AsText(), to = a[2].AsText();
          // An empty search text would match at every position and the loop below would never end.
          if (from.empty()) return Variant(s);
          // The search resumes behind the inserted text, so replacing "a" with "aa" ends after one
          // pass over the original letters.
          for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
          return Variant(s);
        }}},
      {"inttostr", {1, 1, [](auto a) { return Variant(std::to_string(a[0].AsInt())); }}},
      {"floattostr", {1, 1, [](auto a) { return Variant(ValueText(Variant(a[0].AsFloat()))); }}},
      {"vartostr", {1, 1, [](auto a) { return Variant(ValueText(a[0])); }}},
      {"strtoint", {1, 1, [](auto a) { return Variant(Variant(a[0].AsText()).AsInt()); }}},
      {"strtofloat", {1, 1, [](auto a) { return Variant(Variant(a[0].AsText()).AsFloat()); }}},
      {"formatfloat", {2, 2, [](auto a) { return Variant(FormatFloatPicture(a[0].AsText(), a[1])); }}},
      {"format", {2, 2, [](auto a) { return Variant(FormatSpec(a[0].AsText(), a[1])); }}},
      {"formatdatetime",
       {2, 2, [](auto a) { return Variant(FormatDateTimePattern(a[0].AsText(), a[1].AsDateTime())); }}},
      {"round", {1, 2, [](auto a) { return RoundTo(a[0], a.size() > 1 ? a[1].AsInt() : 0); }}},
      {"trunc", {1, 1, [](auto a) { return Variant(static_cast<int64_t>(std::trunc(a[0].AsFloat()))); }}},
      {"int", {1, 1, [](auto a) { return Variant(std::trunc(a[0].AsFloat())); }}},
      {"frac",
       {1, 1,
        [](auto a) {
          // The fraction keeps the sign of the number: -2.75 gives -0.75.
          double x = a[0].AsFloat();
          return Variant(x - std::trunc(x));
        }}},
      {"abs", {1, 1, [](auto a) { return CompareValues(a[0], Variant(0)) < 0 ? Negate(a[0]) : a[0]; }}},
      {"min", {2, 2, [](auto a) { return CompareValues(a[0], a[1]) <= 0 ? a[0] : a[1]; }}},
      {"max", {2, 2, [](auto a) { return CompareValues(a[0], a[1]) >= 0 ? a[0] : a[1]; }}},
      {"isnull", {1, 1, [](auto a) { return Variant(a[0].IsEmptyOrNull()); }}},
      {"date", {0, 0, [](auto) { return Variant(Today(false)); }}},
      {"now", {0, 0, [](auto) { return Variant(Today(true)); }}},
      {"intdatetostr",
       {1, 2,
        [](auto a) {
          return Variant(a.size() > 1 ? IntDateToText(a[0].AsInt(), a[1].AsText())
                                      : IntDateToText(a[0].AsInt()));
        }}},
      {"inttimetostr",
       {1, 2, [](auto a) { return Variant(IntTimeToText(a[0].AsInt(), a.size() > 1 && a[1].AsBool())); }}},
      {"intdateyear", {1, 1, [](auto a) { return Variant(a[0].AsInt() / 10000); }}},
      {"intdatemonth", {1, 1, [](auto a) { return Variant(a[0].AsInt() / 100 % 100); }}},
      {"intdateday", {1, 1, [](auto a) { return Variant(a[0].AsInt() % 100); }}},
      {"ishijridate", {1, 1, [](auto a) { return Variant(IsHijriIntDate(a[0].AsInt())); }}},
      {"intdatetodate",
       {1, 1,
        [](auto a) {
          int64_t d = a[0].AsInt();
          // A Hijri date has no Gregorian day here; the library's calendar converts it before printing.
          if (d <= 0 || IsHijriIntDate(d)) return Variant::Null();
          // Splits yyyymmdd by division: 20260501 gives 2026, then 202605 % 100 = 5, then 1.
          return Variant(db::DateTime::FromParts(static_cast<int>(d / 10000), static_cast<int>(d / 100 % 100),
                                                 static_cast<int>(d % 100)));
        }}},
      {"datetointdate",
       {1, 1,
        [](auto a) {
          // ToParts fills all seven parts; the time of day is dropped. A value it cannot split
          // gives 0, which intdatetodate turns into null.
          int y, m, d, h, mi, s, ms;
          if (!a[0].AsDateTime().ToParts(y, m, d, h, mi, s, ms)) return Variant(static_cast<int64_t>(0));
          // The year is widened before the multiplication, and the parts are put together as 2026
          // * 10000 + 5 * 100 + 1 = 20260501.
          return Variant(static_cast<int64_t>(y) * 10000 + m * 100 + d);
        }}},
  };
  return table;
}

const std::map<std::string, std::string>& Aliases() {
  // Each alias must name a key of Functions() directly, since CallFunction resolves aliases once
  // and does not follow chains.
  static const std::map<std::string, std::string> aliases = {{"len", "length"},      {"upper", "uppercase"},
                                                             {"lower", "lowercase"}, {"substr", "copy"},
                                                             {"tostr", "vartostr"},  {"str", "vartostr"}};
  return aliases;
}

}  // namespace

Variant CallFunction(std::string_view name, std::span<const Variant> args) {
  std::string key = LowerAscii(name);
  if (auto alias = Aliases().find(key); alias != Aliases().end()) key = alias->second;
  auto it = Functions().find(key);
  // Errors quote the name as the template wrote it, not the folded or aliased key.
  if (it == Functions().end()) throw ReportError("Unknown function \"" + std::string(name) + "\".");
  int n = static_cast<int>(args.size());
  if (n < it->second.min_args || n > it->second.max_args)
    throw ReportError(
        "Function \"" + std::string(name) + "\" takes " + std::to_string(it->second.min_args) +
        (it->second.max_args != it->second.min_args ? " to " + std::to_string(it->second.max_args) : "") +
        " arguments, not " + std::to_string(n) + ".");
  return it->second.call(args);
}

}  // namespace report
