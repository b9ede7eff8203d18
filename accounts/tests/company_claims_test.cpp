// Company claims: what saving a claim stamps and what it leaves alone, the checks before a save, editing,
// deleting with and without releasing the bills, one transaction for the claim and its stamps, the screen's
// rights, the printout hook and the claim-type chooser.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "accounts/claims/claim_printer.h"
#include "accounts/claims/claims_records.h"
#include "accounts/claims/company_claim_form.h"
#include "accounts/register_claims.h"
#include "core/date_texts.h"
#include "core/named_commands.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/edit.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tests/support/list_screen_fixture.h"

namespace accountstest {
namespace {

using accounts::ClaimResult;
using accounts::CompanyClaim;

constexpr int kToday = 20260601;  // the rules' tests judge against this day

class CompanyClaims : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    accounts::RegisterClaimScreens();
    Exec("Insert Into Company (Company_id, Name_a, Name_e) Values (1, 'شركة النور', 'Nour Co')");
    // Contract 1 runs through 2026 and stops on 2027-01-01; contract 2 is another company's policy.
    Contract(1, 20200101, 20270101);
    Contract(2, 20200101, 20270101);
  }
  void TearDown() override {
    core::Withdraw(accounts::PrintClaim);
    core::Withdraw(core::CompanyClaimForm);
    core::Withdraw(core::SelectClaimType);
    ListScreenTest::TearDown();
  }

  void Contract(int id, int start, int stop) {
    Exec(
        "Insert Into company_Contracts (Contract_id, Company_id, Contract_Name_a, Contract_Name_e, "
        "Responsible_Name_a, Responsible_Name_e, Date_Start, Date_End, Date_Stop) Values (" +
        std::to_string(id) + ", 1, 'عقد " + std::to_string(id) + "', 'Contract " + std::to_string(id) +
        "', '-', '-', " + std::to_string(start) + ", " + std::to_string(stop) + ", " + std::to_string(stop) +
        ")");
  }
  // An invoice header; type 2 is insured.
  void Bill(int type, int id, int date, int contract, const char* total, const char* coDisc = "0",
            const char* patDisc = "0", int deleted = 0, int claim = 0) {
    Exec(
        "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Contract_id, Total_Cost, Co_disc, Pat_disc, "
        "Deleted, "
        "Claim_id) Values (" +
        std::to_string(type) + ", " + std::to_string(id) + ", " + std::to_string(date) + ", " +
        std::to_string(contract) + ", " + total + ", " + coDisc + ", " + patDisc + ", " +
        std::to_string(deleted) + ", " + std::to_string(claim) + ")");
  }
  // "type/id=claim " for every invoice, in key order.
  std::string Stamps() {
    std::string out;
    for (const auto& row :
         conn().Query("Select Bill_type, Bill_id, Claim_id From Bills_a Order By Bill_type, Bill_id").rows) {
      out += row[0].AsText() + "/" + row[1].AsText() + "=" + row[2].AsText() + " ";
    }
    return out;
  }
  std::string Claims() {
    std::string out;
    for (const auto& row : conn()
                               .Query("Select Claim_id, Contract_id, Date_From, Date_To, Claim_Date, "
                                      "Bills_Count, Claim_Type From Company_Claims Order By Claim_id")
                               .rows) {
      for (const auto& v : row) out += v.AsText() + "|";
      out += "\n";
    }
    return out;
  }
  ClaimResult Save(CompanyClaim& c, bool isNew = true, int today = kToday) {
    ClaimResult r;
    driver->run([&] { r = accounts::SaveClaim(core::UniMainModule()->Conn, c, isNew, today); });
    return r;
  }
  CompanyClaim Claim(int contract, int from, int to, int id = 0) {
    CompanyClaim c;
    c.Claim_id = id;
    c.Contract_id = contract;
    c.Date_From = from;
    c.Date_To = to;
    c.Claim_Date = kToday;
    return c;
  }
  // The texts of the boxes shown so far, each answered with the given button (questions) or OK.
  std::vector<std::string> Boxes(int answer = web::mrNo) {
    std::vector<std::string> texts;
    for (const auto& b : driver->boxes()) {
      texts.push_back(b.text);
      driver->answer(b.buttons.size() > 1 ? answer : web::mrOk);
    }
    return texts;
  }
  accounts::TCompanyClaimForm* Screen() {
    accounts::TCompanyClaimForm* f = nullptr;
    driver->run([&] { f = driver->session().find<accounts::TCompanyClaimForm>(); });
    return f;
  }
  // Through the screen: a new claim of the contract (the combo's item of that contract) and period.
  std::vector<std::string> AddOnScreen(int contractItem, int from, int to) {
    driver->click("btn_add_db");
    std::vector<std::string> boxes = Boxes();
    if (!boxes.empty()) return boxes;
    driver->choose("Contractid", contractItem);
    accounts::TCompanyClaimForm* screen = Screen();
    driver->run([&] {
      screen->xDate_From_->setDateValue(from);
      screen->xDate_To_->setDateValue(to);
    });
    driver->click("btn_Save_db");
    return Boxes();
  }
};

