// The list-form rules on a probe screen with two edited datasets: the nationalities (db) and the test item
// types (db2, whose name columns are NameA/NameE and whose delete refusal has its own text).
#include "core/kit/list_form.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/panel.h"
#include "tests/support/list_screen_fixture.h"

namespace masterdatatest {
namespace {

std::string g_probeSql;  // what the probe loads into db

class TListProbe : public core::TListForm {
 public:
  explicit TListProbe(web::Session& s) : core::TListForm(s, "ListProbe", {.en = "Probe", .ar = "Probe"}) {
    Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
    Fx.Add(5, "النوع مستخدم.", "Type in use.");
    AddList(db, "db",
            {.ScreenKey = "List_National",
             .Table = "LNational",
             .KeyField = "Item_id",
             .InUse = {{"Doctors", "National_id"}, {"Customers", "National_id"}}});
    AddList(db2, "db2",
            {.ScreenKey = "Test_Item_Type",
             .Table = "Test_Item_Type",
             .KeyField = "Type_Id",
             .NameA = "NameA",
             .NameE = "NameE",
             .InUse = {{"Test_Items", "Item_Type"}},
             .InUseItem = 5});
    BuildSimpleList(db);
    AddNavigatorButtons(*AddToolbar(*this, "Toolbar2"), db2);
    AddListGrid(*this, "G2", db2);
  }
  lib::Tx60ADODataSet db, db2;

 protected:
  void OpenListData() override {
    OpenListRows(db, g_probeSql);
    OpenListRows(db2, "SELECT * FROM Test_Item_Type ORDER BY Type_Id");
  }
};

class ListForm : public ListScreenTest {
 protected:
  void SetUp() override {
    g_probeSql = "Select * From LNational Order By Item_id;";
    ListScreenTest::SetUp();
  }
  TListProbe& Open() { return driver->open<TListProbe>(); }
  void Set(lib::Tx60ADODataSet& ds, const std::string& field, const std::string& text) {
    driver->run([&] { ds.FieldByName(field).SetAsString(text); });
  }
  void Reload(TListProbe& f) {
    driver->run([&] { f.db.Requery(); });
  }
};

TEST_P(ListForm, SaveRuleFillsNamesAndNumbersNewRows) {
  struct Case {
    const char* rows;  // the table before the save
    const char* key;   // typed key ("" keeps the new row's 0)
    const char* nameA;
    const char* nameE;
    const char* savedKey;  // "" when the save is refused
    const char* savedA;
    const char* savedE;
  } cases[] = {
      {"", "", "", "Jordan", "1", "Jordan", "Jordan"},  // empty list: 1; a blank name takes the other
      {"(3,'a','a'),(14,'b','b')", "", "مصر", "", "15", "مصر", "مصر"},  // largest + 1 whatever the gaps
      {"(3,'a','a')", "40", "x", "y", "40", "x", "y"},                  // a typed key is kept
      {"(3,'a','a')", "-2", "x", "y", "4", "x", "y"},                   // 0 or less is numbered
      {"(3,'a','a')", "", "  ", " ", "", "", ""},                       // both blank: refused
  };
  TListProbe& f = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows) + " key '" + c.key + "' " + c.nameA + "/" + c.nameE);
    Exec("Delete From LNational");
    if (*c.rows) Exec(std::string("Insert Into LNational (Item_id, Name_a, Name_e) Values ") + c.rows);
    Reload(f);
    ASSERT_TRUE(driver->click("btn_Add_db"));
    ASSERT_EQ(f.db.State(), lib::DataSetState::Insert);
    EXPECT_EQ(f.db.FieldByName("Item_id").AsInteger(), 0);
    if (*c.key) Set(f.db, "Item_id", c.key);
    Set(f.db, "Name_a", c.nameA);
    Set(f.db, "Name_e", c.nameE);
    ASSERT_TRUE(driver->click("btn_Save_db"));
    if (!*c.savedKey) {
      EXPECT_EQ(LastBox(), "Please enter Arabic and English names.");
      EXPECT_EQ(f.db.State(), lib::DataSetState::Insert);  // left for the user to complete
      EXPECT_TRUE(driver->enabled("btn_Save_db"));
      ASSERT_TRUE(driver->click("btn_Cancel_db"));
      EXPECT_EQ(Scalar("Select Count(*) From LNational"), "1");
      continue;
    }
    EXPECT_EQ(LastBox(), "");
    EXPECT_EQ(f.db.State(), lib::DataSetState::Browse);
    EXPECT_EQ(f.db.FieldByName("Item_id").AsString(), c.savedKey);
    std::string where = std::string(" From LNational Where Item_id = ") + c.savedKey;
    EXPECT_EQ(Scalar("Select Name_a" + where), c.savedA);
    EXPECT_EQ(Scalar("Select Name_e" + where), c.savedE);
  }
}

