/*
 * Turns text into a tree of Json values and back. Parser goes through the text once by recursive
 * descent, its methods sharing the position pos_ and the flag ok_; the first failure clears ok_,
 * the loops then end and run() discards the half-built tree. The readers return a fallback or a
 * shared empty value for a wrong type, while operator[] and push() turn the value into the
 * container they need. dumpTo() walks the tree and appends to one string.
 */
#include "platform/web/json.h"

#include <Poco/UTF8Encoding.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace web {

namespace {

// A static, because get() and at() return references that must outlive the call.
const Json& nullJson() {
  static const Json n;
  return n;
}

const std::string& emptyString() {
  static const std::string s;
  return s;
}

// The caller has already joined or replaced surrogate halves, so four bytes are enough for any
// code point.
void appendUtf8(std::string& out, std::uint32_t cp) {
  unsigned char bytes[4];
  int n = Poco::UTF8Encoding().convert(static_cast<int>(cp), bytes, sizeof bytes);
  out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

// A character that goes out as itself; the others are escaped.
bool plainJsonChar(unsigned char c) {
  // Bytes from 0x80 up count as plain, so UTF-8 text goes out unchanged and unchecked.
  return c >= 0x20 && c != '"' && c != '\\' && c != '<';
}

void dumpString(std::string& out, const std::string& s) {
  out += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    // Plain runs go out in one piece: a form's description is mostly such text.
    std::size_t run = i;
    while (run < s.size() && plainJsonChar(static_cast<unsigned char>(s[run]))) ++run;
    out.append(s, i, run - i);
    if (run == s.size()) break;
    unsigned char c = static_cast<unsigned char>(s[run]);
    i = run + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '<':
        out += "\\u003c";
        break;  // never lets a value close a script element
      default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      }
    }
  }
  out += '"';
}

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  Json run(std::string* error) {
    Json value = parseValue(0);
    skipSpace();
    if (ok_ && pos_ != s_.size()) fail("trailing characters");
    if (!ok_) {
      // pos_ is where reading stopped, which may be a little past the fault, since the callers of
      // a failed method can still step over a space, comma or bracket.
      if (error) *error = error_ + " at offset " + std::to_string(pos_);
      return Json();
    }
    return value;
  }

 private:
  // The outermost value has depth 0, so a value inside 64 arrays is still read and one inside 65
  // is refused.
  static constexpr int kMaxDepth = 64;

  void fail(const char* why) {
    // Keeps the first reason: callers unwinding after a failure may call fail() again with a less
    // exact one.
    if (ok_) error_ = why;
    ok_ = false;
  }

  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
      ++pos_;
  }

  bool literal(std::string_view word) {
    // Compares only the word's own length: "truex" yields true here, and the caller then fails on
    // the "x".
    if (s_.substr(pos_, word.size()) == word) {
      pos_ += word.size();
      return true;
    }
    return false;
  }

  Json parseValue(int depth) {
    if (depth > kMaxDepth) {
      fail("nesting too deep");
      return Json();
    }
    skipSpace();
    if (pos_ >= s_.size()) {
      fail("unexpected end");
      return Json();
    }
    char c = s_[pos_];
    if (c == '{') return parseObject(depth);
    if (c == '[') return parseArray(depth);
    if (c == '"') return Json(parseString());
    if (literal("true")) return Json(true);
    if (literal("false")) return Json(false);
    if (literal("null")) return Json();
    // Anything else is tried as a number, so a stray "x" fails there as "unexpected character".
    return parseNumber();
  }

  Json parseObject(int depth) {
    ++pos_;
    Json obj = Json::object();
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      return obj;
    }
    while (ok_) {
      skipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '"') {
        fail("expected a key");
        break;
      }
      std::string key = parseString();
      skipSpace();
      if (pos_ >= s_.size() || s_[pos_] != ':') {
        fail("expected ':'");
        break;
      }
      ++pos_;
      // A repeated key overwrites the earlier value but keeps its place, since operator[] finds
      // the existing member.
      obj[key] = parseValue(depth + 1);
      skipSpace();
      if (pos_ < s_.size() && s_[pos_] == ',') {
        ++pos_;
        // After a comma the loop demands another key, so {"a":1,} is refused.
        continue;
      }
      if (pos_ < s_.size() && s_[pos_] == '}') {
        ++pos_;
        break;
      }
      fail("expected ',' or '}'");
    }
    return obj;
  }

  Json parseArray(int depth) {
    ++pos_;
    Json arr = Json::array();
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return arr;
    }
    while (ok_) {
      // A "]" right after a comma reaches parseValue() and fails there, so [1,] is refused.
      arr.push(parseValue(depth + 1));
      skipSpace();
      if (pos_ < s_.size() && s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < s_.size() && s_[pos_] == ']') {
        ++pos_;
        break;
      }
      fail("expected ',' or ']'");
    }
    return arr;
  }

  // The length is checked once up front, so the four reads stay inside the text. A bad digit
  // clears ok_, and the value returned then ends up in a string that run() throws away.
  unsigned hex4() {
    if (pos_ + 4 > s_.size()) {
      fail("short \\u escape");
      return 0;
    }
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= c - '0';
      else if (c >= 'a' && c <= 'f')
        v |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        v |= c - 'A' + 10;
      else
        fail("bad \\u escape");
    }
    return v;
  }

  std::string parseString() {
    ++pos_;
    std::string out;
    while (ok_) {
      if (pos_ >= s_.size()) {
        fail("unterminated string");
        break;
      }
      std::size_t run = pos_;
      while (run < s_.size() && s_[run] != '"' && s_[run] != '\\' &&
             static_cast<unsigned char>(s_[run]) >= 0x20)
        ++run;
      out.append(s_.substr(pos_, run - pos_));
      pos_ = run;
      if (pos_ >= s_.size()) continue;  // the loop's first check finds it unterminated
      unsigned char c = s_[pos_++];
      if (c == '"') break;
      if (c < 0x20) {
        fail("control character in string");
        break;
      }
      if (pos_ >= s_.size()) {
        fail("unterminated escape");
        break;
      }
      char e = s_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t cp = hex4();
          if (cp >= 0xD800 && cp < 0xDC00) {
            if (pos_ + 2 <= s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == 'u') {
              pos_ += 2;
              std::uint32_t lo = hex4();
              if (lo >= 0xDC00 && lo < 0xE000)
                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
              else
                cp = 0xFFFD;
            } else {
              cp = 0xFFFD;
            }
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            cp = 0xFFFD;
          }
          appendUtf8(out, cp);
          break;
        }
        default:
          fail("bad escape");
      }
    }
    return out;
  }

  // Collects the characters a number may hold and leaves the grammar to from_chars, which must
  // consume them all: "1-2" is collected whole and then refused.
  Json parseNumber() {
    std::size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    bool isDouble = false;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c >= '0' && c <= '9') {
        ++pos_;
      } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
        isDouble = true;
        ++pos_;
      } else {
        break;
      }
    }
    std::string_view num = s_.substr(start, pos_ - start);
    if (num.empty() || num == "-") {
      fail("unexpected character");
      return Json();
    }
    if (!isDouble) {
      std::int64_t v = 0;
      auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
      // A whole number too large for 64 bits falls through to double: 9223372036854775808 is kept
      // as about 9.22e18.
      if (ec == std::errc() && p == num.data() + num.size()) return Json(static_cast<long long>(v));
    }
    double d = 0;
    auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), d);
    if (ec != std::errc() || p != num.data() + num.size() || !std::isfinite(d)) {
      fail("bad number");
      return Json();
    }
    return Json(d);
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  std::string error_;
};

}  // namespace

