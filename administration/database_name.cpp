/*
 * Holds the one character rule that both the check and the filter of database names use, and the
 * quoting of PostgreSQL identifiers.
 */
#include "administration/database_name.h"

namespace admin {

bool IsDatabaseNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '(' || c == ')';
}

bool IsValidDatabaseName(std::string_view name) {
  // Counts bytes, which equal characters here because every allowed character is ASCII.
  if (name.empty() || name.size() > 63) return false;
  for (char c : name) {
    if (!IsDatabaseNameChar(c)) return false;
  }
  return true;
}

std::string FilterDatabaseName(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (IsDatabaseNameChar(c)) out += c;
  }
  return out;
}

std::string QuotePgIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    // The name a"b comes out as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace admin
