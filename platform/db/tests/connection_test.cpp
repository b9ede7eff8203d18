// The connection on both engines: typed round trips, metadata, nested transactions, key locks.
#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/db/error_kinds.h"
#include "platform/db/schema.h"
#include "tests/support/lock_wait.h"
#include "tests/support/test_database.h"

namespace db {
namespace {

using schema::ColumnDef;
using schema::TableDef;
using schema::Type;

class ConnectionTest : public testdb::BothEngines {
 protected:
  // A table holding one column of every kind, created through the schema mechanism.
  void CreateAllTypes() {
    TableDef t;
    t.name = "All_Types";
    const std::pair<const char*, Type> cols[] = {
        {"Id", Type::AutoInc},     {"F_Bit", Type::Bit},       {"F_Small", Type::SmallInt},
        {"F_Tiny", Type::TinyInt}, {"F_Int", Type::Int},       {"F_Big", Type::BigInt},
        {"F_Float", Type::Float},  {"F_Money", Type::Money},   {"F_Text", Type::Text},
        {"F_Memo", Type::Memo},    {"F_Date", Type::DateTime}, {"F_Blob", Type::Blob}};
    for (const auto& [name, type] : cols) {
      ColumnDef c;
      c.name = name;
      c.type = type;
      c.size = type == Type::Text ? 50 : 0;
      t.columns.push_back(c);
    }
    schema::CreateAll(conn(), schema::Schema{{t}});
  }

  void CreateKeys(const char* table) {
    conn().Execute(std::string("CREATE TABLE ") + table + " (Id INTEGER PRIMARY KEY, Note VARCHAR(20))");
  }

  int64_t Count(const char* table) {
    return conn().Query(std::string("SELECT COUNT(*) FROM ") + table).rows[0][0].AsInt();
  }