bool Json::asBool(bool fallback) const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  return fallback;
}

std::int64_t Json::asInt(std::int64_t fallback) const {
  if (auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  if (auto* d = std::get_if<double>(&v_)) {
    // The bounds lie just inside the 64-bit range, because converting a double outside it is
    // undefined; NaN fails the comparisons and gives the fallback. The fraction is dropped: -2.9
    // gives -2.
    if (*d >= -9.2e18 && *d <= 9.2e18) return static_cast<std::int64_t>(*d);
  }
  return fallback;
}

double Json::asDouble(double fallback) const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  return fallback;
}

const std::string& Json::asString() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  return emptyString();
}

Json& Json::operator[](std::string_view key) {
  // Any value that is not an object is replaced, not only null, and its content is lost. The
  // returned reference points into a vector, so adding another key to this object can leave it
  // dangling.
  if (!isObject()) v_ = Object{};
  auto& obj = std::get<Object>(v_);
  for (auto& m : obj)
    if (m.first == key) return m.second;
  obj.emplace_back(std::string(key), Json());
  return obj.back().second;
}

const Json& Json::get(std::string_view key) const {
  if (auto* obj = std::get_if<Object>(&v_))
    for (auto& m : *obj)
      if (m.first == key) return m.second;
  return nullJson();
}

