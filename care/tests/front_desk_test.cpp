// The front desk on both engines: the day's bills with their totals and states, the invoice editors opened
// by the kind of bill, cancelling a bill after the question (the asked-about row, once, with its net taken
// off the patient's ledger), the waiting list, the refresh that keeps the selection, and the rights.
#include "care/front_desk/front_desk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "care/front_desk/front_desk_records.h"
#include "care/front_desk/front_desk_services.h"
#include "care/register_front_desk.h"
#include "core/date_texts.h"
#include "core/ledger_calls.h"
#include "core/service_openers.h"
#include "library/int_date.h"
#include "platform/web/button.h"
#include "platform/web/label.h"
#include "platform/web/popup_menu.h"
#include "platform/web/session.h"
#include "platform/web/timer.h"
#include "tests/support/list_screen_fixture.h"

namespace {

// Checks the front desk screen by writing bills straight into the database, opening the screen and
// comparing its rows, labels and message boxes with the tables. A test describes each bill by the
// values that matter to it and leaves the rest at their defaults, then usually inserts before
// opening so that the first load finds the bills. The invoice editors and the day list's print are
// replaced by functions that record their arguments as text in the fixture. Questions are left
// open and answered later in the test, so the data or the selection can change in between.
struct Bill {
  // Tests fill these fields with designated initializers, which C++20 accepts only in declaration
  // order. Moving a field therefore breaks the calls that name it together with its neighbours.
  int type = 1, id = 1, time = 900;
  int64_t cust = 1;
  double total = 100, coDisc = 0, patDisc = 0, amount = 0;
  int claim = 0, deleted = 0, periodic = 0, doctor = 1, contract = 0, cls = 0;
  int date = 0;  // 0: today
};

class FrontDeskTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    care::RegisterFrontDeskScreen();
    calls.clear();
    // The replacements capture this fixture, so each one provided here needs its Withdraw in
    // TearDown; otherwise a later call could reach a destroyed object.
    core::Provide(care::OpenNormalInvoice, [this](int32_t bill, int32_t doctor, int64_t cust) {
      calls.push_back("normal " + std::to_string(bill) + "/" + std::to_string(doctor) + "/" +
                      std::to_string(cust));
    });
    // The card is recorded even when empty, which is why the expected texts contain two slashes in
    // a row, as in "insured 6/7/2//3".
    core::Provide(care::OpenInsuredInvoice,
                  [this](int32_t bill, int32_t contract, int32_t cls, const std::string& card, int64_t cust) {
                    calls.push_back("insured " + std::to_string(bill) + "/" + std::to_string(contract) + "/" +
                                    std::to_string(cls) + "/" + card + "/" + std::to_string(cust));
                  });
    core::Provide(care::OpenNormalPeriodicInvoice, [this](int32_t bill, int32_t doctor, int64_t cust) {
      calls.push_back("normal periodic " + std::to_string(bill) + "/" + std::to_string(doctor) + "/" +
                      std::to_string(cust));
    });
    core::Provide(care::OpenInsuredPeriodicInvoice, [this](int32_t bill, int32_t contract, int32_t cls,
                                                           const std::string& card, int64_t cust) {
      calls.push_back("insured periodic " + std::to_string(bill) + "/" + std::to_string(contract) + "/" +
                      std::to_string(cls) + "/" + card + "/" + std::to_string(cust));
    });
    core::Provide(care::PrintFrontDeskDayList,
                  [this](const std::string& sql, const std::vector<db::Variant>& params) {
                    // The first parameter is taken to be the day. With an empty list, at() throws
                    // instead of reading past the end.
                    calls.push_back("print " + params.at(0).AsText());
                    printedSql = sql;
                  });
    today = core::TodayInt();
    Exec(
        "INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir'), (2, 'د. هدى', "
        "'Dr Huda')");
    // Two patients share the first name Ahmad, so a search can match more than one person. The
    // file numbers 5, 6 and 7 differ from the patient numbers 1, 2 and 3, so mixing the two up
    // shows.
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES "
        "(1, 1, 5, 'أحمد علي', 'Ahmad Ali'), (2, 1, 6, 'سارة', 'Sara'), (3, 1, 7, 'أحمد سالم', 'Ahmad "
        "Salem')");
  }
  void TearDown() override {
    core::Withdraw(care::OpenNormalInvoice);
    core::Withdraw(care::OpenInsuredInvoice);
    core::Withdraw(care::OpenNormalPeriodicInvoice);
    core::Withdraw(care::OpenInsuredPeriodicInvoice);
    core::Withdraw(care::PrintFrontDeskDayList);
    core::Withdraw(core::ShowFrontDesk);
    ListScreenTest::TearDown();
  }

  // Stores a bill at clinic 3, with date 0 replaced by today, so SetUp must have set today first.
  // The row goes directly into the table: no ledger entry is made, and an open screen does not
  // list it until it reloads.
  void Insert(const Bill& b) {
    conn().Execute(
        "INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
        "Contract_id, "
        "Contract_class_id, Claim_id, Total_Cost, Co_disc, Pat_disc, Amount, Deleted, IsPeriodic) "
        "VALUES (?, ?, ?, ?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        db::Row{b.type, b.id, b.date ? b.date : today, b.time, b.doctor, b.cust, b.contract, b.cls, b.claim,
                db::Currency::FromDouble(b.total), db::Currency::FromDouble(b.coDisc),
                db::Currency::FromDouble(b.patDisc), db::Currency::FromDouble(b.amount), b.deleted,
                b.periodic});
  }
  care::TfrxontDesk& Screen() { return driver->session().get<care::TfrxontDesk>(); }
  void Open() {
    driver->run([] { core::ShowFrontDesk(); });
  }
  // The listed bills as "type/id" with the chosen column, newest first.
  std::string Rows(const char* column = nullptr) {
    // Reads the rows the screen already holds and does not reload them, so a test using this also
    // checks that the screen refreshed itself after an action.
    std::string out;
    driver->run([&] {
      Screen().db.ForEachRow([&](const lib::DataSetRow& r) {
        out += (out.empty() ? "" : ",") + r.Value("Bill_type").AsText() + "/" + r.Value("Bill_id").AsText();
        if (column) out += ":" + r.Value(column).AsText();
      });
    });
    return out;
  }
  // Makes the bill of (type, id) current.
  void Select(int type, int id) {
    driver->run([&] {
      // Type and number are both needed, in the order the field list names them, because bills 1/1
      // and 2/1 can exist side by side.
      const db::Variant key[] = {db::Variant(type), db::Variant(id)};
      ASSERT_TRUE(Screen().db.Locate("Bill_type;Bill_id", std::span<const db::Variant>(key)));
    });
  }
  std::string Current() {
    std::string out;
    driver->run([&] {
      out = Screen().db.FieldByName("Bill_type").AsString() + "/" +
            Screen().db.FieldByName("Bill_id").AsString();
    });
    return out;
  }
  // Takes a pointer to one of the screen's label members, so a single helper reads both the count
  // and the total. The English caption is returned.
  std::string Label(web::Label* care::TfrxontDesk::*label) {
    std::string out;
    driver->run([&] { out = (Screen().*label)->Caption().en; });
    return out;
  }

  int today = 0;
  std::vector<std::string> calls;
  std::string printedSql;
};

