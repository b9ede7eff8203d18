// The laboratory analysis screen on both engines: numbering at the first save, the lines a test brings,
// results and the item details shown beside them, the line checks, the lines of a cancelled analysis and
// their rights, printing through the hook and the removal of an empty newest analysis at close.
#include "care/laboratory/lab_analysis.h"
#include "care/laboratory/select_test_item.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "care/register_lab_analysis.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/db_grid.h"
#include "platform/web/json.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "tests/support/list_screen_fixture.h"

namespace {

class LabAnalysisTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    care::RegisterLabAnalysisScreens();
    core::Withdraw(care::PrintAnalysisSheet);
    Exec(
        "INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir'), (2, 'د. هدى', "
        "'Dr Huda')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (1, 1, 5, "
        "'أحمد', 'Ahmad')");
    for (const char* table : {"Labs", "Lab_Tests", "Test_Items", "Test_Item_Type"})  // the seeded catalogue
      Exec(std::string("DELETE FROM ") + table);
    Exec("INSERT INTO Labs (Lab_Id, NameA, NameE) VALUES (1, 'Main', 'Main'), (2, 'Other', 'Other')");
    Exec("INSERT INTO Test_Item_Type (Type_Id, NameA, NameE) VALUES (1, 'دم', 'Blood'), (2, 'بول', 'Urine')");
    // Test 10 is ordinary, 20 a culture-sensitivity test, 30 an ordinary test of the other laboratory.
    Exec(
        "INSERT INTO Lab_Tests (Test_ID, Lab_ID, NameA, NameE, Price, CultureSenstivityTest) VALUES "
        "(10, 1, 'صورة دم', 'CBC', 50, 0), (20, 1, 'Culture', 'Culture', 80, 1), "
        "(30, 2, 'Sugar', 'Sugar', 20, 0)");
    Exec(
        "INSERT INTO Test_Items (Item_ID, Lab_ID, Test_ID, NameA, NameE, Item_Type, Normal, Item_Order, "
        "SenstivityItem) VALUES (101, 1, 10, 'هيموجلوبين', 'HB', 1, '12 - 16', 2, 0), "
        "(102, 1, 10, 'WBC', 'WBC', 1, '4 - 11', 1, 0), (103, 1, 10, 'ملاحظة', 'Note', 2, ' ', 1, 0), "
        "(201, 1, 20, 'Growth', 'Growth', 0, '', 1, 0), (301, 2, 30, 'FBS', 'FBS', 1, '70 - 110', 1, 0)");
  }
  care::TLabAnalysis* Screen() const { return driver->session().find<care::TLabAnalysis>(); }
  void Open(int trans, int64_t cust) {
    driver->run([=] { care::OpenAnalysis(trans, cust); });
  }
  // A new analysis of patient 1 with its doctors and laboratory chosen and saved; its number.
  int NewSavedAnalysis(const std::string& lab = "1") {
    Open(0, 1);
    driver->pick("Ref_ld_doctor", "1");
    driver->pick("Path_ID", "2");
    driver->pick("Laboratory_ID", lab);
    driver->click("btn_save_dba");
    int trans = 0;
    driver->run([&] { trans = Screen()->TransId(); });
    return trans;
  }
  void Run(const std::function<void(care::TLabAnalysis&)>& fn) {
    driver->run([&] { fn(*Screen()); });
  }
  // Adds a line through the grid and saves it; the box shown, if any (the line is then given up).
  std::string AddLine(const std::string& test, const std::string& item, const std::string& result = "") {
    driver->click("btnAdd_dbTestItems");
    std::string box = LastBox();
    if (!box.empty()) return box;
    int row = 0;
    Run([&](care::TLabAnalysis& s) { row = s.dbTestItems.InsertRecNo() - 1; });
    driver->editCell("GItems", row, "Test_ID", test);
    driver->editCell("GItems", row, "Item_ID", item);
    if (!result.empty()) driver->editCell("GItems", row, "Test_Result", result);
    driver->click("btnSave_dbTestItems");
    box = LastBox();
    if (!box.empty()) driver->click("btnCancel_dbTestItems");
    return box;
  }
  // The lines as shown: "item:result:normal:type" in item order.
  std::string Lines() {
    std::string out;
    Run([&](care::TLabAnalysis& s) {
      s.dbTestItems.ForEachRow([&](const lib::DataSetRow& r) {
        out += (out.empty() ? "" : ",") + r.Value("Item_ID").AsText() + ":" +
               r.Value("Test_Result").AsText() + ":" + r.Value("Normal").AsText() + ":" +
               r.Value("TypeNamaA").AsText();
      });
    });
    return out;
  }
};

