// The culture-sensitivity analysis screen on both engines: its analyses share the number sequence of the
// ordinary ones, its lines are items of culture-sensitivity tests with a short result for a sensitivity item
// and a long text for the culture, the editor that fits each line, the lines of a cancelled analysis, the
// lines' rights of its own screen key and printing through its hook.
#include "care/sensitivity/lab_analysis_sensitivity.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "care/laboratory/lab_analysis.h"
#include "care/laboratory/select_test_item.h"
#include "care/register_sensitivity.h"
#include "core/service_openers.h"
#include "platform/web/db_grid.h"
#include "platform/web/json.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "tests/support/list_screen_fixture.h"

namespace {

class SensitivityAnalysisTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    care::RegisterSensitivityScreens();
    core::Withdraw(care::PrintSensitivitySheet);
    Exec(
        "INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir'), (2, 'د. هدى', "
        "'Dr Huda')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (1, 1, 5, "
        "'أحمد', 'Ahmad')");
    for (const char* table : {"Labs", "Lab_Tests", "Test_Items", "Test_Item_Type"})  // the seeded catalogue
      Exec(std::string("DELETE FROM ") + table);
    Exec("INSERT INTO Labs (Lab_Id, NameA, NameE) VALUES (1, 'Main', 'Main'), (2, 'Other', 'Other')");
    // Test 20 is a culture-sensitivity test, 10 an ordinary one, 40 a sensitivity test of the other
    // laboratory.
    Exec(
        "INSERT INTO Lab_Tests (Test_ID, Lab_ID, NameA, NameE, Price, CultureSenstivityTest) VALUES "
        "(10, 1, 'CBC', 'CBC', 50, 0), (20, 1, 'Urine culture', 'Urine culture', 80, 1), "
        "(40, 2, 'Swab', 'Swab', 60, 1)");
    // Test 20: two culture items (201, 202) and two antibiotics (211, 212), listed out of their copy order.
    Exec(
        "INSERT INTO Test_Items (Item_ID, Lab_ID, Test_ID, NameA, NameE, Item_Type, Normal, Item_Order, "
        "SenstivityItem) VALUES (101, 1, 10, 'HB', 'HB', 1, '12 - 16', 1, 0), "
        "(211, 1, 20, 'Amoxicillin', 'Amoxicillin', 0, '', 1, 1), (212, 1, 20, 'Ciprofloxacin', "
        "'Ciprofloxacin', 0, '', 2, 1), "
        "(201, 1, 20, 'Organism', 'Organism', 0, '', 2, 0), (202, 1, 20, 'Colony count', 'Colony count', 0, "
        "'', 1, 0), "
        "(401, 2, 40, 'Organism', 'Organism', 0, '', 1, 0)");
  }
  care::TLabAnalysisSenstivity* Screen() const {
    return driver->session().find<care::TLabAnalysisSenstivity>();
  }
  void Open(int trans, int64_t cust) {
    driver->run([=] { care::OpenAnalysisSenstivity(trans, cust); });
  }
  int NewSavedAnalysis() {
    Open(0, 1);
    driver->pick("Ref_ld_doctor", "1");
    driver->pick("Path_ID", "2");
    driver->pick("Laboratory_ID", "1");
    driver->click("btn_save_DbA");
    int trans = 0;
    driver->run([&] { trans = Screen()->TransId(); });
    return trans;
  }
  void Run(const std::function<void(care::TLabAnalysisSenstivity&)>& fn) {
    driver->run([&] { fn(*Screen()); });
  }
  void Copy(int test) {
    Run([=](care::TLabAnalysisSenstivity& s) {
      try {
        s.CopyTestItems(test);
      } catch (const web::SilentAbort&) {
      }
    });
  }
  // Adds a line through the grid and saves it; the box shown, if any (the line is then given up).
  std::string AddLine(const std::string& test, const std::string& item) {
    driver->click("btnAdd_dbTestItems");
    std::string box = LastBox();
    if (!box.empty()) return box;
    int row = 0;
    Run([&](care::TLabAnalysisSenstivity& s) { row = s.dbTestItems.InsertRecNo() - 1; });
    driver->editCell("GItems", row, "Test_ID", test);
    driver->editCell("GItems", row, "Item_ID", item);
    driver->click("btnSave_dbTestItems");
    box = LastBox();
    if (!box.empty()) driver->click("btnCancel_dbTestItems");
    return box;
  }
  // The lines as the grid shows them: "item:sensitivity:result".
  std::string Lines() {
    std::string out;
    Run([&](care::TLabAnalysisSenstivity& s) {
      s.dbTestItems.ForEachRow([&](const lib::DataSetRow& r) {
        out += (out.empty() ? "" : ",") + r.Value("Item_ID").AsText() + ":" +
               r.Value("SestivityItem").AsText() + ":" + r.Value("GResult").AsText();
      });
    });
    return out;
  }
  int CurrentItem() {
    int item = 0;
    Run([&](care::TLabAnalysisSenstivity& s) {
      item = static_cast<int>(s.dbTestItems.FieldByName("Item_ID").AsInteger());
    });
    return item;
  }
  // Which result editor is shown: "edit", "memo" or "none".
  std::string Editor() {
    const bool edit = driver->visible("xTest_Result"), memo = driver->visible("xTestResultMemo");
    return edit && memo ? "both" : edit ? "edit" : memo ? "memo" : "none";
  }
  // The control the last request focused (read before any other request).
  std::string Focused() {
    std::string control;
    for (const auto& op : driver->lastResponse().get("changes").items())
      if (op.get("op").asString() == "focus") control = op.get("control").asString();
    return control;
  }
};