TEST_P(FrontDeskTest, ListsTheDaysBillsWithWhatIsPaidAndOwedAndTheTotals) {
  // Set before Open, so the screen finds the setting when it is shown.
  driver->run([] { core::UniMainModule()->SetupData.ShowTotalonFrontDesk = true; });
  // Net is 1200 - 100 - 50 = 1050; with 400 paid, 650 is still owed.
  Insert({.id = 1, .time = 900, .total = 1200, .coDisc = 100, .patDisc = 50, .amount = 400});
  // Net is 300 - 200 = 100 while 150 was paid, so the credit stops at 100 and the debit at 0
  // instead of -50.
  Insert({.type = 2, .id = 1, .time = 1000, .cust = 2, .total = 300, .coDisc = 200, .amount = 150});
  Insert({.id = 2, .time = 1100, .total = 5000, .deleted = 1});
  Insert({.id = 3, .time = 800, .total = 999, .date = lib::IntDateAddDays(today, -1)});
  Open();
  EXPECT_EQ(Rows("NetCost"), "1/2:5000,2/1:100,1/1:1050") << "newest first, the cancelled bill listed too";
  EXPECT_EQ(Rows("Credit"), "1/2:0,2/1:100,1/1:400") << "credit: paid, never more than the patient's part";
  EXPECT_EQ(Rows("Debit"), "1/2:5000,2/1:0,1/1:650") << "debit: still owed, never negative";
  EXPECT_EQ(Label(&care::TfrxontDesk::lblCount), " Record count = 3");
  // 1050 + 100 = 1150. The cancelled bill's 5000 is left out here although the count of 3 includes
  // that bill.
  EXPECT_EQ(Label(&care::TfrxontDesk::lblTotal), " Ttoal cost = 1,150")
      << "the cancelled bill is not counted";
  driver->run([&] {
    EXPECT_TRUE(Screen().lblTotal->Visible());
    EXPECT_FALSE(Screen().btnPeriodicPat->Visible())
        << "the periodic buttons follow the ShowingPeriodics setting";
  });

  // Yesterday holds bill 1/3 alone; one more step back reaches a day without bills, where the
  // count reads 0 and the total is blank.
  driver->run([&] { Screen().MoveDays(-1); });
  EXPECT_EQ(Rows(), "1/3");
  driver->run([&] { Screen().MoveDays(-1); });
  EXPECT_EQ(Rows(), "");
  EXPECT_EQ(Label(&care::TfrxontDesk::lblCount), " Record count = 0");
  EXPECT_EQ(Label(&care::TfrxontDesk::lblTotal), " Ttoal cost = ");

  driver->run([&] {
    Screen().ShowDay(20260301);
    // Dates are whole numbers in year, month, day form, so a step back over a month's start needs
    // calendar arithmetic: plain subtraction would give 20260300.
    Screen().MoveDays(-1);
  });
  driver->run([&] { EXPECT_EQ(Screen().ShownDate, 20260228); });

  driver->run([&] {
    // Returns to today first, because the print is expected to receive the day being shown.
    Screen().ShowDay(today);
    Screen().PrintClick();
  });
  EXPECT_EQ(calls.back(), "print " + std::to_string(today));
  // The printed list uses the query text of FrontDeskDaySql, with the day passed as a parameter.
  EXPECT_EQ(printedSql, care::FrontDeskDaySql());
}

