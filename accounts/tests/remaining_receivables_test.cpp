// The receivables screen: who is listed (debtors and patients in credit, settled ones left out), the total
// due and count, the four orders, the search among debtors with the typed text bound, printing with the
// screen's order, the balances following the vouchers on "Refresh", the vouchers opened from the list and
// the opening right.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "accounts/patient_vouchers/select_bill.h"
#include "accounts/receivables/receivables_printer.h"
#include "accounts/receivables/remaining_receivables_form.h"
#include "accounts/register_patient_vouchers.h"
#include "accounts/register_receivables.h"
#include "accounts/tests/cash_screens_fixture.h"
#include "core/ask_for_form.h"
#include "core/ledger_posting.h"
#include "core/service_openers.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/grid_source.h"
#include "platform/web/test_driver.h"

namespace accountstest {
namespace {

using accounts::ReceivablesOrder;

class RemainingReceivablesTest : public CashScreensTest {
 protected:
  void SetUp() override {
    CashScreensTest::SetUp();
    if (IsSkipped()) return;
    accounts::RegisterReceivablesScreen();
    accounts::RegisterPatientVoucherScreens();
    core::Provide(accounts::PrintReceivables, [this](std::string_view column) {
      Printed.push_back("receivables " + std::string(column));
      return true;
    });
    // Two debtors owing the same, one in credit, two settled (the second an old unnetted 120/120), one
    // debtor whose file type no longer exists, and one whose English name differs from the Arabic one.
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Debits, Credits) VALUES "
        "(1001, 1, 7, 'Amal Saleh', 'Amal Saleh', 300.25, 0), "
        "(1002, 3, 3, 'Badr Nasser', 'Badr Nasser', 0, 50), "
        "(1003, 1, 8, 'Camil Fares', 'Camil Fares', 0, 0), "
        "(1004, 1, 9, 'Dana Omar', 'Dana Omar', 120, 120), "
        "(1005, 2, 2, 'Ehab Zaki', 'Ehab Zaki', 300.25, 0), "
        "(1006, 99, 1, 'Fadi Kamal', 'Fadi Kamal', 10, 0), "
        "(1007, 1, 4, 'زينب علي', 'Zainab Ali', 75, 0)");
  }
  void TearDown() override {
    core::Withdraw(accounts::PrintReceivables);
    for (const char* opener : {"ShowRemainingReceivables", "ShowNewVoucherCollect", "ShowNewVoucherOutlay",
                               "ShowNewVoucherAdjust"})
      core::UnregisterOpener(opener);
    CashScreensTest::TearDown();
  }
  void Open() {
    driver->run([] { core::ShowRemainingReceivables(); });
  }
  // Inside driver->run only.
  accounts::TRemainingReceivables* Screen() {
    return driver->session().find<accounts::TRemainingReceivables>();
  }
  // The grid's rows as "patient|file type|file no.|credit|debit|".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    driver->run([&] {
      web::GridSource* g = Screen()->G->source();
      for (int r = 0; r < g->rowCount(); ++r) {
        std::string line;
        for (int f = 0; f < 5; ++f) line += g->cellText(r, f) + "|";
        out.push_back(line);
      }
    });
    return out;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const std::string& row : Rows()) out.push_back(row.substr(0, row.find('|')));
    return out;
  }
  int64_t Current() {
    int64_t id = 0;
    driver->run([&] { id = Screen()->CurrentCustId(); });
    return id;
  }
};

