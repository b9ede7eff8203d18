/*
 * Drives the dialog for a contract's special prices the way a user would and checks both the
 * screen and the stored rows. G1 selects a service group and G2 edits the prices of that group,
 * held in the dataset db2. SetUp stores prices for three contracts, and each test then opens the
 * dialog through the driver. Form state is read inside driver->run, while saved prices are read
 * straight from the table.
 */
#include "masterdata/contract_classes/list_contract_service_cost.h"

#include <gtest/gtest.h>

#include <string>

#include "masterdata/contract_classes/contract_classes_open.h"
#include "platform/web/db_grid.h"
#include "tests/support/contract_terms_fixture.h"

namespace {

using masterdata::TListContractServiceCosTUniForm;

class ContractPricesTest : public mdtest::ContractTermsTest {
 protected:
  void SetUp() override {
    ContractTermsTest::SetUp();
    // A skip inside the base SetUp only leaves that function, so without this check the inserts
    // below would still run.
    if (IsSkipped()) return;
    // Contract 1 prices two consultations and one internal-medicine service; contract 3 shares the first
    // two and has one of its own; contract 2 has ended.
    for (auto [contract, group, proc, cost] : {std::tuple{1, 1, 1, 40},
                                               {1, 1, 2, 60},
                                               {1, 2, 20, 80},
                                               {3, 1, 1, 30},
                                               {3, 1, 2, 50},
                                               {3, 1, 3, 90},
                                               {2, 1, 1, 10}}) {
      Sql("INSERT INTO Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) VALUES (?, ?, ?, ?)",
          {contract, group, proc, cost});
    }
  }
  void Open(int contract) {
    driver->run([&] { masterdata::OpenContractPrices(contract); });
  }
  TListContractServiceCosTUniForm& Form() { return driver->session().get<TListContractServiceCosTUniForm>(); }
  // Counts the prices of the group now selected in G1, not those of the whole contract.
  int Rows() {
    int rows = 0;
    driver->run([&] { rows = Form().db2.RecordCount(); });
    return rows;
  }
  // Edit means a typed price is still pending, Browse that none is.
  lib::DataSetState PriceState() {
    lib::DataSetState state{};
    driver->run([&] { state = Form().db2.State(); });
    return state;
  }
  // Covers all contracts, so a price pushed to the wrong contract or an added row shows up too.
  std::string Prices() {
    return Dump("SELECT Contract_id, Proc_id, Cost FROM Contract_Service_Cost ORDER BY Contract_id, Proc_id");
  }
};

TEST_P(ContractPricesTest, ShowsTheContractsPricesGroupByGroup) {
  Open(1);
  EXPECT_EQ(driver->formCaption(), " Contract Services Cost");
  EXPECT_EQ(Rows(), 2);
  driver->run([&] {
    for (const auto& [key, name] : Form().G2->columns().at(1).lookup) {
      if (key == "1") {
        EXPECT_EQ(name.en, "General Physician");
      }
    }
  });
  // Grid rows count from 0. Row 0 is selected on opening and shows services 1 and 2; row 1 shows
  // service 20 alone.
  driver->selectRow("G1", 1);
  EXPECT_EQ(Rows(), 1);
  driver->selectRow("G1", 2);
  EXPECT_EQ(Rows(), 0);
}

// The group list does not depend on the contract having prices: every group in Proc_a must be
// selectable, with nothing below it.
TEST_P(ContractPricesTest, AContractWithoutPricesShowsEveryGroupEmpty) {
  AddContract(4, 2, 20200101, 20991231);
  Open(4);
  const int groups = static_cast<int>(Count("SELECT COUNT(*) FROM Proc_a"));
  for (int g = 0; g < groups; ++g) {
    ASSERT_TRUE(driver->selectRow("G1", g)) << driver->lastRejection();
    EXPECT_EQ(Rows(), 0) << "group row " << g;
  }
}

// The cases run in order on one open dialog and edit the same row. An accepted price is stored at
// once by Save; a refused one stays in edit until Cancel, which readies the row for the next case.
// The last accepted value, 55, is what must still be stored after 32768 is refused.
TEST_P(ContractPricesTest, APriceIsAWholeAmountFromZeroToWhatTheColumnHolds) {
  struct Case {
    const char* cost;
    bool accepted;
  } cases[] = {{"0", true}, {"-1", false}, {"", false}, {"32767", true}, {"55", true}};
  Open(1);
  for (const Case& c : cases) {
    ASSERT_TRUE(driver->editCell("G2", 0, "Cost", c.cost)) << driver->lastRejection();
    driver->click("btn_Save_db2");
    EXPECT_EQ(LastBox(), c.accepted ? "" : "Invalid service cost.") << c.cost;
    if (c.accepted) {
      EXPECT_EQ(Dump("SELECT Cost FROM Contract_Service_Cost WHERE Contract_id = 1 AND Proc_id = 1"),
                std::string(c.cost) + "|\n");
    } else {
      EXPECT_EQ(PriceState(), lib::DataSetState::Edit) << "the price stays being typed";
      driver->click("btn_Cancel_db2");
    }
  }
  // A price beyond what the column holds is refused as it is typed.
  driver->editCell("G2", 0, "Cost", "32768");
  EXPECT_NE(LastBox().find("32768"), std::string::npos);
  driver->click("btn_Cancel_db2");
  EXPECT_EQ(Dump("SELECT Cost FROM Contract_Service_Cost WHERE Contract_id = 1 AND Proc_id = 1"), "55|\n");
  // A group change with a refused price being typed keeps the group and the price.
  driver->editCell("G2", 1, "Cost", "-3");
  // Leaving the group would have to save -3 first. As that is refused, the two rows of the first
  // group stay, where the second would show one.
  driver->selectRow("G1", 1);
  EXPECT_EQ(LastBox(), "Invalid service cost.");
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(PriceState(), lib::DataSetState::Edit);
}

// Prices go only to contracts that are still running and already list the service. Contract 3
// takes 40 and 65 for services 1 and 2 and keeps 90 for service 3, which contract 1 does not
// price.
TEST_P(ContractPricesTest, ApplyForAllContractsGivesRunningContractsThesePrices) {
  Open(1);
  driver->editCell("G2", 1, "Cost", "65");  // saved first, then pushed
  driver->click("btnApplyForAll");
  EXPECT_EQ(LastBox(), "") << "no question and no message";
  EXPECT_EQ(Prices(),
            "1|1|40|\n1|2|65|\n1|20|80|\n"
            "2|1|10|\n"                      // ended
            "3|1|40|\n3|2|65|\n3|3|90|\n");  // no row added for service 20
}

TEST_P(ContractPricesTest, ChangingPricesNeedsTheEditRight) {
  LoginWithRights("List_Contact_ServiceCost", {.edit = false});
  const std::string before = Prices();
  Open(1);
  // Refused when typing begins, so the dataset never leaves Browse and there is nothing to cancel.
  driver->editCell("G2", 0, "Cost", "99");
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(PriceState(), lib::DataSetState::Browse);
  driver->click("btnApplyForAll");
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Prices(), before);
}

TEST_P(ContractPricesTest, AnOpenDialogIsShownAgainUnchanged) {
  Open(1);
  // A second call while the dialog is open does not switch contracts; it has to be closed before
  // contract 3 can be shown.
  Open(3);
  int contract = 0;
  driver->run([&] { contract = Form().ContractId(); });
  EXPECT_EQ(contract, 1);
  EXPECT_EQ(driver->formIds().size(), 1u);
  driver->closeTopForm();
  Open(3);
  EXPECT_EQ(Rows(), 3);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ContractPricesTest);

}  // namespace