  // Writes the next key of K as every writer does: under K's key lock, largest + 1, committed.
  static int64_t WriteNextKey(Connection& c, std::string_view lockName) {
    Transaction tx(c);
    c.LockKeys(lockName);
    const int64_t next = c.Query("SELECT COALESCE(MAX(Id), 0) + 1 FROM K").rows[0][0].AsInt();
    c.Execute("INSERT INTO K (Id) VALUES (?)", std::vector<Variant>{Variant(next)});
    tx.Commit();
    return next;
  }
};

TEST_P(ConnectionTest, EveryColumnTypeRoundTripsWithNulls) {
  CreateAllTypes();
  const std::string blob("\x89PNG\r\n\x1a\n\0\xff", 10);
  const DateTime when = DateTime::FromParts(2019, 4, 20, 9, 30, 15, 250);
  const std::vector<Variant> values = {Variant(true),
                                       Variant(-32768),
                                       Variant(255),
                                       Variant(2147483647),
                                       Variant(int64_t{9007199254740993}),
                                       Variant(0.1),
                                       Variant(*Currency::Parse("99999999999.9999")),
                                       Variant("نص عربي 'quoted'"),
                                       Variant(std::string(5000, 'm')),
                                       Variant(when),
                                       Variant(blob)};
  const char* insert =
      "INSERT INTO All_Types (F_Bit, F_Small, F_Tiny, F_Int, F_Big, F_Float, F_Money, F_Text, F_Memo, "
      "F_Date, "
      "F_Blob) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  EXPECT_EQ(conn().Execute(insert, values), 1);
  std::vector<Variant> nulls(values.size(), Variant::Null());
  conn().Execute(insert, nulls);

  Result r = conn().Query("SELECT * FROM [all_types] ORDER BY Id");
  ASSERT_EQ(r.rows.size(), 2u);
  const ColumnType expected_types[] = {ColumnType::AutoIncrement, ColumnType::Bool,     ColumnType::SmallInt,
                                       ColumnType::SmallInt,      ColumnType::Integer,  ColumnType::BigInt,
                                       ColumnType::Float,         ColumnType::Money,    ColumnType::Text,
                                       ColumnType::Memo,          ColumnType::DateTime, ColumnType::Blob};
  ASSERT_EQ(r.columns.size(), std::size(expected_types));
  const auto described = conn().Describe("SELECT * FROM All_Types");
  for (size_t i = 0; i < r.columns.size(); ++i) {
    EXPECT_EQ(r.columns[i].type, expected_types[i]) << r.columns[i].name;
    EXPECT_EQ(described[i].type, expected_types[i]) << "Describe " << described[i].name;
  }
  EXPECT_EQ(r.ColumnIndex("f_money"), 7);
  EXPECT_EQ(r.ColumnIndex("F_MONEY"), 7);
  EXPECT_EQ(r.ColumnIndex("nothing"), -1);

  const Row& row = r.rows[0];
  EXPECT_EQ(row[0].Type(), VarType::Int);
  EXPECT_EQ(row[1].Type(), VarType::Bool);
  EXPECT_TRUE(row[1].GetBool());
  EXPECT_EQ(row[2].GetInt(), -32768);
  EXPECT_EQ(row[3].GetInt(), 255);
  EXPECT_EQ(row[4].GetInt(), 2147483647);
  EXPECT_EQ(row[5].GetInt(), 9007199254740993);
  EXPECT_EQ(row[6].GetFloat(), 0.1);
  ASSERT_EQ(row[7].Type(), VarType::Currency);
  EXPECT_EQ(row[7].GetCurrency().ToString(), "99999999999.9999");
  EXPECT_EQ(row[8].GetText(), "نص عربي 'quoted'");
  EXPECT_EQ(row[9].GetText(), std::string(5000, 'm'));
  ASSERT_EQ(row[10].Type(), VarType::DateTime);
  EXPECT_EQ(row[10].GetDateTime().ToIso(), when.ToIso());
  EXPECT_EQ(row[11].GetText(), blob);
  // A whole-second time equals the same time written as a literal, the way SQL texts write them.
  conn().Execute("UPDATE All_Types SET F_Date = ?",
                 std::vector<Variant>{Variant(DateTime::FromParts(2019, 4, 20, 9, 30))});
  EXPECT_EQ(
      conn().Query("SELECT COUNT(*) FROM All_Types WHERE F_Date = '2019-04-20 09:30:00'").rows[0][0].AsInt(),
      2);
  for (size_t i = 1; i < r.rows[1].size(); ++i) EXPECT_TRUE(r.rows[1][i].IsNull()) << r.columns[i].name;
}

TEST_P(ConnectionTest, MoneyIsRoundedToFourDecimalsAndKeepsItsType) {
  CreateAllTypes();
  conn().Execute("INSERT INTO All_Types (F_Money) VALUES (0.1)");
  conn().Execute("INSERT INTO All_Types (F_Money) VALUES (0.2)");
  Result r = conn().Query("SELECT F_Money, F_Money * 3 AS Triple FROM All_Types ORDER BY Id");
  EXPECT_EQ(r.rows[0][0].GetCurrency().ToString(), "0.1");
  EXPECT_EQ(r.rows[1][0].GetCurrency().ToString(), "0.2");
  Result sum = conn().Query("SELECT SUM(F_Money) FROM All_Types");
  EXPECT_EQ(sum.rows[0][0].AsCurrency().ToString(), "0.3");

  // Beyond about 10^11 SQLite's double loses the last decimals; PostgreSQL keeps every amount exactly.
  if (engine() == Engine::PostgreSQL) {
    const Currency largest = Currency::FromRaw(std::numeric_limits<int64_t>::max());
    conn().Execute("INSERT INTO All_Types (Id, F_Money) VALUES (100, ?)",
                   std::vector<Variant>{Variant(largest)});
    EXPECT_EQ(conn().Query("SELECT F_Money FROM All_Types WHERE Id = 100").rows[0][0], Variant(largest));
  }
}

TEST_P(ConnectionTest, ExpressionColumnsTakeTheirValuesKind) {
  CreateKeys("K");
  conn().Execute("INSERT INTO K (Id, Note) VALUES (1, 'a'), (2, NULL)");
  Result r = conn().Query(
      "SELECT COUNT(*) AS N, MAX(Id) + 0.5 AS M, MAX('x' || Note) AS T, MAX(Note) AS Empty_Max "
      "FROM K WHERE Id = ?",
      std::vector<Variant>{Variant(2)});
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].Type(), VarType::Int);
  EXPECT_EQ(r.rows[0][0].GetInt(), 1);
  EXPECT_EQ(r.rows[0][1].AsFloat(), 2.5);
  EXPECT_TRUE(r.rows[0][2].IsNull());
  EXPECT_TRUE(r.rows[0][3].IsNull());
  EXPECT_EQ(r.columns[0].type, ColumnType::BigInt);
  EXPECT_EQ(r.columns[2].name == "T" || r.columns[2].name == "t", true);
}