TEST_P(SensitivityAnalysisTest, SensitivityAndOrdinaryAnalysesShareOneSequence) {
  Exec("INSERT INTO Analysis_a (Trans_ID, Cust_ID, Lab_ID, AnalysisType, Deleted) VALUES (7, 1, 1, 0, 0)");
  Open(0, 1);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(driver->formCaption(), "Clinic analysis - Senstivity");
  driver->click("btn_save_DbA");
  EXPECT_EQ(LastBox(), "reference Doctor name not correct.");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_a"), "1");
  driver->pick("Ref_ld_doctor", "1");
  driver->pick("Path_ID", "2");
  driver->pick("Laboratory_ID", "1");
  driver->click("btn_save_DbA");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Trans_ID || '/' || CAST(Cust_ID AS INTEGER) || '/' || Lab_ID || '/' || "
                   "AnalysisType || '/' || "
                   "Deleted FROM Analysis_a WHERE Trans_ID = 8"),
            "8/1/1/1/0");
  EXPECT_EQ(driver->text("xTrans_ID"), "8");
  EXPECT_EQ(AddLine("20", "201"), "");
  driver->click("btnExit");

  // The ordinary screen numbers its next analysis above this one.
  driver->run([] { care::OpenAnalysis(0, 1); });
  driver->pick("Ref_ld_doctor", "1");
  driver->pick("Path_ID", "2");
  driver->pick("Laboratory_ID", "1");
  driver->click("btn_save_dba");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT AnalysisType FROM Analysis_a WHERE Trans_ID = 9"), "0");
}