// The type picks cash or insured and the periodic flag picks the variant of each. Type 5 matches
// neither, so it must open no editor.
TEST_P(FrontDeskTest, OpensTheInvoiceEditorOfTheBillsKind) {
  Insert({.type = 1, .id = 4, .time = 900, .cust = 1, .doctor = 2});
  Insert({.type = 1, .id = 5, .time = 901, .cust = 2, .periodic = 1, .doctor = 1});
  Insert({.type = 2, .id = 6, .time = 902, .cust = 3, .contract = 7, .cls = 2});
  Insert({.type = 2, .id = 8, .time = 903, .cust = 2, .periodic = 1, .contract = 9, .cls = 1});
  Insert({.type = 5, .id = 9, .time = 904});
  Open();
  struct Case {
    int type, id;
    std::string call;
  } cases[] = {{1, 4, "normal 4/2/1"},
               {1, 5, "normal periodic 5/1/2"},
               {2, 6, "insured 6/7/2//3"},
               {2, 8, "insured periodic 8/9/1//2"},
               {5, 9, ""}};
  for (const Case& c : cases) {
    // Cleared for each case; otherwise the type 5 case would see the call left by the bill before
    // it.
    calls.clear();
    Select(c.type, c.id);
    driver->run([&] { Screen().EditClick(); });
    EXPECT_EQ(calls.empty() ? "" : calls.back(), c.call) << c.type << "/" << c.id;
  }
  // Double click and Enter act as Edit.
  calls.clear();
  // The grid is sorted newest first and rows count from 0, so the bill of 900 is row 4 of five.
  ASSERT_TRUE(driver->dblClick("G", 4));  // the oldest bill: 1/4
  ASSERT_TRUE(driver->pressKey("G", "Enter", 4));
  EXPECT_EQ(calls, (std::vector<std::string>{"normal 4/2/1", "normal 4/2/1"}));

  calls.clear();
  ASSERT_TRUE(driver->click("btnNormalPat"));
  ASSERT_TRUE(driver->click("btnInvoice"));
  // Zeros stand for a new bill with nothing chosen yet. Unlike on the doctor's list, no doctor is
  // filled in.
  EXPECT_EQ(calls, (std::vector<std::string>{"normal 0/0/0", "insured 0/0/0//0"}));

  // Without the editor's "Open" right nothing opens and nothing is said.
  calls.clear();
  driver->run([] {
    auto* m = core::UniMainModule();
    m->UserInfo.User_id = 11;
    m->UserInfo.Parent_ID = 10;
    m->ScreenRights = {{"Front_Desk", "", "", true, true, true, true},
                       {"Edit_Normal_Invoice", "", "", false, true, true, true},
                       {"Edit_Invoice", "", "", true, true, true, true}};
  });
  Select(1, 4);
  driver->run([&] {
    Screen().EditClick();
    Screen().NewNormalClick();
    Screen().NewInsuredClick();
  });
  // Edit on cash bill 1/4 and the new cash bill are both stopped; just the new insured bill gets
  // through.
  EXPECT_EQ(calls, (std::vector<std::string>{"insured 0/0/0//0"}));
  EXPECT_EQ(LastBox(), "");
}

