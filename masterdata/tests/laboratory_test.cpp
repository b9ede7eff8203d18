/*
 * Drives the laboratory catalogue screen, its test picker and its printout, and checks the queries
 * behind them. The screen works on three linked datasets: the laboratory in dblAB decides which
 * tests dbTest holds, and the test there decides the rows of dbTestItems, so a test moves from the
 * top down. Changes go in by clicks, typing and field edits, and the outcome is read from message
 * boxes, the datasets and SQL. The fixture refills the catalogue tables each time, since expected
 * numbers depend on what is stored. A second fixture runs the query builders on both engines.
 */
#include "masterdata/laboratory/labs_testsitems_details.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "core/report_dataset.h"
#include "core/report_tools.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "masterdata/laboratory/rep_425.h"
#include "masterdata/laboratory/select_lab_test.h"
#include "masterdata/register_laboratory.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "platform/report/template_check.h"
#include "platform/report/template_reader.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/test_driver.h"
#include "tests/support/clinic_database_test.h"
#include "tests/support/user_screens_fixture.h"

namespace {

using masterdata::TLabsTestsitemsDetails;

// A small catalogue: laboratory 1 with an ordinary test (three items, one of them with a result) and an
// empty one; laboratory 2 with two culture-sensitivity tests and an ordinary one; laboratory 3 empty.
class LaboratoryTest : public admintest::UserScreensTest {
 protected:
  void SetUp() override {
    UserScreensTest::SetUp();
    masterdata::RegisterLaboratoryScreens();
    // Items go before tests and tests before laboratories, children first. From the refilled
    // tables the next numbers are known: laboratory 4, test 6, item 4.
    Exec("DELETE FROM Test_Items");
    Exec("DELETE FROM Lab_Tests");
    Exec("DELETE FROM Labs");
    Exec(
        "INSERT INTO Labs (Lab_Id, NameA, NameE) VALUES (1, 'Hematology', 'Hematology'), "
        "(2, 'Microbiology', 'Microbiology'), (3, 'Empty', 'Empty')");
    // 'HB culture' and 'hbsag' start alike but for case and differ in kind, so a search for "hb"
    // tells name matching from mode filtering.
    Exec(
        "INSERT INTO Lab_Tests (Test_ID, Lab_ID, NameA, NameE, Price, CultureSenstivityTest) VALUES "
        "(1, 1, 'CBC', 'CBC', 50, 0), (2, 1, 'ESR', 'ESR', 20, 0), (3, 2, 'Urine culture', 'Urine culture', "
        "90, 1), "
        "(4, 2, 'HB culture', 'HB culture', 90, 1), (5, 2, 'hbsag', 'hbsag', 30, 0)");
    // Item_Order counts within a type: WBC and RBC are 1 and 2 of type 1, Platelets is 1 of type
    // 2.
    Exec(
        "INSERT INTO Test_Items (Item_ID, NameA, NameE, Item_Type, Lab_ID, Test_ID, Normal, Item_Order, "
        "SenstivityItem) VALUES (1, 'WBC', 'WBC', 1, 1, 1, '4-11', 1, 0), (2, 'RBC', 'RBC', 1, 1, 1, '4-6', "
        "2, 0), "
        "(3, 'Platelets', 'Platelets', 2, 1, 1, '150-400', 1, 0)");
    // The one result belongs to item 2, RBC; it is what locks that item's number and prevents its
    // deletion.
    Exec(
        "INSERT INTO Analysis_Test_Items (Trans_Id, Lab_ID, Test_ID, Item_ID, Test_Result) VALUES (7, 1, 1, "
        "2, '5')");
    LogIn(true, true, true, true);
  }
  void TearDown() override {
    core::Withdraw(core::OpenLabsTestsitemsDetails);
    UserScreensTest::TearDown();
  }
  void Exec(const std::string& sql) {
    driver->run([&] {
      ASSERT_TRUE(core::UniMainModule()->Conn.Exec(sql)) << core::UniMainModule()->Conn.ErrorMessage;
    });
  }
  // A cashier holding exactly these rights on the catalogue (and the print's right with Open).
  void LogIn(bool add, bool edit, bool del, bool print) {
    // Replaces the user and the rights as a whole, so a test may call it again while the form is
    // open and meet the new rights at the next click.
    driver->run([&] {
      auto* m = core::UniMainModule();
      m->UserInfo = {};
      m->UserInfo.User_id = 12;
      m->UserInfo.Parent_ID = 10;
      m->ScreenRights = {{"Labs_Tests_items_Details", "", "", true, add, edit, del},
                         {"Rep_425", "", "", print, false, false, false}};
    });
  }
  TLabsTestsitemsDetails& Open() {
    driver->run([] { core::OpenLabsTestsitemsDetails(); });
    TLabsTestsitemsDetails* f = nullptr;
    driver->run([&] { f = driver->session().find<TLabsTestsitemsDetails>(); });
    EXPECT_TRUE(f);
    return *f;
  }
  // Moves the dataset to the row whose field holds the value, as a click in its grid or the lab navigator.
  void Go(lib::Tx60ADODataSet& ds, const char* field, int value) {
    driver->run([&] { ASSERT_TRUE(ds.Locate(field, db::Variant(value))) << field << "=" << value; });
  }
  // Typing into a cell of the current row, as the grid does it: the row goes into edit state first.
  void Set(lib::Tx60ADODataSet& ds, const char* field, const std::string& text) {
    driver->run([&] {
      // A row just added is already open for input, so Edit is called from Browse alone.
      if (ds.State() == lib::DataSetState::Browse) ds.Edit();
      ds.FieldByName(field).SetText(text);
    });
  }
  std::string Value(lib::Tx60ADODataSet& ds, const char* field) {
    std::string v;
    driver->run([&] { v = ds.FieldByName(field).AsString(); });
    return v;
  }
  lib::DataSetState State(lib::Tx60ADODataSet& ds) {
    lib::DataSetState s{};
    driver->run([&] { s = ds.State(); });
    return s;
  }
  // Clicks and gives the text of the box it raised ("" when none).
  std::string Click(const std::string& button) {
    EXPECT_TRUE(driver->click(button)) << button << ": " << driver->lastRejection();
    return LastBox();
  }
  int Rows(lib::Tx60ADODataSet& ds) {
    int n = 0;
    driver->run([&] { n = ds.RecordCount(); });
    return n;
  }
};

TEST_F(LaboratoryTest, ALaboratoryWithTestsKeepsItsNumberAndCannotBeDeleted) {
  auto& f = Open();
  EXPECT_FALSE(driver->enabled("btn_Del_dblAB"));
  EXPECT_TRUE(driver->prop("edtLabId", "readOnly").asBool());
  // Writes to the dataset directly, past the read-only box, so it is the save that has to refuse
  // the new number.
  Set(f.dblAB, "Lab_Id", "9");
  EXPECT_EQ(Click("btn_Save_dblAB"), "This record used in another data.");
  driver->click("btn_Cancel_dblAB");

  Go(f.dblAB, "Lab_Id", 3);
  EXPECT_TRUE(driver->enabled("btn_Del_dblAB"));
  EXPECT_FALSE(driver->prop("edtLabId", "readOnly").asBool());

  // A new laboratory: a number already taken is refused, none at all takes the next one.
  EXPECT_EQ(Click("btn_Add_dblAB"), "");
  // A refused save leaves the new row open, so the test corrects one field at a time and saves the
  // same row again.
  EXPECT_EQ(Click("btn_Save_dblAB"), "Laboratory name must be entered. ");
  ASSERT_TRUE(driver->type("edtNameE", "Chemistry"));
  ASSERT_TRUE(driver->type("edtLabId", "2"));
  EXPECT_EQ(Click("btn_Save_dblAB"), "Laboratory number already exist.");
  // 0 counts as no number, and the next after the highest, 3, is 4. NameA was left empty and takes
  // the text of NameE.
  ASSERT_TRUE(driver->type("edtLabId", "0"));
  EXPECT_EQ(Click("btn_Save_dblAB"), "");
  EXPECT_EQ(Dump("SELECT Lab_Id, NameA, NameE FROM Labs WHERE NameE = 'Chemistry'"),
            "4|Chemistry|Chemistry|\n");
}

TEST_F(LaboratoryTest, TestNumbersAreUniqueAcrossLaboratories) {
  auto& f = Open();
  Go(f.dblAB, "Lab_Id", 2);
  EXPECT_EQ(Rows(f.dbTest), 3);
  EXPECT_EQ(Click("btn_Add_dbTest"), "");
  Set(f.dbTest, "NameE", "Stool culture");
  Set(f.dbTest, "Test_ID", "1");  // a test of laboratory 1
  EXPECT_EQ(Click("btn_Save_dbTest"), "Test number already exist.");
  // With 0 the number is assigned at the save: 5 is the highest in use, so the test becomes 6. Its
  // Lab_ID comes from the laboratory the form stands on.
  Set(f.dbTest, "Test_ID", "0");
  Set(f.dbTest, "Price", "-5");
  EXPECT_EQ(Click("btn_Save_dbTest"), "Test Price Invalid.");
  Set(f.dbTest, "Price", "40");
  EXPECT_EQ(Click("btn_Save_dbTest"), "");
  EXPECT_EQ(Dump("SELECT Test_ID, Lab_ID, NameA FROM Lab_Tests WHERE NameE = 'Stool culture'"),
            "6|2|Stool culture|\n");
}

TEST_F(LaboratoryTest, ATestWithItemsKeepsItsKindAndItsItemsKeepTheTest) {
  auto& f = Open();
  Set(f.dbTest, "CultureSenstivityTest", "1");  // CBC has items
  EXPECT_EQ(Click("btn_Save_dbTest"), "Can't change the test type after adding items to it.");
  driver->click("btn_Cancel_dbTest");
  EXPECT_FALSE(driver->enabled("btn_Del_dbTest")) << "a test with items is not deleted";

  Go(f.dbTest, "Test_ID", 2);  // ESR has none
  Set(f.dbTest, "CultureSenstivityTest", "1");
  EXPECT_EQ(Click("btn_Save_dbTest"), "");
  bool sensitivityShown = false, normalShown = true;
  driver->run([&] {
    // The items grid follows the kind of the test: as a culture test ESR shows the sensitivity
    // flag and no normal range.
    sensitivityShown = f.GTestItems->column("SenstivityItem")->visible;
    normalShown = f.GTestItems->column("Normal")->visible;
  });
  EXPECT_TRUE(sensitivityShown);
  EXPECT_FALSE(normalShown);
}

TEST_F(LaboratoryTest, ItemsAreNumberedAcrossTheCatalogueAndOrderedByKind) {
  auto& f = Open();
  // Ordinary test: the display order counts within the item's type.
  EXPECT_EQ(Click("btn_Add_dbTestItems"), "");
  Set(f.dbTestItems, "NameE", "Hb");
  Set(f.dbTestItems, "Item_Type", "1");
  EXPECT_EQ(Click("btn_Save_dbTestItems"), "");
  // Numbers run through the whole catalogue, so Hb follows 3 as 4. Its order counts type 1 alone:
  // WBC and RBC hold 1 and 2, so it gets 3, and Platelets of type 2 does not matter.
  EXPECT_EQ(Dump("SELECT Item_ID, Item_Order FROM Test_Items WHERE NameE = 'Hb'"), "4|3|\n");

  // Culture test: sensitivity items and the others are ordered apart, both from 1.
  Go(f.dblAB, "Lab_Id", 2);
  Go(f.dbTest, "Test_ID", 3);
  for (auto [name, sensitive] : {std::pair{"Amoxicillin", "1"}, std::pair{"Colony count", "0"}}) {
    EXPECT_EQ(Click("btn_Add_dbTestItems"), "");
    Set(f.dbTestItems, "NameE", name);
    Set(f.dbTestItems, "SenstivityItem", sensitive);
    EXPECT_EQ(Click("btn_Save_dbTestItems"), "");
  }
  // Item numbers go on from 4 to 5 and 6 in another laboratory, while both orders start at 1,
  // since the two items differ in the flag.
  EXPECT_EQ(Dump("SELECT Item_ID, NameE, Item_Order FROM Test_Items WHERE Test_ID = 3 ORDER BY Item_ID"),
            "5|Amoxicillin|1|\n6|Colony count|1|\n");

  // Moving an item to the sensitivity items gives it the next order among them.
  Go(f.dbTestItems, "Item_ID", 6);
  // Amoxicillin already holds 1 among the sensitivity items, so the moved item's order changes
  // from 1 to 2 at the save.
  Set(f.dbTestItems, "SenstivityItem", "1");
  EXPECT_EQ(Click("btn_Save_dbTestItems"), "");
  EXPECT_EQ(Dump("SELECT Item_Order FROM Test_Items WHERE Item_ID = 6"), "2|\n");
}

TEST_F(LaboratoryTest, ItemRulesOnNamesNumbersAndResults) {
  auto& f = Open();
  // An empty refusal means that the save succeeds. That case renumbers item 1 to 20 for good and
  // so must stay last, as earlier cases look item 1 up.
  struct Case {
    int item;
    const char* field;
    const char* text;
    const char* refusal;
  } cases[] = {
      {1, "NameE", "RBC", "This item name already exist in same test."},
      {1, "NameE", "rbc", "This item name already exist in same test."},
      {1, "NameE", "", "You must enter test item name."},
      {1, "Item_ID", "3", "Test item  id already exist."},
      {2, "Item_ID", "20", "Test ID can't be changed because it is used in another data."},
      {1, "Item_ID", "20", ""},
  };
  // "rbc" is refused like "RBC", as names are compared without regard to case. Item 2 has a
  // result, so its number is fixed, while item 1 has none and may change.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.text);
    Go(f.dbTestItems, "Item_ID", c.item);
    Set(f.dbTestItems, c.field, c.text);
    EXPECT_EQ(Click("btn_Save_dbTestItems"), c.refusal);
    // Clears the refused change so the next case starts from the stored row; after the case that
    // saves, nothing is left to cancel, so the click's result is not checked.
    driver->click("btn_Cancel_dbTestItems");
  }
  EXPECT_EQ(Dump("SELECT Count(*) FROM Test_Items WHERE Item_ID = 20"), "1|\n");

