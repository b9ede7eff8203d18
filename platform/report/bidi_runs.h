// Numbers, ranges, codes, dates, times and telephone numbers print left to right in either language. In a
// paragraph with Arabic the bidirectional algorithm lets the signs between two numbers take the direction of
// the Arabic around them: a normal range "10 - 20" would print "20 - 10" and a telephone number
// "055 123 4567" would print "4567 123 055". The text handed to Pango has every such run isolated left to
// right (U+2066 ... U+2069); the text itself, as templates and tests read it, is not changed.
//
// A run holds a digit: digits and the Latin letters of a code or a unit ("4.5 - 11 ×10³/µL", "INV-0042")
// joined by blanks and the signs between the parts of a number, a range, a date, a time or a telephone
// number; a sign right before its first digit and a percent or degree sign right after its last belong to it.
// Arabic letters and Arabic punctuation end a run. The browser client isolates the same runs
// (platform/web/client/bidi.js).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct IsolatedText {
  std::string text;
  std::vector<size_t> marks;  // where the marks added to text start, in text, in order
};

// Whether the text holds a letter of a right-to-left script (Arabic, Hebrew ...).
bool HasRightToLeftLetter(std::string_view text);
// The text with its runs isolated when it holds a right-to-left letter; otherwise the text as it is.
IsolatedText IsolateLeftToRightRuns(std::string_view text);
// The byte offset in the original text of a byte offset in the isolated text.
size_t SourceOffset(const IsolatedText& isolated, size_t offset);

}  // namespace report
