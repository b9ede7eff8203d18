// The contracted companies and their contracts, driven as a user drives them: numbering, the period and
// date rules of a contract's save, the stop day, renaming, the cascading deletes and their guards, and the
// copy and extension buttons.
#include "masterdata/contracts/list_company.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/date_texts.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "masterdata/register_contracts.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"
#include "tests/support/lock_wait.h"

namespace masterdatatest {
namespace {

using masterdata::TListCompany;

class ListCompanyTest : public ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    Exec("Insert Into InsuranceCompany (IC_id, Name_a, Name_e) Values (3, 'تأمين', 'Insurer')");
  }
  // Opens the screen as the main form's menu does.
  TListCompany& Open() {
    driver->run([] {
      masterdata::RegisterContractScreens();
      core::OpenListCompany();
    });
    TListCompany* form = nullptr;
    driver->run([&] { form = driver->session().find<TListCompany>(); });
    EXPECT_NE(form, nullptr);
    return *form;
  }
  void AddCompanyRow(int id, const std::string& name) {
    Exec("Insert Into Company (Company_id, Name_a, Name_e, Is_active) Values (" + std::to_string(id) + ", '" +
         name + "', '" + name + "', 1)");
  }
  void AddContractRow(int id, int company, int start, int end, int stop = 0) {
    Exec(
        "Insert Into company_Contracts (Contract_id, Company_id, Contract_Name_a, Contract_Name_e, "
        "Responsible_Name_a, Responsible_Name_e, Date_Start, Date_End, Date_Stop, ExtendedContract_id, "
        "ShowWarning) "
        "Values (" +
        std::to_string(id) + ", " + std::to_string(company) + ", 'c', 'c', '', '', " + std::to_string(start) +
        ", " + std::to_string(end) + ", " + std::to_string(stop ? stop : end) + ", -1, 1)");
  }
  // Puts dates into the contract being edited, as the calendar buttons do (0 leaves a date as it is).
  void SetDates(TListCompany& form, int start, int end) {
    driver->run([&] {
      if (form.db1.State() == lib::DataSetState::Browse) form.db1.Edit();
      if (start) form.db1.FieldByName("Date_Start").SetAsInteger(start);
      if (end) form.db1.FieldByName("Date_End").SetAsInteger(end);
    });
  }
  lib::DataSetState ContractState(TListCompany& form) {
    lib::DataSetState s{};
    driver->run([&] { s = form.db1.State(); });
    return s;
  }
  // Adds a contract of the current company through the screen; the text of the box it caused ("" for none).
  std::string AddContract(TListCompany& form, int start, int end) {
    EXPECT_TRUE(driver->click("btn_Add_db1"));
    SetDates(form, start, end);
    driver->click("btn_Save_db1");
    return LastBox();
  }
};