TEST_P(ConnectionTest, TablesAndColumnsMatchNamesIgnoringCase) {
  CreateAllTypes();
  CreateKeys("Visit_Keys");
  std::vector<std::string> tables = conn().Tables();
  ASSERT_EQ(tables.size(), 2u) << "system tables must not be listed";
  EXPECT_TRUE(conn().TableExists("ALL_TYPES"));
  EXPECT_TRUE(conn().TableExists("visit_keys"));
  EXPECT_FALSE(conn().TableExists("Visit"));
  EXPECT_TRUE(conn().ColumnExists("all_types", "F_MONEY"));
  EXPECT_TRUE(conn().ColumnExists("ALL_TYPES", "f_date"));
  EXPECT_FALSE(conn().ColumnExists("All_Types", "Missing"));
  EXPECT_FALSE(conn().ColumnExists("Missing", "Id"));
  EXPECT_TRUE(conn().Columns("No_Such_Table").empty());

  std::vector<Column> cols = conn().Columns("all_TYPES");
  ASSERT_EQ(cols.size(), 12u);
  EXPECT_EQ(cols[0].type, ColumnType::AutoIncrement);
  EXPECT_TRUE(cols[0].primary_key);
  EXPECT_FALSE(cols[1].primary_key);
  EXPECT_EQ(cols[7].type, ColumnType::Money);
  EXPECT_EQ(cols[8].type, ColumnType::Text);
  EXPECT_EQ(cols[9].type, ColumnType::Memo);
  EXPECT_EQ(cols[11].type, ColumnType::Blob);
  std::vector<Column> keys = conn().Columns("VISIT_KEYS");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].type, ColumnType::Integer);  // a key the program numbers itself
  EXPECT_TRUE(keys[0].primary_key);
}

TEST_P(ConnectionTest, ErrorsCarryTheEnginesMessage) {
  CreateKeys("K");
  conn().Execute("INSERT INTO K (Id) VALUES (1)");
  struct Case {
    const char* sql;
    std::vector<Variant> params;
  };
  const Case cases[] = {
      {"SELECT * FROM No_Such_Table", {}},
      {"INSERT INTO K (Id) VALUES (?)", {Variant(1)}},  // duplicate key
      {"INSERT INTO K (Id) VALUES (?)", {}},            // a missing parameter
      {"SELEC 1", {}},
      {"INSERT INTO K (Id) VALUES (5); INSERT INTO K (Id) VALUES (6)", {}},  // one statement per call
  };
  for (const auto& c : cases) {
    try {
      conn().Execute(c.sql, c.params);
      ADD_FAILURE() << "no error for " << c.sql;
    } catch (const Error& e) {
      EXPECT_FALSE(std::string(e.what()).empty()) << c.sql;
    }
  }
  EXPECT_EQ(Count("K"), 1) << "nothing of the two-statement text may have run";
  EXPECT_EQ(conn().Execute("-- only a comment"), 0);
}

// What the user is told of a failure rests on its kind, so each engine's failures are told apart where
// they arise: a broken key or reference, a value out of a column's range, a read-only database, a full
// disk; what no kind fits (a missing table, a syntax error) is the program's own fault.
TEST_P(ConnectionTest, FailuresTellTheirKind) {
  using failure::Kind;
  CreateKeys("K");
  conn().Execute("CREATE TABLE N (Id INTEGER PRIMARY KEY, Name VARCHAR(20) NOT NULL)");
  conn().Execute("INSERT INTO K (Id) VALUES (1)");
  struct Case {
    const char* sql;
    std::vector<Variant> params;
    Kind kind;
  };
  std::vector<Case> cases = {
      {"SELECT * FROM No_Such_Table", {}, Kind::Unexpected},
      {"SELEC 1", {}, Kind::Unexpected},
      {"INSERT INTO K (Id) VALUES (?)", {}, Kind::Unexpected},  // a missing parameter
      {"INSERT INTO K (Id) VALUES (?)", {Variant(1)}, Kind::Conflict},
      {"INSERT INTO N (Id) VALUES (?)", {Variant(1)}, Kind::BadValue},  // no name
  };
  // SQLite keeps any 64-bit number in an INTEGER column.
  if (engine() == Engine::PostgreSQL)
    cases.push_back({"INSERT INTO K (Id) VALUES (?)", {Variant(int64_t{99999999999})}, Kind::BadValue});
  for (const auto& c : cases) {
    try {
      conn().Execute(c.sql, c.params);
      ADD_FAILURE() << "no error for " << c.sql;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.sql << ": " << e.what();
    }
  }

  // A database that takes no writes.
  auto readOnly = OpenConnection();
  readOnly->Execute(engine() == Engine::SQLite ? "PRAGMA query_only = 1"
                                               : "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
  try {
    readOnly->Execute("INSERT INTO K (Id) VALUES (2)");
    ADD_FAILURE() << "a read-only connection wrote";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Kind::ReadOnly) << e.what();
  }
  EXPECT_EQ(Count("K"), 1);

  // A full disk: SQLite's own size limit gives the very failure ("database or disk is full").
  if (engine() == Engine::SQLite) {
    conn().Execute("CREATE TABLE Big (Note TEXT)");
    const int64_t pages = conn().Query("PRAGMA page_count").rows[0][0].AsInt();
    conn().Query("PRAGMA max_page_count = " + std::to_string(pages + 2));
    try {
      for (int i = 0; i < 100; ++i)
        conn().Execute("INSERT INTO Big (Note) VALUES (?)",
                       std::vector<Variant>{Variant(std::string(4000, 'x'))});
      ADD_FAILURE() << "the database grew past its limit";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Kind::DiskFull) << e.what();
    }
  }
}