TEST_P(LabAnalysisTest, NewAnalysisIsNumberedAboveEitherKindWhenItsHeaderIsComplete) {
  Exec("INSERT INTO Analysis_a (Trans_ID, Cust_ID, Lab_ID, AnalysisType, Deleted) VALUES (7, 1, 1, 1, 0)");
  Open(0, 1);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(driver->caption("xCustName"), "Ahmad");  // the patient as the session names him
  // The header's checks in their order; nothing is numbered while one refuses.
  driver->click("btn_save_dba");
  EXPECT_EQ(LastBox(), "reference Doctor name not correct.");
  driver->pick("Ref_ld_doctor", "1");
  driver->click("btn_save_dba");
  EXPECT_EQ(LastBox(), "Invalid pathologist name.");
  driver->pick("Path_ID", "2");
  driver->click("btn_save_dba");
  EXPECT_EQ(LastBox(), "You must choose laboratory id.");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_a"), "1");
  driver->pick("Laboratory_ID", "1");
  driver->click("btn_save_dba");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Trans_ID || '/' || CAST(Cust_ID AS INTEGER) || '/' || Ref_Doctor_ID || '/' || "
                   "Pathologist_ID || '/' || "
                   "Lab_ID || '/' || AnalysisType || '/' || Deleted || '/' || User_Id FROM Analysis_a WHERE "
                   "Trans_ID = 8"),
            "8/1/1/2/1/0/0/2");
  EXPECT_EQ(driver->text("xTrans_ID"), "8");
}

TEST_P(LabAnalysisTest, TestCopyBringsTheMissingItemsAndResultsAreSavedBesideTheirNormalRange) {
  const int trans = NewSavedAnalysis();
  ASSERT_GT(trans, 0);
  EXPECT_EQ(AddLine("10", "101", "14.2"), "");
  Run([](care::TLabAnalysis& s) { s.CopyTestItems(10); });
  EXPECT_EQ(Lines(), "101:14.2:12 - 16:دم,102::4 - 11:دم,103:: :بول");
  Run([](care::TLabAnalysis& s) { s.CopyTestItems(10); });  // nothing more the second time
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items WHERE Trans_Id = " + std::to_string(trans)),
            "3");

  driver->editCell("GItems", 1, "Test_Result", "6.1");
  driver->click("btnSave_dbTestItems");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Test_Result FROM Analysis_Test_Items WHERE Item_ID = 102"), "6.1");

  // The laboratory cannot change under lines; an analysis without lines may change it.
  driver->pick("Laboratory_ID", "2");
  driver->click("btn_save_dba");
  EXPECT_EQ(LastBox(), "You can't change Laboratory as analysis has data.");
  driver->click("btn_cancel_dba");
  const int other = NewSavedAnalysis();
  driver->pick("Laboratory_ID", "2");
  driver->click("btn_save_dba");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Lab_ID FROM Analysis_a WHERE Trans_ID = " + std::to_string(other)), "2");
}

TEST_P(LabAnalysisTest, TheItemPickerListsTheOrdinaryTestsItemsByTheStartOfTheirNameAndFillsALine) {
  NewSavedAnalysis();
  auto listed = [&] {
    std::string out;
    driver->run([&] {
      auto* picker = driver->session().find<care::TSelectTestItemForm>();
      if (!picker || !picker->Showing()) return;
      picker->db.ForEachRow([&](const lib::DataSetRow& r) { out += r.Value("Item_ID").AsText() + " "; });
    });
    return out;
  };
  driver->pressKey("GItems", "F2");
  EXPECT_EQ(listed(), "101 103 102 ");  // test 10 only: the culture test is not offered
  // An English session finds an item by the start of its Arabic name too.
  const std::pair<const char*, const char*> typed[] = {
      {"w", "102 "}, {"  h", "101 "}, {"%", ""}, {"ملا", "103 "}, {"", "101 103 102 "}};
  for (const auto& [text, items] : typed) {
    driver->type("xItemName", text);
    EXPECT_EQ(listed(), items) << text;
  }
  driver->selectRow("G", 2);
  driver->click("btnOk");
  driver->click("btnSave_dbTestItems");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Test_ID || '/' || Item_ID FROM Analysis_Test_Items"), "10/102");
  EXPECT_EQ(Lines(), "102::4 - 11:دم");
  // Cancelling the picker adds nothing.
  driver->click("btnSelectItem");
  driver->click("btnCancel");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items"), "1");
}