TEST_P(ListCompanyTest, CompaniesAndContractsAreNumberedAndNamedAsTheCompany) {
  TListCompany& form = Open();
  ASSERT_TRUE(driver->click("btn_Add_db"));
  ASSERT_TRUE(driver->type("xName_e", "Acme"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select Company_id || '|' || Name_a || '|' || Name_e From Company"), "1|Acme|Acme");

  // The first contract after a new company also gets every service's list price as its special price.
  EXPECT_EQ(AddContract(form, 20240101, 20241231), "");
  EXPECT_EQ(
      Scalar("Select Contract_id || '|' || Contract_Name_a || '|' || Date_Stop || '|' || ExtendedContract_id "
             "From company_Contracts"),
      "1|Acme|20241231|-1");
  // The other defaults of a new contract, and of a new company.
  EXPECT_EQ(Scalar("Select Payment_type || '|' || Bear_Type || '|' || Date_Contract From company_Contracts"),
            "0|0|" + std::to_string(core::TodayInt()));
  EXPECT_EQ(Scalar("Select Count(*) From company_Contracts Where ShowWarning <> 0 And Is_active <> 0 And "
                   "HasSpecialCost = 0"),
            "1");
  EXPECT_EQ(Scalar("Select Count(*) From Company Where Is_active <> 0"), "1");
  EXPECT_EQ(Scalar("Select Count(*) From Contract_Service_Cost Where Contract_id = 1"),
            Scalar("Select Count(*) From Proc_b"));
  EXPECT_EQ(driver->text("xDate_Stop"), core::IntDateToStr(20241231));

  // The next contract, of any company, is numbered over the whole table; only the first after a new
  // company is priced.
  ASSERT_TRUE(driver->click("btn_Add_db"));
  ASSERT_TRUE(driver->type("xName_a", "بيتا"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(AddContract(form, 20240101, 20241231), "");  // same dates, another company
  EXPECT_EQ(Scalar("Select Contract_id || '|' || Company_id From company_Contracts Where Contract_id = 2"),
            "2|2");
  EXPECT_EQ(AddContract(form, 20250101, 20251231), "");
  EXPECT_EQ(Scalar("Select Count(*) From Contract_Service_Cost Where Contract_id = 3"), "0");

  // Renaming a company renames all its contracts.
  ASSERT_TRUE(driver->type("xName_e", "Beta"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(Scalar("Select Count(*) From company_Contracts Where Company_id = 2 And Contract_Name_e = 'Beta' "
                   "And Contract_Name_a = 'بيتا'"),
            "2");
}

TEST_P(ListCompanyTest, AContractSaveRefusesMissingWrongAndOverlappingDates) {
  AddCompanyRow(1, "A");
  AddContractRow(1, 1, 20240101, 20241231);
  TListCompany& form = Open();
  struct Case {
    int start, end;
    const char* message;  // "" when saved
  } cases[] = {
      {20240101, 0, "You must enter the start and end dates of contract."},
      {20250101, 20250101, "Incorrect \"end date\". It must be greater than \"start date\"."},
      {20241231, 20251230, "Incorrect dates."},  // starts on the other one's stop day
      {20240301, 20240401, "Incorrect dates."},  // inside it
      {20230101, 20250101, "Incorrect dates."},  // around it
      {20250101, 20251231, ""},                  // the day after
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ASSERT_TRUE(driver->click("btn_Add_db1"));
    SetDates(form, c.start, c.end);
    driver->click("btn_Save_db1");
    EXPECT_EQ(LastBox(), c.message);
    if (*c.message) {
      EXPECT_EQ(ContractState(form), lib::DataSetState::Insert);  // kept for the user to correct
      ASSERT_TRUE(driver->click("btn_Cancel_db1"));
    }
  }
  EXPECT_EQ(Scalar("Select Count(*) From company_Contracts"), "2");
}

// The PostgreSQL case proves the save's key lock. On SQLite, where that lock asks for nothing, the save waits
// for the database's write lock instead: the case shows the overlap is read inside the save's transaction.
TEST_P(ListCompanyTest, TheOverlapIsCheckedUnderTheLockOfTheSave) {
  AddCompanyRow(1, "A");
  AddContractRow(1, 1, 20200101, 20201231);
  TListCompany& form = Open();
  SetDates(form, 20250101, 20251231);  // an edit: no new number is taken, whose lock would also serialise
  // Another session is saving an overlapping contract of the same company and holds the contracts' lock:
  // this save waits for it and then sees its contract.
  auto other = OpenConnection();
  other->Begin();
  other->LockKeys("company_Contracts");
  testdb::LockWait wait(database());
  std::thread save([&] { driver->click("btn_Save_db1"); });
  EXPECT_TRUE(wait.ForAnotherSession()) << "the save waits for the lock";
  other->Execute(
      "Insert Into company_Contracts (Contract_id, Company_id, Contract_Name_a, Contract_Name_e, "
      "Responsible_Name_a, Responsible_Name_e, Date_Start, Date_End, Date_Stop) "
      "Values (7, 1, 'c', 'c', '', '', 20250601, 20260601, 20260601)");
  other->Commit();
  save.join();
  other.reset();
  EXPECT_EQ(LastBox(), "Incorrect dates.");
  EXPECT_EQ(Scalar("Select Date_Start From company_Contracts Where Contract_id = 1"), "20200101");
  EXPECT_EQ(ContractState(form), lib::DataSetState::Edit);
}

TEST_P(ListCompanyTest, TheStopDayFollowsTheEndDayUntilTheContractIsStopped) {
  const int today = core::TodayInt();
  AddCompanyRow(1, "A");
  AddContractRow(1, 1, 20200101, 20990101);
  TListCompany& form = Open();
  EXPECT_TRUE(driver->visible("lblActive"));

  SetDates(form, 0, 20990601);
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(Scalar("Select Date_Stop From company_Contracts"), "20990601");

  ASSERT_TRUE(driver->click("btnStop"));
  EXPECT_EQ(LastBox(), "Today will be the last day in the contract. The Contract will stop tomorro.");  // No
  EXPECT_EQ(Scalar("Select Date_Stop From company_Contracts"), "20990601");
  ASSERT_TRUE(driver->click("btnStop"));
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text,
            "Today will be the last day in the contract. The Contract will stop tomorro.");
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("Select Date_Stop From company_Contracts"), std::to_string(today));

  SetDates(form, 0, 20991231);
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(Scalar("Select Date_End || '|' || Date_Stop From company_Contracts"),
            "20991231|" + std::to_string(today));

  // Stopped today: stopping again does nothing.
  ASSERT_TRUE(driver->click("btnStop"));
  EXPECT_TRUE(driver->boxes().empty());
}

TEST_P(ListCompanyTest, DeletesCascadeAreGuardedByRightsAndInvoices) {
  AddCompanyRow(1, "A");
  AddCompanyRow(2, "B");
  AddContractRow(1, 1, 20240101, 20241231);
  AddContractRow(2, 2, 20240101, 20241231);
  for (int c : {1, 2}) {
    Exec("Insert Into Contract_Classes (Class_id, Contract_id, Name_a, Name_e) Values (1, " +
         std::to_string(c) + ", 'x', 'x')");
    Exec("Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id) Values (7, " +
         std::to_string(c) + ", 1)");
  }
  // An invoice under company 2's contract.
  Exec("Insert Into Bills_a (Bill_type, Bill_id, Contract_id) Values (1, 1, 2)");
  Open();
  EXPECT_TRUE(driver->enabled("btn_Del_db"));

  // Without the Delete right: message 11.
  LoginWithRights("List_Company", {.del = false});
  ASSERT_TRUE(driver->click("btn_Del_db"));
  EXPECT_EQ(LastBox(), "Can't delete this record because it is already deployed.");
  ASSERT_TRUE(driver->click("btn_Del_db1"));
  EXPECT_EQ(LastBox(), "Can't delete this record because it is already deployed.");

  LoginWithRights("List_Company", {});
  ASSERT_TRUE(driver->click("btn_Del_db"));
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text,
            "Company will be deleted and delete all contracts and classes related to this company.");
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("Select Count(*) From Company"), "1");
  for (const char* t : {"company_Contracts", "Contract_Classes", "Customer_Contracts"})
    EXPECT_EQ(Scalar(std::string("Select Count(*) From ") + t + " Where Contract_id = 1"), "0") << t;

  // Company 2 is now shown: its invoice keeps both delete buttons disabled.
  EXPECT_FALSE(driver->enabled("btn_Del_db"));
  EXPECT_FALSE(driver->enabled("btn_Del_db1"));
  EXPECT_EQ(Scalar("Select Count(*) From company_Contracts Where Contract_id = 2"), "1");
}

TEST_P(ListCompanyTest, DeletingAContractAsksAndTakesItsDetails) {
  AddCompanyRow(1, "A");
  AddContractRow(1, 1, 20240101, 20241231);
  AddContractRow(2, 1, 20250101, 20251231);
  Exec("Update company_Contracts Set ExtendedContract_id = 2, ShowWarning = 0 Where Contract_id = 1");
  Exec("Insert Into Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) Values (2, 1, 1, 5)");
  Open();
  ASSERT_TRUE(driver->click("btnLast_db1"));
  ASSERT_TRUE(driver->click("btn_Del_db1"));
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text, "Contract will be deleted and all classes related to it.");
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("Select Count(*) From company_Contracts"), "1");
  EXPECT_EQ(Scalar("Select Count(*) From Contract_Service_Cost"), "0");
  EXPECT_EQ(Scalar("Select ExtendedContract_id From company_Contracts"), "-1");
  EXPECT_EQ(driver->text("xContract_id"), "1");
}