TEST_P(ListForm, ToolbarFollowsEachDatasetsState) {
  TListProbe& f = Open();
  auto state = [&](const std::string& ds) {
    std::string s;
    for (const char* op : {"Add", "Save", "Cancel", "Del"})
      s += driver->enabled(std::string("btn_") + op + "_" + ds) ? "1" : "0";
    return s;  // Add, Save, Cancel, Delete
  };
  EXPECT_EQ(state("db"), "1001");
  EXPECT_EQ(state("db2"), "1000");                           // type 1 has items
  ASSERT_TRUE(driver->editCell("G", 0, "Name_e", "Saudi"));  // typing starts editing the row
  EXPECT_EQ(f.db.State(), lib::DataSetState::Edit);
  EXPECT_EQ(state("db"), "0110");
  EXPECT_EQ(state("db2"), "1000");  // the other dataset keeps its own state
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(state("db"), "1001");
  EXPECT_EQ(Scalar("Select Name_e From LNational Where Item_id = 1"), "Saudi");
  ASSERT_TRUE(driver->click("btn_Add_db2"));
  EXPECT_EQ(state("db2"), "0110");
  EXPECT_EQ(state("db"), "1001");
  ASSERT_TRUE(driver->click("btn_Cancel_db2"));
  EXPECT_EQ(state("db2"), "1000");
  EXPECT_EQ(f.db2.State(), lib::DataSetState::Browse);
}

TEST_P(ListForm, MissingRightsLeaveTheDatasetAsItWas) {
  LoginWithRights("List_National", {.open = true, .add = false, .edit = false, .del = false});
  TListProbe& f = Open();
  const std::string refusal = "You do not have permission to do this task";

  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_EQ(LastBox(), refusal);
  EXPECT_EQ(f.db.State(), lib::DataSetState::Browse);
  EXPECT_FALSE(driver->enabled("btn_Save_db"));
  EXPECT_FALSE(driver->enabled("btn_Cancel_db"));

  ASSERT_TRUE(driver->editCell("G", 0, "Name_e", "changed"));
  EXPECT_EQ(LastBox(), refusal);
  EXPECT_EQ(f.db.State(), lib::DataSetState::Browse);
  EXPECT_EQ(Scalar("Select Name_e From LNational Where Item_id = 1"), "Saudi Arabia");

  ASSERT_TRUE(driver->selectRow("G", 5));
  ASSERT_TRUE(driver->click("btn_Del_db"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), refusal);
  EXPECT_EQ(Scalar("Select Count(*) From LNational"), "6");

  // The rights are per screen key: this user holds none of the second dataset's.
  ASSERT_TRUE(driver->click("btn_Add_db2"));
  EXPECT_EQ(LastBox(), refusal);
  EXPECT_EQ(f.db2.State(), lib::DataSetState::Browse);
}

