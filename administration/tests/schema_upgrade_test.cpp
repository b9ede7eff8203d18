// The upgrade chain: databases of older, unknown and newer versions, on both engines. Old databases are made
// from the schema description with the columns and tables the chain adds taken away, plus the early forms of
// the tables the chain rebuilds.
#include "administration/schema_upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "administration/ddl_writer.h"
#include "administration/schema/clinic_schema.h"
#include "administration/sql_routines.h"
#include "tests/support/test_database.h"

namespace {

using admin::ClinicSchema;
using db::schema::TableDef;

// Builds databases in early forms, runs admin::UpgradeDatabase on them and compares the outcome
// with a database created fresh from the schema description. MakeEarlyDatabase writes the old
// tables and a version row; Read takes a snapshot of the catalogue, which ExpectSameCatalogue
// compares name by name, and Rows does the same for the data. Table, column and type names go
// through this function before they are stored, so that case and blanks make no difference to a
// comparison. The upgrade reads its starting point from the version row, so tests steer it by
// changing or deleting that row.
std::string LowerNoBlanks(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::erase(s, ' ');
  return s;
}

// The described table without some columns (and without them in its key and indexes).
TableDef Without(const std::string& table, std::set<std::string> columns) {
  // This is a copy, so the shared description stays whole. The table must be in the description,
  // as the result of the search is used without a test.
  TableDef t = *ClinicSchema().FindTable(table);
  auto dropped = [&](const std::string& c) { return columns.count(c) > 0; };
  std::erase_if(t.columns, [&](const auto& c) { return dropped(c.name); });
  std::erase_if(t.primary_key, dropped);
  // The key only loses the dropped columns, but an index goes entirely as soon as one of its
  // columns is dropped.
  std::erase_if(t.indexes,
                [&](const auto& ix) { return std::any_of(ix.columns.begin(), ix.columns.end(), dropped); });
  // Seed rows could name columns that are no longer there; the tests insert the few rows they need
  // themselves.
  t.seed_rows.clear();
  t.seed_columns.clear();
  return t;
}

// For tables whose old form differs in more than missing columns, such as another type for the
// key, so that it cannot be cut from today's description.
TableDef Early(const std::string& name, const std::vector<db::schema::ColumnDef>& columns,
               std::vector<std::string> key) {
  TableDef t;
  t.name = name;
  t.columns = columns;
  t.primary_key = std::move(key);
  return t;
}

// Size stays 0 for the number types; the callers give a length for text only.
db::schema::ColumnDef Column(const std::string& name, db::schema::Type type, int size = 0,
                             bool not_null = false) {
  db::schema::ColumnDef c;
  c.name = name;
  c.type = type;
  c.size = size;
  c.not_null = not_null;
  return c;
}

void Create(db::Connection& conn, const TableDef& t) {
  // One table may need several statements, and they run in the order given for the connection's
  // engine.
  for (const auto& sql : db::schema::CreateTableSql(t, conn.GetEngine())) conn.Execute(sql);
}

// A database as the program of version 5.0.9 left it: the tables of that time, without the columns the
// chain adds, some rows, and the version row.
void MakeEarlyDatabase(db::Connection& conn, const std::string& version) {
  using T = db::schema::Type;
  admin::DdlWriter::For(conn)->Prepare();
  // Nothing is taken away here, but the seed rows are still left out, so the version row inserted
  // below is the only one in Settings.
  Create(conn, Without("Settings", {}));
  Create(conn, Without("secUsers", {"Doctor_id", "IS_Analyzes", "IS_Radiology"}));
  Create(conn, Without("Cust_Med_History", {"Doctor_id", "User_id"}));
  Create(conn, Without("Proc_a", {"Clinic_id", "VAT"}));
  Create(conn, Without("Proc_b", {"Offer_cost", "VAT"}));
  Create(conn,
         Without("Bills_a", {"MSVCheck", "DIAGNOSISCODE", "MAINSYMPTOM", "SIGNIFICANTSIGN", "OTHERCOND",
                             "DURATIONOFILLNESS", "UNITOFDURATION", "TEMPERATURE", "BLOODPRESSURE", "PULSE",
                             "RESPIRATORYRATE", "WEIGH", "LASTMENSTRUATIONPERIOD", "Claim_Type", "VAT_B"}));
  Create(conn,
         Without("Customers", {"Title", "Insurance_id", "Address_2", "City", "Passport_id", "Postal_Code",
                               "Mobile", "Parent_id", "Relation_id", "Id_No", "Has_Insurance", "Family_nameA",
                               "Family_nameE", "CardRevision", "Marital_Status"}));
  Create(conn, Without("Reservations", {"Clinic_id", "Booking_Id"}));
  Create(conn, Without("LDays", {}));
  // The version is put into the statement as it stands, so a caller must not pass text with a
  // quote in it. It need not look like a version: the tests also pass "not a version".
  conn.Execute(
      "INSERT INTO Settings (Setting_id, Setting_name, Setting_value, Dept_ID, User_ID) VALUES "
      "(1, 'Version', '" +
      version + "', 0, 0)");
  conn.Execute(
      "INSERT INTO secUsers (User_id, Parent_id, User_name, Features) VALUES (1, 0, 'Administrators', 4095)");
  conn.Execute(
      "INSERT INTO Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost) VALUES (1, 1, 'a', 'General', 30)");
  // Two appointments of one doctor on one day, differing in time and customer, show whether the
  // move to the new key keeps both rows.
  conn.Execute(
      "INSERT INTO Reservations (Doctor_id, Trans_date, Trans_time, Cust_id, Status_id) "
      "VALUES (3, 20190420, 930, 17, 1)");
  conn.Execute(
      "INSERT INTO Reservations (Doctor_id, Trans_date, Trans_time, Cust_id, Status_id) "
      "VALUES (3, 20190420, 1000, 18, 1)");
  conn.Execute("INSERT INTO LDays (Item_id, Name_a, Name_e) VALUES (1, 'x', 'Saturday')");
  // An earlier run that stopped half-way through the step to 5.0.21 left the switch's first tables.
  Create(conn, Early("VisitTypes",
                     {Column("Item_id", T::SmallInt, 0, true), Column("Name_a", T::Text, 50, true),
                      Column("Name_e", T::Text, 50, true)},
                     {"Item_id"}));
  Create(conn, Early("DiagnosisCodes",
                     {Column("Item_id", T::SmallInt, 0, true), Column("Name_a", T::Text, 70),
                      Column("Name_e", T::Text, 70), Column("DxCodeType_id", T::SmallInt),
                      Column("DxCode", T::Text, 10)},
                     {"Item_id"}));
  // Unlike the other leftovers, this table must be gone once the upgrade is through.
  Create(conn,
         Early("MSVRequest", {Column("Trans_id", T::Int, 0, true), Column("Cust_id", T::Money, 0, true)},
               {"Trans_id"}));
  // Item_id is a number here, while the upgraded table is asked for '12' as text, so leaving the
  // old table in place would not do.
  Create(conn, Early("IllnessTypes",
                     {Column("Item_id", T::SmallInt, 0, true), Column("Type_Name", T::Text, 50, true)},
                     {"Item_id"}));
}

// What the catalogue says: per table, its columns with declared types and its key; and the index names.
struct Catalogue {
  std::map<std::string, std::map<std::string, std::string>> columns;
  // A table without a primary key has no entry, so look before using at(). Being a set, it does
  // not record the order of the key columns.
  std::map<std::string, std::set<std::string>> keys;
  std::set<std::string> indexes;
  // Lets two snapshots be compared in one go where a test only asks whether anything changed.
  bool operator==(const Catalogue&) const = default;
};

Catalogue Read(db::Connection& conn) {
  Catalogue cat;
  auto ddl = admin::DdlWriter::For(conn);
  for (const auto& table : conn.Tables()) {
    auto& cols = cat.columns[LowerNoBlanks(table)];
    for (const auto& c : conn.Columns(table)) {
      cols[LowerNoBlanks(c.name)] = LowerNoBlanks(c.declared_type);
      if (c.primary_key) cat.keys[LowerNoBlanks(table)].insert(LowerNoBlanks(c.name));
    }
  }
  // Index names are looked up from the description, so an index that it does not name never enters
  // the snapshot. A test about such an index has to ask IndexExists itself.
  for (const auto& t : ClinicSchema().tables) {
    for (const auto& ix : t.indexes) {
      if (ddl->IndexExists(ix.name)) cat.indexes.insert(LowerNoBlanks(ix.name));
    }
  }
  return cat;
}

// Goes on after a difference, so one run reports every missing or extra table and column by name,
// where a plain == would only say that the two differ.
void ExpectSameCatalogue(const Catalogue& got, const Catalogue& want) {
  for (const auto& [table, cols] : want.columns) {
    auto at = got.columns.find(table);
    if (at == got.columns.end()) {
      ADD_FAILURE() << "missing table " << table;
      // There is no table to look into, and the iterator must not be used below.
      continue;
    }
    for (const auto& [col, type] : cols) {
      auto c = at->second.find(col);
      if (c == at->second.end()) {
        ADD_FAILURE() << "missing column " << table << "." << col;
      } else {
        EXPECT_EQ(c->second, type) << table << "." << col;
      }
    }
    for (const auto& [col, type] : at->second)
      EXPECT_TRUE(cols.count(col)) << "extra column " << table << "." << col;
    // A table without a key counts as having an empty one, since at() would throw for it.
    EXPECT_EQ(got.keys.count(table) ? got.keys.at(table) : std::set<std::string>{},
              want.keys.count(table) ? want.keys.at(table) : std::set<std::string>{})
        << "key of " << table;
  }
  for (const auto& [table, cols] : got.columns)
    EXPECT_TRUE(want.columns.count(table)) << "extra table " << table;
  EXPECT_EQ(got.indexes, want.indexes);
}

// Every row of every table, as text, for "nothing changed" checks.
std::map<std::string, std::vector<std::string>> Rows(db::Connection& conn) {
  std::map<std::string, std::vector<std::string>> all;
  for (const auto& table : conn.Tables()) {
    auto& rows = all[LowerNoBlanks(table)];
    for (const auto& row : conn.Query("SELECT * FROM " + table).rows) {
      std::string text;
      // The bar after each value keeps neighbours apart: 1 and 23 give "1|23|", 12 and 3 give
      // "12|3|".
      for (const auto& v : row) text += v.AsText() + "|";
      rows.push_back(text);
    }
    // A SELECT without ORDER BY promises no order, so the rows are sorted before two snapshots are
    // compared.
    std::sort(rows.begin(), rows.end());
  }
  return all;
}

class SchemaUpgrade : public testdb::BothEngines {
 protected:
  void SetUp() override {
    // The routines are installed first, so that they are in place for whatever the base class sets
    // up.
    admin::InstallSqliteRoutines();
    BothEngines::SetUp();
  }