  // A new item may share a name; an item with a result is not deleted.
  EXPECT_EQ(Click("btn_Add_dbTestItems"), "");
  Set(f.dbTestItems, "NameE", "RBC");
  EXPECT_EQ(Click("btn_Save_dbTestItems"), "");
  Go(f.dbTestItems, "Item_ID", 2);
  EXPECT_FALSE(driver->enabled("btn_Del_dbTestItems"));
}

TEST_F(LaboratoryTest, DeleteAllStopsAtAnyResult) {
  auto& f = Open();
  EXPECT_EQ(Click("btnDeleteAll"), "All items will be deleted.") << "No answers the question";
  // Clicked through the driver rather than Click, so the question stays open for the Yes that
  // follows.
  driver->click("btnDeleteAll");
  driver->answer(web::mrYes);
  // One result, on RBC, is enough to keep all three items: nothing is deleted in part.
  EXPECT_EQ(LastBox(), "This record used by another records.");
  EXPECT_EQ(Dump("SELECT Count(*) FROM Test_Items WHERE Test_ID = 1"), "3|\n");

  // The form stays open while the result goes, so this passes only if results are looked up at the
  // time of the click.
  Exec("DELETE FROM Analysis_Test_Items");
  driver->click("btnDeleteAll");
  driver->answer(web::mrYes);
  EXPECT_EQ(Dump("SELECT Count(*) FROM Test_Items WHERE Test_ID = 1"), "0|\n");
  EXPECT_EQ(Rows(f.dbTestItems), 0);

  LogIn(true, true, false, true);
  EXPECT_EQ(Click("btnDeleteAll"), "You don't have permition to delete.");
}

