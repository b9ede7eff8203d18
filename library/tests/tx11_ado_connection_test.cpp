// Tx11AdoConnection on both engines: look-ups, next keys, scripts, settings, and key allocation from
// several sessions at once.
#include "library/tx11_ado_connection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "library/tests/connection_fixture.h"
#include "library/tests/recording_sink.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/silent_abort.h"

namespace lib {
namespace {

// The tests below are parameterised by engine, so their SQL has to be valid on both. The
// connection conn_ and the helper Run come from the fixture.
class ConnectionTest : public test::ConnectionFixture {};

// A null column, a missing row and a failed statement all give 0 here, so the value alone does not
// tell them apart. The failed statement also leaves a text in ErrorMessage.
TEST_P(ConnectionTest, LookupsGiveZeroRatherThanNullAndKeepErrors) {
  Run("CREATE TABLE Cust (Cust_id INTEGER PRIMARY KEY, Name_e VARCHAR(50), Name_a VARCHAR(50), Amount "
      "NUMERIC(19,4))");
  Run("INSERT INTO Cust VALUES (1, 'Sara', 'سارة', 10.5); INSERT INTO Cust VALUES (2, NULL, 'علي', 2.25)");

  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 1"), db::Variant("Sara"));
  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 2"), db::Variant(0)) << "null column";
  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 9"), db::Variant(0)) << "no row";
  EXPECT_EQ(conn_.DLookup("Cust", "Name_a", "Cust_id = ?", db::Row{db::Variant(2)}), db::Variant("علي"));
  // Typed text reaches the statement only as a bound value.
  EXPECT_EQ(conn_.DCount("Cust", "Name_e = ?", db::Row{db::Variant("x' OR '1'='1")}), 0);

  // Criteria that are empty or only spaces mean no condition, so both rows are counted.
  EXPECT_EQ(conn_.DCount("Cust", ""), 2);
  EXPECT_EQ(conn_.DCount("Cust", "   "), 2);
  EXPECT_EQ(conn_.DMax("Cust", "Cust_id", ""), db::Variant(2));
  // FromRaw takes ten-thousandths: the smaller amount, 2.25, is 22500, and the sum, 12.75, is
  // 127500.
  EXPECT_EQ(conn_.DMin("Cust", "Amount", "").AsCurrency(), db::Currency::FromRaw(22500));
  EXPECT_EQ(conn_.DSum("Cust", "Amount", "").AsCurrency(), db::Currency::FromRaw(127500));
  // SQL gives null for a sum over no rows, which becomes 0 like any other null result.
  EXPECT_EQ(conn_.DSum("Cust", "Amount", "Cust_id > 5"), db::Variant(0));
  // The direction picks the column, here the Arabic name. With no matching row the result is empty
  // text, not the 0 that DLookup gives.
  EXPECT_EQ(conn_.NameLookup("Cust", "Cust_id = 1", BiDiMode::RightToLeft, "Name_a", "Name_e"), "سارة");
  EXPECT_EQ(conn_.NameLookup("Cust", "Cust_id = 9", BiDiMode::LeftToRight, "Name_a", "Name_e"), "");

  // Cleared first, so that the text found afterwards must come from this failed look-up.
  conn_.ErrorMessage.clear();
  EXPECT_EQ(conn_.DLookup("NoSuchTable", "x", ""), db::Variant(0));
  EXPECT_FALSE(conn_.ErrorMessage.empty());

  // This overload fills the array with the columns of the first row, in order. When no row matches
  // it returns false and empties the array, so values of the look-up before are not taken for a
  // result.
  std::vector<db::Variant> out(2);
  EXPECT_TRUE(conn_.DLookup("SELECT Cust_id, Name_e FROM Cust ORDER BY Cust_id", out));
  EXPECT_EQ(out[0], db::Variant(1));
  EXPECT_EQ(out[1], db::Variant("Sara"));
  EXPECT_FALSE(conn_.DLookup("SELECT Cust_id, Name_e FROM Cust WHERE Cust_id > 5", out));
  EXPECT_TRUE(out[0].IsEmpty());
  test::RecordingSink sink;
  // Three places for two columns: the mismatch shows a box and returns false but does not throw.
  std::vector<db::Variant> three(3);
  EXPECT_FALSE(conn_.DLookup("SELECT Cust_id, Name_e FROM Cust", three));
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "DLookup: number of fields not the same as output array.");