// Lines belong to a numbered analysis: coming into the lines grid saves the header being typed, with its
// checks; Space in the test and item columns (or on the empty list) opens the item picker.
TEST_P(LabAnalysisTest, EnteringTheLinesSavesTheHeaderAndSpaceInATestColumnPicksAnItem) {
  Open(0, 1);
  auto gridEvent = [&](const char* event, const std::string& args = "{}") {
    return driver->send(driver->topFormId(), "GItems", event, web::Json::parse(args));
  };
  ASSERT_TRUE(gridEvent("enter"));
  EXPECT_EQ(LastBox(), "reference Doctor name not correct.");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_a"), "0");
  driver->pick("Ref_ld_doctor", "1");
  driver->pick("Path_ID", "2");
  driver->pick("Laboratory_ID", "1");
  ASSERT_TRUE(gridEvent("enter"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MAX(Lab_ID) FROM Analysis_a"), "1/1");
  EXPECT_EQ(driver->text("xTrans_ID"), "1");

  auto pickerShown = [&] {
    bool shown = false;
    driver->run([&] {
      auto* picker = driver->session().find<care::TSelectTestItemForm>();
      shown = picker && picker->Showing();
    });
    return shown;
  };
  ASSERT_TRUE(gridEvent("space", R"({"field": ""})"));  // the empty list
  ASSERT_TRUE(pickerShown());
  driver->selectRow("G", 0);
  driver->click("btnOk");
  driver->click("btnSave_dbTestItems");
  EXPECT_EQ(LastBox(), "");
  for (const char* field : {"Test_ID", "TestNameE", "Item_ID", "ItemNameE"}) {
    ASSERT_TRUE(gridEvent("space", std::string(R"({"row": 0, "field": ")") + field + R"("})"));
    EXPECT_TRUE(pickerShown()) << field;
    driver->click("btnCancel");
  }
  ASSERT_TRUE(gridEvent("space", R"({"row": 0, "field": "Test_Result"})"));
  EXPECT_FALSE(pickerShown()) << "the result is typed, not picked";
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items"), "1");
}

// An Arabic session reads the tests, items and item types of the lines, and the item picker's tests, by
// their Arabic names.
TEST_P(LabAnalysisTest, AnArabicSessionShowsTheArabicNamesOfTheLinesAndThePickersTests) {
  driver->run([] {
    web::CurrentSession().setArabic(true);
    core::UniMainModule()->IsArabic = true;
  });
  NewSavedAnalysis();
  EXPECT_EQ(AddLine("10", "101", "14"), "");
  const web::Json rows = driver->prop("GItems", "rows");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.at(0).at(1).asString(), "صورة دم");
  EXPECT_EQ(rows.at(0).at(3).asString(), "هيموجلوبين");
  EXPECT_EQ(rows.at(0).at(6).asString(), "دم");
  driver->click("btnSelectItem");
  EXPECT_EQ(driver->prop("xLabTest", "items").at(0).asString(), "10: صورة دم");
  driver->click("btnCancel");
}

TEST_P(LabAnalysisTest, TestCopyIsOneActionARefusedLineTakesTheCopiedOnesBack) {
  // An item numbered 0 comes last (its type sorts last) and is refused as no item.
  Exec(
      "INSERT INTO Test_Items (Item_ID, Lab_ID, Test_ID, NameA, NameE, Item_Type, Normal, Item_Order, "
      "SenstivityItem) VALUES (0, 1, 10, 'Bad', 'Bad', 9, '', 1, 0)");
  NewSavedAnalysis();
  EXPECT_EQ(AddLine("10", "101", "14"), "");
  Run([](care::TLabAnalysis& s) {
    try {
      s.CopyTestItems(10);
    } catch (const web::SilentAbort&) {
    }
  });
  EXPECT_EQ(LastBox(), "Invalid test item.");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items"), "1");
  EXPECT_EQ(Lines(), "101:14:12 - 16:دم");
}

TEST_P(LabAnalysisTest, LinesAreCheckedAgainstTheLaboratoryCatalogue) {
  NewSavedAnalysis();
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"0", "101", "Invalid test id."}, {"10", "0", "Invalid test item."},
      {"20", "201", "Invalid Test ID"},  // a culture-sensitivity test
      {"30", "301", "Invalid Test ID"},  // another laboratory's test
      {"10", "301", "Invalid Item ID"},  // an item of another test
  };
  for (const auto& [test, item, message] : cases)
    EXPECT_EQ(AddLine(test, item), message) << test << "/" << item;
  EXPECT_EQ(AddLine("10", "101"), "");
  EXPECT_EQ(AddLine("10", "101"), "This item alread exist.");
  // Saving the line again without changing its item is not checked again.
  driver->editCell("GItems", 0, "Test_Result", "13");
  driver->click("btnSave_dbTestItems");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MAX(Test_Result) FROM Analysis_Test_Items"), "1/13");
}