TEST_F(LaboratoryTest, CopyAddsTheChosenTestsItemsAsNewItems) {
  auto& f = Open();
  Go(f.dbTest, "Test_ID", 2);
  ASSERT_TRUE(driver->click("btnCopyItem"));
  driver->run([] {
    auto* picker = web::CurrentSession().find<masterdata::TSelectLabTesTUniForm>();
    ASSERT_TRUE(picker && picker->Showing());
    // Moving the picker's dataset is the choice itself: btnOk takes its current row.
    ASSERT_TRUE(picker->db.Locate("Test_ID", db::Variant(1)));
  });
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  // The copies get new numbers after the highest, 3, and keep the name, type, normal range and
  // order of their originals.
  EXPECT_EQ(Dump("SELECT Item_ID, NameE, Item_Type, Normal, Item_Order FROM Test_Items WHERE Test_ID = 2 "
                 "ORDER BY Item_ID"),
            "4|WBC|1|4-11|1|\n5|RBC|1|4-6|2|\n6|Platelets|2|150-400|1|\n");
  EXPECT_EQ(Rows(f.dbTestItems), 3);
}

TEST_F(LaboratoryTest, ThePickerListsTheLaboratorysTestsOfTheModeByNameStart) {
  driver->run([] { masterdata::SelectLabTest(nullptr, 0, masterdata::ltmAll); });
  EXPECT_TRUE(driver->formIds().empty()) << "laboratory 0 shows nothing";

  // Starts at -1, and the callback gives 0 for anything but mrOk, so 4 at the end can come only
  // from a confirmed choice.
  int chosen = -1;
  driver->run([&] {
    masterdata::SelectLabTest(
        [&](masterdata::TSelectLabTesTUniForm& p, int r) { chosen = r == web::mrOk ? p.Test_ID : 0; }, 2,
        masterdata::ltmCultureSensitivity);
  });
  auto names = [&] {
    std::string s;
    driver->run([&] {
      auto& p = web::CurrentSession().get<masterdata::TSelectLabTesTUniForm>();
      p.db.ForEachRow([&](const lib::DataSetRow& r) { s += r.Value("NameE").AsText() + ";"; });
    });
    return s;
  };
  EXPECT_EQ(names(), "Urine culture;HB culture;");
  ASSERT_TRUE(driver->type("xServiceName", "hb"));
  EXPECT_EQ(names(), "HB culture;") << "hbsag is an ordinary test";
  // % stands for any text in a LIKE pattern; taken that way it would list both culture tests.
  ASSERT_TRUE(driver->type("xServiceName", "%"));
  EXPECT_EQ(names(), "") << "typed text is matched as it stands";
  ASSERT_TRUE(driver->type("xServiceName", ""));
  // With the search emptied both tests are back, and row 1, counted from 0, is HB culture, number
  // 4. Enter confirms the picker like its OK button.
  ASSERT_TRUE(driver->pressKey("G", "Enter", 1));
  EXPECT_EQ(chosen, 4);
}

