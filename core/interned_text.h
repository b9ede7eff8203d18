// A text stored once for the whole process. Every session's rights list repeats the same few hundred
// screen keys and captions; holding each as a pointer into one shared pool keeps a logged-in session small.
// Only for texts drawn from a small, bounded set (screen keys and captions): the pool never shrinks.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace core {

class InternedText {
 public:
  InternedText();
  InternedText(std::string_view text);  // NOLINT(google-explicit-constructor)
  InternedText(const std::string& text) : InternedText(std::string_view(text)) {}       // NOLINT
  InternedText(const char* text) : InternedText(std::string_view(text ? text : "")) {}  // NOLINT

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }  // NOLINT(google-explicit-constructor)
  operator std::string_view() const { return *text_; }    // NOLINT(google-explicit-constructor)
  bool empty() const { return text_->empty(); }

  // Equal texts share one entry of the pool, so two interned texts compare by address.
  friend bool operator==(const InternedText& a, const InternedText& b) { return a.text_ == b.text_; }
  friend bool operator==(const InternedText& a, const std::string& b) { return *a.text_ == b; }
  friend bool operator==(const InternedText& a, std::string_view b) { return *a.text_ == b; }
  friend bool operator==(const InternedText& a, const char* b) { return *a.text_ == std::string_view(b); }
  friend std::ostream& operator<<(std::ostream& out, const InternedText& t) { return out << *t.text_; }

 private:
  const std::string* text_;
};

}  // namespace core
