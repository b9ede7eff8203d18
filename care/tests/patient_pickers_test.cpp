// The cash and the insured patient pickers: what each lists for what is typed (name parts, family, phone,
// file number, "*" as a wildcard, quotes), inactive files, the class and contract filters, and what Select,
// a double click, New, Add and Close return.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "care/pickers/patient_pickers.h"
#include "care/tests/patient_pickers_fixture.h"
#include "core/date_texts.h"
#include "platform/web/combo_box.h"
#include "platform/web/session.h"

namespace caretest {
namespace {

using care::TCompanyCustSelecTUniForm;
using care::TCustSelecTUniForm;

// The Cust_id of every row of a dataset, sorted (the order of Arabic names differs between the engines).
std::string Ids(const lib::Tx60ADODataSet& ds) {
  std::vector<int64_t> ids;
  if (ds.Active())
    ds.ForEachRow([&](const lib::DataSetRow& r) { ids.push_back(r.Value("Cust_id").AsInt()); });
  std::sort(ids.begin(), ids.end());
  std::string out;
  for (int64_t id : ids) out += std::to_string(id) + " ";
  return out;
}

class CashPickerTest : public PatientPickersTest {
 protected:
  void Open() {
    result = -1;
    picked = -1;
    driver->run([&] {
      care::SelectPatient([this](TCustSelecTUniForm& dialog, int r) {
        result = r;
        picked = dialog.Cust_id;
      });
    });
  }
  std::string Listed() {
    std::string ids;
    driver->run([&] {
      if (auto* dialog = driver->session().find<TCustSelecTUniForm>()) ids = Ids(dialog->db1);
    });
    return ids;
  }
  // Types the four search boxes and presses Find.
  std::string Find(const std::string& name, const std::string& family, const std::string& phone,
                   const std::string& file) {
    EXPECT_TRUE(driver->type("xName", name));
    EXPECT_TRUE(driver->type("xFamily", family));
    EXPECT_TRUE(driver->type("xPhone", phone));
    EXPECT_TRUE(driver->type("xFile_id", file));
    EXPECT_TRUE(driver->click("btnFind"));
    return Listed();
  }
  int result = -1;
  int64_t picked = -1;
};

TEST_P(CashPickerTest, StartsWithEveryActivePatientAndTheFirstClassChosen) {
  Open();
  EXPECT_EQ(driver->formCaption(), "Select Patient");
  EXPECT_EQ(Listed(), "1 2 3 4 ");  // the inactive file 5 is never listed
  // The class box starts on the first class, so a Find with empty boxes lists that class; Clear drops it.
  EXPECT_EQ(Find("", "", "", ""), "1 3 ");
  ASSERT_TRUE(driver->click("btnClear"));
  EXPECT_EQ(Listed(), "1 2 3 4 ");
  ASSERT_TRUE(driver->choose("xClass_id", 1));
  EXPECT_EQ(Find("", "", "", ""), "2 ");
}

TEST_P(CashPickerTest, SearchBoxesNarrowTheList) {
  Open();
  ASSERT_TRUE(driver->click("btnClear"));
  struct Case {
    const char *name, *family, *phone, *file, *expected;
  } cases[] = {
      {"ahmed", "", "", "", "1 2 "},       // a name begins the patient's name; letter case ignored
      {"AHM", "", "", "", "1 2 "},         //
      {"ah*sser", "", "", "", "1 "},       // "*" is a wildcard
      {"*nass", "", "", "", "1 3 "},       //
      {"", "nasser", "", "", "1 3 "},      // the family alone ends the name
      {"ahmed", "nasser", "", "", "1 "},   // the name, anything, the family
      {"nasser", "", "", "", ""},          // a name must begin the patient's name
      {"", "", "111", "", "1 3 "},         // the phone anywhere in the phone number
      {"", "", "050*333", "", "3 "},       //
      {"", "", "", "103", "3 "},           // the file number exactly
      {"", "", "", "0", "1 2 3 4 "},       // no file number: 0 or text that is no number
      {"", "", "", "10x", "1 2 3 4 "},     //
      {"sean o'brien", "", "", "", "4 "},  // a quote is searched for as it stands
      {"x' or '1'='1", "", "", "", ""},    //
      {"ahmed", "", "", "105", ""},        // an inactive file is not found even by its number
      {"ahmed", "", "0559", "", "2 "},     // the boxes together
  };
  for (const Case& c : cases)
    EXPECT_EQ(Find(c.name, c.family, c.phone, c.file), c.expected)
        << c.name << " | " << c.family << " | " << c.phone << " | " << c.file;
}

// A list shows a patient by the other language's name where the session's is missing, so the name boxes
// search both names in either session.
TEST_P(CashPickerTest, EitherSessionFindsAPatientByEitherName) {
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic session" : "English session");
    if (arabic) SetArabic();
    Open();
    ASSERT_TRUE(driver->click("btnClear"));
    EXPECT_EQ(Find("أحمد", "", "", ""), "1 2 ");
    EXPECT_EQ(Find("", "ناصر", "", ""), "1 3 ");
    EXPECT_EQ(Find("أحمد", "ناصر", "", ""), "1 ");
    EXPECT_EQ(Find("ahmed", "", "", ""), "1 2 ");
    ASSERT_TRUE(driver->click("btnClose"));
  }
}

TEST_P(CashPickerTest, SelectDoubleClickAndCloseReturnThePatientOrNothing) {
  Open();
  ASSERT_TRUE(driver->click("btnClear"));
  ASSERT_EQ(Find("sara", "", "", ""), "3 ");
  ASSERT_TRUE(driver->click("btnSelect"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(picked, 3);

  Open();
  ASSERT_TRUE(driver->click("btnClear"));
  ASSERT_EQ(Find("", "salem", "", ""), "2 ");
  ASSERT_TRUE(driver->dblClick("G", 0));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(picked, 2);

  Open();  // Select on an empty list gives Ok and no patient, which callers ignore
  ASSERT_EQ(Find("nobody", "", "", ""), "");
  ASSERT_TRUE(driver->click("btnSelect"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(picked, 0);

  Open();
  ASSERT_TRUE(driver->selectRow("G", 0));
  ASSERT_TRUE(driver->click("btnClose"));
  EXPECT_EQ(result, web::mrCancel);
  EXPECT_EQ(picked, 0);
}

TEST_P(CashPickerTest, NewReturnsThePatientSavedOnTheNewPatientScreen) {
  int64_t saved = 0;
  int screenResult = web::mrCancel;
  core::ScopedProvider screen(care::OpenNewPatient,
                              [&](care::NewPatientDone done) { done(screenResult, saved); });
  Open();
  ASSERT_TRUE(driver->type("xName", "zed"));
  ASSERT_TRUE(driver->click("btnNew"));  // the screen was cancelled: the picker stays, its boxes emptied
  EXPECT_EQ(result, -1);
  EXPECT_EQ(driver->text("xName"), "");

  screenResult = web::mrOk;
  saved = 9;
  ASSERT_TRUE(driver->click("btnNew"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(picked, 9);
}

TEST_P(CashPickerTest, NobodyLoggedInClosesAtOnceWithNothing) {
  LogOut();
  Open();
  EXPECT_EQ(result, web::mrCancel);
  EXPECT_EQ(picked, 0);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(CashPickerTest);

// Contracts: 1 runs today; 2 has passed its end date but not its stop date (still offered); 3 has passed its
// stop date (not offered). Members of contract 1: class 1 holds patients 1, 3 and the inactive 5, class 2
// holds patient 2; patient 4 belongs to contract 2.
class InsuredPickerTest : public PatientPickersTest {
 protected:
  void SetUp() override {
    PatientPickersTest::SetUp();
    if (IsSkipped()) return;
    const int today = core::TodayInt();
    const int past = today - 10000, future = today + 10000;  // a year back and ahead
    auto contract = [&](int id, const char* nameE, int end, int stop) {
      conn().Execute(
          "INSERT INTO company_Contracts (Contract_id, Company_id, Is_active, Contract_Name_a, "
          "Contract_Name_e, "
          "Responsible_Name_a, Responsible_Name_e, Date_Start, Date_End, Date_Stop) "
          "VALUES (?, 1, 1, ?, ?, '', '', ?, ?, ?)",
          db::Row{id, nameE, nameE, past, end, stop});
    };
    contract(1, "Alpha", future, future);
    contract(2, "Beta", past, future);
    contract(3, "Gamma", past, past);
    Exec(
        "INSERT INTO Contract_Classes (Contract_id, Class_id, Name_a, Name_e) VALUES "
        "(1, 1, 'أ', 'A'), (1, 2, 'ب', 'B'), (2, 1, 'س', 'X')");
    Exec(
        "INSERT INTO Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) VALUES "
        "(1, 1, 1, 'C-1'), (3, 1, 1, 'C-3'), (5, 1, 1, 'C-5'), (2, 1, 2, 'C-2'), (4, 2, 1, 'C-4')");
  }
  void Open() {
    result = -1;
    driver->run([&] {
      care::SelectContractedPatient([this](TCompanyCustSelecTUniForm& dialog, int r) {
        result = r;
        picked = {dialog.Cust_id, dialog.Contract_id, dialog.Contract_class_ID, dialog.Contract_Card_ID};
      });
    });
  }
  std::string Listed() {
    std::string ids;
    driver->run([&] {
      if (auto* dialog = driver->session().find<TCompanyCustSelecTUniForm>()) ids = Ids(dialog->db);
    });
    return ids;
  }
  std::vector<std::string> ComboItems(const std::string& name) {
    std::vector<std::string> items;
    driver->run([&] {
      auto* dialog = driver->session().find<TCompanyCustSelecTUniForm>();
      auto* combo = dialog ? dialog->findAs<web::ComboBox>(name) : nullptr;
      if (combo)
        for (const auto& item : combo->items()) items.push_back(item.en);
    });
    return items;
  }
  // Chooses contract 1 and its class 1.
  void ChooseAlphaClassA() {
    ASSERT_TRUE(driver->choose("xContract_ID", 0));
    ASSERT_TRUE(driver->choose("xClass_id", 0));
  }
  struct Picked {
    int64_t cust = -1;
    int32_t contract = -1, klass = -1;
    std::string card = "?";
  };
  int result = -1;
  Picked picked;
};

TEST_P(InsuredPickerTest, ListsTheActiveMembersOfTheChosenClassOnly) {
  Open();
  EXPECT_EQ(driver->formCaption(), "Select Contracted Patient");
  EXPECT_EQ(Listed(), "");  // no contract and no class chosen
  EXPECT_EQ(ComboItems("xContract_ID"), (std::vector<std::string>{"1: Alpha", "2: Beta"}));
  ASSERT_TRUE(driver->choose("xContract_ID", 0));
  EXPECT_EQ(ComboItems("xClass_id"), (std::vector<std::string>{"1: A", "2: B"}));
  EXPECT_EQ(Listed(), "");  // a contract without a class
  ASSERT_TRUE(driver->choose("xClass_id", 0));
  EXPECT_EQ(Listed(), "1 3 ");
  ASSERT_TRUE(driver->choose("xClass_id", 1));
  EXPECT_EQ(Listed(), "2 ");
  ASSERT_TRUE(driver->choose("xContract_ID", 1));  // another contract: its classes, none chosen
  EXPECT_EQ(ComboItems("xClass_id"), (std::vector<std::string>{"1: X"}));
  EXPECT_EQ(Listed(), "");
  ASSERT_TRUE(driver->choose("xClass_id", 0));
  EXPECT_EQ(Listed(), "4 ");
}

TEST_P(InsuredPickerTest, SaysWhenNoContractIsInForceToday) {
  Open();
  EXPECT_FALSE(driver->visible("lblNoContract")) << "two contracts run today";
  ASSERT_TRUE(driver->click("btnClose"));
  Exec("DELETE FROM company_Contracts");
  Open();
  EXPECT_TRUE(driver->visible("lblNoContract"));
  EXPECT_EQ(driver->caption("lblNoContract"),
            "No contract is in force today: contracts are kept under Setup data, Contracted Companies.");
  EXPECT_FALSE(driver->enabled("btnSelect"));
}

TEST_P(InsuredPickerTest, EveryQueryMarksContractsPastTheirEndInactive) {
  Open();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM company_Contracts WHERE Is_active <> 0"), "1");
  EXPECT_EQ(Scalar("SELECT Contract_id FROM company_Contracts WHERE Is_active <> 0"), "1");
}

TEST_P(InsuredPickerTest, SearchBoxesNarrowTheMembers) {
  Open();
  ChooseAlphaClassA();
  struct Case {
    const char *name, *family, *phone, *file, *expected;
  } cases[] = {
      {"sara", "", "", "", "3 "}, {"", "nasser", "", "", "1 3 "}, {"*med", "", "", "", "1 "},
      {"", "", "3333", "", "3 "}, {"", "", "", "101", "1 "},      {"", "", "", "105", ""},
      {"a'b", "", "", "", ""},    {"", "", "", "", "1 3 "},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(driver->type("xName", c.name));
    EXPECT_TRUE(driver->type("xFamily", c.family));
    EXPECT_TRUE(driver->type("xPhone", c.phone));
    EXPECT_TRUE(driver->type("xFile_id", c.file));
    EXPECT_TRUE(driver->click("btnFind"));
    EXPECT_EQ(Listed(), c.expected) << c.name << " | " << c.family << " | " << c.phone << " | " << c.file;
  }
}

TEST_P(InsuredPickerTest, SelectReturnsThePatientWithTheMembership) {
  Open();
  ChooseAlphaClassA();
  ASSERT_TRUE(driver->type("xName", "sara"));
  ASSERT_TRUE(driver->click("btnFind"));
  ASSERT_TRUE(driver->click("btnSelect"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(picked.cust, 3);
  EXPECT_EQ(picked.contract, 1);
  EXPECT_EQ(picked.klass, 1);
  EXPECT_EQ(picked.card, "C-3");

  Open();  // a new use starts empty; Close returns Cancel and nothing
  ChooseAlphaClassA();
  ASSERT_TRUE(driver->selectRow("G", 0));
  ASSERT_TRUE(driver->click("btnClose"));
  EXPECT_EQ(result, web::mrCancel);
  EXPECT_EQ(picked.cust, 0);
  EXPECT_EQ(picked.card, "");

  LogOut();
  Open();
  EXPECT_EQ(result, web::mrCancel);
  EXPECT_EQ(picked.cust, 0);
}

TEST_P(InsuredPickerTest, DeleteEndsOnlyAMembershipWithoutBills) {
  Exec(
      "INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Cust_id, Contract_id, Deleted) "
      "VALUES (2, 1, 20240101, 1, 1, 1)");
  Open();
  ChooseAlphaClassA();
  ASSERT_TRUE(driver->type("xName", "ahmed"));
  ASSERT_TRUE(driver->click("btnFind"));
  ASSERT_EQ(Listed(), "1 ");
  ASSERT_TRUE(driver->click("btnDelete"));  // a bill under the contract, even a cancelled one
  EXPECT_EQ(LastBox(), "Can't delete record because it appears in another related data.");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customer_Contracts WHERE Cust_id = 1"), "1");

  ASSERT_TRUE(driver->type("xName", "sara"));
  ASSERT_TRUE(driver->click("btnFind"));
  ASSERT_TRUE(driver->click("btnDelete"));
  EXPECT_EQ(LastBox(), "Attempt to delete patient record (Sara Nasser).");  // answered No
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customer_Contracts WHERE Cust_id = 3"), "1");
  ASSERT_TRUE(driver->click("btnDelete"));
  ASSERT_EQ(driver->boxes().size(), 1u);
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customer_Contracts WHERE Cust_id = 3"), "0");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customers WHERE Cust_id = 3"), "1");  // the file stays
  EXPECT_EQ(Listed(), "");
}

TEST_P(InsuredPickerTest, DeleteNeedsTheRightToEditContractClasses) {
  LoginWithRights("List_Company_Classes", {.open = true, .add = true, .edit = false, .del = true});
  Open();
  ChooseAlphaClassA();
  ASSERT_TRUE(driver->selectRow("G", 0));
  ASSERT_TRUE(driver->click("btnDelete"));
  EXPECT_EQ(LastBox(), "Sorry, you are not permitted to edit.");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customer_Contracts WHERE Contract_id = 1"), "4");
}

TEST_P(InsuredPickerTest, TheContractListChoosesAContractOfTheCombo) {
  Open();
  ASSERT_TRUE(driver->click("btnPickContract"));
  EXPECT_FALSE(driver->visible("pnlCopyPatient"));
  ASSERT_TRUE(driver->dblClick("G", 0));  // the contract list: contract 1 only (2 is now inactive)
  EXPECT_EQ(ComboItems("xClass_id"), (std::vector<std::string>{"1: A", "2: B"}));
  ASSERT_TRUE(driver->choose("xClass_id", 1));
  EXPECT_EQ(Listed(), "2 ");
}

TEST_P(InsuredPickerTest, AddEnrolsAnExistingFileAndReturnsIt) {
  Open();
  EXPECT_FALSE(driver->enabled("btnAdd"));  // until a contract is chosen
  ASSERT_TRUE(driver->choose("xContract_ID", 0));
  ASSERT_TRUE(driver->click("btnAdd"));  // no class chosen: nothing opens
  EXPECT_EQ(driver->formCaption(), "Select Contracted Patient");
  ASSERT_TRUE(driver->choose("xClass_id", 0));
  ASSERT_TRUE(driver->click("btnAdd"));
  EXPECT_EQ(driver->formCaption(), "Add Company Contracted Patients ");
  ASSERT_TRUE(driver->type("xCard_id", "C-9"));
  ASSERT_TRUE(driver->dblClick("G", 0));  // the only file outside contract 1: patient 4
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(picked.cust, 4);
  EXPECT_EQ(picked.contract, 1);
  EXPECT_EQ(picked.klass, 1);
  EXPECT_EQ(picked.card, "C-9");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(InsuredPickerTest);

}  // namespace
}  // namespace caretest
