/*
 * Turns the text of an expression into a tree of Expr nodes in one pass, without a token list.
 * Each precedence level has a method that calls the next tighter one for its operands, down to
 * ParsePrimary, which starts again at ParseOr for brackets and call arguments. All of them share
 * the read position pos_, which moves past what was accepted. The first error ends the parse with
 * a ReportError naming the text and the position.
 */
#include "platform/report/expression.h"

#include <cctype>
#include <cstdlib>

#include "platform/report/report_error.h"
#include "platform/report/text_util.h"

namespace report {

namespace {

// Every byte of a multi-byte UTF-8 character is 0x80 or higher, so names in other alphabets pass
// without decoding. The cast matters because isalpha is undefined for negative values.
bool IsNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
// The "#" lets system names such as Page# be read as one name.
bool IsNameChar(char c) {
  return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '#';
}

// Recursive descent straight over the characters: "<" opens a reference where an operand is expected
// and is the less-than operator elsewhere, which a separate tokenizer could not tell apart.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  ExprPtr ParseAll() {
    auto e = ParseOr();
    SkipBlanks();
    // A complete expression may still leave text behind: "1 2" parses the 1 and fails here on the
    // 2.
    if (pos_ < s_.size()) Fail("unexpected \"" + std::string(1, s_[pos_]) + "\"");
    return e;
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;

  [[noreturn]] void Fail(const std::string& what) const {
    throw ReportError("Expression \"" + std::string(s_) + "\": " + what + " at position " +
                      std::to_string(pos_ + 1) + ".");
  }
  void SkipBlanks() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // Near the end substr returns a shorter view, which then does not equal the token, so no
  // separate length check is needed.
  bool Peek(std::string_view token) {
    SkipBlanks();
    return s_.substr(pos_, token.size()) == token;
  }
  bool Take(std::string_view token) {
    if (!Peek(token)) return false;
    pos_ += token.size();
    return true;
  }
  // A keyword operator ("and", "div") must not be the start of a longer name ("android").
  bool TakeWord(std::string_view word) {
    SkipBlanks();
    if (s_.size() - pos_ < word.size() || !EqualsNoCase(s_.substr(pos_, word.size()), word)) return false;
    if (pos_ + word.size() < s_.size() && IsNameChar(s_[pos_ + word.size()])) return false;
    pos_ += word.size();
    return true;
  }
  void Expect(std::string_view token) {
    if (!Take(token)) Fail("\"" + std::string(token) + "\" expected");
  }

  static ExprPtr MakeBinary(std::string op, ExprPtr a, ExprPtr b) {
    auto e = std::make_shared<Expr>();
    e->kind = Expr::Kind::Binary;
    e->op = std::move(op);
    e->args = {std::move(a), std::move(b)};
    return e;
  }

  // The loosest level: "a or b and c" becomes a or (b and c). The loop makes equal operators group
  // from the left.
  ExprPtr ParseOr() {
    auto left = ParseAnd();
    while (TakeWord("or")) left = MakeBinary("or", left, ParseAnd());
    return left;
  }
  ExprPtr ParseAnd() {
    auto left = ParseComparison();
    while (TakeWord("and")) left = MakeBinary("and", left, ParseComparison());
    return left;
  }
  // Takes at most one comparison. In "a < b < c" the second "<" is left over and ParseAll rejects
  // it.
  ExprPtr ParseComparison() {
    auto left = ParseAdditive();
    // The two-character operators must come first; otherwise "<=" would be taken as "<" and the
    // "=" would fail as an operand.
    for (std::string_view op : {"<>", "<=", ">=", "=", "<", ">"}) {
      if (Take(op)) return MakeBinary(std::string(op), left, ParseAdditive());
    }
    return left;
  }
  ExprPtr ParseAdditive() {
    auto left = ParseMultiplicative();
    for (;;) {
      if (Take("+"))
        left = MakeBinary("+", left, ParseMultiplicative());
      else if (Take("-"))
        left = MakeBinary("-", left, ParseMultiplicative());
      else
        return left;
    }
  }
  ExprPtr ParseMultiplicative() {
    auto left = ParseUnary();
    for (;;) {
      if (Take("*"))
        left = MakeBinary("*", left, ParseUnary());
      else if (Take("/"))
        left = MakeBinary("/", left, ParseUnary());
      else if (TakeWord("div"))
        left = MakeBinary("div", left, ParseUnary());
      else if (TakeWord("mod"))
        left = MakeBinary("mod", left, ParseUnary());
      else
        return left;
    }
  }
  // Signs and "not" bind tighter than every binary operator, so "not a = b" means (not a) = b and
  // a negated comparison needs parentheses. A plus sign leaves no node in the tree.
  ExprPtr ParseUnary() {
    std::string op;
    if (Take("-"))
      op = "-";
    else if (Take("+"))
      return ParseUnary();
    else if (TakeWord("not"))
      op = "not";
    if (op.empty()) return ParsePrimary();
    auto e = std::make_shared<Expr>();
    e->kind = Expr::Kind::Unary;
    e->op = op;
    e->args = {ParseUnary()};
    return e;
  }

