// The session's data-access wrappers, the dataset openers, the database type read at login, pictures named
// by the data, code combos, the users tree and fields declared by type name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app_db_type.h"
#include "core/code_combos.h"
#include "core/criteria.h"
#include "core/data_access.h"
#include "core/field_by_type.h"
#include "core/log_file.h"
#include "core/picture_files.h"
#include "core/tests/business_fixture.h"
#include "core/users_tree.h"
#include "library/ini_file.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/combo_box.h"
#include "platform/web/form.h"
#include "platform/web/image.h"
#include "platform/web/session.h"
#include "platform/web/tree_view.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// Each test starts with FileTypes holding ids 1 to 3. The figures expected further down rest on
// exactly these rows: the sum 6, the next id 4 and the two names containing a t.
class DataAccess : public coretest::BusinessSession {
 protected:
  void SetUp() override {
    BusinessSession::SetUp();
    // A skip raised in the base SetUp returns only from that function, so without this check the
    // insert would still run for a skipped test.
    if (IsSkipped()) return;
    db().Execute(
        "Insert Into FileTypes (Item_id, Name_a, Name_e) Values (1, 'عام', 'General'), (2, 'خاص', "
        "'Private'), "
        "(3, 'موظف', 'Staff')");
  }
  std::string log() {
    std::ifstream in(LogFileName(app.dataFolder()));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_P(DataAccess, WrappersBindValuesAndNeverRaise) {
  db::Variant name, missing, min, next, nextIn, noTable;
  int64_t count = 0;
  db::Currency sum;
  bool ran = false, failed = true;
  std::string error;
  // The calls run inside the session, where UniMainModule() is the session's own module. Results
  // leave through captured variables and are checked afterwards.
  run([&] {
    name = DLookup("FileTypes", "Name_e", "Item_id = ?", db::Row{2});
    // No row has id 9. The result must still read as the number 0, so a caller can use it without
    // testing for a missing record first.
    missing = LookupValue("FileTypes", "Name_e", "Item_id = ?", db::Row{9});
    // The condition drops General, which has id 1, so the lowest id left is 2.
    min = DMin("FileTypes", "Item_id", "Name_e <> ?", db::Row{"General"});
    count = DCount("FileTypes", "Name_e Like ?", db::Row{"%t%"});
    sum = DSum("FileTypes", "Item_id", "");
    next = GetNextID("FileTypes", "Item_id", "");
    // The condition limits the rows whose highest id is taken. Below 2 only id 1 remains, so the
    // answer is 2 even though the table already has a row 2.
    nextIn = GetNextID("FileTypes", "Item_id", "Item_id < ?", db::Row{2});
    // The quote and the two dashes would end or cut the statement if the text were pasted into it.
    // Bound as a value, it is read back below character for character.
    ran = ExecSQL("Update FileTypes Set Name_e = ? Where Item_id = ?", db::Row{"O'Neil; --", 3});
    // A failed look-up must differ from an empty table: the result is an empty variant, not a
    // first id that a caller might go on to insert.
    noTable = GetNextID("NoSuchTable", "Id", "");
    failed = ExecSQL("Update NoSuchTable Set x = 1");
    // ExecSQL reports failure only by returning false; the reason stays on the connection, so it
    // is read straight after the failing call.
    error = UniMainModule()->Conn.ErrorMessage;
  });
  EXPECT_EQ(name.AsText(), "Private");
  EXPECT_EQ(missing.AsInt(), 0);
  EXPECT_EQ(min.AsInt(), 2);
  EXPECT_EQ(count, 2);  // Private, Staff
  EXPECT_EQ(sum, db::Currency::FromUnits(6));
  EXPECT_EQ(next.AsInt(), 4);
  EXPECT_EQ(nextIn.AsInt(), 2);
  EXPECT_TRUE(ran);
  EXPECT_EQ(db().Query("Select Name_e From FileTypes Where Item_id = 3").rows[0][0].AsText(), "O'Neil; --");
  EXPECT_TRUE(noTable.IsEmpty());
  EXPECT_FALSE(failed);
  EXPECT_NE(error, "");

  // A closed connection: neutral values, nothing shown.
  run([&] {
    UniMainModule()->Conn.Close();
    name = DLookup("FileTypes", "Name_e", "Item_id = 1");
    count = DCount("FileTypes", "");
    std::unique_ptr<lib::Tx60ADODataSet> ds;
    ran = OpenDataSet(ds, "Select * From FileTypes");
    failed = ds != nullptr;
    // Opened again so that the session is left with a working connection.
    UniMainModule()->Conn.Open();
  });
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(failed);
  // No boxes were taken earlier in this test, so this also covers the two statements on
  // NoSuchTable in the first run.
  EXPECT_TRUE(takeBoxes().empty());
}

// A record's name as each language's session shows it: its own language's, else the other one, an Arabic
// stand-in marked for the English reader. A null or blank column is no name (the one-column look-up would
// give a null as 0); a missing record gives nothing.
TEST_P(DataAccess, DLookupNameShowsTheSessionsNameOrAMarkedStandIn) {
  // One row for each state of the pair: both names, a null English name, an English name of blanks
  // only, and a null Arabic name. Id 9 is left out for the missing record.
  db().Execute(
      "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) Values (1, 1, 1, 'سارة', "
      "'Sara'), (2, 1, 2, 'ليلى', Null), (3, 1, 3, 'منى', '  '), (4, 1, 4, Null, 'Omar')");
  const struct {
    int id;
    web::Text shown;  // en: an English session's, ar: an Arabic session's
  } cases[] = {
      {1, {.en = "Sara", .ar = "سارة"}},
      {2, {.en = "\u200Eليلى (Arabic)", .ar = "ليلى"}},
      {3, {.en = "\u200Eمنى (Arabic)", .ar = "منى"}},
      {4, {.en = "Omar", .ar = "Omar"}},
      {9, {.en = "", .ar = ""}},
  };
  for (const auto& c : cases) {
    web::Text shown;
    run([&] { shown = DLookupName("Customers", "Cust_name_e", "Cust_name", "Cust_id = ?", db::Row{c.id}); });
    EXPECT_EQ(shown, c.shown) << c.id;
  }
  web::Text stored;
  run([&] { stored = DLookupNames("Customers", "Cust_name_e", "Cust_name", "Cust_id = ?", db::Row{2}); });
  EXPECT_EQ(stored, (web::Text{.en = "", .ar = "ليلى"}));
  EXPECT_TRUE(takeBoxes().empty());
}

// A search text far longer than any name: SQLite refuses so long a LIKE pattern, PostgreSQL finds nothing.
// Either way the user sees no engine text and no statement.
TEST_P(DataAccess, AVeryLongSearchTextShowsNoEngineTextOrStatement) {
  // SQLite's default limit for a LIKE pattern is 50000 bytes, so 60000 characters are well past
  // it.
  const std::string typed(60000, 'x');
  run([&] {
    std::unique_ptr<lib::Tx60ADODataSet> ds;
    // An if and not an assertion, because both outcomes are allowed: an engine may refuse the
    // pattern, or open the dataset and match nothing.
    if (OpenDataSet(ds, "Select * From FileTypes Where " + TypedLikeCondition("Name_e"), true,
                    db::Row{TypedLikePattern(typed) + "%"})) {
      EXPECT_EQ(ds->RecordCount(), 0);
    }
  });
  // With no boxes the loop checks nothing, which is right for an engine that accepted the pattern.
  // Any box that was shown must carry only the general message and its reference.
  for (const std::string& box : takeBoxes()) {
    EXPECT_EQ(box.rfind("The data could not be read. Reference: ", 0), 0u) << box;
    EXPECT_EQ(box.find("LIKE"), std::string::npos) << box;
  }
}

TEST_P(DataAccess, OpenDataSetReopensAndReportsAFailingStatement) {
  int rows = 0, reopened = 0;
  bool cleared = false, fnNull = false;
  run([&] {
    std::unique_ptr<lib::Tx60ADODataSet> ds;
    // An ASSERT inside a lambda leaves only the lambda. The expectations after run are still
    // evaluated, against the starting values of the captured variables.
    ASSERT_TRUE(OpenDataSet(ds, "Select * From FileTypes", true));
    rows = ds->RecordCount();
    lib::Tx60ADODataSet* same = ds.get();
    ASSERT_TRUE(OpenDataSet(ds, "Select * From FileTypes Where Item_id > ?", true, db::Row{1}));
    // One number checks two things. It is 2 only if the second open reused the same dataset object
    // and the bound 1 left ids 2 and 3; a replaced object gives -1.
    reopened = ds.get() == same ? ds->RecordCount() : -1;
    // A failed open also resets the pointer, so the rows of the earlier statement cannot be
    // mistaken for the result of this one.
    EXPECT_FALSE(OpenDataSet(ds, "Select Nothing From Nowhere"));
    cleared = ds == nullptr;
    fnNull = OpenDataSetFn(nullptr, "Select Nothing From Nowhere") == nullptr;
  });
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(reopened, 2);
  EXPECT_TRUE(cleared);
  EXPECT_TRUE(fnNull);
  std::vector<std::string> boxes = takeBoxes();
  // One box for the failing OpenDataSet and one for OpenDataSetFn; the two successful opens add
  // none.
  ASSERT_EQ(boxes.size(), 2u);
  // The user is told plainly, with a reference; the database's message and the statement go to the log
  // under it.
  const std::string label = "The data could not be read. Reference: ";
  ASSERT_EQ(boxes[0].rfind(label, 0), 0u) << boxes[0];
  // The reference is the six characters after the label. The same six must stand in the log entry,
  // so that what a user reads out leads to the statement that failed.
  const std::string reference = boxes[0].substr(label.size(), 6);
  const std::string log = coretest::ReadFile(app.dataFolder() + "Sorvaldi.LOG");
  EXPECT_NE(log.find("Error " + reference + ": OpenDataSet (SQL: Select Nothing From Nowhere): "),
            std::string::npos)
      << log;

  bool formOpened = true;
  run([&] {
    // A dataset held by value cannot be reset to null as the pointer was, so failure shows in the
    // return value and in the dataset staying inactive.
    lib::Tx60ADODataSet declared;
    formOpened = OpenDataSet(declared, "Select Nothing From Nowhere");
    EXPECT_FALSE(declared.Active());
    auto rs = OpenRecordset(UniMainModule()->Conn, "Select Nothing From Nowhere", true);
    EXPECT_EQ(rs, nullptr);
    // A null dataset counts as success and shows nothing: the two boxes expected below belong to
    // OpenDataSet and OpenRecordset.
    EXPECT_TRUE(AfterDataSetChange(nullptr, "db", 0));
  });
  EXPECT_FALSE(formOpened);
  boxes = takeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].rfind(label, 0), 0u) << boxes[1];
  EXPECT_NE(coretest::ReadFile(app.dataFolder() + "Sorvaldi.LOG").find(": OpenRecordset: "),
            std::string::npos);
}