TEST_P(ListCompanyTest, CopyAsksBeforeReplacingAndCopiesThePickedContract) {
  AddCompanyRow(1, "A");
  AddCompanyRow(2, "B");
  AddContractRow(1, 1, 20240101, 20241231);
  AddContractRow(2, 2, 20240101, 20241231);
  Exec("Insert Into Contract_Classes (Class_id, Contract_id, Name_a, Name_e) Values (1, 1, 'own', 'own')");
  Exec("Insert Into Contract_Classes (Class_id, Contract_id, Name_a, Name_e) Values (3, 2, 'src', 'src')");
  Exec(
      "Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) "
      "Values (9, 2, 3, 'K9')");
  Open();

  LoginWithRights("List_Company", {.edit = false});
  ASSERT_TRUE(driver->click("btnCopy"));
  EXPECT_EQ(LastBox(), "Can't edit contract because it is used.");
  LoginWithRights("List_Company", {});

  ASSERT_TRUE(driver->click("btnCopy"));
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text,
            "Contract Details will be deleted and replaced by the new selected contract details");
  driver->answer(web::mrYes);
  // The picker lists the other active contracts only.
  EXPECT_EQ(driver->formCaption(), "Select Contract ");
  EXPECT_EQ(driver->prop("G", "total").asInt(), 1);
  ASSERT_TRUE(driver->check("xCopyPatient", true));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(LastBox(), "Contract has been Copied.");
  EXPECT_EQ(Scalar("Select Class_id || Name_e From Contract_Classes Where Contract_id = 1"), "3src");
  EXPECT_EQ(Scalar("Select Contract_Card_id From Customer_Contracts Where Contract_id = 1 And Cust_id = 9"),
            "K9");
}