  // Uses a second database on the same engine, because declared types are only comparable within
  // one engine. That database goes away on return; the snapshot is a copy.
  Catalogue CreatedCatalogue() {
    testdb::TestDatabase fresh(engine());
    admin::CreateClinicSchema(fresh.conn());
    return Read(fresh.conn());
  }
};

TEST_P(SchemaUpgrade, CatalogueTypesOfACreatedDatabaseMatchTheDescription) {
  // The type test guards every column alteration: were it wrong, each run would alter again.
  admin::CreateClinicSchema(conn());
  auto ddl = admin::DdlWriter::For(conn());
  for (const auto& t : ClinicSchema().tables) {
    for (const auto& c : t.columns) EXPECT_TRUE(ddl->ColumnHasType(t.name, c)) << t.name << "." << c.name;
  }
  // A described column with its size altered must be told apart, or the loop above would also pass
  // with a test that always says yes.
  db::schema::ColumnDef wider = ClinicSchema().FindTable("Relations")->columns.at(0);
  wider.size = 4;
  EXPECT_FALSE(ddl->ColumnHasType("Relations", wider));
}

TEST_P(SchemaUpgrade, CreatedDatabaseIsCurrentAndUntouched) {
  admin::CreateClinicSchema(conn());
  const auto before = Rows(conn());
  // A current database has no step to run, so progress must not be reported even once.
  int calls = 0;
  const auto result = admin::UpgradeDatabase(conn(), [&](int, int, std::string_view) { ++calls; });
  EXPECT_FALSE(result.upgraded);
  EXPECT_EQ(result.old_version, "5.0.22");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Rows(conn()), before);
}

