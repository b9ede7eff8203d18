/*
 * Walks a memo once from left to right, cutting it into literal and expression parts in their
 * printed order. FindClose finds where each expression ends, and a ReportError from parsing one
 * reaches the caller.
 */
#include "platform/report/memo_text.h"

#include "platform/report/expression.h"

namespace report {

namespace {

// The index of the "]" that closes the "[" at open, or npos.
size_t FindClose(std::string_view text, size_t open) {
  int depth = 0;
  // Quotes are tracked only from the opening bracket on, so an apostrophe in the literal text
  // before it has no effect.
  char quote = 0;
  for (size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"')
      quote = c;
    else if (c == '[')
      ++depth;
    else if (c == ']' && --depth == 0)
      return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<TextPart> ParseMemoText(std::string_view text) {
  std::vector<TextPart> parts;
  auto add_literal = [&](std::string_view s) {
    if (s.empty()) return;
    if (!parts.empty() && !parts.back().is_expression)
      parts.back().literal += s;
    else
      parts.push_back(TextPart{false, std::string(s), nullptr, {}});
  };
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find('[', pos);
    if (open == std::string_view::npos) break;
    size_t close = FindClose(text, open);
    // Ends the scan for good: in "[a [b]" the outer bracket never closes, so "[b]" stays literal
    // too.
    if (close == std::string_view::npos) break;
    add_literal(text.substr(pos, open - pos));
    TextPart part;
    part.is_expression = true;
    // In "Total: [x]!" open is 7 and close is 9, so the source is "x" and the scan resumes at 10.
    part.source = std::string(text.substr(open + 1, close - open - 1));
    part.expr = ParseExpression(part.source);
    parts.push_back(std::move(part));
    pos = close + 1;
  }
  add_literal(text.substr(pos));
  return parts;
}

}  // namespace report