TEST_P(ConnectionTest, ExecuteReportsChangedRows) {
  CreateKeys("K");
  EXPECT_EQ(conn().Execute("INSERT INTO K (Id, Note) VALUES (1, 'a'), (2, 'a'), (3, 'b')"), 3);
  EXPECT_EQ(conn().Execute("UPDATE K SET Note = ? WHERE Note = ?",
                           std::vector<Variant>{Variant("c"), Variant("a")}),
            2);
  EXPECT_EQ(conn().Execute("CREATE INDEX IX_K_Note ON K (Note)"), 0);
  EXPECT_EQ(conn().Execute("DELETE FROM K WHERE Id > 5"), 0);
}

TEST_P(ConnectionTest, InnerRollbackKeepsOuterWork) {
  CreateKeys("K");
  {
    Transaction outer(conn());
    conn().Execute("INSERT INTO K (Id) VALUES (1)");
    {
      Transaction inner(conn());
      EXPECT_EQ(conn().TransactionDepth(), 2);
      conn().Execute("INSERT INTO K (Id) VALUES (2)");
      {
        Transaction innermost(conn());
        conn().Execute("INSERT INTO K (Id) VALUES (3)");
        innermost.Commit();
      }
      // inner ends without Commit: 2 and 3 are undone
    }
    EXPECT_EQ(conn().TransactionDepth(), 1);
    {
      // A failed statement inside an inner level spoils only that level, on both engines.
      Transaction inner(conn());
      EXPECT_THROW(conn().Execute("INSERT INTO K (Id) VALUES (1)"), Error);
    }
    conn().Execute("INSERT INTO K (Id) VALUES (4)");
    outer.Commit();
  }
  EXPECT_EQ(conn().TransactionDepth(), 0);
  Result r = conn().Query("SELECT Id FROM K ORDER BY Id");
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0][0].AsInt(), 1);
  EXPECT_EQ(r.rows[1][0].AsInt(), 4);
}

TEST_P(ConnectionTest, OuterRollbackLosesEverything) {
  CreateKeys("K");
  conn().Begin();
  conn().Execute("INSERT INTO K (Id) VALUES (1)");
  conn().Begin();
  conn().Execute("INSERT INTO K (Id) VALUES (2)");
  conn().Commit();  // inner committed into the outer
  conn().Rollback();
  EXPECT_EQ(Count("K"), 0);
  EXPECT_THROW(conn().Commit(), Error);
  EXPECT_THROW(conn().Rollback(), Error);
  // The connection is usable again after all that.
  Transaction t(conn());
  conn().Execute("INSERT INTO K (Id) VALUES (3)");
  t.Commit();
  EXPECT_EQ(Count("K"), 1);
}

TEST_P(ConnectionTest, AFailedStatementSpoilsItsTransactionOnBothEngines) {
  CreateKeys("K");
  conn().Execute("INSERT INTO K (Id) VALUES (1)");
  conn().Begin();
  conn().Execute("INSERT INTO K (Id) VALUES (2)");
  conn().Begin();
  EXPECT_THROW(conn().Execute("INSERT INTO K (Id) VALUES (1)"), Error);
  EXPECT_THROW(conn().Commit(), Error) << "a level holding a failed statement must not commit";
  EXPECT_EQ(conn().TransactionDepth(), 1);
  EXPECT_THROW(conn().Commit(), Error) << "nor the level that counted on it";
  EXPECT_EQ(conn().TransactionDepth(), 0);
  EXPECT_EQ(Count("K"), 1) << "the whole transaction is rolled back";

  // After an inner level is rolled back, its failure no longer stops the commit.
  Transaction outer(conn());
  conn().Execute("INSERT INTO K (Id) VALUES (3)");
  {
    Transaction inner(conn());
    EXPECT_THROW(conn().Query("SELECT * FROM No_Such_Table"), Error);
  }
  outer.Commit();
  EXPECT_EQ(Count("K"), 2);
}

TEST_P(ConnectionTest, OtherConnectionsSeeOnlyCommittedWork) {
  CreateKeys("K");
  auto other = OpenConnection();
  conn().Begin();
  conn().Execute("INSERT INTO K (Id) VALUES (1)");
  EXPECT_EQ(other->Query("SELECT COUNT(*) FROM K").rows[0][0].AsInt(), 0);
  conn().Commit();
  EXPECT_EQ(other->Query("SELECT COUNT(*) FROM K").rows[0][0].AsInt(), 1);
}