// The question, the record acted on and the read-only cancelled record are the clinical records' table
// (clinical_records_test.cpp); here, what the lines do around it.
TEST_P(LabAnalysisTest, ACancelledAnalysisKeepsItsLinesAndDeleteAllAsks) {
  const int first = NewSavedAnalysis();
  EXPECT_EQ(AddLine("10", "101", "14"), "");
  const int second = NewSavedAnalysis();
  EXPECT_EQ(AddLine("10", "102", "5"), "");
  Open(first, 1);
  driver->click("btnDel_dba");
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("SELECT Trans_ID FROM Analysis_a WHERE Deleted <> 0"), std::to_string(first));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items"), "2");  // its results stay

  // A cancelled analysis takes no line and loses none.
  EXPECT_EQ(AddLine("10", "102"), "This record has been deleted, you can't change record.");
  driver->click("btnDeleteAll");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items WHERE Trans_Id = " + std::to_string(first)),
            "1");

  // Delete All asks, then removes the lines of the analysis asked about.
  Open(second, 1);
  driver->click("btnDeleteAll");
  EXPECT_EQ(LastBox(), "All items will be deleted.");
  driver->click("btnDeleteAll");
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items WHERE Trans_Id = " + std::to_string(second)),
            "0");
  EXPECT_EQ(Lines(), "");
}

// The screen's own rights are the clinical records' table; here, the lines answer to them too.
TEST_P(LabAnalysisTest, TheLinesAnswerToTheScreensRights) {
  const int trans = NewSavedAnalysis();
  EXPECT_EQ(AddLine("10", "101", "14"), "");
  driver->click("btnExit");

  // Test Copy saves each line with the line's rights: refused, it adds nothing.
  LoginWithRights("Lab_Analysis", {.open = true, .add = false, .edit = true, .del = true});
  Open(trans, 1);
  Run([](care::TLabAnalysis& s) {
    try {
      s.CopyTestItems(10);
    } catch (const web::SilentAbort&) {
    }
  });
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items"), "1");

  LoginWithRights("Lab_Analysis", {.open = true, .add = true, .edit = false, .del = false});
  Open(trans, 1);
  driver->editCell("GItems", 0, "Test_Result", "99");
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  driver->click("btnDeleteAll");
  EXPECT_EQ(LastBox(), "You don't have permition to delete.");
  EXPECT_EQ(Scalar("SELECT Test_Result || '/' || (SELECT Deleted FROM Analysis_a) FROM Analysis_Test_Items"),
            "14/0");
}