TEST_P(RemainingReceivablesTest, ListsDebtorsAndCreditorsWithTheExactTotalAndLeavesSettledPatientsOut) {
  Open();
  ASSERT_TRUE(ScreenShown());
  EXPECT_EQ(driver->formCaption(), "Patient receivables");
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "Amal Saleh|General medicine|7||300.25|",
                        "Badr Nasser|Pregnancy follow-up|3|50.00||",
                        "Ehab Zaki|Dentistry|2||300.25|",
                        "Fadi Kamal||1||10.00|",
                        "Zainab Ali|General medicine|4||75.00|",
                    }));
  // 300.25 - 50 + 300.25 + 10 + 75: the credit lowers the total.
  EXPECT_EQ(driver->caption("lblTotal"), "Total dues: 635.5 ");
  EXPECT_EQ(driver->caption("lblCount"), "Total records: 5");
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_P(RemainingReceivablesTest, EachSortOrderReadsTheListAgainAndPrintsWithIt) {
  Open();
  struct Case {
    const char* item;
    std::vector<std::string> names;
    const char* printed;
  };
  const std::vector<Case> cases = {
      {"mnuSortDueDesc",
       {"Amal Saleh", "Ehab Zaki", "Zainab Ali", "Fadi Kamal", "Badr Nasser"},
       "receivables Due"},
      {"mnuSortDueAsc",
       {"Badr Nasser", "Fadi Kamal", "Zainab Ali", "Amal Saleh", "Ehab Zaki"},
       "receivables Due"},
      {"mnuSortFile",
       {"Zainab Ali", "Amal Saleh", "Ehab Zaki", "Badr Nasser", "Fadi Kamal"},
       "receivables File_id"},
      {"mnuSortName",
       {"Amal Saleh", "Badr Nasser", "Ehab Zaki", "Fadi Kamal", "Zainab Ali"},
       "receivables Cust_name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Printed.clear();
    ASSERT_TRUE(driver->menuItem("mnuSort", c.item));
    EXPECT_EQ(Names(), c.names);
    driver->click("btnPrint");
    EXPECT_EQ(Printed, std::vector<std::string>{c.printed});
  }
}

TEST_P(RemainingReceivablesTest, FindLooksOnlyAmongDebtorsWithTheTypedTextBound) {
  Open();
  struct Case {
    const char* typed;
    int64_t found;  // 0: "No matched records." and the row stays
  };
  const std::vector<Case> cases = {
      {"Ehab", 1005},
      {"F*Kam", 1006},      // a typed "*" is a wildcard
      {"Badr", 0},          // listed for a credit only
      {"Camil", 0},         // settled
      {"x' Or 'a'='a", 0},  // a value, not SQL
      {"%", 0},             // a typed "%" is a percent sign, not a wildcard
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(driver->selectRow("G", 3));  // Fadi Kamal
    driver->run([&] { Screen()->FindText(c.typed); });
    EXPECT_EQ(Current(), c.found ? c.found : 1006);
    EXPECT_EQ(Boxes(),
              c.found ? std::vector<std::string>{} : std::vector<std::string>{"No matched records."});
  }
  // Through the toolbar's prompt; English sessions search the English names.
  driver->click("btnFind");
  ASSERT_EQ(driver->formIds().size(), 2u);
  EXPECT_EQ(driver->formCaption(), "Find");
  driver->run([&] {
    auto* ask = driver->session().find<core::TUniFormAskFor>();
    ASSERT_NE(ask, nullptr);
    ask->F1->setText("zain");
  });
  driver->click("btnOk");
  EXPECT_EQ(Current(), 1007);
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_P(RemainingReceivablesTest, BalancesFollowTheLedgerPostingsOnRefresh) {
  Exec(
      "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Debits, Credits) VALUES "
      "(1008, 1, 11, 'Hana Sami', 'Hana Sami', 0, 0)");
  Open();
  ASSERT_TRUE(driver->selectRow("G", 2));  // Ehab Zaki
  // An invoice of 200 for Hana, as the bills post it.
  driver->run([] {
    core::PostPatientLedger(core::UniMainModule()->Conn.Database(), 1008, 20260301,
                            db::Currency::FromUnits(200), db::Currency());
  });
  EXPECT_EQ(Names().size(), 5u);  // not read again by itself
  driver->click("btnRefresh");
  EXPECT_EQ(Current(), 1005);  // the selected patient is kept
  EXPECT_EQ(Names(), (std::vector<std::string>{"Amal Saleh", "Badr Nasser", "Ehab Zaki", "Fadi Kamal",
                                               "Hana Sami", "Zainab Ali"}));
  // Hana pays it all and leaves the list; a receipt from a settled patient leaves a credit.
  Put(accounts::VoucherKind::Receipt, 20260310, "200", kUser, 1008);
  Put(accounts::VoucherKind::Receipt, 20260310, "100", kUser, 1003);
  driver->click("btnRefresh");
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "Amal Saleh|General medicine|7||300.25|",
                        "Badr Nasser|Pregnancy follow-up|3|50.00||",
                        "Camil Fares|General medicine|8|100.00||",
                        "Ehab Zaki|Dentistry|2||300.25|",
                        "Fadi Kamal||1||10.00|",
                        "Zainab Ali|General medicine|4||75.00|",
                    }));
  EXPECT_EQ(driver->caption("lblTotal"), "Total dues: 535.5 ");
  EXPECT_EQ(driver->caption("lblCount"), "Total records: 6");
}

TEST_P(RemainingReceivablesTest, VoucherButtonsPickAnInvoiceOfTheSelectedPatient) {
  // Ehab's unpaid invoice, and one of Amal's that his pickers must not offer.
  Exec(
      "INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Cust_id, Total_Cost, Co_disc, Pat_disc, Amount, "
      "Deleted, "
      "Doctor_id, Clinic_id) VALUES (1, 5, 20260301, 1005, 300.25, 0, 0, 0, 0, 0, 0), "
      "(1, 6, 20260302, 1001, 300.25, 0, 0, 0, 0, 0, 0)");
  Open();
  struct Case {
    const char* button;
    std::vector<std::string> bills;  // the picker's invoice numbers
  };
  const std::vector<Case> cases = {{"btnCollect", {"5"}}, {"btnOutlay", {}}, {"btnAdjust", {"5"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(driver->selectRow("G", 2));  // Ehab Zaki
    driver->click(c.button);
    ASSERT_EQ(driver->formIds().size(), 2u);
    std::vector<std::string> listed;
    driver->run([&] {
      auto* picker = driver->session().find<accounts::TSelectBill>();
      ASSERT_NE(picker, nullptr);
      for (int i = 0; i < picker->Q.rowCount(); ++i) listed.push_back(picker->Q.cellText(i, 1));
    });
    EXPECT_EQ(listed, c.bills);
    driver->click("btnOk");
    // A picked invoice opens its voucher on top of the list; none opens nothing.
    EXPECT_EQ(driver->formIds().size(), c.bills.empty() ? 1u : 2u);
    if (!c.bills.empty()) driver->closeTopForm();
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
  }
  // F8 in the list collects.
  ASSERT_TRUE(driver->pressKey("G", "F8", 2));
  EXPECT_EQ(driver->formIds().size(), 2u);
  driver->run([&] { EXPECT_NE(driver->session().find<accounts::TSelectBill>(), nullptr); });
}

TEST_P(RemainingReceivablesTest, OpeningNeedsTheOpenRight) {
  WithRights({});
  Open();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"You do not have permission to do this task"});
  EXPECT_FALSE(ScreenShown());

  WithRights({{"Remaining_Receivables", "", "", true, false, false, false}});
  Open();
  EXPECT_TRUE(ScreenShown());
  // Opened again, the same screen comes back: no second one.
  Open();
  EXPECT_EQ(driver->formIds().size(), 1u);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(RemainingReceivablesTest);

}  // namespace
}  // namespace accountstest