  EXPECT_TRUE(conn_.TableExists("cust"));
  EXPECT_TRUE(conn_.FieldExists("Cust", "NAME_E"));
  EXPECT_FALSE(conn_.FieldExists("Cust", "Nope"));
  // NameLookup checks that both name fields exist and aborts if one is missing, even though left
  // to right would need only one of them.
  EXPECT_THROW(conn_.NameLookup("Cust", "", BiDiMode::LeftToRight, "Name_a", "Nope"), web::SilentAbort);
  EXPECT_EQ(sink.boxes.back().text, "Either [Name_a] or [Nope] field doesn't exist.");
}

// A closed connection gives a neutral result that differs by function: Empty from DLookup and
// GetNextID, the text "0" from DSum, the number 0 from DCount, a null pointer from OpenRecordSet
// and the caller's default from ReadSetting. The preset message shows that none of these calls
// records an error.
TEST_P(ConnectionTest, ClosedConnectionGivesNeutralResults) {
  conn_.Close();
  conn_.ErrorMessage = "untouched";
  EXPECT_TRUE(conn_.DLookup("T", "x", "").IsEmpty());
  EXPECT_EQ(conn_.DSum("T", "x", ""), db::Variant("0"));
  EXPECT_EQ(conn_.DCount("T", ""), 0);
  EXPECT_TRUE(conn_.GetNextID("T", "x", "").IsEmpty());
  EXPECT_FALSE(conn_.Exec("SELECT 1"));
  EXPECT_EQ(conn_.OpenRecordSet("SELECT 1", true), nullptr);
  EXPECT_FALSE(conn_.TableExists("T"));
  EXPECT_EQ(conn_.ReadSetting(5, db::Variant("d")), db::Variant("d"));
  EXPECT_EQ(conn_.ErrorMessage, "untouched");
}

// Opening a connection that is already open just adds a user, and SetConnected(true) counts the
// same way: 1 + 2 = 3. One Close ends the connection for all of them but takes off one user, so a
// count above 0 does not mean that it is open.
TEST_P(ConnectionTest, OpenCountsUsers) {
  EXPECT_EQ(conn_.TotalUsers(), 1);
  conn_.Open();
  conn_.SetConnected(true);
  EXPECT_EQ(conn_.TotalUsers(), 3);
  conn_.Close();
  EXPECT_FALSE(conn_.Connected());
  EXPECT_EQ(conn_.TotalUsers(), 2);
}

// The cases share one table and run in order, so rows includes what the earlier cases inserted.
struct ExecCase {
  const char* script;
  bool ok;
  int rows;  // rows of T afterwards
};

// A script is cut at ";" outside quotes, and a doubled quote does not end the quoted text. Empty
// pieces are skipped, so a blank script succeeds. In the last case row 6 goes in, its duplicate
// fails and 7 is not tried: 4 + 1 = 5 rows.
TEST_P(ConnectionTest, ExecSplitsScriptsOutsideQuotes) {
  Run("CREATE TABLE T (Id INTEGER PRIMARY KEY, Name VARCHAR(20))");
  const ExecCase cases[] = {
      {"INSERT INTO T VALUES (1, 'a');;INSERT INTO T VALUES (2, 'b');", true, 2},
      {"", true, 2},
      {" ;  ; ", true, 2},
      {"INSERT INTO T VALUES (3, 'x;y'); INSERT INTO T VALUES (4, 'it''s; fine')", true, 4},
      // The failing first statement stops the run: 5 is never inserted.
      {"INSERT INTO Missing VALUES (1); INSERT INTO T VALUES (5, 'e')", false, 4},
      // Statements before the failure stay done.
      {"INSERT INTO T VALUES (6, 'f'); INSERT INTO T VALUES (6, 'dup'); INSERT INTO T VALUES (7, 'g')", false,
       5},
  };
  for (const auto& c : cases) {
    // With a clean start, ErrorMessage must be filled exactly in the cases that fail.
    conn_.ErrorMessage.clear();
    EXPECT_EQ(conn_.Exec(c.script), c.ok) << c.script;
    EXPECT_EQ(conn_.ErrorMessage.empty(), c.ok) << c.script;
    EXPECT_EQ(conn_.DCount("T", ""), c.rows) << c.script;
  }
  EXPECT_EQ(conn_.DLookup("T", "Name", "Id = 3"), db::Variant("x;y"));
  EXPECT_EQ(conn_.DLookup("T", "Name", "Id = 4"), db::Variant("it's; fine"));
}

// Some engines, PostgreSQL among them, refuse further statements in a transaction once one has
// failed. Exec must therefore undo the failed insert alone, keeping row 1 and the transaction
// usable.
TEST_P(ConnectionTest, ExecInsideATransactionKeepsItUsableAfterAFailure) {
  Run("CREATE TABLE T (Id INTEGER PRIMARY KEY)");
  db::Transaction tx(conn_.Database());
  EXPECT_TRUE(conn_.Exec("INSERT INTO T VALUES (1)"));
  EXPECT_FALSE(conn_.Exec("INSERT INTO T VALUES (1)"));
  // DLookup gives 0 on an error, so a result of 1 proves both that the transaction still answers
  // and that the first insert is still there.
  EXPECT_EQ(conn_.DLookup("T", "Count(*)", ""), db::Variant(1)) << conn_.ErrorMessage;
  EXPECT_TRUE(conn_.Exec("INSERT INTO T VALUES (2)"));
  tx.Commit();
  EXPECT_EQ(conn_.DCount("T", ""), 2);
}

TEST_P(ConnectionTest, OpenRecordSetReportsTheStatementOnFailure) {
  Run("CREATE TABLE T (Id INTEGER PRIMARY KEY)");
  auto ds = conn_.OpenRecordSet("SELECT * FROM T", true);
  ASSERT_NE(ds, nullptr);
  EXPECT_TRUE(ds->Active());
  EXPECT_EQ(conn_.OpenRecordSet("SELEC nonsense", false), nullptr);
  // The statement follows the engine's own message on a new line. Only that part is compared, as
  // the wording before it depends on the engine.
  EXPECT_NE(conn_.ErrorMessage.find("\r\nSELEC nonsense"), std::string::npos) << conn_.ErrorMessage;
}

// The keys are inserted with Grp 1, 2, 3 and so on in the order listed, which lets the criteria
// pick one by its place.
struct NextIdCase {
  const char* keys;  // existing keys, ";"-separated ("" for an empty table)
  const char* criteria;
  const char* expected;
};

// The number at the end of the highest key is raised by one. It may grow, as from A9 to A10, and
// leading zeros keep their width, as from 0009 to 0010. A key with no digits at its end gets a 1
// added. The highest key is not the last in text order: of A9, A10 and A2 it is A10, which gives
// A11.
TEST_P(ConnectionTest, GetNextIdCarriesTextKeys) {
  Run("CREATE TABLE K (Code VARCHAR(20) PRIMARY KEY, Grp INTEGER)");
  const NextIdCase cases[] = {
      {"", "", "1"},
      {"A9", "", "A10"},
      {"19", "", "20"},
      {"9", "", "10"},
      {"X", "", "X1"},
      {"AB", "", "AB1"},
      {"A7", "", "A8"},
      {"0009", "", "0010"},
      {"9;10", "", "11"},  // not alphabetical: '9' sorts after '10'
      {"A9;A10;A2", "", "A11"},
      {"5;7", "Grp = 1", "6"},  // the criteria picks the rows (5 is in group 1, 7 in group 2)
  };
  for (const auto& c : cases) {
    // The table is shared by all cases, and a leftover key could be the highest one in the next.
    Run("DELETE FROM K");
    std::string keys = c.keys;
    int grp = 1;
    size_t start = 0;
    // An empty list does not enter the loop, which leaves the table empty.
    while (start < keys.size()) {
      size_t end = keys.find(';', start);
      std::string key = keys.substr(start, end == std::string::npos ? std::string::npos : end - start);
      ASSERT_TRUE(conn_.Exec("INSERT INTO K VALUES (?, ?)", db::Row{db::Variant(key), db::Variant(grp++)}));
      // After the last key end is npos, and npos + 1 would wrap round to 0 and start the list
      // again, so start is set to the size to end the loop.
      start = end == std::string::npos ? keys.size() : end + 1;
    }
    EXPECT_EQ(conn_.GetNextID("K", "Code", c.criteria), db::Variant(c.expected)) << c.keys;
  }
}

// Eleven steps are enough to pass from 9 to 10 and on to 11. A highest key chosen in text order
// would still be 9 after 10 was inserted, so 10 would be offered twice and the primary key would
// refuse it.
TEST_P(ConnectionTest, GetNextIdOfElevenTextKeysInARow) {
  Run("CREATE TABLE K (Code VARCHAR(20) PRIMARY KEY)");
  for (int i = 1; i <= 11; ++i) {
    db::Variant key = conn_.GetNextID("K", "Code", "");
    ASSERT_EQ(key, db::Variant(std::to_string(i)));
    ASSERT_TRUE(conn_.Exec("INSERT INTO K VALUES (?)", db::Row{key})) << conn_.ErrorMessage;
  }
}

TEST_P(ConnectionTest, GetNextIdOfNumbersAndUnsupportedTypes) {
  Run("CREATE TABLE N (Id INTEGER PRIMARY KEY, Amount NUMERIC(19,4), Stamp TIMESTAMP)");
  // Numbers start at 1 in an empty table and otherwise continue from the maximum, 41 to 42.
  // Criteria that match no row count as an empty table, so Id > 100 gives 1 again. A column with
  // decimals also grows by one, from 2.5 to 3.5, and the table name may stand in brackets.
  EXPECT_EQ(conn_.GetNextID("N", "Id", ""), db::Variant(1));
  Run("INSERT INTO N VALUES (41, 2.5, NULL)");
  EXPECT_EQ(conn_.GetNextID("N", "Id", ""), db::Variant(42));
  EXPECT_EQ(conn_.GetNextID("N", "Id", "Id > ?", db::Row{db::Variant(100)}), db::Variant(1));
  EXPECT_EQ(conn_.GetNextID("[N]", "Amount", "").AsFloat(), 3.5);

  // The two failures differ: a column type that cannot be numbered shows a box and gives Empty,
  // while a column that does not exist throws.
  test::RecordingSink sink;
  EXPECT_TRUE(conn_.GetNextID("N", "Stamp", "").IsEmpty());
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "GetNextID error: Unsupported field data type.");
  EXPECT_THROW(conn_.GetNextID("N", "NoColumn", ""), db::Error);
}