TEST_P(FrontDeskTest, CancelsTheAskedAboutBillOnceAndTakesItOffTheLedger) {
  // Net is 250 - 50 = 200, the amount that cancelling must take off patient 1's ledger.
  Insert({.id = 1, .time = 900, .cust = 1, .total = 250, .patDisc = 50});
  Insert({.id = 2, .time = 1000, .cust = 2, .total = 80});
  // This cash bill has a payment as well as a claim number, and the payment is the reason expected
  // in the message. The insured bill below has the claim number alone.
  Insert({.id = 3, .time = 1100, .amount = 10, .claim = 4});
  Insert({.type = 2, .id = 4, .time = 1200, .claim = 4});
  driver->run([&] {
    // Insert does not touch the ledger, so the bill's net of 200 is posted by hand. The check that
    // follows confirms this starting balance before anything is cancelled.
    core::UpdateCustLedger(today, today, 1, 1, db::Currency::FromUnits(200), db::Currency(), false);
  });
  ASSERT_EQ(Scalar("SELECT Debits FROM Customers WHERE Cust_id = 1"), "200");
  Open();

  struct Refusal {
    int type, id;
    std::string message;
  } refusals[] = {{1, 3, "Can't edit or delete the specfiied record because it has been paid."},
                  {2, 4, "Can't edit or delete invoice has claim number."}};
  for (const Refusal& r : refusals) {
    Select(r.type, r.id);
    driver->run([&] { Screen().DeleteClick(); });
    EXPECT_EQ(LastBox(), r.message);
  }

  // The answer comes after the grid moved to another bill: the asked-about bill is the one cancelled.
  Select(1, 1);
  driver->run([&] { Screen().DeleteClick(); });
  // The question is looked at through boxes() and stays open, because the selection has to change
  // before it is answered.
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes().back().text, "Attempt to delete transaction: Normal patient 1");
  Select(1, 2);
  // The answer must act on the type and number remembered when the question was asked; reading the
  // current row now would cancel 1/2.
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("SELECT Deleted FROM Bills_a WHERE Bill_type = 1 AND Bill_id = 1"), "TRUE");
  EXPECT_EQ(Scalar("SELECT Deleted FROM Bills_a WHERE Bill_type = 1 AND Bill_id = 2"), "FALSE");
  EXPECT_EQ(Scalar("SELECT Debits FROM Customers WHERE Cust_id = 1"), "0") << "its net of 200 is taken off";
  EXPECT_EQ(Rows("Deleted"), "2/4:FALSE,1/3:FALSE,1/2:FALSE,1/1:TRUE")
      << "the cancelled bill stays in the list";
  EXPECT_EQ(Current(), "1/2") << "the selection stays";

  // No cancels nothing; a cancelled bill is not cancelled (nor taken off the ledger) again.
  driver->run([&] { Screen().DeleteClick(); });
  driver->answer(web::mrNo);
  EXPECT_EQ(Scalar("SELECT Deleted FROM Bills_a WHERE Bill_type = 1 AND Bill_id = 2"), "FALSE");
  Select(1, 1);
  driver->run([&] { Screen().DeleteClick(); });
  EXPECT_EQ(LastBox(), "This invoice has already been deleted.");
  // Taking the net off a second time would leave -200 here.
  EXPECT_EQ(Scalar("SELECT Debits FROM Customers WHERE Cust_id = 1"), "0");

  // A bill paid while the question was open is refused at the answer, and nothing changes.
  Select(1, 2);
  driver->run([&] { Screen().DeleteClick(); });
  // Pays the bill behind the screen's back while the question waits. The loaded row still says
  // unpaid, so the answer has to check the table again.
  Exec("UPDATE Bills_a SET Amount = 5 WHERE Bill_type = 1 AND Bill_id = 2");
  driver->answer(web::mrYes);
  EXPECT_EQ(LastBox(), "Can't edit or delete the specfiied record because it has been paid.");
  EXPECT_EQ(Scalar("SELECT Deleted FROM Bills_a WHERE Bill_type = 1 AND Bill_id = 2"), "FALSE");

  // Cancelling a cash bill is a right of its own ("117"): a user without it is told so, and not asked.
  Exec("UPDATE Bills_a SET Amount = 0 WHERE Bill_type = 1 AND Bill_id = 2");
  // The payment was just reset directly in the table, so the screen reloads before the next
  // attempt; otherwise an old amount could cause the refusal instead of the missing right.
  driver->run([&] { Screen().RefreshKeepingRow(); });
  Select(1, 2);
  driver->run([] {
    auto* m = core::UniMainModule();
    m->UserInfo.User_id = 11;
    m->UserInfo.Parent_ID = 10;
    // The open right for the front desk alone remains, so the user can see the list but has no
    // entry for cancelling.
    m->ScreenRights = {{"Front_Desk", "", "", true, true, true, true}};
  });
  // Counted beforehand so that exactly one new box can be proved; the text of the last box alone
  // would not show whether a question came as well.
  const size_t boxes = driver->boxes().size();
  driver->run([&] { Screen().DeleteClick(); });
  EXPECT_EQ(driver->boxes().size(), boxes + 1) << "the refusal, and no question after it";
  EXPECT_EQ(LastBox(), "Sorry, you are not permitted to delete.");
  EXPECT_EQ(Scalar("SELECT Deleted FROM Bills_a WHERE Bill_type = 1 AND Bill_id = 2"), "FALSE");
}