TEST_P(ConnectionTest, LockKeysNeedsATransaction) {
  CreateKeys("K");
  EXPECT_THROW(conn().LockKeys("K"), Error);
  Transaction t(conn());
  EXPECT_NO_THROW(conn().LockKeys("K"));
}

// A write sent later (with the next statement, on PostgreSQL) that fails still fails its transaction, whether
// the next query or the commit carries it; a level rolled back drops what it kept unsent, and the level
// around it commits its own.
TEST_P(ConnectionTest, AFailingWriteSentLaterUndoesItsTransaction) {
  CreateKeys("K");
  conn().Execute("INSERT INTO K (Id) VALUES (1)");
  for (const bool queryAfter : {true, false}) {
    SCOPED_TRACE(queryAfter ? "raised by the next query" : "raised by the commit");
    bool raised = false;
    try {
      Transaction t(conn());
      conn().ExecuteLater("INSERT INTO K (Id) VALUES (2)");
      conn().ExecuteLater("INSERT INTO K (Id) VALUES (1)");  // the key is taken
      if (queryAfter) conn().Query("SELECT COUNT(*) FROM K");
      t.Commit();
    } catch (const Error&) {
      raised = true;
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(Count("K"), 1);
  }
  {
    Transaction outer(conn());
    conn().ExecuteLater("INSERT INTO K (Id) VALUES (3)");
    {
      Transaction inner(conn());
      conn().ExecuteLater("INSERT INTO K (Id) VALUES (4)");
    }
    outer.Commit();
  }
  EXPECT_EQ(Count("K"), 2);
  EXPECT_EQ(conn().Query("SELECT Id FROM K WHERE Id = 4").rows.size(), 0u);
}

// The handshake: this transaction holds the lock, another writer is seen waiting for it, and only after this
// commit does it read the largest key, so it never takes the same one. Only the PostgreSQL case proves the
// key lock: on SQLite LockKeys asks for nothing, and what holds the other writer off is the database's write
// lock that every transaction takes at its start; that case shows that this is enough there.
TEST_P(ConnectionTest, AKeyLockHoldsOffAnotherWriterUntilTheHolderCommits) {
  CreateKeys("K");
  auto other = OpenConnection();
  const struct {
    const char* how;
    void (*lock)(Connection&);
  } cases[] = {
      {"taken once", [](Connection& c) { c.LockKeys("K"); }},
      {"taken again after a rolled-back level gave it up",
       [](Connection& c) {
         {
           Transaction inner(c);
           c.LockKeys("K");
         }
         c.LockKeys("K");
       }},
  };
  for (const auto& held : cases) {
    SCOPED_TRACE(held.how);
    conn().Execute("DELETE FROM K");
    int64_t otherKey = 0;
    Transaction holder(conn());
    held.lock(conn());
    testdb::LockWait wait(database());
    {
      // The table's name in another case names the same lock.
      std::jthread writer([&] { otherKey = WriteNextKey(*other, "k"); });
      EXPECT_TRUE(wait.ForAnotherSession()) << "the other writer waits for the lock";
      conn().Execute("INSERT INTO K (Id) VALUES (1)");
      holder.Commit();
    }
    EXPECT_EQ(otherKey, 2);
  }
}

// As above, the PostgreSQL case proves the key lock; the SQLite case, that its write lock serialises the
// writers.
TEST_P(ConnectionTest, ConcurrentLargestPlusOneNeverDuplicatesAKey) {
  CreateKeys("Vouchers");
  constexpr int kThreads = 2;
  constexpr int kPerThread = 150;
  std::vector<std::unique_ptr<Connection>> conns;
  for (int i = 0; i < kThreads; ++i) conns.push_back(OpenConnection());
  std::vector<std::string> errors(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      Connection& c = *conns[t];
      try {
        for (int i = 0; i < kPerThread; ++i) {
          Transaction tx(c);
          c.LockKeys("vouchers");  // the table's name in any case takes the same lock
          int64_t next = c.Query("SELECT COALESCE(MAX(Id), 0) + 1 FROM Vouchers").rows[0][0].AsInt();
          c.Execute("INSERT INTO Vouchers (Id, Note) VALUES (?, ?)",
                    std::vector<Variant>{Variant(next), Variant("thread " + std::to_string(t))});
          tx.Commit();
        }
      } catch (const std::exception& e) {
        errors[t] = e.what();
      }
    });
  }
  for (auto& th : threads) th.join();
  for (const auto& e : errors) EXPECT_EQ(e, "");
  Result r = conn().Query("SELECT COUNT(*), COUNT(DISTINCT Id), MAX(Id) FROM Vouchers");
  EXPECT_EQ(r.rows[0][0].AsInt(), kThreads * kPerThread);
  EXPECT_EQ(r.rows[0][1].AsInt(), kThreads * kPerThread);
  EXPECT_EQ(r.rows[0][2].AsInt(), kThreads * kPerThread);
}