TEST_P(ConnectionTest, GetNextIdRefusesAnAutoIncrementColumn) {
  // The engines spell an auto-increment column differently, but GetNextID has to recognise and
  // refuse both.
  if (engine() == db::Engine::SQLite) {
    Run("CREATE TABLE A (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(10))");
  } else {
    Run("CREATE TABLE A (Id INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, Name VARCHAR(10))");
  }
  test::RecordingSink sink;
  EXPECT_TRUE(conn_.GetNextID("A", "Id", "").IsEmpty());
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "GetNextID error: Unsupported field data type.");
  EXPECT_EQ(conn_.ErrorMessage, "GetNextID error: Unsupported field data type.");
}

// Two sessions, each with its own connection, number and insert rows in one table at the same time. Each
// takes its key inside its own transaction, so the key lock holds until the insert commits.
TEST_P(ConnectionTest, ConcurrentSessionsNeverGetTheSameKey) {
  Run("CREATE TABLE Bills (Bill_id INTEGER PRIMARY KEY, Code VARCHAR(20) UNIQUE, Session INTEGER)");
  constexpr int kPerThread = 40;
  // Sized before the threads start, with one element per session. The threads write to different
  // elements, so no lock is needed.
  std::vector<std::string> failures(2);
  auto session = [&](int id) {
    // A connection of its own makes this a real second session; sharing conn_ would put both
    // threads into one.
    Tx11AdoConnection conn(database().params());
    conn.Open();
    for (int i = 0; i < kPerThread; ++i) {
      db::Transaction tx(conn.Database());
      db::Variant num = conn.GetNextID("Bills", "Bill_id", "");
      db::Variant code = conn.GetNextID("Bills", "Code", "");
      // A missing key or a refused insert ends the session before Commit, and the message is kept
      // for the main thread to report.
      if (num.IsEmpty() || code.IsEmpty() ||
          !conn.Exec("INSERT INTO Bills VALUES (?, ?, ?)", db::Row{num, code, db::Variant(id)})) {
        failures[static_cast<size_t>(id)] = conn.ErrorMessage;
        return;
      }
      tx.Commit();
    }
  };
  std::thread a(session, 0), b(session, 1);
  a.join();
  b.join();
  EXPECT_EQ(failures[0], "");
  EXPECT_EQ(failures[1], "");
  // With no key given twice and none skipped, 2 * 40 rows hold the ids 1 to 80. The count and the
  // maximum are then both 80, and the next code is 81.
  EXPECT_EQ(conn_.DCount("Bills", ""), 2 * kPerThread);
  EXPECT_EQ(conn_.DMax("Bills", "Bill_id", ""), db::Variant(2 * kPerThread));
  EXPECT_EQ(conn_.GetNextID("Bills", "Code", ""), db::Variant(std::to_string(2 * kPerThread + 1)));
}

