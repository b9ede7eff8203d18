/*
 * Sorts each SQL text into unnamed or named sending by counting its uses per connection. For looks
 * a key up among the names, then among the counts, and moves it from one table to the other on its
 * second use. The caller passes the returned Key to Prepared, which drops a name the server
 * refused.
 */
#include "platform/db/pg_statement_names.h"

#include <cctype>

namespace db {

namespace {

// Keys seen once are forgotten past this many, so one-off texts never grow the table without end.
constexpr size_t kMaxSeen = 4000;

// Only text is upper-cased, so word must be given in capitals; "select*" matches SELECT,
// "SELECTED" does not.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return text.size() == word.size() || !std::isalnum(static_cast<unsigned char>(text[word.size()]));
}

}  // namespace

bool PgStatementNames::Nameable(std::string_view Sql) {
  while (!Sql.empty() && std::isspace(static_cast<unsigned char>(Sql.front()))) Sql.remove_prefix(1);
  for (std::string_view w : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
    if (StartsWithWord(Sql, w)) return true;
  return false;
}

PgStatementNames::Use PgStatementNames::For(const std::string& Sql, const std::string& TypeKey) {
  if (!Nameable(Sql)) return {};
  Use use;
  use.Key = TypeKey + '\n' + Sql;
  if (auto named = named_.find(use.Key); named != named_.end()) {
    use.Name = named->second;
    return use;
  }
  // Checked after the lookup, so names already given stay usable at the bound.
  if (named_.size() >= kMaxNamed) return {};
  if (seen_.size() >= kMaxSeen) seen_.clear();
  if (++seen_[use.Key] < 2) return {};
  seen_.erase(use.Key);
  use.Name = "sorvaldi_" + std::to_string(++next_);
  use.PrepareFirst = true;
  named_.emplace(use.Key, use.Name);
  return use;
}

void PgStatementNames::Prepared(const std::string& Key, bool Taken) {
  if (!Taken) named_.erase(Key);
}

// next_ keeps counting, so a name given before is not given again.
void PgStatementNames::Clear() {
  named_.clear();
  seen_.clear();
}

}  // namespace db