  std::string ReadQuoted(char quote) {
    // pos_ is on the opening quote; a doubled quote stands for one.
    std::string out;
    ++pos_;
    for (;;) {
      if (pos_ >= s_.size()) Fail("unterminated text");
      char c = s_[pos_++];
      if (c == quote) {
        // 'it''s' gives it's: the first quote of the pair is the one just read, and the second is
        // skipped here.
        if (pos_ < s_.size() && s_[pos_] == quote) {
          out += quote;
          ++pos_;
          continue;
        }
        return out;
      }
      out += c;
    }
  }
  std::string ReadName() {
    size_t start = pos_;
    while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }

  // A reference: db."Field", db.Field or a variable name; the caller has consumed any "<".
  ExprPtr ParseReference(std::string first) {
    auto e = std::make_shared<Expr>();
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      SkipBlanks();
      e->kind = Expr::Kind::Field;
      e->dataset = std::move(first);
      if (pos_ < s_.size() && s_[pos_] == '"')
        e->name = ReadQuoted('"');
      else
        e->name = ReadName();
      // Reached for an empty quoted name as well as for a dot with no name after it.
      if (e->name.empty()) Fail("field name expected");
      return e;
    }
    e->kind = Expr::Kind::Name;
    e->name = std::move(first);
    return e;
  }

  ExprPtr ParsePrimary() {
    SkipBlanks();
    if (pos_ >= s_.size()) Fail("value expected");
    char c = s_[pos_];
    // The kind is not set, so this relies on a new Expr being a Literal.
    auto literal = [](db::Variant v) {
      auto e = std::make_shared<Expr>();
      e->value = std::move(v);
      return e;
    };
    // Square brackets group just like parentheses, but each must be closed by its own kind.
    if (c == '(' || c == '[') {
      ++pos_;
      auto e = ParseOr();
      Expect(c == '(' ? ")" : "]");
      return e;
    }
    if (c == '<') {  // <db."Field"> or <Variable Name>: the name may hold blanks
      ++pos_;
      // The first ">" ends the reference, even inside quotes, so a name written this way cannot
      // contain one.
      size_t close = s_.find('>', pos_);
      if (close == std::string_view::npos) Fail("\">\" expected");
      std::string inner(TrimView(s_.substr(pos_, close - pos_)));
      pos_ = close + 1;
      auto dot = inner.find(".\"");
      auto e = std::make_shared<Expr>();
      // The length check makes sure the closing quote is not the opening one. Without quotes,
      // <db.Field> becomes a Name holding the whole text "db.Field", not a Field.
      if (dot != std::string::npos && inner.size() > dot + 2 && inner.back() == '"') {
        e->kind = Expr::Kind::Field;
        e->dataset = inner.substr(0, dot);
        // In db."Name" the dot is at 2 and the length is 9, so 4 characters are taken from
        // position 4.
        e->name = inner.substr(dot + 2, inner.size() - dot - 3);
      } else {
        e->kind = Expr::Kind::Name;
        e->name = inner;
      }
      return e;
    }
    if (c == '\'') return literal(db::Variant(ReadQuoted('\'')));
    if (c == '"') return literal(db::Variant(ReadQuoted('"')));
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && pos_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])))) {
      size_t start = pos_;
      bool fraction = false;
      while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) {
        if (s_[pos_] == '.') {
          // A second dot ends the number: "1.2.3" reads 1.2 and leaves ".3", which ParseAll
          // rejects.
          if (fraction) break;
          fraction = true;
        }
        ++pos_;
      }
      std::string digits(s_.substr(start, pos_ - start));
      if (fraction) return literal(db::Variant(std::strtod(digits.c_str(), nullptr)));
      return literal(db::Variant(static_cast<int64_t>(std::strtoll(digits.c_str(), nullptr, 10))));
    }
    if (IsNameStart(c)) {
      std::string name = ReadName();
      // These three words are checked before calls and references, so a variable with such a name
      // can only be reached as <true>.
      if (EqualsNoCase(name, "true")) return literal(db::Variant(true));
      if (EqualsNoCase(name, "false")) return literal(db::Variant(false));
      if (EqualsNoCase(name, "null")) return literal(db::Variant::Null());
      if (Take("(")) {
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Kind::Call;
        e->name = name;
        // An empty argument list has to be noticed first, because ParseOr would fail on the ")".
        if (!Take(")")) {
          do e->args.push_back(ParseOr());
          while (Take(","));
          Expect(")");
        }
        return e;
      }
      return ParseReference(std::move(name));
    }
    Fail("unexpected \"" + std::string(1, c) + "\"");
  }
};

}  // namespace

ExprPtr ParseExpression(std::string_view text) {
  // Blank text is refused here with its own message, before the parser could report a missing
  // value.
  if (TrimView(text).empty()) throw ReportError("Empty expression \"[]\".");
  return Parser(text).ParseAll();
}

}  // namespace report
