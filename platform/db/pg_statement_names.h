// Which statements a PostgreSQL connection has prepared under names of its own. The server parses and
// plans an unnamed statement every time it is sent, which for the money postings costs more than running
// them; a named one is parsed once and its plan kept. A statement is named the second time the connection
// sends it (text built with literals in it is seldom sent twice and is left unnamed), for the parameter
// types it was sent with, and up to a bound, so a long session's many texts never pile up on the server.
// Bookkeeping only: the connection sends the prepare (with the statement, in one round trip) and reports
// whether the server took it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace db {

class PgStatementNames {
 public:
  // How to send a statement: unnamed (Name empty), or by Name, preparing it first when PrepareFirst.
  struct Use {
    std::string Name;
    bool PrepareFirst = false;
    std::string Key;  // for Prepared
  };

  static constexpr size_t kMaxNamed = 500;

  // The way to send Sql with parameters of TypeKey (the parameter types, each as sent).
  Use For(const std::string& Sql, const std::string& TypeKey);
  // What the server answered to the prepare of For's Use: a statement not taken (failed, or skipped after
  // an earlier failure) is prepared again when next sent.
  void Prepared(const std::string& Key, bool Taken);
  // Forgets every name (the server's statements are gone or being dropped).
  void Clear();
  bool Empty() const { return named_.empty(); }

  // Only a statement that reads or writes rows is named: a DDL, SET or transaction statement is sent as it
  // is (a named statement's result columns may not change under it).
  static bool Nameable(std::string_view Sql);

 private:
  std::unordered_map<std::string, std::string> named_;  // key -> name (a pending prepare included)
  std::unordered_map<std::string, int> seen_;           // key -> times sent unnamed
  uint64_t next_ = 0;
};

}  // namespace db