TEST_P(SchemaUpgrade, EarlyDatabaseReachesTheCreatedFormAndKeepsItsRows) {
  MakeEarlyDatabase(conn(), "5.0.9");
  std::vector<int> done;
  const auto result = admin::UpgradeDatabase(conn(), [&](int d, int total, std::string_view) {
    done.push_back(d);
    EXPECT_EQ(total, 12);
  });
  EXPECT_TRUE(result.upgraded);
  EXPECT_EQ(result.old_version, "5.0.9");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
  // Thirteen reports for a total of twelve steps fit a first report of 0 and then one after each
  // step; the sort check below only asks that the count does not go back.
  EXPECT_EQ(done.size(), 13u);
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_EQ(admin::ReadSchemaVersion(conn()), "5.0.22");

  ExpectSameCatalogue(Read(conn()), CreatedCatalogue());

  // The appointments moved into the new key with clinic 0; the rebuild left no table behind.
  auto r = conn().Query(
      "SELECT Clinic_id, Doctor_id, Trans_date, Trans_time, Cust_id, Booking_Id FROM Reservations "
      "ORDER BY Trans_time");
  // Stops the test here if the number is wrong, as the lines below index into both rows.
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0][0].AsInt(), 0);
  EXPECT_EQ(r.rows[0][1].AsInt(), 3);
  // Ordered by time, 930 comes before 1000, so the second row must be the appointment of customer
  // 18.
  EXPECT_EQ(r.rows[1][3].AsInt(), 1000);
  EXPECT_EQ(r.rows[1][4].AsInt(), 18);
  EXPECT_EQ(r.rows[1][5].AsInt(), 0);
  EXPECT_FALSE(conn().TableExists("Reservations_rebuild"));
  EXPECT_FALSE(conn().TableExists("MSVRequest"));
  // Added columns took their defaults in the rows already there.
  r = conn().Query("SELECT Name_e, Offer_cost, VAT FROM Proc_b");
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].AsText(), "General");
  EXPECT_EQ(r.rows[0][1].AsInt(), 0);
  EXPECT_EQ(r.rows[0][2].AsInt(), 0);
  // Code lists and fixed rows.
  EXPECT_EQ(conn().Query("SELECT Visit_Name FROM VisitTypes WHERE Item_id = '02'").rows.at(0).at(0).AsText(),
            "Follow Up/Refill");
  // The blank before the name belongs to the expected text.
  EXPECT_EQ(conn().Query("SELECT Type_Name FROM IllnessTypes WHERE Item_id = '12'").rows.at(0).at(0).AsText(),
            " Cleaning");
  EXPECT_EQ(conn().Query("SELECT COUNT(*) FROM Relations").rows.at(0).at(0).AsInt(), 7);
  EXPECT_EQ(conn().Query("SELECT COUNT(*) FROM DentalTeeth").rows.at(0).at(0).AsInt(), 32);
  EXPECT_EQ(conn().Query("SELECT COUNT(*) FROM VoucherTypes").rows.at(0).at(0).AsInt(), 11);
  EXPECT_EQ(conn().Query("SELECT COUNT(*) FROM Table_List").rows.at(0).at(0).AsInt(), 1);
  // A fixed row the clinic had renamed keeps its name; the missing ones are added.
  EXPECT_EQ(conn().Query("SELECT Name_a FROM LDays WHERE Item_id = 1").rows.at(0).at(0).AsText(), "x");
  // The renamed row and the six that were added.
  EXPECT_EQ(conn().Query("SELECT COUNT(*) FROM LDays").rows.at(0).at(0).AsInt(), 7);
}

