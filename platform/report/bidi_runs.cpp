/*
 * Finds runs with numbers in text that also holds right-to-left letters, and wraps each in a pair
 * of invisible isolate characters. Characters are sorted into atoms, which make up a run, and
 * joiners, which may only stand between atoms. The positions of the added marks travel with the
 * new text, so that SourceOffset can turn an offset in it back into one in the original.
 */
#include "platform/report/bidi_runs.h"

#include <glib.h>

#include <algorithm>

namespace report {
namespace {

constexpr std::string_view kIsolateLeftToRight = "\u2066";
constexpr std::string_view kPopIsolate = "\u2069";

bool RightToLeftScript(gunichar c) {
  switch (g_unichar_get_script(c)) {
    case G_UNICODE_SCRIPT_ARABIC:
    case G_UNICODE_SCRIPT_HEBREW:
    case G_UNICODE_SCRIPT_SYRIAC:
    case G_UNICODE_SCRIPT_THAANA:
    case G_UNICODE_SCRIPT_NKO:
      return true;
    default:
      return false;
  }
}

// Digits that belong to a right-to-left script do not count, so they neither start a run nor make
// one worth isolating.
bool IsNumber(gunichar c) {
  switch (g_unichar_type(c)) {
    case G_UNICODE_DECIMAL_NUMBER:
    case G_UNICODE_LETTER_NUMBER:
    case G_UNICODE_OTHER_NUMBER:
      return !RightToLeftScript(c);
    default:
      return false;
  }
}

// A digit, or a letter or mark of a left-to-right script.
bool IsAtom(gunichar c) {
  if (RightToLeftScript(c)) return false;
  switch (g_unichar_type(c)) {
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
      return true;
    default:
      return IsNumber(c) || g_unichar_isalpha(c);
  }
}

// What may stand between the parts of a run.
bool IsJoiner(gunichar c) {
  static constexpr std::u32string_view kJoiners = U" \u00A0-\u2010\u2011\u2013\u2014\u2212+/\\:.,\u00D7*_";
  return kJoiners.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

bool IsSign(gunichar c) {
  return c == '+' || c == '-' || c == 0x2212;
}

bool IsUnitAfterNumber(gunichar c) {
  return c == '%' || c == 0x2030 || c == 0x00B0;
}

}  // namespace

bool HasRightToLeftLetter(std::string_view text) {
  // Stepping with g_utf8_next_char needs valid UTF-8; invalid text is reported as having no such
  // letter.
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return false;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p))
    if (RightToLeftScript(g_utf8_get_char(p))) return true;
  return false;
}

IsolatedText IsolateLeftToRightRuns(std::string_view text) {
  IsolatedText out;
  out.text = std::string(text);
  // Invalid UTF-8 goes back unchanged and without marks, which makes SourceOffset return its
  // offsets as they are.
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return out;
  // The text's characters with their byte offsets (the end's offset last).
  std::vector<gunichar> c;
  std::vector<size_t> at;
  bool rightToLeft = false, number = false;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
    c.push_back(g_utf8_get_char(p));
    at.push_back(static_cast<size_t>(p - text.data()));
    rightToLeft = rightToLeft || RightToLeftScript(c.back());
    number = number || IsNumber(c.back());
  }
  // With this extra entry at[end] is valid even for a run that reaches the end of the text.
  at.push_back(text.size());
  if (!rightToLeft || !number) return out;

  out.text.clear();
  const size_t n = c.size();
  size_t copied = 0;  // characters already in out.text
  size_t i = 0;
  while (i < n) {
    size_t k = i;
    // Only k moves past the sign; i stays on it, so the sign falls inside the run. A sign followed
    // by a blank, as in "- 5", is left outside.
    if (IsSign(c[k]) && k + 1 < n && IsNumber(c[k + 1])) ++k;
    if (!IsAtom(c[k])) {
      ++i;
      continue;
    }
    while (k < n && IsAtom(c[k])) ++k;
    size_t end = k;
    // Joiners are accepted only once an atom is found behind them. In "10 - 20 " the run ends
    // after "20" and the last blank stays outside.
    for (;;) {
      size_t m = k;
      while (m < n && IsJoiner(c[m])) ++m;
      if (m == n || !IsAtom(c[m])) break;
      for (k = m; k < n && IsAtom(c[k]);) ++k;
      end = k;
    }
    if (end < n && IsNumber(c[end - 1]) && IsUnitAfterNumber(c[end])) ++end;
    // A run of letters alone gets no marks. Since copied is not moved, its text goes out with the
    // next append.
    bool holdsNumber = false;
    for (size_t j = i; j < end && !holdsNumber; ++j) holdsNumber = IsNumber(c[j]);
    if (holdsNumber) {
      out.text.append(text.substr(at[copied], at[i] - at[copied]));
      out.marks.push_back(out.text.size());
      out.text.append(kIsolateLeftToRight);
      out.text.append(text.substr(at[i], at[end] - at[i]));
      out.marks.push_back(out.text.size());
      out.text.append(kPopIsolate);
      copied = end;
    }
    i = end;
  }
  out.text.append(text.substr(at[copied]));
  return out;
}

// For a two-byte Arabic letter, a blank and "10", the marks start at 3 and 8. Offset 7, the "0",
// lies past the first mark only and maps to 4; the end, 11, lies past both and maps to 5.
size_t SourceOffset(const IsolatedText& isolated, size_t offset) {
  size_t source = offset;
  for (size_t mark : isolated.marks) {
    // Stopping here relies on the marks being in ascending order.
    if (mark >= offset) break;
    // Both marks are three bytes long in UTF-8; an offset inside one counts as its start.
    source -= std::min<size_t>(kIsolateLeftToRight.size(), offset - mark);
  }
  return source;
}

}  // namespace report