TEST_P(FrontDeskTest, QueuesThePatientOncePerDayInTheWaitingList) {
  // Bills 1 and 2 belong to the same patient but to different doctors, which separates one entry
  // per patient from one entry per bill.
  Insert({.id = 1, .time = 900, .cust = 1, .doctor = 2});
  Insert({.id = 2, .time = 1000, .cust = 1, .doctor = 1});
  Insert({.id = 3, .time = 1100, .cust = 2});
  Open();
  ASSERT_TRUE(driver->click("btnWaiting"));
  std::vector<std::string> menu;
  driver->run([&] {
    for (const auto& item : Screen().StateMenu->items()) menu.push_back(item.id + ":" + item.caption.en);
  });
  // The front desk offers states 0 to 4 and 6. The ids are the state numbers stored in the entry,
  // as the query below shows for 2.
  EXPECT_EQ(menu, (std::vector<std::string>{"0:New treatment", "1:Transaction done",
                                            "2:Waiting for the doctor", "3:Waiting for the Radiology Section",
                                            "4:Waiting for analysis", "6:Waiting for reception"}));
  Select(1, 1);
  ASSERT_TRUE(driver->menuItem("StateMenu", "2"));
  EXPECT_EQ(Scalar("SELECT Count(*) FROM Wait_List"), "1");
  // Doctor 2, clinic 3 and patient 1 come from the selected bill's row. State 2 sets the doctor's
  // flag and leaves the laboratory and radiology flags off.
  EXPECT_EQ(
      conn()
          .Query("SELECT Count(*) FROM Wait_List WHERE Bill_id = 1 AND Bill_type = 1 AND Doctor_id = 2 AND "
                 "Clinic_id = 3 AND Cust_id = 1 AND State = 2 AND IsDoc = ? AND IsLab = ? AND IsRad = ?",
                 db::Row{true, false, false})
          .rows.at(0)
          .at(0)
          .AsInt(),
      1)
      << "made from the bill's row, a doctor's entry";
  // Bill 1/2 stays blank although it is the same patient's, because the entry was made from bill
  // 1/1.
  EXPECT_EQ(Rows("StatusE"), "1/3:,1/2:,1/1:Waiting for the doctor");
  EXPECT_EQ(Current(), "1/1");

  // The patient's other bill of the day changes the same entry; its own row stays blank.
  Select(1, 2);
  ASSERT_TRUE(driver->menuItem("StateMenu", "4"));
  EXPECT_EQ(Scalar("SELECT Count(*) FROM Wait_List"), "1");
  EXPECT_EQ(Rows("StatusE"), "1/3:,1/2:,1/1:Waiting for analysis");

  // A bill of another day: the patient joins today's list, and only after a question naming the state.
  Insert({.id = 9, .time = 800, .cust = 3, .date = lib::IntDateAddDays(today, -1)});
  // The bill is yesterday's, so the screen must show that day before the row can be selected.
  driver->run([&] { Screen().MoveDays(-1); });
  Select(1, 9);
  ASSERT_TRUE(driver->menuItem("StateMenu", "2"));
  // Nothing may be written until the question is answered.
  EXPECT_EQ(Scalar("SELECT Count(*) FROM Wait_List WHERE Cust_id = 3"), "0");
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_NE(driver->boxes().back().text.find("today's waiting list as \"Waiting for the doctor\""),
            std::string::npos)
      << driver->boxes().back().text;
  driver->answer(web::mrYes);
  // The entry is dated today, not with the day of the bill it was made from.
  EXPECT_EQ(Scalar("SELECT InsertDate FROM Wait_List WHERE Cust_id = 3"), std::to_string(today));
  EXPECT_EQ(Rows("StatusE"), "1/9:Waiting for the doctor")
      << "the bill's row shows its patient's newest entry";
}

