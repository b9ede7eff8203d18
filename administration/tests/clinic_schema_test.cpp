// The clinic schema: it creates on both engines, the catalogue then holds exactly what the description says,
// index names are unique, and the rows other parts of the system depend on are there.
#include "administration/schema/clinic_schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "administration/sql_routines.h"
#include "tests/support/test_database.h"

namespace {

using admin::ClinicSchema;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// the bytes of Arabic text would be where char is signed.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One set collects table names and then index names, so an index may clash neither with another
// index nor with any table. Column names only have to be unique inside their table and get a new
// set each time.
TEST(ClinicSchemaDescription, TableAndIndexNamesAreUniqueIgnoringCase) {
  // PostgreSQL keeps tables and indexes in one namespace and folds names to lower case.
  std::set<std::string> names;
  for (const auto& t : ClinicSchema().tables) {
    EXPECT_TRUE(names.insert(Lower(t.name)).second) << "table " << t.name;
    std::set<std::string> columns;
    for (const auto& c : t.columns)
      EXPECT_TRUE(columns.insert(Lower(c.name)).second) << t.name << "." << c.name;
  }
  // Indexes are added in a second pass, after all tables, so a clash between the two kinds is
  // reported under the index name whichever table is described first.
  for (const auto& t : ClinicSchema().tables) {
    for (const auto& ix : t.indexes) EXPECT_TRUE(names.insert(Lower(ix.name)).second) << "index " << ix.name;
  }
}

// Works on the description alone, without a database, so a bad seed row is reported with its table
// and value instead of as an insert error from one engine.
TEST(ClinicSchemaDescription, SeedRowsFitTheirColumnsAndKeys) {
  for (const auto& t : ClinicSchema().tables) {
    for (const auto& c : t.seed_columns) EXPECT_NE(t.FindColumn(c), nullptr) << t.name << "." << c;
    std::set<std::string> keys;
    for (const auto& row : t.seed_rows) {
      // The values of a row are matched to seed_columns by position below, so a row of another
      // length has to stop the test here.
      ASSERT_EQ(row.size(), t.seed_columns.size()) << t.name;
      std::string key;
      // The key text joins the values in primary key order with a bar after each. Without the bar
      // the keys (1, 23) and (12, 3) would both read "123"; with it they are "1|23|" and "12|3|".
      for (const auto& k : t.primary_key) {
        auto at = std::find_if(t.seed_columns.begin(), t.seed_columns.end(),
                               [&](const std::string& c) { return Lower(c) == Lower(k); });
        // An assertion and not an expectation, because the next line uses the position as an
        // index, and a key column that was not found would point past the end of the row.
        ASSERT_NE(at, t.seed_columns.end()) << t.name << " seeds no value for key column " << k;
        key += row[static_cast<size_t>(at - t.seed_columns.begin())].AsText() + "|";
      }
      // In a table without a primary key each row gives the same empty key, so the second row
      // would be reported as a repeat.
      if (!t.primary_key.empty()) {
        EXPECT_TRUE(keys.insert(key).second) << t.name << " repeats key " << key;
      }
      for (size_t i = 0; i < row.size(); ++i) {
        const auto* col = t.FindColumn(t.seed_columns[i]);
        // NULL and numeric values have no length to compare. An unknown column was already
        // reported above and is passed over here.
        if (col != nullptr && col->type == db::schema::Type::Text && row[i].Type() == db::VarType::Text) {
          // Lengths count characters, as both engines do.
          size_t chars = 0;
          // In UTF-8 each byte after the first of a character has the form 10xxxxxx, and those are
          // left out of the count. The letter "س" is the bytes D8 B3: D8 & C0 is C0 and counts, B3
          // & C0 is 80 and does not, so two bytes make one character.
          for (unsigned char ch : row[i].GetText()) chars += (ch & 0xC0) != 0x80;
          EXPECT_LE(chars, static_cast<size_t>(col->size))
              << t.name << "." << col->name << " " << row[i].GetText();
        }
      }
    }
  }
}

// Adding or removing a seed row in one of these tables means changing its count here too. The
// entries with 0 pin tables that must exist but start empty.
TEST(ClinicSchemaDescription, SeedCountsOfTheStartingCatalogue) {
  struct Case {
    const char* table;
    size_t rows;
  };
  const Case cases[] = {{"Proc_b", 407},
                        {"Proc_a", 15},
                        {"Lab_Tests", 176},
                        {"Test_Items", 196},
                        {"Labs", 10},
                        {"DHSDepartmentCodes", 49},
                        {"LClinic", 14},
                        {"DentalTeeth", 32},
                        {"Teeth", 51},
                        {"VoucherTypes", 11},
                        {"Wait_Status", 9},
                        {"Relations", 7},
                        {"ResponseResultCodes", 17},
                        {"LensSpecifications", 15},
                        {"IllnessTypes", 12},
                        {"Settings", 1},
                        {"Table_List", 1},
                        {"TCliamType", 3},
                        {"List_Names", 0},
                        {"Lists", 0},
                        {"LMonth", 0}};
  for (const Case& c : cases) {
    const auto* t = ClinicSchema().FindTable(c.table);
    ASSERT_NE(t, nullptr) << c.table;
    EXPECT_EQ(t->seed_rows.size(), c.rows) << c.table;
  }
}

class ClinicSchemaCreation : public testdb::BothEngines {};

// Compares in both directions: whole sets are checked for equality, so a surplus table or column
// fails as well as a missing one. All names go through Lower, since PostgreSQL reports unquoted
// names in lower case while the description keeps mixed case.
TEST_P(ClinicSchemaCreation, CatalogueMatchesTheDescription) {
  db::schema::CreateAll(conn(), ClinicSchema());

  std::set<std::string> tables;
  for (const auto& name : conn().Tables()) tables.insert(Lower(name));
  std::set<std::string> described;
  for (const auto& t : ClinicSchema().tables) described.insert(Lower(t.name));
  EXPECT_EQ(tables, described);

  for (const auto& t : ClinicSchema().tables) {
    std::set<std::string> columns, expected, key, expected_key;
    for (const auto& c : conn().Columns(t.name)) {
      columns.insert(Lower(c.name));
      if (c.primary_key) key.insert(Lower(c.name));
      const auto* def = t.FindColumn(c.name);
      // A column the description does not know ends the test here, before def is used below.
      ASSERT_NE(def, nullptr) << t.name << "." << c.name;
      // A key column must refuse NULL even where its description does not set not_null, because
      // the primary key brings that rule with it.
      if (def->not_null || c.primary_key) {
        EXPECT_FALSE(c.nullable) << t.name << "." << c.name;
      } else {
        EXPECT_TRUE(c.nullable) << t.name << "." << c.name;
      }
    }
    for (const auto& c : t.columns) expected.insert(Lower(c.name));
    for (const auto& k : t.primary_key) expected_key.insert(Lower(k));
    EXPECT_EQ(columns, expected) << t.name;
    EXPECT_EQ(key, expected_key) << t.name;
    // The table has just been created, so the count must equal the number of seed rows; a lower or
    // higher one means rows were lost or inserted twice.
    const auto rows = conn().Query("SELECT COUNT(*) FROM " + t.name);
    EXPECT_EQ(rows.rows.at(0).at(0).AsInt(), static_cast<int64_t>(t.seed_rows.size())) << t.name;
  }
}

// Each query must give exactly one row, and its first value is compared as text, so numbers and
// strings share one table of cases on both engines. The comparison is exact: the spelling and the
// trailing blank of "End Vist " are part of the expected value.
TEST_P(ClinicSchemaCreation, RowsOtherPartsRelyOn) {
  db::schema::CreateAll(conn(), ClinicSchema());
  struct Case {
    const char* sql;
    const char* expected;
  };
  const Case cases[] = {
      {"SELECT Setting_value FROM Settings WHERE Setting_id = 1", "5.0.22"},
      {"SELECT Name_e FROM Relations WHERE Item_id = '1'", "Main Member"},
      {"SELECT Name_e FROM Contract_Bear_Type WHERE id = 0", "After discount"},
      {"SELECT Name_e FROM Proc_b WHERE Proc_id = -1", "The Remainder of Visit Bear"},
      {"SELECT Group_id FROM Proc_b WHERE Proc_id = -1", "-1"},
      {"SELECT COUNT(*) FROM Lab_Tests WHERE NameE = 'Default Test'", "10"},
      {"SELECT Test_ID FROM Lab_Tests WHERE Lab_ID = 10 AND NameE = 'Default Test'", "176"},
      {"SELECT Name_e FROM VoucherTypes WHERE Item_id = 10", "Credit Card Draw"},
      {"SELECT Image_Path FROM DentalTeeth WHERE Tooth_id = 48", "48.jpg"},
      {"SELECT Dept_Name FROM DHSDepartmentCodes WHERE Item_id = '020'", "Dermatology"},
      {"SELECT DHSDepartmentCode_id FROM LClinic WHERE Item_id = 14", "000"},
      {"SELECT Normal FROM Test_Items WHERE Item_ID = 1", "(M 14-18g/dl ) (F 12- 16 g/di)"},
      {"SELECT COUNT(*) FROM Test_Items WHERE Item_Type = 3", "26"},
      {"SELECT Name_e FROM Wait_Status WHERE status_ID = 8", "End Vist "},
      {"SELECT Cost FROM Proc_b WHERE Proc_id = 3", "100"},
  };
  for (const Case& c : cases) {
    const auto r = conn().Query(c.sql);
    ASSERT_EQ(r.rows.size(), 1u) << c.sql;
    EXPECT_EQ(r.rows[0][0].AsText(), c.expected) << c.sql;
  }
}

// Each statement is run twice unchanged, so the second run can only collide with the row the first
// one made.
TEST_P(ClinicSchemaCreation, KeysAndUniqueIndexesRefuseDuplicates) {
  db::schema::CreateAll(conn(), ClinicSchema());
  const char* twice[] = {
      // One appointment per clinic, doctor, date and time.
      "INSERT INTO Reservations (Clinic_id, Doctor_id, Trans_date, Trans_time, Cust_id) VALUES (1, 2, "
      "20190420, 930, 5)",
      // No primary key, but one price per contract, group and service.
      "INSERT INTO Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) VALUES (1, 2, 3, 40)",
      "INSERT INTO secUsers (User_id, Parent_id, User_name) VALUES (7, 0, 'Admins')",
  };
  for (const char* sql : twice) {
    // The first run stands outside the expectation: if it throws, for instance over a missing
    // column, the test fails instead of taking that error for the refusal of a duplicate.
    conn().Execute(sql);
    EXPECT_THROW(conn().Execute(sql), db::Error) << sql;
  }
  // The medical history has no key at all.
  const char* history =
      "INSERT INTO Cust_Med_History (Cust_id, TheDate, Row_id, Arthritis, PastMedical_1, PastMedical_2, "
      "PastMedical_3, ResultLastTBTest, Symp_wor_1, Symp_wor_2, Mental_state) "
      "VALUES (1, 20190420, 1, '1', '', '', '', '', '', '', '')";
  conn().Execute(history);
  EXPECT_NO_THROW(conn().Execute(history));
}

// The inserts name only a few columns, so the values read back come from the defaults in the
// schema.
TEST_P(ClinicSchemaCreation, DefaultsOfInsertedRows) {
  db::schema::CreateAll(conn(), ClinicSchema());
  conn().Execute("INSERT INTO Classes_Group_Info (Class_id, Contract_id, Group_id) VALUES (1, 1, 1)");
  auto r = conn().Query("SELECT Bear_Percent, Discount, VAT FROM Classes_Group_Info");
  EXPECT_EQ(r.rows.at(0).at(0).AsInt(), 100);
  EXPECT_EQ(r.rows.at(0).at(1).AsInt(), 0);
  conn().Execute("INSERT INTO Customers (Cust_id, File_type, File_id) VALUES (1, 1, 1)");
  r = conn().Query("SELECT CardRevision, Is_active, Has_Insurance FROM Customers");
  EXPECT_EQ(r.rows.at(0).at(0).AsInt(), 1);
  EXPECT_EQ(r.rows.at(0).at(1).AsInt(), 1);
  EXPECT_EQ(r.rows.at(0).at(2).AsInt(), 0);
}

// The tables created before the clash must disappear again, which shows that CreateClinicSchema
// works as a single transaction.
TEST_P(ClinicSchemaCreation, FailureHalfWayLeavesNothingBehind) {
  // Has to come before OpenConnection, because the SQLite routines reach only connections opened
  // after they were installed.
  admin::InstallSqliteRoutines();
  auto fresh = OpenConnection();  // opened after the routines were installed
  // A table of the same name as one the schema creates late stops the creation there.
  fresh->Execute("CREATE TABLE Vouchers (x INTEGER)");
  EXPECT_THROW(admin::CreateClinicSchema(*fresh), db::Error);
  // A depth of 0 means the failed creation left no transaction open on the connection, so the
  // table list read next shows the settled state.
  EXPECT_EQ(fresh->TransactionDepth(), 0);
  const auto tables = fresh->Tables();
  // The one table left must be the one made by hand above; had the rollback missed anything, the
  // earlier tables of the schema would be listed too.
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(Lower(tables[0]), "vouchers");
  fresh.reset();
}

// Value-parameterised tests run only once they are instantiated; this makes each TEST_P above run
// for both engines.
SORVALDI_INSTANTIATE_BOTH_ENGINES(ClinicSchemaCreation);

}  // namespace
