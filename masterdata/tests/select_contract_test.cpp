// The contract picker: which contracts it lists, its name filter, and what Ok, a double click and Cancel
// return.
#include "masterdata/contracts/select_contract.h"

#include <gtest/gtest.h>

#include "core/uni_main_module.h"
#include "platform/web/db_grid.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace masterdatatest {
namespace {

using masterdata::TSelectContracTUniForm;

class SelectContractTest : public ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    struct Row {
      int id;
      const char* nameA;
      const char* nameE;
      int active;
    } rows[] = {
        {1, "الفا", "Alpha", 1}, {2, "البدر", "Albatross", 1}, {5, "بيتا", "Beta", 1}, {6, "قديم", "Old", 0}};
    for (const Row& r : rows)
      conn().Execute(
          "Insert Into company_Contracts (Contract_id, Company_id, Is_active, Contract_Name_a, "
          "Contract_Name_e, Responsible_Name_a, Responsible_Name_e, Date_Start, Date_Stop) "
          "Values (?, 1, ?, ?, ?, '', '', 20240101, 20241231)",
          db::Row{r.id, r.active, r.nameA, r.nameE});
  }
  // Opens the picker with a criteria; the callback's result lands in result/picked/copy.
  void Pick(const core::TSqlCriteria& criteria) {
    driver->run([&] {
      masterdata::SelectContract(
          [this](TSelectContracTUniForm& dialog, int r) {
            result = r;
            picked = dialog.PickedContractId;
            copy = dialog.CopyPatients;
          },
          criteria);
    });
  }
  // The ids the grid shows, in order.
  std::string Listed() {
    std::string ids;
    driver->run([&] {
      auto* dialog = driver->session().find<TSelectContracTUniForm>();
      auto* source = dialog ? dialog->G->source() : nullptr;
      for (int r = 0; source && r < source->rowCount(); ++r) ids += source->cellText(r, 0) + " ";
    });
    return ids;
  }
  int result = -1, picked = -1;
  bool copy = false;
};

TEST_P(SelectContractTest, ListsActiveContractsMatchingTheCriteriaAndFiltersByName) {
  Pick({"Contract_id <> ?", {5}});
  EXPECT_EQ(Listed(), "1 2 ");
  ASSERT_TRUE(driver->type("ContractName", "alb"));  // letter case ignored
  EXPECT_EQ(Listed(), "2 ");
  ASSERT_TRUE(driver->type("ContractName", "_l"));  // a typed "_" matches only itself
  EXPECT_EQ(Listed(), "");
  ASSERT_TRUE(driver->type("ContractName", ""));
  EXPECT_EQ(Listed(), "1 2 ");
  ASSERT_TRUE(driver->click("btnCancel"));
  EXPECT_EQ(result, web::mrCancel);
  EXPECT_EQ(picked, 0);

  // In an Arabic session the Arabic names are filtered.
  driver->run([&] { driver->session().setArabic(true); });
  Pick({});
  EXPECT_EQ(Listed(), "1 2 5 ");
  ASSERT_TRUE(driver->type("ContractName", "ال"));
  EXPECT_EQ(Listed(), "1 2 ");
  ASSERT_TRUE(driver->click("btnCancel"));
}

TEST_P(SelectContractTest, OkAndDoubleClickReturnTheRowAndTheCopyChoice) {
  Pick({});
  ASSERT_TRUE(driver->selectRow("G", 1));
  ASSERT_TRUE(driver->check("xCopyPatient", true));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(picked, 2);
  EXPECT_TRUE(copy);

  Pick({});  // a new dialog: nothing picked yet, the box unticked
  ASSERT_TRUE(driver->dblClick("G", 2));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(picked, 5);
  EXPECT_FALSE(copy);
}

TEST_P(SelectContractTest, NoRowsSaysSoAndStillOpens) {
  Pick({"Contract_id > ?", {100}});
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text, "No Records ");
  driver->answer(web::mrOk);
  EXPECT_EQ(driver->formCaption(), "Select Contract ");
  EXPECT_EQ(Listed(), "");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(SelectContractTest);

}  // namespace
}  // namespace masterdatatest