TEST_P(ConnectionTest, SettingsAreReadCreatedAndSaved) {
  Run("CREATE TABLE Settings (Setting_id INTEGER PRIMARY KEY, Setting_name VARCHAR(100), Setting_value "
      "VARCHAR(255))");
  Run("INSERT INTO Settings VALUES (1, 'SetupData.FirmInfo.FirmName', 'Clinic'); "
      "INSERT INTO Settings VALUES (2, 'Blank', '')");

  EXPECT_EQ(conn_.ReadSetting(1, db::Variant("x")), db::Variant("Clinic"));
  EXPECT_EQ(conn_.ReadSetting(2, db::Variant("dflt")), db::Variant("dflt"))
      << "a blank value gives the default";
  // A missing row is created with an empty name and the default as text.
  EXPECT_EQ(conn_.ReadSetting(3, db::Variant(15)), db::Variant(15));
  EXPECT_EQ(conn_.DLookup("Settings", "Setting_value", "Setting_id = 3"), db::Variant("15"));
  // COALESCE lets a null name pass as well as an empty one; without it DLookup would turn a null
  // into 0.
  EXPECT_EQ(conn_.DLookup("Settings", "COALESCE(Setting_name, '')", "Setting_id = 3"), db::Variant(""));

  // A name given later fills a row created without one; values are stored as their text.
  conn_.SaveSetting(3, "Later.Name", db::Variant(true));
  EXPECT_EQ(conn_.DLookup("Settings", "Setting_name", "Setting_id = 3"), db::Variant("Later.Name"));
  EXPECT_EQ(conn_.DLookup("Settings", "Setting_value", "Setting_id = 3"), db::Variant("TRUE"));
  // Row 1 already has a name, so "Other" is ignored and the value alone changes.
  conn_.SaveSetting(1, "Other", db::Variant("New name"));
  EXPECT_EQ(conn_.DLookup("Settings", "Setting_name", "Setting_id = 1"),
            db::Variant("SetupData.FirmInfo.FirmName"));
  EXPECT_EQ(conn_.ReadSetting(1, db::Variant("x")), db::Variant("New name"));

  // Another session's change since the settings were read is not overwritten: the save fails, and the
  // next save (which sees the fresh row) goes through.
  Tx11AdoConnection other(database().params());
  other.Open();
  other.SaveSetting(1, "", db::Variant("Theirs"));
  // conn_ last saw "New name" in this row, which now holds "Theirs", so the save is refused and
  // the other session's value stays.
  EXPECT_THROW(conn_.SaveSetting(1, "", db::Variant("Mine")), db::Error);
  EXPECT_EQ(other.DLookup("Settings", "Setting_value", "Setting_id = 1"), db::Variant("Theirs"));
  conn_.SaveSetting(1, "", db::Variant("Mine"));
  EXPECT_EQ(other.DLookup("Settings", "Setting_value", "Setting_id = 1"), db::Variant("Mine"));
}

// The settings calls throw when their table is missing, where the look-ups give 0 and a message.
// ReadSetting does not fall back on its default either, as it does on a closed connection.
TEST_P(ConnectionTest, SettingsWithoutATableFailLoudly) {
  EXPECT_THROW(conn_.ReadSetting(1, db::Variant("x")), db::Error);
  EXPECT_THROW(conn_.SaveSetting(1, "n", db::Variant("x")), db::Error);
}

// The parameterised tests above run only through this instantiation, once for each engine.
SORVALDI_INSTANTIATE_BOTH_ENGINES(ConnectionTest);

}  // namespace
}  // namespace lib