TEST_P(ConnectionTest, EveryStatementSentIsCountedAndShownAsTheEngineReceivesIt) {
  CreateKeys("K");
  struct Seen : StatementObserver {
    std::vector<std::string> sql;
    std::vector<size_t> params;
    void Sent(std::string_view text, std::span<const Variant> p) override {
      sql.emplace_back(text);
      params.push_back(p.size());
    }
  } seen;
  conn().Query("SELECT Note FROM K");  // PostgreSQL reads K's catalogue facts once, here
  const uint64_t before = conn().StatementCount();
  conn().ObserveStatements(&seen);
  {
    Transaction outer(conn());
    Transaction inner(conn());
    conn().Execute("INSERT INTO K (Id, Note) VALUES (?, ?)", std::vector<Variant>{Variant(1), Variant("a")});
    conn().Query("SELECT [Note] FROM K WHERE Id = ?", std::vector<Variant>{Variant(1)});
    inner.Commit();
    outer.Commit();
  }
  conn().ObserveStatements(nullptr);
  conn().Query("SELECT 1");
  // Begin, savepoint, insert, select, release, commit; the last one unobserved.
  EXPECT_EQ(conn().StatementCount() - before, 7u);
  ASSERT_EQ(seen.sql.size(), 6u);
  EXPECT_EQ(seen.params, (std::vector<size_t>{0, 0, 2, 1, 0, 0}));
  EXPECT_EQ(seen.sql[3], engine() == Engine::PostgreSQL ? "SELECT Note FROM K WHERE Id = $1"
                                                        : "SELECT [Note] FROM K WHERE Id = ?");
}

TEST_P(ConnectionTest, CatalogueFactsAreAskedOnceAndFollowSchemaChanges) {
  CreateKeys("K");
  conn().Execute("CREATE TABLE A (Id INTEGER PRIMARY KEY, Note VARCHAR(20))");
  auto other = OpenConnection();
  ASSERT_EQ(conn().Columns("K").size(), 2u);
  conn().Query("SELECT * FROM A");
  uint64_t before = conn().StatementCount();
  EXPECT_EQ(conn().Columns("k").size(), 2u);
  EXPECT_EQ(conn().Query("SELECT * FROM A").columns.at(0).primary_key, true);
  EXPECT_EQ(conn().StatementCount() - before, 1u) << "the second look-ups ask the catalogue nothing";

  // DDL through another connection of the program is seen.
  other->Execute("ALTER TABLE K ADD COLUMN Added INTEGER");
  other->Execute("DROP TABLE A");
  other->Execute("CREATE TABLE A (Id INTEGER, Note VARCHAR(20) PRIMARY KEY)");
  EXPECT_EQ(conn().Columns("K").size(), 3u);
  Result a = conn().Query("SELECT Id, Note FROM A");
  EXPECT_FALSE(a.columns.at(0).primary_key);
  EXPECT_TRUE(a.columns.at(1).primary_key);

  // So is DDL undone by a rollback, here and in the other connection.
  {
    Transaction t(conn());
    conn().Execute("ALTER TABLE K ADD COLUMN Undone INTEGER");
    EXPECT_EQ(conn().Columns("K").size(), 4u);
  }
  EXPECT_EQ(conn().Columns("K").size(), 3u);
  EXPECT_EQ(other->Columns("K").size(), 3u);
}