TEST_P(CompanyClaims, APeriodsInsuredBillsAreStampedOnceAndTotalledExactly) {
  Bill(2, 1, 20260112, 1, "100.1234", "80.0987", "5.0001");
  Bill(2, 2, 20260131, 1, "200.4321", "150.5", "0.0003");  // the last day of the period
  Bill(2, 3, 20260110, 1, "70", "60", "0");                // claimed below by the earlier claim
  Bill(2, 4, 20260115, 1, "999", "999", "0", /*deleted=*/1);
  Bill(2, 5, 20260201, 1, "50", "50");  // after the period
  Bill(2, 6, 20260115, 2, "40", "40");  // another contract
  Bill(1, 7, 20260115, 1, "30");        // a cash bill

  CompanyClaim first = Claim(1, 20251201, 20260110);
  ASSERT_TRUE(Save(first).Done);
  EXPECT_EQ(first.Claim_id, 1);
  CompanyClaim second = Claim(1, 20260110, 20260131);  // starts on the day the first one ends
  ClaimResult r = Save(second);
  ASSERT_TRUE(r.Done) << r.Error;
  EXPECT_EQ(second.Claim_id, 2);
  EXPECT_EQ(r.Stamped, 2);
  EXPECT_EQ(Stamps(), "1/7=0 2/1=2 2/2=2 2/3=1 2/4=0 2/5=0 2/6=0 ");

  accounts::ClaimTotals t = accounts::ClaimBillTotals(conn(), 2);
  EXPECT_EQ(t.Bills, 2);
  EXPECT_EQ(t.Total_Cost.ToString(), "300.5555");
  EXPECT_EQ(t.Co_disc.ToString(), "230.5987");
  EXPECT_EQ(t.Pat_disc.ToString(), "5.0004");

  // Saving again stamps nothing new and takes nothing from another claim.
  r = Save(second, false);
  ASSERT_TRUE(r.Done);
  EXPECT_EQ(r.Stamped, 0);
  EXPECT_EQ(Stamps(), "1/7=0 2/1=2 2/2=2 2/3=1 2/4=0 2/5=0 2/6=0 ");
}