TEST_P(FrontDeskTest, TheTimerRefreshKeepsTheSelectedBill) {
  Insert({.id = 1, .time = 900});
  Insert({.id = 2, .time = 1000});
  Open();
  Select(1, 1);
  Insert({.id = 3, .time = 1100});
  // Its number equals the selected bill's and it sorts first, so a refresh that looked up the
  // number alone would land on 2/1. One that kept the row position would land on 1/3.
  Insert({.type = 2, .id = 1, .time = 1200});
  ASSERT_TRUE(driver->tick("UniTimer1"));
  EXPECT_EQ(Rows(), "2/1,1/3,1/2,1/1");
  EXPECT_EQ(Current(), "1/1");
  driver->run([&] { EXPECT_EQ(Screen().UniTimer1->interval(), 50000); });
}

TEST_P(FrontDeskTest, FindsAPatientOfTheDayByNameOrFileNumber) {
  Insert({.id = 1, .time = 900, .cust = 1});
  Insert({.id = 2, .time = 1000, .cust = 2});
  Open();
  // Starts on the other patient's bill, so that finding Ahmad Ali visibly moves the selection.
  Select(1, 2);
  driver->run([&] { Screen().FindByNameClick(); });
  // The star stands in for the space in "Ahmad Ali".
  ASSERT_TRUE(driver->type("F1", "Ahmad*Ali"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(Current(), "1/1");
  driver->run([&] { Screen().FindByFileClick(); });
  // File number 6 belongs to patient 2, whose bill is 1/2. A search by patient number would find
  // nobody.
  ASSERT_TRUE(driver->type("F1", "6"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(Current(), "1/2");
  // A patient without a bill today leaves the selection; nobody found says so.
  driver->run([&] { Screen().FindByFileClick(); });
  ASSERT_TRUE(driver->type("F1", "7"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(Current(), "1/2");
  // File 99 does not exist. The second text starts with an existing file number but is not a
  // number as a whole, so it must match nobody rather than file 6 or every patient.
  for (const char* text : {"99", "6 or 1=1"}) {
    driver->run([&] { Screen().FindByFileClick(); });
    ASSERT_TRUE(driver->type("F1", text));
    ASSERT_TRUE(driver->click("btnOk"));
    EXPECT_EQ(LastBox(), "No matched records found.") << text;
  }
}

TEST_P(FrontDeskTest, FindsByTheStartOfEitherNameInArabicSessions) {
  Insert({.id = 1, .time = 900, .cust = 2});
  Insert({.id = 2, .time = 1000, .cust = 3});
  driver->run([] {
    // The web session and the main module each keep their own language flag, and both are set
    // before the screen opens.
    web::CurrentSession().setArabic(true);
    core::UniMainModule()->IsArabic = true;
  });
  Open();
  Select(1, 1);
  driver->run([&] { Screen().FindByNameClick(); });
  // The first patient whose name starts so (Cust_id 1) has no bill today: the selection stays.
  ASSERT_TRUE(driver->type("F1", "أحمد"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(Current(), "1/1");
  driver->run([&] { Screen().FindByNameClick(); });
  // One more letter rules out patient 1 and leaves patient 3, whose bill is 1/2.
  ASSERT_TRUE(driver->type("F1", "أحمد س"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(Current(), "1/2");
  // Goes back to 1/1, so the English search has to move the selection itself and cannot pass on
  // the previous result.
  Select(1, 1);
  driver->run([&] { Screen().FindByNameClick(); });
  ASSERT_TRUE(driver->type("F1", "Ahmad S"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(Current(), "1/2") << "the English name is searched in an Arabic session too";
}

TEST_P(FrontDeskTest, OpensOnlyWithTheOpenRight) {
  LoginWithRights("Front_Desk", {.open = false});
  Open();
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  driver->run([&] {
    auto* f = driver->session().find<care::TfrxontDesk>();
    // A refused opening may leave no screen object at all or one that is not showing; either is
    // accepted.
    EXPECT_TRUE(f == nullptr || !f->Showing());
  });
  // Default rights include opening, so the same session can now show the screen, which ties the
  // refusal above to the open right.
  LoginWithRights("Front_Desk", {});
  Open();
  driver->run([&] { EXPECT_TRUE(Screen().Showing()); });
}

}  // namespace

// Runs each test above once per database engine, so expected texts such as "TRUE" and "FALSE" must
// hold on both.
SORVALDI_INSTANTIATE_BOTH_ENGINES(FrontDeskTest);