TEST_P(SensitivityAnalysisTest, TestCopyBringsCultureThenAntibioticsAndEachTakesItsKindOfResult) {
  const int trans = NewSavedAnalysis();
  ASSERT_GT(trans, 0);
  EXPECT_EQ(Editor(), "none");  // no lines yet
  Copy(20);
  EXPECT_EQ(LastBox(), "");
  // The grid lists by item; the copy went culture items first (by their order), then the antibiotics.
  EXPECT_EQ(Lines(), "201::,202::,211:P:,212:P:");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items WHERE Trans_Id = " + std::to_string(trans)),
            "4");
  Copy(20);  // nothing more the second time
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items"), "4");

  // The organism's long text in the memo; the grid shows its first 100 characters.
  const std::string organism = "E. coli " + std::string(142, 'x');  // 150 characters
  driver->selectRow("GItems", 0);
  EXPECT_EQ(Editor(), "memo");
  EXPECT_EQ(driver->caption("xResultTest"), "Urine culture");
  EXPECT_EQ(driver->caption("xResultItem"), "Organism");
  driver->type("xTestResultMemo", organism);
  driver->click("btnSave_dbTestItems");
  // Saved, the screen moves to the next line with its editor focused.
  EXPECT_EQ(Focused(), "xTestResultMemo");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(CurrentItem(), 202);
  EXPECT_EQ(Editor(), "memo");
  driver->type("xTestResultMemo", "10^5 CFU/ml");
  driver->click("btnSave_dbTestItems");
  EXPECT_EQ(Focused(), "xTest_Result");
  EXPECT_EQ(CurrentItem(), 211);
  EXPECT_EQ(Editor(), "edit");
  driver->type("xTest_Result", "S");
  driver->click("btnSave_dbTestItems");
  EXPECT_EQ(CurrentItem(), 212);
  driver->type("xTest_Result", "R");
  driver->click("btnSave_dbTestItems");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(CurrentItem(), 212);  // the last line stays

  EXPECT_EQ(Lines(), "201::" + organism.substr(0, 100) + ",202::10^5 CFU/ml,211:P:S,212:P:R");
  EXPECT_EQ(Scalar("SELECT Test_Result_Memo FROM Analysis_Test_Items WHERE Item_ID = 201"), organism);
  EXPECT_EQ(
      Scalar("SELECT Item_ID || '=' || COALESCE(Test_Result, '-') || '/' || COALESCE(Test_Result_Memo, '-') "
             "FROM Analysis_Test_Items WHERE Item_ID IN (202, 211) ORDER BY Item_ID"),
      "202=-/10^5 CFU/ml");
  EXPECT_EQ(Scalar("SELECT COALESCE(Test_Result, '-') || '/' || COALESCE(Test_Result_Memo, '-') "
                   "FROM Analysis_Test_Items WHERE Item_ID = 211"),
            "S/-");

  // Refresh reloads the header only; the lines stay as listed.
  driver->click("btnRefresh");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(driver->text("xTrans_ID"), std::to_string(trans));
  EXPECT_EQ(CurrentItem(), 212);
}

TEST_P(SensitivityAnalysisTest, LinesMustBeItemsOfASensitivityTestOfTheLaboratory) {
  NewSavedAnalysis();
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"0", "201", "Invalid test id."}, {"20", "0", "Invalid test item."},
      {"10", "101", "Invalid Test ID"},  // an ordinary test
      {"40", "401", "Invalid Test ID"},  // another laboratory's test
      {"20", "101", "Invalid Item ID"},  // an item of another test
  };
  for (const auto& [test, item, message] : cases)
    EXPECT_EQ(AddLine(test, item), message) << test << "/" << item;
  EXPECT_EQ(AddLine("20", "211"), "");
  EXPECT_EQ(AddLine("20", "211"), "This item alread exist.");
  EXPECT_EQ(Lines(), "211:P:");

  // The item picker offers the sensitivity tests only.
  driver->pressKey("GItems", "F2");
  std::string listed;
  driver->run([&] {
    auto* picker = driver->session().find<care::TSelectTestItemForm>();
    if (picker && picker->Showing())
      picker->db.ForEachRow([&](const lib::DataSetRow& r) { listed += r.Value("Item_ID").AsText() + " "; });
  });
  EXPECT_EQ(listed, "211 212 202 201 ");  // test 20's items by name
  driver->selectRow("G", 3);
  driver->click("btnOk");
  EXPECT_EQ(Editor(), "memo");  // the organism takes the long text
  driver->type("xTestResultMemo", "Klebsiella");
  driver->click("btnSave_dbTestItems");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Test_ID || '/' || Test_Result_Memo FROM Analysis_Test_Items WHERE Item_ID = 201"),
            "20/Klebsiella");
  // An antibiotic picked takes the short result.
  driver->click("btnSelectItem");
  driver->selectRow("G", 1);
  driver->click("btnOk");
  EXPECT_EQ(Editor(), "edit");
  driver->type("xTest_Result", "I");
  driver->click("btnSave_dbTestItems");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Test_Result || '/' || COALESCE(Test_Result_Memo, '-') FROM Analysis_Test_Items "
                   "WHERE Item_ID = 212"),
            "I/-");
}