TEST_F(LaboratoryTest, ChangesNeedTheCataloguesRightsAndRefuseWithItsOwnTexts) {
  auto& f = Open();
  // Rights are taken away after the form opened, so they must be checked at each action, not once
  // at opening.
  LogIn(false, false, false, false);
  for (const char* button : {"btn_Add_dblAB", "btn_Add_dbTest", "btn_Add_dbTestItems"}) {
    SCOPED_TRACE(button);
    EXPECT_EQ(Click(button), "You don't have the permition to add.");
  }
  // A refusal must come before the dataset changes state, or a half-made row would stay behind.
  EXPECT_EQ(State(f.dblAB), lib::DataSetState::Browse);
  EXPECT_EQ(State(f.dbTest), lib::DataSetState::Browse);
  EXPECT_EQ(State(f.dbTestItems), lib::DataSetState::Browse);

  // The first typed change is what would start an edit, so that is where the right is tested; the
  // box must then drop the typed text.
  driver->type("edtNameE", "Renamed");
  EXPECT_EQ(LastBox(), "You don't have permition to edit.");
  EXPECT_EQ(State(f.dblAB), lib::DataSetState::Browse);
  EXPECT_EQ(driver->text("edtNameE"), "Hematology") << "the box shows the record again";

  LogIn(false, false, true, false);
  Go(f.dblAB, "Lab_Id", 3);
  ASSERT_TRUE(driver->click("btn_Del_dblAB"));
  driver->answer(web::mrYes);
  EXPECT_EQ(Dump("SELECT Count(*) FROM Labs"), "2|\n") << "an unused laboratory is deleted";

  EXPECT_EQ(Click("btnPrint"), "You do not have permission to do this task");
}