TEST_P(DataAccess, CodeCombosUsersTreeAndDeclaredFields) {
  db().Execute(
      "Create Table secUsers (User_id INTEGER Not Null Primary Key, Parent_id INTEGER, User_name "
      "VARCHAR(50))");
  // Users 1 and 2 have parent 0 and are the groups. 10 and 11 each belong to one of them, and 12
  // names a parent 9 that does not exist.
  db().Execute(
      "Insert Into secUsers Values (1, 0, 'Admins المديرين'), (2, 0, 'الاستقبال'), (10, 1, 'sara'), "
      "(11, 2, 'omar'), (12, 9, 'lost')");
  std::vector<std::string> items;
  std::string code, codeAfterMiss;
  int found = -1, missed = -1;
  std::vector<TUserTreeNode> nodes;
  std::vector<std::string> captions;
  int userNode = 0, noNode = 0;
  run([&] {
    web::ComboBox combo("cboType");
    FillCodeCombo(false, combo,
                  "Select Item_id, Name_a, Name_e From FileTypes Where Item_id >= ? Order By Item_id",
                  "Item_id", "Name_a", "Name_e", db::Row{2});
    for (const auto& t : combo.items()) items.push_back(t.en);
    found = SelectComboCode(combo, "3");
    code = ComboCode(combo);
    // A code that is not in the list returns 0 and leaves the combo on 3. A caller that reads
    // ComboCode afterwards gets the earlier choice, so it has to look at the return value to
    // notice the miss.
    missed = SelectComboCode(combo, "77");
    codeAfterMiss = ComboCode(combo);

    web::TreeView tree("tvUsers");
    nodes = FillUsersTree(tree);
    // Caption and parent are joined into one text so that a single comparison checks order,
    // wording and nesting. A group has an empty parent here, although the table stores 0.
    for (const auto& n : tree.nodes()) captions.push_back(n.caption.en + "<" + n.parent);
    userNode = FindUserNode(tree, 11);
    noNode = FindUserNode(tree, 12);
  });
  EXPECT_EQ(items, (std::vector<std::string>{"2: Private", "3: Staff"}));
  EXPECT_EQ(found, 1);
  EXPECT_EQ(code, "3");
  EXPECT_EQ(missed, 0);
  EXPECT_EQ(codeAfterMiss, "3");  // the selection stays
  // The code is the text between the colons, and a leading colon does not make it empty.
  EXPECT_EQ(ItemCode(":12: x"), "12");
  // A group shows its English words, or its Arabic name marked as such; a user's login name as it is.
  EXPECT_EQ(captions,
            (std::vector<std::string>{"1:Admins<", "2:\u200Eالاستقبال (Arabic)<", "10:sara<1", "11:omar<2"}));
  // Asserted, not just expected, because the next checks index nodes[3].
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[3].mUser_ID, 11);
  EXPECT_EQ(nodes[3].mParent_ID, 2);
  // Nodes count from 0 in the order 1, 2, 10, 11, so user 11 is at 3. User 12 never got a node,
  // hence -1.
  EXPECT_EQ(userNode, 3);
  EXPECT_EQ(noNode, -1);
  // The user whose parent is missing is left out of the tree, and the message names the parent's
  // id, 9, not the user's own.
  EXPECT_EQ(takeBoxes(), std::vector<std::string>{"9: Not found"});

  int size = 0;
  db::ColumnType type = db::ColumnType::Unknown;
  run([&] {
    lib::Tx60ADODataSet ds;
    // IsAccess belongs to the whole program and not to a session, so the value set here outlasts
    // this test within the same process.
    IsAccess = false;
    // The fields are declared while the dataset is still closed. The type name is accepted in
    // lower case, and the size 50 given here is what the open field reports.
    AddFieldByType(ds, "db", "Name_e", "twidestringfield", "", 50);
    AddFieldByType(ds, "db", "Item_id", "TSmallintField", "TIntegerField", 0);
    // The select below returns no column called Nothing, and the open must succeed all the same.
    AddFieldByType(ds, "db", "Nothing", "TGraphicField", "TGraphicField", 0);
    ASSERT_TRUE(OpenDataSet(ds, "Select Item_id, Name_e, Name_a From FileTypes"));
    size = ds.FieldByName("Name_e").Size;
    type = ds.FieldByName("Name_e").DataType();
  });
  EXPECT_EQ(size, 50);
  EXPECT_EQ(type, db::ColumnType::Text);
}