TEST_P(ListCompanyTest, ExtendCreatesTheFollowingContractOrRefusesAnOverlap) {
  AddCompanyRow(1, "A");
  AddContractRow(1, 1, 20250101, 20251231);
  Exec(
      "Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) "
      "Values (9, 1, 1, 'K9')");
  Open();

  // Without the Add right the button does nothing.
  LoginWithRights("List_Company", {.add = false});
  ASSERT_TRUE(driver->click("btnExtend"));
  EXPECT_TRUE(driver->boxes().empty());
  EXPECT_EQ(Scalar("Select Count(*) From company_Contracts"), "1");

  LoginWithRights("List_Company", {});
  ASSERT_TRUE(driver->click("btnExtend"));
  EXPECT_EQ(LastBox(), "Contract has been extended.");
  EXPECT_EQ(Scalar("Select Date_Start || '-' || Date_End From company_Contracts Where Contract_id = 2"),
            "20260101-20261231");
  EXPECT_EQ(Scalar("Select Contract_Card_id From Customer_Contracts Where Contract_id = 2"), "K9");

  // Contract 1 again: its follower now starts the day after its stop day.
  ASSERT_TRUE(driver->click("btnFirst_db1"));
  ASSERT_TRUE(driver->click("btnExtend"));
  EXPECT_EQ(LastBox(), "Incorrect dates.");
  EXPECT_EQ(Scalar("Select Count(*) From company_Contracts"), "2");
}

TEST_P(ListCompanyTest, TheCalendarButtonsPutTheDayPickedStoredAsAGregorianDate) {
  AddCompanyRow(1, "A");
  AddContractRow(1, 1, 20240101, 20241231);
  TListCompany& form = Open();
  auto pick = [&](const char* button, const char* day, const char* month, const char* year) {
    ASSERT_TRUE(driver->click(button));
    ASSERT_TRUE(driver->type("edtYear", year));
    ASSERT_TRUE(driver->type("edtMonth", month));
    ASSERT_TRUE(driver->type("edtDay", day));
    ASSERT_TRUE(driver->click("btnOk"));
  };
  pick("btnDate_End", "30", "6", "2025");
  EXPECT_EQ(ContractState(form), lib::DataSetState::Edit);
  EXPECT_EQ(driver->text("xDate_End"), core::IntDateToStr(20250630));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(Scalar("Select Date_End || '|' || Date_Stop From company_Contracts"), "20250630|20250630");

  // A session that keeps Hijri dates picks in the Hijri calendar; the contract keeps the Gregorian day.
  driver->run([] { core::UniMainModule()->SetupData.UseHijri = true; });
  pick("btnDate_Contract", "1", "1", "1446");
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(Scalar("Select Date_Contract From company_Contracts"),
            std::to_string(lib::ConvertDate(14460101)));
  EXPECT_EQ(driver->text("xDate_Contract"), core::IntDateToStr(14460101));
}