bool Json::has(std::string_view key) const {
  if (auto* obj = std::get_if<Object>(&v_))
    for (auto& m : *obj)
      if (m.first == key) return true;
  return false;
}

void Json::erase(std::string_view key) {
  if (auto* obj = std::get_if<Object>(&v_))
    std::erase_if(*obj, [&](const Member& m) { return m.first == key; });
}

const Json::Object& Json::members() const {
  static const Object empty;
  if (auto* obj = std::get_if<Object>(&v_)) return *obj;
  return empty;
}

// Replaces a value that is not an array, as operator[] does for objects. The returned reference
// holds only until the next push, which may move the items.
Json& Json::push(Json value) {
  if (!isArray()) v_ = Array{};
  auto& arr = std::get<Array>(v_);
  arr.push_back(std::move(value));
  return arr.back();
}

const Json::Array& Json::items() const {
  static const Array empty;
  if (auto* arr = std::get_if<Array>(&v_)) return *arr;
  return empty;
}

const Json& Json::at(std::size_t index) const {
  auto& arr = items();
  return index < arr.size() ? arr[index] : nullJson();
}

std::size_t Json::size() const {
  if (auto* arr = std::get_if<Array>(&v_)) return arr->size();
  if (auto* obj = std::get_if<Object>(&v_)) return obj->size();
  return 0;
}

void Json::dumpTo(std::string& out) const {
  // type() is the variant's index, so Type must list its kinds in the order of the variant's
  // alternatives, or std::get throws here.
  switch (type()) {
    case Type::Null:
      out += "null";
      break;
    case Type::Bool:
      out += std::get<bool>(v_) ? "true" : "false";
      break;
    case Type::Int: {
      char buf[24];
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<std::int64_t>(v_));
      out.append(buf, ec == std::errc() ? p : buf);
      break;
    }
    case Type::Double: {
      char buf[32];
      // Writes the shortest text that reads back as the same number; 3.0 goes out as "3" and so
      // parses back as an Int.
      auto [p, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(v_));
      out.append(buf, ec == std::errc() ? p : buf);
      break;
    }
    case Type::String:
      dumpString(out, std::get<std::string>(v_));
      break;
    case Type::Array: {
      out += '[';
      bool first = true;
      for (auto& item : std::get<Array>(v_)) {
        if (!first) out += ',';
        first = false;
        item.dumpTo(out);
      }
      out += ']';
      break;
    }
    case Type::Object: {
      out += '{';
      bool first = true;
      for (auto& [k, v] : std::get<Object>(v_)) {
        if (!first) out += ',';
        first = false;
        dumpString(out, k);
        out += ':';
        v.dumpTo(out);
      }
      out += '}';
      break;
    }
  }
}

std::string Json::dump() const {
  std::string out;
  dumpTo(out);
  return out;
}

// *error is written only on failure, and the text "null" gives null too, so a caller can tell the
// two apart only by an error string that was empty before.
Json Json::parse(std::string_view text, std::string* error) {
  return Parser(text).run(error);
}

}  // namespace web
