// The options and permissions connection on its own database file: finding the file through the program's
// ini file, registering functions for every user, reading a user's rights into the security objects that
// datasets consult, per-user options, the look-ups with their shown errors, and scripts in one transaction.
#include "library/tx60_ado_connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "library/field.h"
#include "library/ini_file.h"
#include "library/tests/recording_sink.h"
#include "library/tests/temp_folder.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/connection.h"
#include "platform/web/silent_abort.h"

namespace lib {
namespace {

// Each test gets its own folder, database file and connection, so rights, options and ini values
// written by one test can't reach another.
class Tx60AdoConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash is needed because the paths below are made by plain joining of strings.
    program = folder.path().string() + "/";
    std::filesystem::create_directories(program + "Data");
    MakeDatabase(program + "Data/Options.db");
    conn.ProgramFolder = program;
    conn.ProgramIniFile = program + "clinic.ini";
    // Just a file name: OpenDatabase joins it to the data folder it finds through the ini file.
    // The program folder and ini file must be set before the first open, and the connection is not
    // opened here because some tests open it on demand.
    conn._DatabaseFile = "Options.db";
  }

  static void MakeDatabase(const std::string& file) {
    // The tables are made over a separate connection that goes out of scope here, before the
    // connection under test opens the file.
    auto db = db::Connection::Open({db::Engine::SQLite, file, true});
    for (const char* sql : {
             "Create Table sec_Users (User_id Integer, User_name Text)",
             "Create Table sec_Functions (Func_id Integer Primary Key, Func_type Integer, Desc_a Text, "
             "Desc_e Text, Form_name Text)",
             "Create Table sec_Perm (User_id Integer, Func_id Integer, Can_open Bit, Can_add Bit, "
             "Can_edit Bit, Can_del Bit, Primary Key (User_id, Func_id))",
             "Create Table Options (User_id Integer, Option_name Text, Option_data Text, "
             "Primary Key (User_id, Option_name))",
             "Insert Into sec_Users Values (0, 'nobody'), (3, 'mona'), (4, 'samir')",
             "Create Table Items (Id Integer Primary Key, Name Text, Price Numeric(19,4))",
             "Insert Into Items Values (1, 'first', 5), (2, Null, 7), (3, 'last', 9)",
         })
      db->Execute(sql);
  }

  // The description fields are filled in first and SetConnection comes last, as that call puts the
  // holder into the connection's SecList. The list doesn't own the holder: it lives as long as the
  // returned pointer.
  std::shared_ptr<Tx60AdoSecurity> Function(int id, const char* english) {
    auto s = std::make_shared<Tx60AdoSecurity>();
    s->Func_id = id;
    s->Func_type = Tx60FuncTypes::ft_Form;
    s->Desc_a = "شاشة";
    s->Desc_e = english;
    s->OwnerName = "TInvoices";
    s->SetConnection(&conn);
    return s;
  }

  std::string Scalar(const std::string& sql) {
    db::Result r = conn.Database().Query(sql);
    // A query without rows gives an empty text, so a wrong statement condition fails the
    // comparison instead of reading past the end of the rows.
    return r.rows.empty() ? "" : r.rows[0][0].AsText();
  }

  // Members are destroyed in reverse order, so the connection goes first, while the sink and the
  // folder that holds its database file still exist.
  test::TempFolder folder;
  std::string program;
  test::RecordingSink sink;
  Tx60AdoConnection conn;
};