// An index on the leading columns of its table's primary key only made every insert write the key twice.
TEST_P(SchemaUpgrade, IndexesThatRepeatAPrimaryKeyAreDropped) {
  admin::CreateClinicSchema(conn());
  const struct {
    const char* index;
    const char* sql;
  } repeated[] = {
      {"Bills_a_Key_7", "CREATE INDEX Bills_a_Key_7 ON Bills_a (Bill_type, Bill_id)"},
      {"Bills_b_Key_6", "CREATE INDEX Bills_b_Key_6 ON Bills_b (Bill_type, Bill_id)"},
      {"Vouchers_Key_7", "CREATE INDEX Vouchers_Key_7 ON Vouchers (Trans_type, Trans_id)"},
  };
  for (const auto& r : repeated) conn().Execute(r.sql);
  // The database already has the current version, so the indexes must go even though no step of
  // the chain is due.
  admin::UpgradeDatabase(conn());
  auto ddl = admin::DdlWriter::For(conn());
  for (const auto& r : repeated) EXPECT_FALSE(ddl->IndexExists(r.index)) << r.index;
}

TEST_P(SchemaUpgrade, SecondRunFromTheSameOldVersionChangesNothing) {
  MakeEarlyDatabase(conn(), "5.0.9");
  admin::UpgradeDatabase(conn());
  const auto catalogue = Read(conn());
  // Taken while the version row still says 5.0.22, so the comparison at the end also needs the
  // second run to write that version again.
  const auto rows = Rows(conn());
  // Turning the version back makes the chain run over tables that are already finished; each step
  // has to cope with finding its work done.
  conn().Execute("UPDATE Settings SET Setting_value = '5.0.9' WHERE Setting_id = 1");
  const auto again = admin::UpgradeDatabase(conn());
  EXPECT_TRUE(again.upgraded);
  EXPECT_TRUE(again.warnings.empty());
  EXPECT_EQ(Read(conn()), catalogue);
  EXPECT_EQ(Rows(conn()), rows);
}