// The question, the record acted on and the read-only cancelled record are the clinical records' table
// (clinical_records_test.cpp); here, what the lines do around it.
TEST_P(SensitivityAnalysisTest, ACancelledAnalysisKeepsItsLinesAndDeleteAllActsOnTheOneAskedAbout) {
  const int first = NewSavedAnalysis();
  EXPECT_EQ(AddLine("20", "211"), "");
  const int second = NewSavedAnalysis();
  EXPECT_EQ(AddLine("20", "212"), "");
  Open(first, 1);
  driver->click("btnDel_DbA");
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("SELECT Trans_ID FROM Analysis_a WHERE Deleted <> 0"), std::to_string(first));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items"), "2");  // its results stay

  // A cancelled analysis takes no result, no line, and loses none.
  driver->type("xTest_Result", "R");
  EXPECT_EQ(LastBox(), "This record has been deleted, you can't change record.");
  EXPECT_EQ(AddLine("20", "212"), "This record has been deleted, you can't change record.");
  driver->click("btnDeleteAll");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || COALESCE(MAX(Test_Result), '-') FROM Analysis_Test_Items WHERE "
                   "Trans_Id = " +
                   std::to_string(first)),
            "1/-");

  // Delete All asks, then removes the lines of the analysis asked about, even when the screen moved on.
  Open(second, 1);
  driver->click("btnDeleteAll");
  EXPECT_EQ(LastBox(), "All items will be deleted.");
  driver->click("btnDeleteAll");
  Open(first, 1);
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items WHERE Trans_Id = " + std::to_string(second)),
            "0");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items WHERE Trans_Id = " + std::to_string(first)),
            "1");
}

// The screen's own rights are the clinical records' table; here, the lines answer to them too.
TEST_P(SensitivityAnalysisTest, TheLinesAnswerToTheSensitivityScreensRights) {
  const int trans = NewSavedAnalysis();
  EXPECT_EQ(AddLine("20", "211"), "");
  driver->click("btnExit");

  LoginWithRights("Lab_Analysis_Sen", {.open = true, .add = false, .edit = true, .del = true});
  Open(trans, 1);
  Copy(20);
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_Test_Items"), "1");

  LoginWithRights("Lab_Analysis_Sen", {.open = true, .add = true, .edit = false, .del = false});
  Open(trans, 1);
  driver->type("xTest_Result", "S");
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  driver->click("btnDeleteAll");
  EXPECT_EQ(LastBox(), "You don't have permition to delete.");
  EXPECT_EQ(Scalar("SELECT COALESCE(Test_Result, '-') || '/' || (SELECT Deleted FROM Analysis_a) FROM "
                   "Analysis_Test_Items"),
            "-/0");
}

TEST_P(SensitivityAnalysisTest, PrintGoesThroughItsServiceAndClosingRemovesOnlyAnEmptyNewestAnalysis) {
  const int trans = NewSavedAnalysis();
  EXPECT_EQ(AddLine("20", "211"), "");
  driver->click("btnprint");
  EXPECT_EQ(LastBox(), "The screen \"Analysis test\" is not available yet in this version.");
  int printed = 0;
  {
    core::ScopedProvider printer(care::PrintSensitivitySheet, [&](int32_t id) {
      printed = id;
      return true;
    });
    driver->click("btnprint");
  }
  EXPECT_EQ(printed, trans);

  const int empty = NewSavedAnalysis();
  EXPECT_EQ(empty, trans + 1);
  driver->click("btnExit");
  EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MAX(Trans_ID) FROM Analysis_a"), "1/" + std::to_string(trans));
  // A new analysis given up closes the screen and leaves nothing.
  Open(0, 1);
  driver->click("btn_cancel_DbA");
  EXPECT_TRUE(driver->formIds().empty());
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Analysis_a"), "1");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(SensitivityAnalysisTest);

}  // namespace