TEST_P(ListForm, RowsInUseCannotBeDeleted) {
  Exec("Insert Into Doctors (Doctor_id, Name_a, Name_e, National_id) Values (1, 'د', 'Dr', 2)");
  Exec(
      "Insert Into Test_Items (Item_ID, NameA, NameE, Item_Type, Lab_ID, Test_ID) Values (9998, 'n', 'n', 3, "
      "1, 167)");
  TListProbe& f = Open();
  ASSERT_TRUE(driver->selectRow("G", 1));  // nationality 2, held by a doctor only
  EXPECT_TRUE(f.CurrentRowInUse(f.db));
  EXPECT_FALSE(driver->enabled("btn_Del_db"));
  ASSERT_TRUE(driver->selectRow("G", 2));
  EXPECT_TRUE(driver->enabled("btn_Del_db"));

  // A row that came into use after it was shown is still refused when the delete reaches the database.
  ASSERT_TRUE(driver->click("btn_Del_db"));
  Exec("Insert Into Doctors (Doctor_id, Name_a, Name_e, National_id) Values (2, 'د', 'Dr 2', 3)");
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "Can't delete or edit this record because it is already deployed.");
  EXPECT_EQ(Scalar("Select Count(*) From LNational Where Item_id = 3"), "1");
  EXPECT_FALSE(driver->enabled("btn_Del_db"));

  // The second dataset refuses with its own text; an unused row goes.
  ASSERT_TRUE(driver->selectRow("G2", 2));
  EXPECT_FALSE(driver->enabled("btn_Del_db2"));  // type 3 has an item
  Exec("Insert Into Test_Item_Type (Type_Id, NameA, NameE) Values (9, 'x', 'x')");
  driver->run([&] { f.db2.Requery(); });
  ASSERT_TRUE(driver->selectRow("G2", 3));
  ASSERT_TRUE(driver->click("btn_Del_db2"));
  Exec(
      "Insert Into Test_Items (Item_ID, NameA, NameE, Item_Type, Lab_ID, Test_ID) Values (9999, 'n', 'n', 9, "
      "1, 167)");
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "Type in use.");
  Exec("Delete From Test_Items Where Item_ID = 9999");
  driver->run([&] { f.db2.Requery(); });
  ASSERT_TRUE(driver->selectRow("G2", 3));
  ASSERT_TRUE(driver->click("btn_Del_db2"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select Count(*) From Test_Item_Type Where Type_Id = 9"), "0");
}

TEST_P(ListForm, AnArabicSessionIsRefusedInArabic) {
  driver->run([] { core::UniMainModule()->IsArabic = true; });
  TListProbe& f = Open();
  ASSERT_TRUE(driver->click("btn_Add_db"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "من فضلك أدخل الإسم العربي أو الأجنبي.");
  ASSERT_TRUE(driver->click("btn_Cancel_db"));
  LoginWithRights("List_National", {.add = false});
  driver->run([] { core::UniMainModule()->IsArabic = true; });
  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_EQ(LastBox(), "ليس لديك الصلاحية لعمل هذه الوظيفة");
  EXPECT_EQ(f.db.State(), lib::DataSetState::Browse);
}

TEST_P(ListForm, NobodyLoggedInClosesTheFormAtOnce) {
  LogOut();
  Open();
  EXPECT_TRUE(driver->formIds().empty());
  EXPECT_TRUE(driver->boxes().empty());
}

// The user is told plainly; the log names the form and holds the database's message and the statement.
TEST_P(ListForm, LoadingErrorNamesTheFormAndKeepsItOpen) {
  g_probeSql = "Select * From NoSuchTable";
  TListProbe& f = Open();
  const std::string box = LastBox(), label = "The data could not be read. Reference: ";
  ASSERT_EQ(box.rfind(label, 0), 0u) << box;
  const std::string log = coretest::ReadFile(app.dataFolder() + "Sorvaldi.LOG");
  EXPECT_NE(
      log.find("Error " + box.substr(label.size(), 6) + ": ListProbe (SQL: Select * From NoSuchTable): "),
      std::string::npos)
      << log;
  EXPECT_EQ(driver->formIds().size(), 1u);
  EXPECT_FALSE(f.db.Active());
  EXPECT_TRUE(f.db2.Active());
}

// Each session takes the next number inside its own save, under the table's key lock: two sessions adding
// to one list at the same moment never compute the same key.
TEST_P(ListForm, TwoSessionsAddingAtOnceNeverShareAKey) {
  web::TestDriver second(*driver);
  second.startSession("127.0.0.2");
  second.run([&] {
    core::TUniMainModule* m = core::UniMainModule();
    m->Conn.ConnectionParams = database().params();
    m->Conn.Open();
    m->UserInfo.User_id = 3;
    m->UserInfo.Parent_ID = 1;
  });
  TListProbe& first = Open();
  TListProbe& other = second.open<TListProbe>();
  constexpr int kEach = 15;
  auto addRows = [](web::TestDriver& d, TListProbe& f, const std::string& who, std::string& failure) {
    for (int i = 0; i < kEach && failure.empty(); ++i) {
      if (!d.click("btn_Add_db")) failure = who + ": Add refused";
      d.run([&] { f.db.FieldByName("Name_e").SetAsString(who + std::to_string(i)); });
      if (!d.click("btn_Save_db")) failure = who + ": Save refused";
      for (const auto& box : d.boxes()) failure = who + ": " + box.text;
      if (f.db.State() != lib::DataSetState::Browse) failure = who + ": row not saved";
    }
  };
  std::string failureA, failureB;
  std::thread a([&] { addRows(*driver, first, "A", failureA); });
  std::thread b([&] { addRows(second, other, "B", failureB); });
  a.join();
  b.join();
  EXPECT_EQ(failureA, "");
  EXPECT_EQ(failureB, "");
  EXPECT_EQ(Scalar("Select Count(*) From LNational"), std::to_string(6 + 2 * kEach));
  EXPECT_EQ(Scalar("Select Max(Item_id) From LNational"), std::to_string(6 + 2 * kEach));
  second.run([] { core::UniMainModule()->Conn.Close(); });
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ListForm);

}  // namespace
}  // namespace masterdatatest