// A statement sent again is kept prepared on PostgreSQL: it must still see a table changed under it, keep its
// failure's kind, and be prepared anew when the server refused to prepare it inside a failed transaction.
TEST_P(ConnectionTest, ARepeatedStatementFollowsTheSchemaAndOutlivesAFailedTransaction) {
  CreateKeys("K");
  conn().Execute("CREATE TABLE A (Id INTEGER PRIMARY KEY, Note VARCHAR(20))");
  conn().Execute("INSERT INTO A (Id, Note) VALUES (1, 'one')");
  const std::string all = "SELECT * FROM A WHERE Id = ?";
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(conn().Query(all, std::vector<Variant>{Variant(1)}).columns.size(), 2u);
  auto other = OpenConnection();
  other->Execute("ALTER TABLE A ADD COLUMN Added INTEGER");
  EXPECT_EQ(conn().Query(all, std::vector<Variant>{Variant(1)}).columns.size(), 3u);

  const std::string insert = "INSERT INTO K (Id) VALUES (?)";
  for (int id = 1; id <= 3; ++id) conn().Execute(insert, std::vector<Variant>{Variant(id)});
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later ? "sent with the next statement" : "sent alone");
    try {
      Transaction t(conn());
      if (later) {
        conn().ExecuteLater(insert, std::vector<Variant>{Variant(2)});
        conn().Query("SELECT COUNT(*) FROM K");
      } else {
        conn().Execute(insert, std::vector<Variant>{Variant(2)});
      }
      ADD_FAILURE() << "a taken key was written";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), failure::Kind::Conflict) << e.what();
    }
  }

  // Sent a second and a third time in one trip: named by the first of them, used by the second.
  const std::string below = "SELECT COUNT(*) FROM K WHERE Id < ?";
  conn().Query(below, std::vector<Variant>{Variant(9)});
  {
    Transaction t(conn());
    conn().ExecuteLater(below, std::vector<Variant>{Variant(9)});
    EXPECT_EQ(conn().Query(below, std::vector<Variant>{Variant(3)}).rows.at(0).at(0).AsInt(), 2);
    t.Commit();
  }

  const std::string above = "SELECT COUNT(*) FROM K WHERE Id > ?";
  conn().Query(above, std::vector<Variant>{Variant(0)});
  {
    Transaction t(conn());
    EXPECT_THROW(conn().Execute(insert, std::vector<Variant>{Variant(1)}), Error);
    // Its second sending, in a transaction PostgreSQL holds failed.
    if (engine() == Engine::PostgreSQL) {
      EXPECT_THROW(conn().Query(above, std::vector<Variant>{Variant(0)}), Error);
    }
  }
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(conn().Query(above, std::vector<Variant>{Variant(1)}).rows.at(0).at(0).AsInt(), 2);
}

TEST_P(ConnectionTest, AJoinedLevelSharesTheCallersFate) {
  CreateKeys("K");
  {
    // Alone it is an ordinary transaction.
    Transaction alone(conn(), Transaction::Joined);
    conn().Execute("INSERT INTO K (Id) VALUES (1)");
  }
  EXPECT_EQ(Count("K"), 0);
  {
    Transaction outer(conn());
    conn().Query("SELECT 1");  // the transaction is under way
    const uint64_t before = conn().StatementCount();
    {
      Transaction step(conn(), Transaction::Joined);
      conn().Execute("INSERT INTO K (Id) VALUES (2)");
      step.Commit();
    }
    EXPECT_EQ(conn().StatementCount() - before, 1u) << "no savepoint of its own";
    outer.Commit();
  }
  EXPECT_EQ(Count("K"), 1);
  // Left uncommitted (an early return, an exception), it spoils the caller's level.
  Transaction outer(conn());
  {
    Transaction step(conn(), Transaction::Joined);
    conn().Execute("INSERT INTO K (Id) VALUES (3)");
  }
  EXPECT_THROW(outer.Commit(), Error);
  EXPECT_EQ(Count("K"), 1);
}

TEST_P(ConnectionTest, AKeyLockIsAskedForOncePerTransaction) {
  CreateKeys("K");
  const uint64_t lockStatements = engine() == Engine::PostgreSQL ? 1 : 0;
  Transaction outer(conn());
  conn().Query("SELECT 1");  // the transaction is under way
  uint64_t before = conn().StatementCount();
  conn().LockKeys("K");
  conn().LockKeys("k");
  EXPECT_EQ(conn().StatementCount() - before, lockStatements);
  {
    // A lock taken inside a level that is rolled back is asked for again afterwards.
    Transaction inner(conn());
    conn().LockKeys("Other");
  }
  before = conn().StatementCount();
  conn().LockKeys("K");
  EXPECT_EQ(conn().StatementCount() - before, lockStatements);
  outer.Commit();
  Transaction next(conn());
  conn().Query("SELECT 1");
  before = conn().StatementCount();
  conn().LockKeys("K");
  EXPECT_EQ(conn().StatementCount() - before, lockStatements) << "a new transaction holds no lock yet";
}

// A transaction asks for its locks one after another as it reaches what they guard; on PostgreSQL those asked
// together go as one statement, and every one of them is held, in its mode.
TEST_P(ConnectionTest, LocksAskedTogetherGoAsOneStatementAndAreAllHeld) {
  if (engine() != Engine::PostgreSQL) GTEST_SKIP() << "on SQLite the write lock stands for every key lock";
  const char* locks =
      "SELECT mode FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid() ORDER BY mode";
  Transaction outer(conn());
  EXPECT_EQ(conn().Query(locks).rows.size(), 0u);  // and the catalogue's facts of its columns are read
  const uint64_t before = conn().StatementCount();
  conn().LockKeysLater("Books", Connection::LockMode::Shared);
  conn().LockKeysLater("Bill 7", Connection::LockMode::Exclusive);
  conn().LockKeysLater("Patient 3", Connection::LockMode::Exclusive);
  const Result held = conn().Query(locks);
  EXPECT_EQ(conn().StatementCount() - before, 2u) << "the locks, then the query";
  ASSERT_EQ(held.rows.size(), 3u);
  EXPECT_EQ(held.rows[0][0].AsText(), "ExclusiveLock");
  EXPECT_EQ(held.rows[1][0].AsText(), "ExclusiveLock");
  EXPECT_EQ(held.rows[2][0].AsText(), "ShareLock");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ConnectionTest);

