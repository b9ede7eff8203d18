// A small JSON value: the event protocol's messages are built and read with it, on the server and in
// the test driver alike, so screens and tests never see the HTTP library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace web {

class Json {
 public:
  enum class Type { Null, Bool, Int, Double, String, Array, Object };
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;  // keeps insertion order: messages read in the order written

  Json() = default;
  Json(std::nullptr_t) {}                                      // NOLINT
  Json(bool b) : v_(b) {}                                      // NOLINT
  Json(int i) : v_(static_cast<std::int64_t>(i)) {}            // NOLINT
  Json(long i) : v_(static_cast<std::int64_t>(i)) {}           // NOLINT
  Json(long long i) : v_(static_cast<std::int64_t>(i)) {}      // NOLINT
  Json(unsigned i) : v_(static_cast<std::int64_t>(i)) {}       // NOLINT
  Json(unsigned long i) : v_(static_cast<std::int64_t>(i)) {}  // NOLINT
  Json(double d) : v_(d) {}                                    // NOLINT
  Json(const char* s) : v_(std::string(s)) {}                  // NOLINT
  Json(std::string s) : v_(std::move(s)) {}                    // NOLINT
  Json(std::string_view s) : v_(std::string(s)) {}             // NOLINT

  static Json array() {
    Json j;
    j.v_ = Array{};
    return j;
  }
  static Json object() {
    Json j;
    j.v_ = Object{};
    return j;
  }

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInt() const { return type() == Type::Int; }
  bool isNumber() const { return type() == Type::Int || type() == Type::Double; }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  // Readers give a neutral value for a wrong type, so a malformed message fails a check, not the server.
  bool asBool(bool fallback = false) const;
  std::int64_t asInt(std::int64_t fallback = 0) const;
  double asDouble(double fallback = 0) const;
  const std::string& asString() const;

  // Objects: operator[] inserts (turning a null into an object); get() reads, giving null when missing.
  Json& operator[](std::string_view key);
  const Json& get(std::string_view key) const;
  bool has(std::string_view key) const;
  void erase(std::string_view key);
  const Object& members() const;

  // Arrays.
  Json& push(Json value);
  const Array& items() const;
  const Json& at(std::size_t index) const;
  std::size_t size() const;

  std::string dump() const;
  void dumpTo(std::string& out) const;

  // Parses a whole document; on failure gives null and sets *error. Nesting is limited so a hostile
  // message cannot exhaust the stack.
  static Json parse(std::string_view text, std::string* error = nullptr);

  bool operator==(const Json& other) const { return v_ == other.v_; }

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> v_;
};

}  // namespace web