TEST_F(Tx60AdoConnectionTest, TheDataFolderComesFromTheIniFileOrTheUsersChoice) {
  // Default: the program folder's "Data"; found, it is written back under the key.
  ASSERT_TRUE(conn.OpenDatabase());
  EXPECT_EQ(conn.DataPath, program + "Data/");
  EXPECT_EQ(ReadIniValue(program + "clinic.ini", "App", "Data path", ""), program + "Data/");
  EXPECT_TRUE(conn.OpenDatabase()) << "already open";
  conn.Close();

  // A folder without the file: the user is asked; giving up opens nothing.
  WriteIniValue(program + "clinic.ini", "App", "Data path", program + "Elsewhere");
  // The handler keeps a reference to this variable, so it must live as long as the handler can be
  // called. The path it receives has a slash between folder and file although the ini value had
  // none at its end.
  std::string asked;
  conn.OnChooseDatabaseFile = [&](const std::string& missing) {
    asked = missing;
    return std::string();
  };
  EXPECT_FALSE(conn.OpenDatabase());
  EXPECT_EQ(asked, program + "Elsewhere/Options.db");
  EXPECT_FALSE(conn.Connected());
  EXPECT_EQ(conn.DCount("Items", "Id", ""), 0) << "nothing to count on";

  // The chosen file's folder becomes the data folder, under the connection's own key.
  std::filesystem::create_directories(program + "Moved");
  std::filesystem::copy_file(program + "Data/Options.db", program + "Moved/Options.db");
  // The identifier is the ini key the data folder is read from and written to. The new key is
  // pointed at the folder without a database too, so that the next open has to ask again.
  conn.Set_Identifier("Options folder");
  WriteIniValue(program + "clinic.ini", "App", "Options folder", program + "Elsewhere");
  conn.OnChooseDatabaseFile = [&](const std::string&) { return program + "Moved/Options.db"; };
  ASSERT_TRUE(conn.OpenDatabase());
  EXPECT_EQ(conn.DataPath, program + "Moved/");
  EXPECT_EQ(ReadIniValue(program + "clinic.ini", "App", "Options folder", ""), program + "Moved/");
  // A blank identifier falls back to the default key.
  conn.Set_Identifier(" ");
  EXPECT_EQ(conn._Identifier(), "Data path");
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(Tx60AdoConnectionTest, FunctionsAreRegisteredForEveryUserAndRightsReadIntoTheirHolders) {
  // The holders must be on the connection before it opens, since opening is what writes their
  // functions and rights into the tables.
  auto invoices = Function(12, "Invoices");
  auto reports = Function(14, "Reports");
  ASSERT_EQ(conn.SecList.size(), 2u);
  ASSERT_TRUE(conn.OpenDatabase());
  // The stored type is 1 for ft_Form, and the holder's OwnerName ends up in Form_name.
  EXPECT_EQ(
      Scalar("Select Func_type || '|' || Desc_e || '|' || Form_name From sec_Functions Where Func_id = 12"),
      "1|Invoices|TInvoices");
  // Every user above 0, all four rights.
  EXPECT_EQ(Scalar("Select Count(*) From sec_Perm Where Func_id = 12 And Can_open + Can_add + Can_edit + "
                   "Can_del = 4"),
            "2");
  EXPECT_EQ(Scalar("Select Count(*) From sec_Perm Where User_id = 0"), "0");

  // A function registered once stays as stored, rights and all.
  conn.Database().Execute("Update sec_Perm Set Can_add = 0, Can_del = 0 Where User_id = 4 And Func_id = 12");
  conn.Database().Execute("Insert Into sec_Perm Values (4, 99, 1, 1, 1, 1)");
  conn.Database().Execute("Insert Into sec_Functions Values (99, 1, 'قديم', 'Old', 'TOld')");
  // Reopening runs the registration again. The count for function 12 must stay at 2, and the
  // rights changed for user 4 must survive, which the checks after ReadPermissions show.
  conn.Close();
  ASSERT_TRUE(conn.OpenDatabase());
  EXPECT_EQ(Scalar("Select Count(*) From sec_Perm Where Func_id = 12"), "2");

  // One call does two things: it loads user 4's rights into the holders on this connection, and it
  // removes the stored functions that no holder stands for.
  conn.ReadPermissions(4);
  EXPECT_TRUE(invoices->CanOpen());
  EXPECT_FALSE(invoices->CanAdd());
  EXPECT_TRUE(invoices->CanEdit());
  EXPECT_FALSE(invoices->CanDel());
  // Function 99 is registered by nothing any more: it leaves both tables.
  EXPECT_EQ(Scalar("Select Count(*) From sec_Functions Where Func_id = 99"), "0");
  EXPECT_EQ(Scalar("Select Count(*) From sec_Perm Where Func_id = 99"), "0");

  // A dataset guarded by the holder refuses what the user may not do.
  conn.Database().Execute("Create Table Bills (Id Integer Primary Key, Total Integer)");
  Tx60ADODataSet bills(&conn);
  bills.CommandText = "Select * From Bills";
  bills.Open();
  bills._Security = invoices;
  invoices->ShowError = true;
  EXPECT_THROW(bills.Append(), web::SilentAbort);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Sorry, you don't have Add permission.");

  // Copying rights replaces the destination's.
  ASSERT_TRUE(conn.CopyUserPerm(4, 3));
  // The holders still carry user 4's rights, so they are read again for user 3. That user had all
  // rights from the registration; the refused delete can only come from the copied row. Function
  // 14 was never cut down for user 4, so it stays allowed.
  conn.ReadPermissions(3);
  EXPECT_FALSE(invoices->CanDel());
  EXPECT_TRUE(reports->CanDel());
  EXPECT_EQ(Scalar("Select Count(*) From sec_Perm Where User_id = 3 And Can_del = 0"), "1");

  // Holders leave the list when they go, and are left without a connection when it goes.
  reports.reset();
  EXPECT_EQ(conn.SecList.size(), 1u);
  {
    Tx60AdoConnection other;
    // Moving a holder to another connection takes it off the first one's list. The holder outlives
    // the second connection, which must clear the holder's pointer as it goes, or the pointer
    // would dangle.
    invoices->SetConnection(&other);
    EXPECT_TRUE(conn.SecList.empty());
  }
  EXPECT_EQ(invoices->Connection(), nullptr);
}

TEST_F(Tx60AdoConnectionTest, OptionsAreKeptPerUserAndNameIgnoringCase) {
  EXPECT_EQ(conn.ReadOption("GridRows", "20", 3), "20") << "opened on demand; no row yet";
  ASSERT_TRUE(conn.SaveOption("GridRows", db::Variant(25), 3));
  // The name differs only in case, so this replaces the 25 instead of adding a row. With one row
  // for user 3 and one for user 4, the table holds two. Values come back as text whatever type was
  // saved.
  ASSERT_TRUE(conn.SaveOption("gridrows", db::Variant(30), 3));
  ASSERT_TRUE(conn.SaveOption("GridRows", db::Variant("O'Hara"), 4));
  EXPECT_EQ(conn.ReadOption("GRIDROWS", "20", 3), "30");
  EXPECT_EQ(conn.ReadOption("GridRows", "20", 4), "O'Hara");
  EXPECT_EQ(Scalar("Select Count(*) From Options"), "2");
  ASSERT_TRUE(conn.SaveOption("Theme", db::Variant("dark"), 4));
  ASSERT_TRUE(conn.CopyUserOptions(4, 5));
  EXPECT_EQ(conn.ReadOption("Theme", "", 5), "dark");
  // An options table that cannot be opened says so, and the default stands.
  conn.Set_TableOptions("NoSuchTable");
  EXPECT_EQ(conn.ReadOption("Theme", "light", 4), "light");
  ASSERT_EQ(sink.boxes.size(), 1u);
  // rfind from position 0 returning 0 means the text starts with this prefix. What follows is the
  // engine's own message and is not compared.
  EXPECT_EQ(sink.boxes[0].text.rfind("OpenOptionsTable: ", 0), 0u) << sink.boxes[0].text;
}

TEST_F(Tx60AdoConnectionTest, LookUpsShowTheirErrorsAndGiveTheNeutralValue) {
  // Items has three rows, but the name of row 2 is null, so counting the name gives 2.
  EXPECT_EQ(conn.DCount("Items", "Name", ""), 2) << "a column counts its values";
  EXPECT_EQ(conn.DCount("Items", "Id", "Price > 5"), 2);
  EXPECT_EQ(conn.DLookup("Items", "Name", "Id = 3").AsText(), "last");
  EXPECT_EQ(conn.DLookup("Items", "Name", "Id = 30").AsInt(), 0);
  EXPECT_EQ(conn.DMax("Items", "Price", "").AsCurrency(), db::Currency::FromUnits(9));
  EXPECT_EQ(conn.DMin("Items", "Price", "").AsCurrency(), db::Currency::FromUnits(5));
  // Rows 1 and 2 cost 5 and 7, which makes 12.
  EXPECT_EQ(conn.DSum("Items", "Price", "Id < 3").AsCurrency(), db::Currency::FromUnits(12));
  EXPECT_EQ(conn.DFirst("Items", "Name", "").AsText(), "first");
  EXPECT_EQ(conn.DLast("Items", "Name", "").AsText(), "last");
  EXPECT_TRUE(conn.TableExists("Items"));
  EXPECT_TRUE(conn.FieldExists("Items", "Price"));
  EXPECT_TRUE(sink.boxes.empty());

  // A failed count gives 0, the same as a count that finds nothing; the message box, which carries
  // the statement, is what tells them apart.
  EXPECT_EQ(conn.DCount("Items", "Nope", ""), 0);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(sink.boxes[0].text.find("\r\nSelect Count (Nope) From Items;"), std::string::npos)
      << sink.boxes[0].text;
  EXPECT_EQ(conn.OpenRecordSet("Select Nope From Items", true), nullptr);
  ASSERT_EQ(sink.boxes.size(), 2u);
  EXPECT_EQ(sink.boxes[1].text.rfind("OpenRecordset: ", 0), 0u);
}

TEST_F(Tx60AdoConnectionTest, ExistenceValidityAndLiteralsOfFields) {
  auto items = conn.OpenRecordSet("Select * From Items Order By Id", false);
  ASSERT_NE(items, nullptr);
  // The reference points into the dataset, so it is valid only as long as items is.
  TField& name = items->FieldByName("Name");
  EXPECT_FALSE(conn.DExist("Items", name)) << "unchanged since read";
  items->Edit();
  // The value is now that of row 3, so DExist finds it. The extra condition in the next check
  // leaves row 3 out, and nothing else matches.
  name.SetAsString("last");
  EXPECT_TRUE(conn.DExist("Items", name));
  EXPECT_FALSE(conn.DExist("Items", name, "Id <> 3"));
  name.SetAsString("fresh");
  EXPECT_FALSE(conn.DExist("Items", name));
  // Given a field, DCount counts the rows that hold the field's current value: none for the typed
  // text, and one once Cancel has brought back the stored name.
  EXPECT_EQ(conn.DCount("Items", name), 0);
  items->Cancel();
  EXPECT_EQ(conn.DCount("Items", name), 1);
  EXPECT_TRUE(conn.DValid("Items", {&items->FieldByName("Id"), &name}));
  EXPECT_THROW(conn.DValid("Items", {}), web::SilentAbort);
  EXPECT_EQ(sink.boxes.back().text, "DValid error: no specified fields.");

  // These fields belong to no dataset; FieldValueAsString is static and works from the field
  // alone. A quote inside a text is doubled, and a type without a literal form shows a message and
  // aborts.
  TField text("Name", db::ColumnType::Text), flag("Paid", db::ColumnType::Bool),
      count("Qty", db::ColumnType::Integer), when("At", db::ColumnType::DateTime);
  text.SetAsString("O'Hara");
  flag.SetAsBoolean(true);
  count.SetAsInteger(42);
  EXPECT_EQ(Tx60AdoConnection::FieldValueAsString(text), "'O''Hara'");
  EXPECT_EQ(Tx60AdoConnection::FieldValueAsString(flag), "True");
  EXPECT_EQ(Tx60AdoConnection::FieldValueAsString(count), "42");
  EXPECT_THROW(Tx60AdoConnection::FieldValueAsString(when), web::SilentAbort);
  EXPECT_EQ(sink.boxes.back().text, "FieldValueAsString: Unsupported field data type for (At).");
}

TEST_F(Tx60AdoConnectionTest, ScriptsRunWholeOrNotAtAllWhenAskedTo) {
  // The leading and the doubled semicolon make empty statements, which are passed over. The
  // semicolon inside the quotes belongs to the value and doesn't split the script.
  ASSERT_TRUE(
      conn.Exec(";Insert Into Items (Id, Name) Values (4, 'a;b');;Insert Into Items (Id) Values (5)", true));
  EXPECT_EQ(conn.DLookup("Items", "Name", "Id = 4").AsText(), "a;b");
  // The second insert repeats key 6 and fails, so the transaction takes the first one back as
  // well.
  EXPECT_FALSE(conn.Exec("Insert Into Items (Id) Values (6);Insert Into Items (Id) Values (6)", true));
  EXPECT_EQ(conn.DCount("Items", "Id", "Id = 6"), 0) << "rolled back";
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(sink.boxes[0].text.find("\r\nInsert Into Items (Id) Values (6)"), std::string::npos);
  EXPECT_FALSE(conn.Exec("Insert Into Items (Id) Values (7);Insert Into Items (Id) Values (7)", false));
  EXPECT_EQ(conn.DCount("Items", "Id", "Id = 7"), 1) << "without a transaction what ran stays";
  EXPECT_FALSE(conn.ExecSql("Delete From Nowhere"));
}

TEST_F(Tx60AdoConnectionTest, PasswordIsKeptEncodedAndTableNamesAreChecked) {
  conn.Set_DataPassword("s3cret");
  EXPECT_EQ(conn._DataPassword(), "s3cret");
  EXPECT_EQ(conn._TableOptions(), "Options");
  EXPECT_EQ(conn._TablePerm(), "sec_Perm");
  // A longer table name is cut to 64 characters without an error.
  conn.Set_TableUsers(std::string(70, 'u'));
  EXPECT_EQ(conn._TableUsers().size(), 64u);
  // The name is checked before it is stored: a text that is not a plain table name throws, and the
  // earlier name stays in place.
  EXPECT_THROW(conn.Set_TableFunctions("sec_Functions; Drop Table Items"), db::Error);
  EXPECT_EQ(conn._TableFunctions(), "sec_Functions");
}

}  // namespace
}  // namespace lib