TEST(ConnectionOpenTest, MissingSqliteFileIsNotCreatedUnlessAsked) {
  try {
    Connection::Open({Engine::SQLite, "/nonexistent-folder/none.db", false});
    ADD_FAILURE() << "opened a missing file";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/none.db"), std::string::npos) << e.what();
    EXPECT_EQ(e.kind(), failure::Kind::Unreachable);
  }
  auto mem = Connection::Open({Engine::SQLite, ":memory:", true});
  EXPECT_EQ(mem->Query("SELECT 1 + 1").rows[0][0].AsInt(), 2);
  EXPECT_EQ(EngineName(mem->GetEngine()), "SQLite");
}

// A server that does not answer (stopped, or never there): whatever libpq says of its socket or port, the
// database cannot be reached.
TEST(ConnectionOpenTest, APostgreSQLServerThatDoesNotAnswerCannotBeReached) {
  for (const char* target : {"host=127.0.0.1 port=1 dbname=none user=none connect_timeout=5",
                             "host=/nonexistent-socket-folder dbname=none user=none"}) {
    try {
      Connection::Open({Engine::PostgreSQL, target, false});
      ADD_FAILURE() << "connected to " << target;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), failure::Kind::Unreachable) << e.what();
    }
  }
}

TEST(FailureKinds, EveryEnginesCodesAreToldApart) {
  using failure::Kind;
  const std::pair<const char*, Kind> states[] = {
      {"53100", Kind::DiskFull},    {"25006", Kind::ReadOnly},    {"08006", Kind::Unreachable},
      {"08001", Kind::Unreachable}, {"57P01", Kind::Unreachable}, {"57P03", Kind::Unreachable},
      {"53300", Kind::Unreachable}, {"40001", Kind::Busy},        {"40P01", Kind::Busy},
      {"55P03", Kind::Busy},        {"23505", Kind::Conflict},    {"23503", Kind::Conflict},
      {"23502", Kind::BadValue},    {"22003", Kind::BadValue},    {"22021", Kind::BadValue},
      {"08P01", Kind::Unexpected},  {"42883", Kind::Unexpected},  {"42P01", Kind::Unexpected},
      {"", Kind::Unexpected},       {"5310", Kind::Unexpected},
  };
  for (const auto& [state, kind] : states) EXPECT_EQ(KindOfSqlState(state), kind) << state;
  // SQLite's result codes (13 full, 8 read-only, 14 cannot open, 5 busy, 6 locked, 19 constraint, 18 too
  // big, 1 error, 11 corrupt); an extended code counts by its primary one, but for a NOT NULL or CHECK
  // constraint.
  const std::pair<int, Kind> codes[] = {
      {13, Kind::DiskFull},
      {8, Kind::ReadOnly},
      {14, Kind::Unreachable},
      {5, Kind::Busy},
      {6, Kind::Busy},
      {19, Kind::Conflict},
      {18, Kind::BadValue},
      {1, Kind::Unexpected},
      {11, Kind::Unexpected},
      {(3 << 8) | 8, Kind::ReadOnly},   // READONLY_ROLLBACK
      {(8 << 8) | 19, Kind::Conflict},  // CONSTRAINT_UNIQUE
      {(5 << 8) | 19, Kind::BadValue},  // CONSTRAINT_NOTNULL
      {(1 << 8) | 19, Kind::BadValue},  // CONSTRAINT_CHECK
  };
  for (const auto& [code, kind] : codes) EXPECT_EQ(KindOfSqliteCode(code), kind) << code;
  // Operating system errors: a file write that meets a full disk or a read-only folder, a socket refused.
  const std::pair<int, Kind> numbers[] = {{ENOSPC, Kind::DiskFull},  {EDQUOT, Kind::DiskFull},
                                          {EFBIG, Kind::DiskFull},   {EROFS, Kind::ReadOnly},
                                          {EACCES, Kind::ReadOnly},  {ECONNREFUSED, Kind::Unreachable},
                                          {ENOENT, Kind::Unexpected}};
  for (const auto& [number, kind] : numbers) {
    EXPECT_EQ(failure::KindOf(std::system_error(number, std::generic_category(), "Cannot write x")), kind)
        << number;
  }
  EXPECT_EQ(failure::KindOf(std::runtime_error("anything")), Kind::Unexpected);
}

}  // namespace
}  // namespace db
