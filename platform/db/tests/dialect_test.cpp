/*
 * Checks the text-level SQL handling that lets one house style, with bracketed names, "?"
 * placeholders and dbo. prefixes, run on both SQLite and PostgreSQL. Statements are translated per
 * engine, scripts are cut into single statements, and names are validated and quoted. Translation
 * and splitting both have to recognise literals, quoted names, comments and dollar-quoted bodies,
 * since characters inside them carry no SQL meaning.
 */
#include "platform/db/dialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace db {
namespace {

// PostgreSQL placeholders are numbered from $1 in each statement, counting just those outside
// quoted text and comments, so numbers match the order of the bound values. Plain bracketed names
// lose their brackets and PostgreSQL folds them to lower case, which is why names that need quotes
// are lower-cased too. An unterminated literal runs to the end of the text and passes through
// without an error.
TEST(DialectTest, TranslateSqlForEachEngine) {
  struct Case {
    const char* house;
    // In these cases the SQLite text differs from the house text only where a dbo. prefix is
    // removed, because SQLite accepts both brackets and "?".
    const char* sqlite;
    const char* pg;
  };
  const Case cases[] = {
      {"SELECT [Name_a] FROM [Patients] WHERE Cust_id = ?",
       "SELECT [Name_a] FROM [Patients] WHERE Cust_id = ?", "SELECT Name_a FROM Patients WHERE Cust_id = $1"},
      {"SELECT ? , ?, ?", "SELECT ? , ?, ?", "SELECT $1 , $2, $3"},
      // Reserved words and odd names in brackets become quoted lower-case names on PostgreSQL.
      {"SELECT [Order], [Has Space] FROM t", "SELECT [Order], [Has Space] FROM t",
       "SELECT \"order\", \"has space\" FROM t"},
      // Literals, quoted names and comments are left alone, "?" and brackets inside them too.
      {"SELECT 'a?[b]; dbo.x', \"Q?[x]\" FROM t -- why? [c]\nWHERE a = ?",
       "SELECT 'a?[b]; dbo.x', \"Q?[x]\" FROM t -- why? [c]\nWHERE a = ?",
       "SELECT 'a?[b]; dbo.x', \"Q?[x]\" FROM t -- why? [c]\nWHERE a = $1"},
      {"SELECT 'it''s ?' /* [x] ? */, ?", "SELECT 'it''s ?' /* [x] ? */, ?",
       "SELECT 'it''s ?' /* [x] ? */, $1"},
      // Routines live in schema dbo on PostgreSQL; SQLite has no schemas for them.
      {"SELECT dbo.GetAge(Birth_date), DBO.f(1) FROM t", "SELECT GetAge(Birth_date), f(1) FROM t",
       "SELECT dbo.GetAge(Birth_date), DBO.f(1) FROM t"},
      // Only a whole word "dbo" followed by "." is a prefix.
      {"SELECT xdbo.a, t.dbo, dbo_x.y FROM t", "SELECT xdbo.a, t.dbo, dbo_x.y FROM t",
       "SELECT xdbo.a, t.dbo, dbo_x.y FROM t"},
      // Dollar-quoted routine bodies stay whole.
      {"CREATE FUNCTION f() RETURNS int AS $$ SELECT ? $$ LANGUAGE sql",
       "CREATE FUNCTION f() RETURNS int AS $$ SELECT ? $$ LANGUAGE sql",
       "CREATE FUNCTION f() RETURNS int AS $$ SELECT ? $$ LANGUAGE sql"},
      {"", "", ""},
      {"SELECT 'unterminated ?", "SELECT 'unterminated ?", "SELECT 'unterminated ?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TranslateSql(c.house, Engine::SQLite), c.sqlite) << c.house;
    EXPECT_EQ(TranslateSql(c.house, Engine::PostgreSQL), c.pg) << c.house;
  }
}

// Pieces are trimmed, and those holding nothing but blanks or comments are dropped, so "A;;B;"
// gives two. A comment next to real SQL stays in its piece. For a dollar-quoted body the closing
// tag must be found before a semicolon counts again, which keeps "BEGIN x; y; END" whole.
TEST(DialectTest, SplitStatementsAtSemicolonsOutsideQuotes) {
  struct Case {
    const char* script;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"A;;B;", {"A", "B"}},
      {"", {}},
      {" ;  ; \n", {}},
      {"  SELECT 1  ", {"SELECT 1"}},
      {"INSERT INTO t VALUES ('a;b');SELECT \"x;y\" FROM [c;d]",
       {"INSERT INTO t VALUES ('a;b')", "SELECT \"x;y\" FROM [c;d]"}},
      {"INSERT INTO t VALUES ('it''s; ok'); B", {"INSERT INTO t VALUES ('it''s; ok')", "B"}},
      {"A -- a comment; still a comment\n; B /* ; */ ; -- only a comment\n",
       {"A -- a comment; still a comment", "B /* ; */"}},
      {"CREATE FUNCTION f() AS $body$ BEGIN x; y; END $body$; C",
       {"CREATE FUNCTION f() AS $body$ BEGIN x; y; END $body$", "C"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitStatements(c.script), c.pieces) << c.script;
}

TEST(DialectTest, CheckIdentifierAndQuoteName) {
  // An accepted name comes back unchanged, so the call can be used inline while building SQL.
  for (const char* good : {"Cust_id", "_x", "T1", "Name_a"}) EXPECT_EQ(CheckIdentifier(good), good);
  // Bad names throw instead of being escaped. A qualified name such as "t.c" is refused as well,
  // so its parts have to be checked one at a time.
  for (const char* bad : {"", "1abc", "a b", "a;DROP TABLE t", "x-y", "[x]", "t.c", "\"x\""}) {
    EXPECT_THROW(CheckIdentifier(bad), Error) << bad;
  }
  EXPECT_EQ(QuoteName("Name_a", Engine::PostgreSQL), "Name_a");
  // A reserved word is recognised whatever its case. PostgreSQL gets it quoted in lower case,
  // matching what translation makes of [Order], while SQLite keeps the given spelling inside
  // brackets.
  EXPECT_EQ(QuoteName("Order", Engine::PostgreSQL), "\"order\"");
  EXPECT_EQ(QuoteName("Order", Engine::SQLite), "[Order]");
  EXPECT_EQ(QuoteName("user", Engine::SQLite), "[user]");
  // This is stricter than translation, which accepts [Has Space] and quotes it.
  EXPECT_THROW(QuoteName("a b", Engine::SQLite), Error);
}

}  // namespace
}  // namespace db
