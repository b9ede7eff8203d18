/*
 * Turns typed search text into SQL conditions whose values are bound separately. Words splits the
 * input, RequireNumber or RangeDates checks each piece, and the public functions then write one
 * "?" for each value they put in Params. Markers are matched to values by position, so text and
 * Params have to grow in the same order. Bad numbers and dates end in ShowMsgAndAbort, so code
 * after a check can rely on valid values.
 */
#include "core/criteria.h"

#include <charconv>
#include <cstdint>

#include "core/date_texts.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "library/text_routines.h"
#include "library/words.h"
#include "platform/db/ascii_text.h"

namespace core {
namespace {

[[noreturn]] void NoNumbers() {
  ShowMsgAndAbort(LangText("لاتوجد أرقام.", "No numbers."));
}

// A whole number of digits only that fits the key columns; anything else refuses the input.
int64_t RequireNumber(std::string_view word) {
  int64_t value = 0;
  // from_chars accepts a minus sign, so digits are checked first; "-5" and "1.5" are both refused.
  const bool digits = !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
  if (!digits) NoNumbers();
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A run of digits too long for int64_t passes the check above and is caught here through ec.
  if (ec != std::errc() || end != word.data() + word.size()) NoNumbers();
  return value;
}

std::vector<std::string> Words(std::string_view text, std::string_view separators) {
  std::vector<std::string> words;
  std::string rest(text);
  while (!rest.empty()) {
    // The loop ends only when rest is empty, so it relies on NextWord taking off rest what it has
    // read. Neighbouring separators give empty words, which are dropped.
    std::string word = lib::NextWord(rest, separators);
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

// The blank-separated dates of a range text, after the documented checks.
std::vector<int> RangeDates(std::string_view RangeText) {
  if (lib::IsBlank(RangeText)) ShowMsgAndAbort(LangText("لم يتم إدخال التاريخ.", "No date(s) enetered."));
  std::vector<std::string> words = Words(RangeText, " ");
  if (words.size() != 1 && words.size() != 2) {
    ShowMsgAndAbort(
        LangText("مجال التاريخ غير صحيح. يمكن فقط كتابة تاريخ واحد أو تاريخين يفصل بينهما مسافة.",
                 "Incorrect date range. You can only enter one date or two dates separated by blank space."));
  }
  std::vector<int> dates;
  for (const std::string& w : words) dates.push_back(StoredDate(DateTextToInt(w)));  // typed Hijri too
  return dates;
}

}  // namespace

void TSqlCriteria::Add(const TSqlCriteria& other, bool IsAnd) {
  if (other.Empty()) return;
  AddCondition(other.Text, Text, IsAnd);
  // The values go at the end because the condition is appended after the existing text; any other
  // order would bind them to the wrong markers.
  Params.insert(Params.end(), other.Params.begin(), other.Params.end());
}

TSqlCriteria NumbersToCriteria(std::string_view Text, std::string_view FieldName) {
  if (lib::IsBlank(Text)) NoNumbers();
  const std::string field(FieldName);
  TSqlCriteria result;
  // For "3, 7-9" the words are "3" and "7-9", and Params ends up as 3, 7, 9. One bad word aborts
  // the whole input.
  for (const std::string& word : Words(Text, " ,")) {
    TSqlCriteria part;
    const size_t dash = word.find('-');
    if (dash == std::string::npos) {
      part.Text = field + " = ?";
      part.Params = {RequireNumber(word)};
    } else {
      std::string_view rest = std::string_view(word).substr(dash + 1);
      const std::string_view a = std::string_view(word).substr(0, dash);
      const std::string_view b = rest.substr(0, rest.find('-'));
      part.Text = field + " Between ? And ?";
      // A missing end is an empty word, so "7-" and "-7" are refused too.
      part.Params = {RequireNumber(a), RequireNumber(b)};
    }
    result.Add(part, false);
  }
  // Text made of commas alone passes the blank check above but yields no words.
  if (result.Empty()) NoNumbers();
  return result;
}

TSqlCriteria NumberListToInCriteria(std::string_view Text, std::string_view FieldName) {
  // Checked on the whole text before splitting, so a range such as "7-9" is refused here although
  // NumbersToCriteria accepts it.
  if (Text.find_first_not_of("0123456789 ,") != std::string_view::npos) NoNumbers();
  TSqlCriteria result;
  std::string marks;
  for (const std::string& word : Words(Text, " ,")) {
    marks += marks.empty() ? "?" : ",?";
    result.Params.emplace_back(RequireNumber(word));
  }
  if (!marks.empty()) result.Text = "(" + std::string(FieldName) + " In (" + marks + "))";
  return result;
}

TSqlCriteria TextListToInCriteria(std::string_view ListText, std::string_view FieldName) {
  TSqlCriteria result;
  std::string marks;
  // Codes are split at commas only and need no character check, since they are bound and never
  // enter the SQL text.
  for (const std::string& word : Words(ListText, ",")) {
    marks += marks.empty() ? "?" : ",?";
    result.Params.emplace_back(word);
  }
  if (!marks.empty()) result.Text = std::string(FieldName) + " in (" + marks + " )";
  return result;
}

TSqlCriteria DateRangeCriteria(std::string_view RangeText, std::string_view FieldName) {
  std::vector<int> dates = RangeDates(RangeText);
  TSqlCriteria result;
  // RangeDates returns one or two dates or aborts, so the else branch can index both.
  if (dates.size() == 1) {
    result.Text = std::string(FieldName) + " = ?";
    result.Params = {dates[0]};
  } else {
    result.Text = std::string(FieldName) + " Between ? And ?";
    result.Params = {dates[0], dates[1]};
  }
  return result;
}

void ParseDateRange(std::string_view RangeText, int& FromDate, int& ToDate) {
  std::vector<int> dates = RangeDates(RangeText);
  // With a single date, front and back are the same element, so the range covers that one day.
  FromDate = dates.front();
  ToDate = dates.back();
}

TSqlCriteria YearMonthCriteria(int Year, int Month, std::string_view Alias) {
  const std::string prefix = lib::IsBlank(Alias) ? std::string() : std::string(Alias) + ".";
  return {"(" + prefix + "Year_id=?) And (" + prefix + "Month_id=?)", {Year, Month}};
}

std::string TypedLikePattern(std::string_view Typed) {
  std::string out;
  out.reserve(Typed.size());
  for (char ch : Typed) {
    if (ch == '*') {
      out += '%';
      continue;
    }
    // The backslash is the escape character named in kLikeEscape, so a typed one has to be escaped
    // as well. For example, "a*5%" becomes "a%5\%".
    if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

std::string TypedLikeCondition(std::string_view Column) {
  return "lower(" + std::string(Column) + ") LIKE lower(?)" + std::string(kLikeEscape);
}

TSqlCriteria TypedNameCriteria(std::string_view EnglishColumn, std::string_view ArabicColumn,
                               std::string_view Pattern) {
  if (Pattern.empty()) return {};
  const db::Variant pattern{std::string(Pattern)};
  // The result is a bare Or, so it needs brackets before an And is put beside it;
  // TSqlCriteria::Add supplies them.
  return {"(" + TypedLikeCondition(EnglishColumn) + ") Or (" + TypedLikeCondition(ArabicColumn) + ")",
          {pattern, pattern}};
}

int64_t TypedPositiveNumber(std::string_view Text) {
  Text = db::detail::Trim(Text);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // The number must reach the end of the text, so "12a" gives 0, as do an empty text and a value
  // too large for int64_t.
  if (error != std::errc() || end != Text.data() + Text.size()) return 0;
  return value > 0 ? value : 0;
}

}  // namespace core