TEST_P(CompanyClaims, ChecksBeforeSavingRefuseWithTheirItemAndWriteNothing) {
  CompanyClaim other = Claim(1, 20260201, 20260228);
  ASSERT_TRUE(Save(other).Done);
  Bill(2, 1, 20260105, 1, "10", "10");
  struct Case {
    const char* name;
    CompanyClaim claim;
    int item;
  } cases[] = {
      {"no claim date",
       [&] {
         CompanyClaim c = Claim(1, 20260101, 20260110);
         c.Claim_Date = 0;
         return c;
       }(),
       accounts::kClaimNoDate},
      {"no first day", Claim(1, 0, 20260110), accounts::kClaimBadPeriod},
      {"no last day", Claim(1, 20260101, 0), accounts::kClaimBadPeriod},
      {"reversed", Claim(1, 20260110, 20260101), accounts::kClaimReversed},
      {"before the contract", Claim(1, 20191231, 20200110), accounts::kClaimOutOfContract},
      {"no contract chosen", Claim(0, 20260101, 20260110), accounts::kClaimOutOfContract},
      {"into the future", Claim(1, 20260520, 20260602), accounts::kClaimFuture},
      {"ending today", Claim(1, 20260520, kToday), accounts::kClaimBadPeriod},
      {"inside another claim", Claim(1, 20260205, 20260210), accounts::kClaimOverlap},
      {"around another claim", Claim(1, 20260115, 20260305), accounts::kClaimOverlap},
      {"ending inside another claim", Claim(1, 20260115, 20260201), accounts::kClaimOverlap},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClaimResult r = Save(c.claim);
    EXPECT_FALSE(r.Done);
    EXPECT_EQ(r.Item, c.item);
  }
  EXPECT_EQ(Claims(), "1|1|20260201|20260228|20260601|0|0|\n");
  EXPECT_EQ(Stamps(), "2/1=0 ");

  // The contract stops on 2027-01-01: a period ending that day is outside it, one ending the day before is
  // inside (judged on a later day, so that it is in the past).
  CompanyClaim late = Claim(1, 20261201, 20270101);
  EXPECT_EQ(Save(late, true, 20270301).Item, accounts::kClaimOutOfContract);
  late.Date_To = 20261231;
  EXPECT_TRUE(Save(late, true, 20270301).Done);
  // Another contract may claim the same period; a period starting on the day another ends is no overlap.
  CompanyClaim sameOther = Claim(2, 20260201, 20260228);
  EXPECT_TRUE(Save(sameOther).Done);
  CompanyClaim next = Claim(1, 20260228, 20260310);
  EXPECT_TRUE(Save(next).Done);
}

TEST_P(CompanyClaims, EditingStampsTheNewDaysAndKeepsTheOld) {
  Bill(2, 1, 20260105, 1, "10", "10");
  Bill(2, 2, 20260120, 1, "20", "20");
  CompanyClaim c = Claim(1, 20260101, 20260110);
  ASSERT_TRUE(Save(c).Done);
  c.Date_From = 20260115;
  c.Date_To = 20260125;
  ASSERT_TRUE(Save(c, false).Done);
  EXPECT_EQ(Stamps(), "2/1=1 2/2=1 ");
  EXPECT_EQ(Claims(), "1|1|20260115|20260125|20260601|2|0|\n");  // both bills held, a paper claim
}

TEST_P(CompanyClaims, AFailureWhileStampingLeavesNoClaimAndNoStamp) {
  Bill(2, 1, 20260105, 1, "10", "10");
  Bill(2, 2, 20260106, 1, "20", "20");
  if (engine() == db::Engine::SQLite) {
    Exec(
        "Create Trigger refuse_stamp Before Update Of Claim_id On Bills_a When New.Bill_id = 2 "
        "Begin Select Raise(Abort, 'stamp refused'); End");
  } else {
    Exec(
        "Create Function refuse_stamp() Returns trigger As $$ Begin If New.bill_id = 2 Then "
        "Raise Exception 'stamp refused'; End If; Return New; End $$ Language plpgsql");
    Exec("Create Trigger refuse_stamp Before Update On Bills_a For Each Row Execute Function refuse_stamp()");
  }
  CompanyClaim c = Claim(1, 20260101, 20260110);
  ClaimResult r = Save(c);
  EXPECT_FALSE(r.Done);
  EXPECT_EQ(r.Item, accounts::kClaimSaved);
  EXPECT_NE(r.Error.find("stamp refused"), std::string::npos) << r.Error;
  EXPECT_EQ(c.Claim_id, 0);
  EXPECT_EQ(Claims(), "");
  EXPECT_EQ(Stamps(), "2/1=0 2/2=0 ");
}