TEST_P(SchemaUpgrade, OlderUnknownAndMissingVersionsRunTheWholeChain) {
  const Catalogue created = CreatedCatalogue();
  for (const std::string version : {"5.0.4", "1.0.39", "4.0.0", "not a version", "<none>"}) {
    SCOPED_TRACE(version);
    // Each version gets its own database, as the one before has already been upgraded.
    testdb::TestDatabase old(engine());
    MakeEarlyDatabase(old.conn(), version);
    // Here the row goes altogether, so there is no version to read, as opposed to one that makes
    // no sense.
    if (version == "<none>") old.conn().Execute("DELETE FROM Settings");
    const auto result = admin::UpgradeDatabase(old.conn());
    EXPECT_TRUE(result.upgraded);
    EXPECT_EQ(admin::ReadSchemaVersion(old.conn()), "5.0.22");
    ExpectSameCatalogue(Read(old.conn()), created);
  }
}

TEST_P(SchemaUpgrade, AnEmptyDatabaseGetsTheWholeSchema) {
  // There is not even a Settings table to read a version from.
  admin::UpgradeDatabase(conn());
  ExpectSameCatalogue(Read(conn()), CreatedCatalogue());
  EXPECT_EQ(admin::ReadSchemaVersion(conn()), "5.0.22");
}

TEST_P(SchemaUpgrade, NewerVersionIsRefusedAndLeftAlone) {
  // 5.0.23 is just one above the current version, and 5.1 must rank above 5.0.22 although it has
  // fewer parts.
  for (const std::string version : {"5.0.23", "5.1", "6.0.0"}) {
    SCOPED_TRACE(version);
    testdb::TestDatabase newer(engine());
    MakeEarlyDatabase(newer.conn(), version);
    const auto before = Read(newer.conn());
    try {
      admin::UpgradeDatabase(newer.conn());
      ADD_FAILURE() << "a newer version was accepted";
    } catch (const admin::SchemaTooNewError& e) {
      EXPECT_EQ(e.version(), version);
      EXPECT_NE(std::string(e.what()).find(version), std::string::npos);
    }
    EXPECT_EQ(admin::ReadSchemaVersion(newer.conn()), version);
    EXPECT_EQ(Read(newer.conn()), before);
    // The refusal must not leave a transaction open on the connection.
    EXPECT_EQ(newer.conn().TransactionDepth(), 0);
  }
}

TEST_P(SchemaUpgrade, SessionsUpgradingTogetherTakeTurns) {
  MakeEarlyDatabase(conn(), "5.0.9");
  auto first = OpenConnection();
  auto second = OpenConnection();
  admin::UpgradeResult a, b;
  std::string error_a, error_b;
  // An exception that leaves a thread's function ends the whole program, so it is kept as text and
  // checked after the join.
  auto run = [](db::Connection& c, admin::UpgradeResult& out, std::string& error) {
    try {
      out = admin::UpgradeDatabase(c);
    } catch (const std::exception& e) {
      error = e.what();
    }
  };
  // std::thread copies its arguments; std::ref makes the results land in the variables of this
  // test.
  std::thread ta(run, std::ref(*first), std::ref(a), std::ref(error_a));
  std::thread tb(run, std::ref(*second), std::ref(b), std::ref(error_b));
  ta.join();
  tb.join();
  EXPECT_EQ(error_a, "");
  EXPECT_EQ(error_b, "");
  // One of them did the work; the other found the database current.
  EXPECT_NE(a.upgraded, b.upgraded);
  first.reset();
  second.reset();
  ExpectSameCatalogue(Read(conn()), CreatedCatalogue());
}

TEST_P(SchemaUpgrade, FailingStepKeepsTheStepsBeforeIt) {
  MakeEarlyDatabase(conn(), "5.0.9");
  // A table in the way of the step to 5.0.21: a view named like a table the step creates.
  conn().Execute("CREATE VIEW TPACompany AS SELECT 1 AS Item_id");
  EXPECT_THROW(admin::UpgradeDatabase(conn()), db::Error);
  EXPECT_EQ(conn().TransactionDepth(), 0);
  // The recorded version is that of the last finished step, so the next run can go on from there.
  EXPECT_EQ(admin::ReadSchemaVersion(conn()), "5.0.20");
  EXPECT_TRUE(conn().ColumnExists("Reservations", "Clinic_id"));
  EXPECT_FALSE(conn().ColumnExists("Customers", "Title"));  // the failing step was rolled back whole
  conn().Execute("DROP VIEW TPACompany");
  // With the view out of the way, the same database completes the upgrade and ends in the created
  // form.
  EXPECT_TRUE(admin::UpgradeDatabase(conn()).upgraded);
  ExpectSameCatalogue(Read(conn()), CreatedCatalogue());
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(SchemaUpgrade);

}  // namespace
