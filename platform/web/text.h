// A user-visible text in both languages of the system. Every caption, hint and message carries one;
// the session's language picks which the browser sees.
#pragma once

#include <string>
#include <utility>

namespace web {

struct Text {
  std::string en;
  std::string ar;

  Text() = default;
  // One text for both languages: numbers, names, texts already chosen by the caller.
  Text(const char* both) : en(both ? both : ""), ar(en) {}  // NOLINT(google-explicit-constructor)
  Text(std::string both) : en(std::move(both)), ar(en) {}   // NOLINT(google-explicit-constructor)
  Text(std::string english, std::string arabic) : en(std::move(english)), ar(std::move(arabic)) {}

  // An empty Arabic twin falls back to the English text rather than showing nothing.
  const std::string& pick(bool arabic) const { return arabic && !ar.empty() ? ar : en; }
  bool empty() const { return en.empty() && ar.empty(); }
  bool operator==(const Text&) const = default;
};

}  // namespace web