TEST_P(CompanyClaims, TwoSessionsClaimingTheSameDaysNeverClaimABillTwice) {
  constexpr int kDays = 20;
  for (int d = 1; d <= kDays; ++d) Bill(2, d, 20260100 + d, 1, "10", "10");
  // Both sessions try a one-day claim for every day, in the same order: for each day one of them wins and
  // the other is told the period overlaps.
  constexpr int kSessions = 2;
  std::vector<std::unique_ptr<lib::Tx11AdoConnection>> conns;
  for (int i = 0; i < kSessions; ++i) {
    conns.push_back(std::make_unique<lib::Tx11AdoConnection>(database().params()));
    conns.back()->Open();
  }
  std::vector<int> saved(kSessions), overlaps(kSessions), other(kSessions);
  std::vector<std::thread> threads;
  for (int t = 0; t < kSessions; ++t) {
    threads.emplace_back([&, t] {
      for (int d = 1; d <= kDays; ++d) {
        CompanyClaim c = Claim(1, 20260100 + d, 20260100 + d);
        ClaimResult r = accounts::SaveClaim(*conns[t], c, true, kToday);
        if (r.Done) {
          ++saved[t];
        } else if (r.Item == accounts::kClaimOverlap) {
          ++overlaps[t];
        } else {
          ++other[t];
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(saved[0] + saved[1], kDays);
  EXPECT_EQ(overlaps[0] + overlaps[1], kDays);
  EXPECT_EQ(other[0] + other[1], 0);
  // Every bill is held by the one claim of its day.
  EXPECT_EQ(Scalar("Select Count(*) From Company_Claims"), std::to_string(kDays));
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a Inner Join Company_Claims On Company_Claims.Claim_id = "
                   "Bills_a.Claim_id And Company_Claims.Date_From = Bills_a.Bill_date"),
            std::to_string(kDays));
}

TEST_P(CompanyClaims, TheScreenSavesDeletesAndReleasesTheClaimAskedAbout) {
  Bill(2, 1, 20250105, 1, "10", "10");
  Bill(2, 2, 20250205, 1, "20", "20");
  Bill(2, 3, 20250105, 2, "30", "30");
  driver->run([] { core::CallProc("CompanyClaimForm"); });
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(driver->caption("LCount"), " ");
  EXPECT_FALSE(driver->enabled("Contractid"));

  EXPECT_EQ(AddOnScreen(0, 20250101, 20250131), std::vector<std::string>{});
  EXPECT_EQ(AddOnScreen(0, 20250201, 20250228), std::vector<std::string>{});
  EXPECT_EQ(AddOnScreen(1, 20250101, 20250131), std::vector<std::string>{});
  EXPECT_EQ(Stamps(), "2/1=1 2/2=2 2/3=3 ");
  EXPECT_EQ(driver->caption("LCount"), " Record count inside claim= 1");
  EXPECT_FALSE(driver->enabled("Contractid"));

  // A refused save keeps the typed claim on screen.
  EXPECT_EQ(AddOnScreen(0, 20250110, 20250115),
            std::vector<std::string>{"there is overlap with other claim period."});
  EXPECT_TRUE(Screen()->Inserting());
  driver->click("btn_cancel_db");

  // Delete claim 1, then move to claim 2 before answering: Yes releases claim 1's bills only.
  driver->selectRow("G", 0);
  driver->click("btn_del_db");
  ASSERT_EQ(driver->boxes().size(), 1u);
  driver->answer(web::mrYes);
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes().back().text,
            "Claims bills from date (20250101) To date (20250131) will deleted.");
  driver->selectRow("G", 0);
  driver->answer(web::mrYes);
  EXPECT_EQ(Stamps(), "2/1=0 2/2=2 2/3=3 ");
  EXPECT_EQ(Claims(), "2|1|20250201|20250228|" + std::to_string(core::TodayInt()) +
                          "|1|0|\n3|2|20250101|20250131|" + std::to_string(core::TodayInt()) + "|1|0|\n");
  // The list shows its days as the screen's date boxes do.
  const web::Json rows = driver->prop("G", "rows");
  ASSERT_EQ(rows.items().size(), 2u);
  EXPECT_EQ(rows.items()[1].items()[2].asString(), "01/01/2025");
  EXPECT_EQ(rows.items()[1].items()[3].asString(), "31/01/2025");

  // No leaves the bills stamped; a later claim gets a number of its own, never the kept stamp's.
  driver->selectRow("G", 1);
  driver->click("btn_del_db");
  driver->answer(web::mrYes);
  driver->answer(web::mrNo);
  EXPECT_EQ(Stamps(), "2/1=0 2/2=2 2/3=3 ");
  Bill(2, 4, 20250305, 1, "40", "40");
  EXPECT_EQ(AddOnScreen(0, 20250301, 20250331), std::vector<std::string>{});
  EXPECT_EQ(Stamps(), "2/1=0 2/2=2 2/3=3 2/4=4 ");
}

TEST_P(CompanyClaims, RightsOfTheScreen) {
  CompanyClaim c = Claim(1, 20250101, 20250131);
  ASSERT_TRUE(Save(c).Done);
  struct Case {
    const char* name;
    masterdatatest::Rights rights;
    const char* button;
    const char* box;
  } cases[] = {
      {"opening", {false, true, true, true}, nullptr, "You do not have permission to do this task"},
      {"adding", {true, false, true, true}, "btn_add_db", "Sorry, you are not permitted to add."},
      {"changing", {true, true, false, true}, "btn_Save_db", "Sorry, you are not permitted to edit."},
      {"deleting", {true, true, true, false}, "btn_del_db", "Sorry, you are not permitted to delete."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LoginWithRights("Company_Claim", k.rights);
    driver->run([] { core::CallProc("CompanyClaimForm"); });
    if (!k.button) {
      EXPECT_EQ(Boxes(), std::vector<std::string>{k.box});
      EXPECT_TRUE(driver->formIds().empty());
      continue;
    }
    driver->click(k.button);
    EXPECT_EQ(Boxes(), std::vector<std::string>{k.box});
    EXPECT_FALSE(Screen()->Inserting());
    while (!driver->formIds().empty()) driver->closeTopForm();
  }
  EXPECT_EQ(Claims(), "1|1|20250101|20250131|20260601|0|0|\n");

  LogOut();
  driver->run([] { core::CallProc("CompanyClaimForm"); });
  EXPECT_TRUE(driver->formIds().empty());
}

TEST_P(CompanyClaims, PrintingGoesThroughTheHandedInPrinter) {
  CompanyClaim c = Claim(1, 20250101, 20250131);
  ASSERT_TRUE(Save(c).Done);
  driver->run([] { core::CallProc("CompanyClaimForm"); });
  driver->click("btnPrint");
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         "The screen \"Company claim printout\" is not available yet in this version."});

  std::string printed;
  core::Provide(accounts::PrintClaim,
                [&](int from, int to, int id, int contract, const std::string& a, const std::string& e) {
                  printed = std::to_string(from) + " " + std::to_string(to) + " " + std::to_string(id) + " " +
                            std::to_string(contract) + " " + a + " " + e;
                  return true;
                });
  driver->click("btnPrint");
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_EQ(printed, "20250101 20250131 1 1 شركة النور Nour Co");
}

TEST_P(CompanyClaims, TheChooserSeedsAnEmptyListAndGivesTheChosenType) {
  Exec("Delete From TCliamType");
  int result = -9, type = -9;
  driver->run([&] {
    core::SelectClaimType([&](int r, int t) {
      result = r;
      type = t;
    });
  });
  EXPECT_EQ(Scalar("Select Count(*) From TCliamType"), "2");
  driver->selectRow("G", 1);
  driver->click("btnOk");
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(type, 2);

  // With the three types of the upgrade, DHS is chosen and the main form then opens nothing.
  Exec("Insert Into TCliamType (Item_id, Name_e) Values (1, 'DHS')");
  driver->run([&] {
    core::SelectClaimType([&](int r, int t) {
      result = r;
      type = t;
    });
  });
  driver->selectRow("G", 1);
  driver->click("btnOk");
  EXPECT_EQ(type, 1);
  driver->run([&] {
    core::SelectClaimType([&](int r, int t) {
      result = r;
      type = t;
    });
  });
  driver->click("btnCancel");
  EXPECT_EQ(result, web::mrCancel);
  EXPECT_EQ(type, -1);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(CompanyClaims);

}  // namespace
}  // namespace accountstest