// The catalogue printout end to end: the Print button's PDF in the viewer, and each language's template
// filled from the catalogue's query, uses only the names the query gives and lists laboratories, tests and
// items.
TEST_F(LaboratoryTest, PrintShowsTheWholeCatalogue) {
  namespace fs = std::filesystem;
  // Printing reads its templates from the Reports folder under the data folder, so the delivered
  // ones are copied there, over what is already present.
  const fs::path delivered = REPORTS_TEMPLATES_DIR;
  fs::create_directories(app.dataFolder() + "Reports");
  for (const char* name : {"425.fr3", "425e.fr3"})
    fs::copy_file(delivered / name, fs::path(app.dataFolder() + "Reports") / name,
                  fs::copy_options::overwrite_existing);
  Exec("UPDATE Test_Items SET Item_Type = 9 WHERE Item_ID = 3");  // a type that does not exist still prints
  driver->run([] { core::UniMainModule()->SetupData.FirmInfo.FirmName = "Elite Clinics"; });

  Open();
  EXPECT_EQ(Click("btnPrint"), "");
  EXPECT_EQ(driver->formCaption(driver->formIds().back()), "Report");
  std::string pdf;
  driver->run([&] { pdf = core::DataFrTools().LastFile(); });
  EXPECT_TRUE(fs::is_regular_file(pdf));

  for (bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    std::vector<std::string> texts;
    driver->run([&] {
      lib::Tx60ADODataSet rows(&core::UniMainModule()->Conn);
      rows.CommandText = masterdata::Rep425SQL();
      rows.Open();
      report::ReportData data;
      core::SetReportHeaderVariables(data, core::UniMainModule()->SetupData.FirmInfo, arabic);
      data.AddDataSet("db", core::DataSetRows(rows));
      const std::string file = app.dataFolder() + "Reports/" + (arabic ? "425.fr3" : "425e.fr3");
      // Lists the names the template uses and the data does not give; an empty list is the pass.
      EXPECT_EQ(report::CheckTemplateNames(report::ReadTemplateFile(file), data), std::vector<std::string>{});
      auto rep = report::Report::LoadFile(file);
      rep.Data() = data;
      for (const auto& page : rep.Prepare().pages)
        for (const auto& o : page.objects) texts.push_back(o.text);
    });
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    // These cover the rows a strict join would lose: 'Empty' has no tests, ESR has no items, and
    // Platelets now has a type that does not exist.
    for (const char* expected : {"Hematology", "Microbiology", "Empty", "CBC", "ESR", "WBC", "Platelets",
                                 "4-11", "Physical Exam", "Urine culture"})
      EXPECT_TRUE(has(expected)) << expected;
  }
}