TEST_P(LabAnalysisTest, PrintGoesThroughItsServiceWithWhetherAnyItemHasANormalRange) {
  NewSavedAnalysis();
  EXPECT_EQ(AddLine("10", "103", "clear"), "");  // its normal range is blank
  driver->click("btnprint");
  EXPECT_EQ(LastBox(), "The screen \"Analysis test\" is not available yet in this version.");

  std::string printed;
  core::ScopedProvider printer(care::PrintAnalysisSheet, [&](int32_t trans, bool hasNormal, bool noTable) {
    printed = std::to_string(trans) + (hasNormal ? "/normal" : "/-") + (noTable ? "/list" : "/table");
    return true;
  });
  driver->click("btnprint");
  EXPECT_EQ(printed, "1/-/table");
  EXPECT_EQ(AddLine("10", "101", "14"), "");
  driver->check("cbNoTable", true);
  driver->click("btnprint");
  EXPECT_EQ(printed, "1/normal/list");
}

TEST_P(LabAnalysisTest, ClosingRemovesOnlyAnEmptyNewestAnalysis) {
  const int first = NewSavedAnalysis();
  const int second = NewSavedAnalysis();
  EXPECT_EQ(AddLine("10", "101", "14"), "");
  driver->click("btnExit");
  Open(first, 1);
  driver->click("btnExit");  // empty, but a later analysis exists
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_a"), "2");
  const int third = NewSavedAnalysis();
  driver->click("btnExit");
  EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MAX(Trans_ID) FROM Analysis_a"), "2/" + std::to_string(second));
  EXPECT_EQ(third, second + 1);

  // A new analysis given up closes the screen and leaves nothing.
  Open(0, 1);
  driver->click("btn_cancel_dba");
  EXPECT_TRUE(driver->formIds().empty());
  // The patient picker comes first without a patient; cancelling it opens nothing.
  Open(0, 0);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(driver->formIds().size(), 1u);
  driver->closeTopForm();
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_a"), "2");
  // A new analysis nothing was chosen in yet is given up when the screen moves to another one.
  Open(0, 1);
  Open(second, 1);
  EXPECT_EQ(LastBox(), "");
  int shown = 0;
  Run([&](care::TLabAnalysis& s) { shown = s.TransId(); });
  EXPECT_EQ(shown, second);
  driver->click("btnExit");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_a"), "2");
  // Nobody logged in: nothing opens.
  LogOut();
  Open(0, 1);
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_TRUE(driver->formIds().empty());
  driver->run([] {
    core::UniMainModule()->UserInfo.User_id = 2;
    core::UniMainModule()->UserInfo.Parent_ID = 1;
  });
  // A number no analysis has is said, and no empty screen is left.
  Open(99, 1);
  EXPECT_EQ(LastBox(), "The required record doesnt exists.");
  EXPECT_EQ(Screen(), nullptr);
}

TEST_P(LabAnalysisTest, ColumnWidthsAreKeptPerUserAndForm) {
  Exec(
      "INSERT INTO GridSettings (User_id, Form_name, Grid_name, Col_Index, Col_Width) VALUES "
      "(2, 'LabAnalysis', 'GItems', 1, 222), (2, 'LabAnalysis', 'GItems', 7, 333), "
      "(2, 'LabAnalysis', 'NoSuchGrid', 0, 444), (2, 'LabAnalysisSenstivity', 'GItems', 0, 555), "
      "(3, 'LabAnalysis', 'GItems', 0, 666)");
  NewSavedAnalysis();
  auto widths = [&] {
    std::string out;
    Run([&](care::TLabAnalysis& s) {
      for (const auto& c : s.GItems->columns()) out += std::to_string(c.width) + " ";
    });
    return out;
  };
  EXPECT_EQ(widths(), "70 222 70 160 160 140 120 ");  // another user's, another form's and stray rows ignored
  driver->send(driver->topFormId(), "GItems", "widths",
               web::Json::parse(R"({"widths": {"Test_Result": 250}})"));
  driver->click("btnExit");
  EXPECT_EQ(
      Scalar("SELECT COUNT(*) || '/' || MAX(CASE WHEN Col_Index = 4 THEN Col_Width END) FROM GridSettings "
             "WHERE User_id = 2 AND Form_name = 'LabAnalysis'"),
      "7/250");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM GridSettings WHERE User_id <> 2 OR Form_name <> 'LabAnalysis'"),
            "2");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LabAnalysisTest);

}  // namespace