TEST_P(ListCompanyTest, TypingWithoutTheEditRightIsRefusedAndPutBack) {
  AddCompanyRow(1, "A");
  AddContractRow(1, 1, 20240101, 20241231);
  TListCompany& form = Open();
  LoginWithRights("List_Company", {.edit = false});
  driver->type("xPolicy_id", "P-9");
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(ContractState(form), lib::DataSetState::Browse);
  EXPECT_EQ(driver->text("xPolicy_id"), "");
  driver->type("xName_e", "Other");
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(driver->text("xName_e"), "A");
  EXPECT_EQ(Scalar("Select Name_e From Company"), "A");
}

// The stop day is what pricing and claims read: stopping a contract is an edit of it.
TEST_P(ListCompanyTest, StoppingAContractNeedsTheEditRight) {
  AddCompanyRow(1, "A");
  AddContractRow(1, 1, 20200101, 20990101);
  Open();
  LoginWithRights("List_Company", {.edit = false});
  ASSERT_TRUE(driver->click("btnStop"));
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Scalar("Select Date_Stop From company_Contracts"), "20990101");
}

// A new company or contract may be given its number by hand, and a number already held is refused with
// the screen's message; a saved one keeps its number, which its contracts and invoices refer to.
TEST_P(ListCompanyTest, NumbersAreTypedForNewRowsOnly) {
  AddCompanyRow(4, "A");
  AddContractRow(9, 4, 20200101, 20201231);
  TListCompany& form = Open();
  EXPECT_TRUE(driver->prop("xCompany_id", "readOnly").asBool());
  EXPECT_TRUE(driver->prop("xContract_id", "readOnly").asBool());

  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_FALSE(driver->prop("xCompany_id", "readOnly").asBool());
  ASSERT_TRUE(driver->type("xCompany_id", "4"));
  ASSERT_TRUE(driver->type("xName_e", "B"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "Company id exists.");
  ASSERT_TRUE(driver->type("xCompany_id", "12"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select Name_e From Company Where Company_id = 12"), "B");
  EXPECT_TRUE(driver->prop("xCompany_id", "readOnly").asBool());

  ASSERT_TRUE(driver->click("btn_Add_db1"));
  EXPECT_FALSE(driver->prop("xContract_id", "readOnly").asBool());
  SetDates(form, 20240101, 20241231);
  ASSERT_TRUE(driver->type("xContract_id", "9"));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(LastBox(), "Contract Id exists.");
  ASSERT_TRUE(driver->type("xContract_id", "30"));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select Company_id From company_Contracts Where Contract_id = 30"), "12");
  EXPECT_TRUE(driver->prop("xContract_id", "readOnly").asBool());
  EXPECT_FALSE(driver->type("xContract_id", "31")) << "a saved contract keeps its number";
}

TEST_P(ListCompanyTest, ClassesAndSpecialCostOpenTheContractsDialogs) {
  AddCompanyRow(1, "A");
  AddContractRow(1, 1, 20240101, 20241231);
  Open();
  EXPECT_FALSE(driver->enabled("btnSpecialCost"));  // the contract has no special prices
  ASSERT_TRUE(driver->click("btnClasses"));
  EXPECT_EQ(driver->formCaption(), "  Company classes");
  ASSERT_TRUE(driver->closeTopForm());

  ASSERT_TRUE(driver->check("xHasSpecialCost", true));
  EXPECT_TRUE(driver->enabled("btnSpecialCost"));
  ASSERT_TRUE(driver->click("btnSpecialCost"));  // saves the ticked box first
  EXPECT_EQ(Scalar("Select HasSpecialCost From company_Contracts"), "TRUE");
  EXPECT_EQ(driver->formCaption(), " Contract Services Cost");
}

TEST_P(ListCompanyTest, CancellingTheFirstCompanyClosesTheEmptyList) {
  Open();
  ASSERT_TRUE(driver->click("btn_Add_db"));
  ASSERT_TRUE(driver->click("btn_Cancel_db"));
  std::string caption;
  driver->run([&] {
    auto* form = driver->session().find<TListCompany>();
    caption = form && form->Showing() ? "shown" : "closed";
  });
  EXPECT_EQ(caption, "closed");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ListCompanyTest);

}  // namespace
}  // namespace masterdatatest