// Gives the tests above their engine parameter; without it none of the TEST_P bodies would run.
SORVALDI_INSTANTIATE_BOTH_ENGINES(DataAccess);

class PicturesAndLogin : public testing::Test {
 protected:
  void SetUp() override {
    d.startSession();
    fs::create_directories(app.dataFolder() + "Photos");
    std::ofstream(app.dataFolder() + "Photos/p1.png") << "png";
    // A real file outside Photos, so that the symbolic link made to it later has an existing
    // target and is refused for where it leads.
    std::ofstream(app.path() + "secret.txt") << "secret";
  }
  std::string log() {
    std::ifstream in(LogFileName(app.dataFolder()));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Must stay declared before the driver: the driver is built from app.config(), and members are
  // destroyed in reverse order, so the folder outlives the session that uses it.
  coretest::AppFolder app;
  web::TestDriver d{app.config()};
};

TEST_F(PicturesAndLogin, PictureNamesFromTheDataStayInTheirFolder) {
  const std::string photos = app.dataFolder() + "Photos/";
  EXPECT_EQ(PictureFileInFolder(photos, "p1.png"), fs::weakly_canonical(photos + "p1.png").string());
  // Backslashes have to count as separators, since on POSIX they would otherwise be part of a
  // harmless-looking file name. In sub/../../x the first step up only returns to Photos and the
  // second leaves it.
  for (const char* name : {"../../secret.txt", "..\\..\\secret.txt", "/etc/passwd", "sub/../../x", "", "."}) {
    EXPECT_EQ(PictureFileInFolder(photos, name), std::nullopt) << name;
  }
  // The name link.png has nothing suspicious in it, so checking the text is not enough: the file
  // it resolves to must lie in the folder too.
  fs::create_symlink(app.path() + "secret.txt", photos + "link.png");
  EXPECT_EQ(PictureFileInFolder(photos, "link.png"), std::nullopt);

  std::string shown, refused, missing, none;
  d.run([&] {
    auto& form = web::Session::current()->create<web::Form>();
    auto* image = form.add<web::Image>("imgPhoto");
    LoadImages(*image, "p1.png", photos);
    shown = image->url();
    // The same control still shows p1.png at this point. A refused name must clear the address, or
    // the previous record's picture would remain on screen.
    LoadImages(*image, "../../secret.txt", photos);
    refused = image->url();
    LoadImages(*image, "gone.png", "Photos");  // a relative folder is the data folder's
    missing = image->url();
    // A stored 0 means no picture, so the control is left empty just as for a missing file.
    LoadImages(*image, "0", photos);
    none = image->url();
  });
  EXPECT_EQ(shown.rfind("/files/", 0), 0u) << shown;
  EXPECT_EQ(refused, "");
  EXPECT_EQ(missing, "");
  EXPECT_EQ(none, "");
  const std::string lines = log();
  EXPECT_NE(lines.find("LoadImages:../../secret.txt is not a file of the folder"), std::string::npos)
      << lines;
  EXPECT_NE(lines.find("LoadImages:" + fs::weakly_canonical(photos + "gone.png").string() + " not found"),
            std::string::npos)
      << lines;
}

TEST_F(PicturesAndLogin, AMissingSavedConnectionRefusesTheLoginOnly) {
  const std::string ini = app.path() + "Sorvaldinet.ini";
  bool ok = true;
  d.run([&] { ok = ReadAppDBType(); });
  EXPECT_FALSE(ok);
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "No database connection is defined. Please set up the connection first.");
  // The box has to be answered before the session is used again; the session itself must survive
  // the refusal.
  d.answer(web::mrOk);
  EXPECT_TRUE(d.sessionAlive());