// The statements the catalogue builds, on both engines: the picker's search and the printout's query.
class LaboratoryQueries : public admintest::ClinicDatabaseTest {
 protected:
  std::string Names(const core::TSqlQuery& q) {
    auto rows = Conn.OpenRecordSet(q.SQL, true, q.Params);
    EXPECT_TRUE(rows) << Conn.ErrorMessage;
    std::string s;
    if (rows) rows->ForEachRow([&](const lib::DataSetRow& r) { s += r.Value("NameE").AsText() + ";"; });
    return s;
  }
};

TEST_P(LaboratoryQueries, ThePickerMatchesTheStartOfTheNameAsTyped) {
  // Test 5, 'HB' of laboratory 1, matches the searches for "hb" but must not appear, as the query
  // asks for laboratory 2.
  ASSERT_TRUE(Conn.Exec("DELETE FROM Lab_Tests"));
  ASSERT_TRUE(
      Conn.Exec("INSERT INTO Lab_Tests (Test_ID, Lab_ID, NameA, NameE, Price, CultureSenstivityTest) VALUES "
                "(1, 2, 'a', 'Urine culture', 0, 1), (2, 2, 'a', 'HB culture', 0, 1), "
                "(3, 2, 'a', 'hbsag', 0, 0), (4, 2, 'a', '100% O_k', 0, 0), (5, 1, 'a', 'HB', 0, 1), "
                "(6, 2, 'سكر', 'Sugar', 0, 0)"));
  // Blank text means no search. Taken as patterns, "%" would list all five tests of the laboratory
  // and "1_0" would find '100% O_k'; as plain text both find nothing, and so does the text with
  // quotes, which stays data.
  struct Case {
    int mode;
    const char* typed;
    const char* names;
  } cases[] = {
      {masterdata::ltmAll, "", "Urine culture;HB culture;hbsag;100% O_k;Sugar;"},
      {masterdata::ltmCultureSensitivity, "  ", "Urine culture;HB culture;"},
      {masterdata::ltmOrdinary, "", "hbsag;100% O_k;Sugar;"},
      {masterdata::ltmOrdinary, "سك", "Sugar;"},  // by the start of either name
      {masterdata::ltmAll, "hb", "HB culture;hbsag;"},
      {masterdata::ltmCultureSensitivity, "HB", "HB culture;"},
      {masterdata::ltmAll, "100%", "100% O_k;"},
      {masterdata::ltmAll, "1_0", ""},
      {masterdata::ltmAll, "%", ""},
      {masterdata::ltmAll, "x' or '1'='1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " mode " + std::to_string(c.mode));
    EXPECT_EQ(Names(masterdata::LabTestsQuery(2, c.mode, c.typed)), c.names);
  }
}

TEST_P(LaboratoryQueries, ThePrintoutListsEveryLaboratoryTestAndItem) {
  auto rows = Conn.OpenRecordSet(masterdata::Rep425SQL(), true);
  ASSERT_TRUE(rows) << Conn.ErrorMessage;
  // One line per item and one per test without items (every laboratory of a new database has tests).
  const int64_t items = Conn.DCount("Test_Items", "");
  const int64_t emptyTests =
      Conn.DCount("Lab_Tests",
                  "Not Exists (Select 1 From Test_Items i Where i.Lab_ID = Lab_Tests.Lab_ID "
                  "And i.Test_ID = Lab_Tests.Test_ID)");
  // A test with three items gives three lines and a test without items gives one, so the two
  // counts add up without overlap.
  EXPECT_EQ(rows->RecordCount(), items + emptyTests);
  for (const char* field : {"Lab_Id", "LabNameA", "LabNameE", "Test_ID", "TestNameA", "TestNameE", "Price",
                            "Item_ID", "ItemNameA", "ItemNameE", "Normal", "TypeNameA", "TypeNameE"})
    EXPECT_TRUE(rows->FindField(field)) << field;
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LaboratoryQueries);

// The sensitivity flag reads Yes or No in the grid, and choosing Yes in the cell sets the flag.
TEST_F(LaboratoryTest, TheSensitivityColumnReadsYesOrNoAndTakesYes) {
  auto& f = Open();
  Go(f.dblAB, "Lab_Id", 2);
  // Index 3 of a GTest row is the cell of the sensitivity flag, as the grid displays it.
  auto cell = [&](int row) {
    return driver->prop("GTest", "rows").at(static_cast<size_t>(row)).at(3).asString();
  };
  EXPECT_EQ(cell(0), "Yes");  // Urine culture
  EXPECT_EQ(cell(2), "No");   // hbsag
  ASSERT_TRUE(driver->selectRow("GTest", 2));
  // The cell takes the value TRUE, while the grid displays it as Yes; the dataset gives back TRUE
  // after the save.
  ASSERT_TRUE(driver->editCell("GTest", 2, "CultureSenstivityTest", "TRUE")) << driver->lastRejection();
  EXPECT_EQ(Click("btn_Save_dbTest"), "");
  EXPECT_EQ(Value(f.dbTest, "CultureSenstivityTest"), "TRUE");
  EXPECT_EQ(cell(2), "Yes");
}

}  // namespace
