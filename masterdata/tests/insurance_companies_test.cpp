// The insurance companies list: the claims columns of each switch setting, insurers kept from deletion by
// their contracts, the opener's "Open" right and the new insurer's number and names.
#include "masterdata/insurance/list_ic.h"

#include <gtest/gtest.h>

#include <string>

#include "core/uni_main_module.h"
#include "platform/web/db_grid.h"
#include "platform/web/json.h"
#include "tests/support/list_screen_fixture.h"

namespace masterdatatest {
namespace {

// The administrator column follows the Waseel switch alone, the contracted flag and billing period
// follow the DHS switch alone, and the payer code needs Waseel on with DHS off.
TEST(InsuranceColumns, EachSwitchSettingShowsItsColumns) {
  struct Case {
    bool dhs, waseel;
    bool tpa, switchContracted, billingPeriod, payerId;
  } cases[] = {
      {false, false, false, false, false, false},
      {false, true, true, false, false, true},
      {true, false, false, true, true, false},
      {true, true, true, true, true, false},  // the DHS switch hides the payer code again
  };
  for (const Case& c : cases) {
    masterdata::TICColumns shown = masterdata::ICColumnsFor(c.dhs, c.waseel);
    std::string where = std::to_string(c.dhs) + std::to_string(c.waseel);
    EXPECT_EQ(shown.Tpa, c.tpa) << where;
    EXPECT_EQ(shown.SwitchContracted, c.switchContracted) << where;
    EXPECT_EQ(shown.BillingPeriod, c.billingPeriod) << where;
    EXPECT_EQ(shown.PayerId, c.payerId) << where;
  }
}

class InsuranceCompanies : public ListScreenTest {
 protected:
  // Gives null when the opener creates no form, which the test of a refused user relies on.
  masterdata::TListIC* Open() {
    driver->run(masterdata::OpenListIC);
    return driver->session().find<masterdata::TListIC>();
  }
  // Makes a company with the same number as the contract, so that the contract has a company to
  // name, then ties the contract to the insurer.
  void AddContract(int contract, int insurer) {
    Exec("Insert Into Company (Company_id, Name_a, Name_e) Values (" + std::to_string(contract) +
         ", 'c', 'c')");
    Exec(
        "Insert Into company_Contracts (Contract_id, Company_id, IC_id, Contract_Name_a, Contract_Name_e, "
        "Responsible_Name_a, Responsible_Name_e) Values (" +
        std::to_string(contract) + ", " + std::to_string(contract) + ", " + std::to_string(insurer) +
        ", 'c', 'c', 'r', 'r')");
  }
};

TEST_P(InsuranceCompanies, TheWaseelSwitchShowsTheAdministratorAndPayerCode) {
  Exec("Insert Into TPACompany (Item_id, Name_a, Name_e) Values (3, 'ت', 'Globe TPA')");
  Exec(
      "Insert Into InsuranceCompany (IC_id, Name_a, Name_e, TPACompany_id, PAYERID) Values (1, 'ب', 'B', 3, "
      "'P-1')");
  driver->run([] { core::UniMainModule()->SetupData.WaseelSwitchActive = true; });
  masterdata::TListIC* f = Open();
  ASSERT_NE(f, nullptr);
  std::string shown;
  // Names the visible columns in grid order, so a wrong order fails as well as a wrong choice.
  for (const auto& column : f->Gr->columns()) shown += column.visible ? column.field + " " : "";
  EXPECT_EQ(shown, "IC_id Name_a Name_e TPACompany_id PAYERID ");
  web::Json rows = driver->prop("Gr", "rows");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.at(0).at(3).asString(), "Globe TPA");  // the administrator by name
}

TEST_P(InsuranceCompanies, TheDhsSwitchShowsWhoIsContractedWithATickOrACross) {
  Exec(
      "Insert Into InsuranceCompany (IC_id, Name_a, Name_e, SwitchContracted) Values (1, 'a', 'A', 1), (2, "
      "'b', 'B', 0)");
  driver->run([] { core::UniMainModule()->SetupData.DHSwitchActive = true; });
  Open();
  web::Json rows = driver->prop("Gr", "rows");
  ASSERT_EQ(rows.size(), 2u);
  // Grid rows carry the shown columns: with the administrator hidden, the cell after the number
  // and the two names, index 3, is the contracted flag.
  EXPECT_EQ(rows.at(0).at(3).asString(), "✔");
  EXPECT_EQ(rows.at(1).at(3).asString(), "✘");
}

TEST_P(InsuranceCompanies, AnInsurerNamedByAContractCannotBeDeleted) {
  Exec(
      "Insert Into InsuranceCompany (IC_id, Name_a, Name_e) Values (1, 'a', 'A'), (2, 'b', 'B'), (3, 'c', "
      "'C')");
  AddContract(1, 1);
  // Contract 2 belongs to insurer 3, so insurer 2 shares its number with a contract and a company
  // yet has no contract itself; matching on the wrong number would block its deletion.
  AddContract(2, 3);
  Open();
  // Rows count from 0: row 0 is insurer 1 and row 1 is insurer 2.
  ASSERT_TRUE(driver->selectRow("Gr", 0));
  EXPECT_FALSE(driver->enabled("btn_Del_db"));
  ASSERT_TRUE(driver->selectRow("Gr", 1));  // no contract of its own, while others have some
  ASSERT_TRUE(driver->enabled("btn_Del_db"));
  ASSERT_TRUE(driver->click("btn_Del_db"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  // An empty box text after the Yes means the delete met no refusal; the count falls from 3 to 2.
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select Count(*) From InsuranceCompany"), "2");
}

TEST_P(InsuranceCompanies, TheOpenerRefusesAUserWithoutTheOpenRight) {
  LoginWithRights("List_IC", {.open = false});
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  // No form may stay open behind the refusal.
  EXPECT_TRUE(driver->formIds().empty());
}

TEST_P(InsuranceCompanies, TheFirstInsurerIsNumberedOneAndNamedTwice) {
  masterdata::TListIC* f = Open();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Modal());
  ASSERT_TRUE(driver->click("btn_Add_db"));
  driver->run([&] { f->db.FieldByName("Name_a").SetAsString("التعاونية"); });
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  // The test filled Name_a alone, so the save has to copy it to Name_e. The lookup by IC_id = 1
  // checks the number too: with another number it would find no row.
  EXPECT_EQ(Scalar("Select Name_e From InsuranceCompany Where IC_id = 1"), "التعاونية");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(InsuranceCompanies);

}  // namespace
}  // namespace masterdatatest
