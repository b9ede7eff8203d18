/*
 * Adapts SQL text with [bracketed] names, ? markers and dbo. prefixes to PostgreSQL or SQLite,
 * cuts scripts into statements, and checks and quotes names. Nothing is parsed: TranslateSql and
 * SplitStatements walk the text from left to right and ask SkipQuoted, wherever they stop, whether
 * a string, quoted name, comment or dollar-quoted body starts there, then jump over it whole. That
 * jump keeps the index outside such runs, which SkipQuoted relies on because it looks only at the
 * characters from i on and the one just before. No state is kept between calls.
 */
#include "platform/db/dialect.h"

#include <algorithm>
#include <array>
#include <cctype>
#include "platform/db/ascii_text.h"

namespace db {

namespace {

using detail::Lower;

// The cast matters here and in the checks below: the character functions are undefined for a
// negative char, which bytes above 127 are where char is signed.
bool IsIdentStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
// "$" counts inside a word but cannot start one, so a$b is read as one word. IsPlainName leaves
// "$" out, so PgName quotes such a name.
bool IsIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// The test for an empty name comes first because front() may not be called on an empty view.
bool IsPlainName(std::string_view s) {
  if (s.empty() || !IsIdentStart(s.front())) return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Words that cannot stand unquoted as a column or table name in PostgreSQL (its reserved and
// type/function-name keywords), which also covers the words SQLite refuses. Kept sorted.
constexpr std::array<std::string_view, 109> kReserved = {"all",
                                                         "analyse",
                                                         "analyze",
                                                         "and",
                                                         "any",
                                                         "array",
                                                         "as",
                                                         "asc",
                                                         "asymmetric",
                                                         "authorization",
                                                         "binary",
                                                         "both",
                                                         "case",
                                                         "cast",
                                                         "check",
                                                         "collate",
                                                         "collation",
                                                         "column",
                                                         "concurrently",
                                                         "constraint",
                                                         "create",
                                                         "cross",
                                                         "current_catalog",
                                                         "current_date",
                                                         "current_role",
                                                         "current_schema",
                                                         "current_time",
                                                         "current_timestamp",
                                                         "current_user",
                                                         "default",
                                                         "deferrable",
                                                         "delete",
                                                         "desc",
                                                         "distinct",
                                                         "do",
                                                         "drop",
                                                         "else",
                                                         "end",
                                                         "escape",
                                                         "except",
                                                         "exists",
                                                         "false",
                                                         "fetch",
                                                         "for",
                                                         "foreign",
                                                         "freeze",
                                                         "from",
                                                         "full",
                                                         "grant",
                                                         "group",
                                                         "having",
                                                         "ilike",
                                                         "in",
                                                         "index",
                                                         "initially",
                                                         "inner",
                                                         "insert",
                                                         "intersect",
                                                         "into",
                                                         "is",
                                                         "isnull",
                                                         "join",
                                                         "lateral",
                                                         "leading",
                                                         "left",
                                                         "like",
                                                         "limit",
                                                         "localtime",
                                                         "localtimestamp",
                                                         "natural",
                                                         "not",
                                                         "notnull",
                                                         "null",
                                                         "offset",
                                                         "on",
                                                         "only",
                                                         "or",
                                                         "order",
                                                         "outer",
                                                         "overlaps",
                                                         "placing",
                                                         "primary",
                                                         "references",
                                                         "returning",
                                                         "right",
                                                         "select",
                                                         "session_user",
                                                         "set",
                                                         "similar",
                                                         "some",
                                                         "symmetric",
                                                         "table",
                                                         "tablesample",
                                                         "then",
                                                         "to",
                                                         "trailing",
                                                         "true",
                                                         "union",
                                                         "unique",
                                                         "update",
                                                         "user",
                                                         "using",
                                                         "values",
                                                         "variadic",
                                                         "verbose",
                                                         "when",
                                                         "where",
                                                         "window",
                                                         "with"};

// The list is in lower case, so ORDER is looked up as "order". The binary search misses words if
// the list is out of order: put a new word in its sorted place and raise the array size by exactly
// one, as a larger size would leave empty entries at the end and break the order.
bool IsReserved(std::string_view name) {
  std::string l = Lower(name);
  return std::binary_search(kReserved.begin(), kReserved.end(), std::string_view(l));
}

// The PostgreSQL form of a bracketed name: plain names go unquoted (folded to lower case like every
// unquoted name, so [Name_a], Name_a and NAME_A agree); reserved words and names with other characters
// are quoted in lower case, which is exactly the name the schema creator gave them.
std::string PgName(std::string_view name) {
  // Name_a stays Name_a, while Order becomes "order" and Unit Price becomes "unit price".
  if (IsPlainName(name) && !IsReserved(name)) return std::string(name);
  std::string r = "\"";
  for (char c : Lower(name)) {
    // A quote inside the name is doubled so that it does not end the quoted name early: a"b
    // becomes "a""b".
    if (c == '"') r += '"';
    r += c;
  }
  r += '"';
  return r;
}

// Where a quoted run or comment that starts at i ends (one past its last character), or npos when i
// starts none of them. Unterminated runs end at the end of the text.
size_t SkipQuoted(std::string_view s, size_t i) {
  const size_t n = s.size();
  char c = s[i];
  if (c == '\'' || c == '"') {
    size_t j = i + 1;
    while (j < n) {
      if (s[j] == c) {
        // In 'it''s' the quote at index 3 is followed by another, so the scan goes on at 5, finds
        // the closing quote at 6 and returns 7.
        if (j + 1 < n && s[j + 1] == c) {  // doubled quote inside
          j += 2;
          continue;
        }
        return j + 1;
      }
      ++j;
    }
    return n;
  }
  if (c == '-' && i + 1 < n && s[i + 1] == '-') {
    // The end is the newline itself, not the place after it, so the caller still sees the newline
    // and TranslateSql copies it; without it the next line would join the comment.
    size_t j = s.find('\n', i);
    return j == std::string_view::npos ? n : j;
  }
  if (c == '/' && i + 1 < n && s[i + 1] == '*') {
    size_t j = s.find("*/", i + 2);
    return j == std::string_view::npos ? n : j + 2;
  }
  // PostgreSQL dollar quoting ($$ ... $$ or $tag$ ... $tag$) of routine bodies; not after a name
  // character, so $1 markers and names holding "$" are not mistaken for it.
  if (c == '$' && (i == 0 || !IsIdentChar(s[i - 1]))) {
    size_t j = i + 1;
    while (j < n && (IsIdentStart(s[j]) || std::isdigit(static_cast<unsigned char>(s[j])))) ++j;
    // Either the second "$" follows at once, or the tag starts with a letter or "_"; $1$ therefore
    // opens nothing. The tag keeps both "$" signs, so a body opened by $fn$ ends only at the next
    // $fn$, and a $$ inside it is plain text.
    if (j < n && s[j] == '$' && (j == i + 1 || IsIdentStart(s[i + 1]))) {
      std::string_view tag = s.substr(i, j - i + 1);
      size_t end = s.find(tag, j + 1);
      return end == std::string_view::npos ? n : end + tag.size();
    }
  }
  return std::string_view::npos;
}

// SkipQuoted also reports an end for strings and quoted names; this test tells comments apart from
// them, so that SplitStatements ignores comments but counts a string as content.
bool IsComment(std::string_view s, size_t i) {
  return i + 1 < s.size() && ((s[i] == '-' && s[i + 1] == '-') || (s[i] == '/' && s[i + 1] == '*'));
}

}  // namespace

// For PostgreSQL, SELECT [Order] FROM t WHERE a = ? AND b = '?' becomes SELECT "order" FROM t
// WHERE a = $1 AND b = '?'. For SQLite the same text comes out unchanged, as brackets and ? stay
// and only a dbo. prefix is dropped.
std::string TranslateSql(std::string_view sql, Engine engine) {
  const bool pg = engine == Engine::PostgreSQL;
  std::string out;
  out.reserve(sql.size() + 16);
  int marker = 0;
  const size_t n = sql.size();
  size_t i = 0;
  while (i < n) {
    char c = sql[i];
    // This test has to come before the others; otherwise a bracket, a ? or dbo. inside a string or
    // comment would be rewritten.
    size_t q = SkipQuoted(sql, i);
    if (q != std::string_view::npos) {
      out.append(sql.substr(i, q - i));
      i = q;
    } else if (c == '[') {
      size_t close = sql.find(']', i + 1);
      // A bracket that is never closed takes the rest of the text as its name. The std::min calls
      // below then keep close + 1 from passing the end.
      if (close == std::string_view::npos) close = n;
      std::string_view name = sql.substr(i + 1, close - i - 1);
      if (pg) {
        out += PgName(name);
      } else {
        out.append(sql.substr(i, std::min(close + 1, n) - i));
      }
      i = std::min(close + 1, n);
    } else if (IsIdentStart(c) && (i == 0 || (!IsIdentChar(sql[i - 1]) && sql[i - 1] != '.'))) {
      // The word is taken whole, so the test below sees mydbo as one word and leaves mydbo.f
      // alone.
      size_t j = i;
      while (j < n && IsIdentChar(sql[j])) ++j;
      std::string_view word = sql.substr(i, j - i);
      // The dot must follow directly, and case does not matter. After the skip, the next word
      // stands behind a dot in the source and so is copied character by character, which means
      // that only the first of two dbo. prefixes is removed.
      if (!pg && j < n && sql[j] == '.' && Lower(word) == "dbo") {
        i = j + 1;  // SQLite has no schemas for routines: dbo.fn() is fn()
      } else {
        out.append(word);
        i = j;
      }
    } else if (c == '?' && pg) {
      out += '$';
      // Numbers start at 1 and follow the order of appearance, so the n-th ? outside quoted runs,
      // comments and brackets becomes $n.
      out += std::to_string(++marker);
      ++i;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// Pieces come back trimmed and without their semicolons. From "CREATE TABLE t(a);; -- end" only
// "CREATE TABLE t(a)" is returned, since the second piece is empty and the third holds just a
// comment.
std::vector<std::string> SplitStatements(std::string_view script) {
  std::vector<std::string> pieces;
  auto flush = [&](std::string_view piece) {
    // Keep the piece when anything but white space and comments is left in it.
    bool meaningful = false;
    for (size_t k = 0; k < piece.size() && !meaningful;) {
      if (IsComment(piece, k)) {
        // IsComment has just matched, so SkipQuoted returns a real end here, never npos, and the
        // loop moves forward.
        k = SkipQuoted(piece, k);
      } else if (std::isspace(static_cast<unsigned char>(piece[k]))) {
        ++k;
      } else {
        meaningful = true;
      }
    }
    if (!meaningful) return;
    // Only white space at the ends is cut: a comment in front of a statement stays with it.
    pieces.emplace_back(detail::Trim(piece));
  };
  size_t start = 0;
  size_t i = 0;
  while (i < script.size()) {
    size_t q = SkipQuoted(script, i);
    if (q != std::string_view::npos) {
      i = q;
    } else if (script[i] == '[') {
      // A semicolon inside a bracketed name does not split the script; an unclosed bracket runs to
      // the end.
      size_t close = script.find(']', i + 1);
      i = close == std::string_view::npos ? script.size() : close + 1;
    } else if (script[i] == ';') {
      flush(script.substr(start, i - start));
      // Both indexes move past the semicolon, so it belongs to neither piece.
      start = ++i;
    } else {
      ++i;
    }
  }
  // The last statement needs no semicolon; what follows the last one is flushed here, and dropped
  // if it holds nothing but white space or comments.
  flush(script.substr(start));
  return pieces;
}

// Looks only at the first word after leading white space and comments, so a script that begins
// with another statement gives false even if a CREATE follows.
bool IsSchemaChange(std::string_view sql) {
  size_t i = 0;
  while (i < sql.size()) {
    if (std::isspace(static_cast<unsigned char>(sql[i]))) {
      ++i;
    } else if (sql.substr(i, 2) == "--") {
      // Stops on the newline, which the next turn skips as white space. Without a newline i
      // becomes npos, which ends the loop and gives false below.
      i = sql.find('\n', i);
    } else if (sql.substr(i, 2) == "/*") {
      i = sql.find("*/", i + 2);
      if (i != std::string_view::npos) i += 2;
    } else {
      break;
    }
  }
  if (i >= sql.size()) return false;
  size_t end = i;
  while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
  // The word ends at the first character that is not a letter and is compared in lower case: "Drop
  // TABLE t" gives "drop".
  const std::string word = Lower(sql.substr(i, end - i));
  return word == "create" || word == "alter" || word == "drop";
}

// Returns the very reference it was given, so the result must not outlive the argument; a caller
// that passes a temporary cannot keep it.
const std::string& CheckIdentifier(const std::string& name) {
  if (!IsPlainName(name)) {
    throw Error("Invalid name \"" + name +
                "\": only letters, digits and \"_\" are allowed, not first a digit.");
  }
  return name;
}

std::string QuoteName(std::string_view name, Engine engine) {
  // The temporary string is used just for the check and its returned reference is dropped. After
  // this the name holds no bracket or quote, so the brackets added below cannot be closed early.
  CheckIdentifier(std::string(name));
  if (!IsReserved(name)) return std::string(name);
  // Order becomes "order" for PostgreSQL and [Order] for SQLite. TranslateSql for the same engine
  // leaves either form as it is.
  if (engine == Engine::PostgreSQL) return PgName(name);
  std::string quoted = "[";
  quoted.append(name).append("]");
  return quoted;
}

}  // namespace db
