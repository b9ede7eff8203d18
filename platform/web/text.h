// A user-visible text in both languages of the system. Every caption, hint and message carries one;
// the session's language picks which the browser sees.
//
// The two languages are always written by name, so that a swap shows on the page of code:
//   web::Text{.en = "Delete", .ar = "حذف"}
//   web::Text::Same(std::to_string(count))  // numbers, names, texts already chosen by the caller
// A bare pair {"Delete", "حذف"} does not compile.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

namespace web {

struct Text {
  // Empty and first: it takes no string, so a positional pair fails to build instead of guessing the order.
  struct ByName {
    ByName() = default;
    bool operator==(const ByName&) const = default;
  };
  [[no_unique_address]] ByName byName_{};
  std::string en;
  std::string ar;

  // One text for both languages.
  static Text Same(std::string both) {
    Text t;
    t.en = std::move(both);
    t.ar = t.en;
    return t;
  }

  // An empty Arabic twin falls back to the English text rather than showing nothing.
  const std::string& pick(bool arabic) const { return arabic && !ar.empty() ? ar : en; }
  bool empty() const { return en.empty() && ar.empty(); }
  bool operator==(const Text&) const = default;
};

// The order of the two languages cannot be guessed: neither a pair nor a lone string makes a text unnamed.
static_assert(!std::is_constructible_v<Text, const char*, const char*>);
static_assert(!std::is_convertible_v<const char*, Text>);
static_assert(!std::is_convertible_v<std::string, Text>);

}  // namespace web