  // A saved file database: type 1, written back to the program ini.
  lib::WriteIniValue(ini, "Connection", "DataSource", "clinic");
  lib::WriteIniValue(app.dataFolder() + "Database.ini", "clinic", "Engine", "1");
  lib::WriteIniValue(app.dataFolder() + "Database.ini", "clinic", "DataPath", app.dataFolder());
  d.run([&] { ok = ReadAppDBType(); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(DBType.load(), 1);
  EXPECT_TRUE(IsAccess.load());
  EXPECT_EQ(lib::ReadIniValue(ini, "AppDBType", "DBType", ""), "1");
  EXPECT_EQ(lib::ReadIniValue(ini, "AppDBType", "IsAccess", ""), "True");

  // Starts as true so that the false expected below can only come from the call.
  bool isFile = true;
  lib::WriteIniValue(app.dataFolder() + "Database.ini", "server", "Engine", "2");
  lib::WriteIniValue(app.dataFolder() + "Database.ini", "server", "ServerName", "db1");
  lib::WriteIniValue(ini, "Connection", "DataSource", "server");
  EXPECT_TRUE(ReadConnectionEngine(isFile, ini, app.dataFolder() + "Database.ini"));
  EXPECT_FALSE(isFile);
  // The name has no section in Database.ini, so no engine can be read and the call reports failure
  // instead of falling back to a default.
  lib::WriteIniValue(ini, "Connection", "DataSource", "nosuch");
  EXPECT_FALSE(ReadConnectionEngine(isFile, ini, app.dataFolder() + "Database.ini"));
}

}  // namespace
}  // namespace core
