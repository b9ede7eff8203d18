/*
 * Drives the class patients dialog and the enrolment dialog through a scripted session, then
 * compares what they show with what Customer_Contracts holds. A dialog test usually opens a
 * dialog, clicks and types through the driver, reads the message with LastBox, and checks names
 * with Listed and rows with Members. The patients of the shared set-up differ in class, contract
 * and active flag, so a wrong filter shows as an extra or missing name. The dialog tests run on
 * both database engines; the name pattern test at the end needs no session.
 */
#include "masterdata/class_members/contract_class_cust.h"

#include <gtest/gtest.h>

#include <string>

#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "masterdata/class_members/class_members_open.h"
#include "masterdata/class_members/company_cust_add.h"
#include "masterdata/class_members/contract_membership.h"
#include "masterdata/class_members/patient_lists.h"
#include "masterdata/tests/class_members_fixture.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"

namespace {

using masterdata::TCompanyCustAdd;
using masterdata::TContractClassCusTUniForm;

class ClassMembersDialogTest : public mdtest::ClassMembersTest {
 protected:
  void SetUp() override {
    ClassMembersTest::SetUp();
    if (IsSkipped()) return;
    AddPatient(1, 11, "Ahmad Saleh", true, "0501112222");
    AddPatient(2, 12, "Ahmed Nasser", true, "0553334444");
    AddPatient(3, 13, "Basma Ali");
    AddPatient(4, 14, "Ahmad Hidden", false);  // not active
    AddPatient(5, 15, "Layla Omar");
    // Patients 2 and 4 get no membership: 2 is free to be enrolled, and 4 should be left out only
    // because it is not active.
    Enrol(1, 1, 1, "G-1");
    Enrol(5, 1, 2, "S-5");  // another class of the same contract
    Enrol(3, 3, 1, "A-3");  // another contract
  }
  void Open(int contract = 1, int cls = 1) {
    driver->run([&] { masterdata::ShowContractClassPatients(contract, cls); });
  }
  // The names listed by a dialog's grid, in order, separated by "|".
  template <class F>
  std::string Listed() {
    std::string names;
    // The dataset belongs to a form of the session, so it is read inside driver->run.
    driver->run([&] {
      auto& ds = driver->session().get<F>().db;
      ds.ForEachRow([&](const lib::DataSetRow& row) { names += row.Value("Cust_name").AsText() + "|"; });
    });
    return names;
  }
  // Gives the selected row, which Listed cannot show; an empty list gives an empty string.
  std::string Current() {
    std::string name;
    driver->run([&] {
      auto& ds = driver->session().get<TContractClassCusTUniForm>().db;
      name = ds.RecNo() > 0 ? ds.FieldByName("Cust_name").AsString() : "";
    });
    return name;
  }
  // Opens the enrolment dialog from the members dialog.
  void OpenAdd(const std::string& caption = "Add Company Contracted Patients ") {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(driver->click("btnAdd")) << driver->lastRejection();
    ASSERT_EQ(driver->formCaption(), caption);
  }
  void Find(const std::string& name, const std::string& family = "", const std::string& phone = "",
            const std::string& file = "") {
    // All four boxes are typed every time, so nothing from the search before remains.
    driver->type("edtName", name);
    driver->type("edtFamily", family);
    driver->type("edtPhone", phone);
    driver->type("edtFile_id", file);
    ASSERT_TRUE(driver->click("btnFind"));
  }
};

TEST_P(ClassMembersDialogTest, TheListHoldsTheActiveMembersOfTheClassWithTheirDetails) {
  // Patient 6 is in the right class but not active, so only the active flag can keep the name off
  // the list.
  AddPatient(6, 16, "Zaid Hidden", false);
  Enrol(6, 1, 1, "G-6");
  Open();
  EXPECT_EQ(driver->formCaption(), "Class patients");
  EXPECT_EQ(Listed<TContractClassCusTUniForm>(), "Ahmad Saleh|");
  // The expected values are the constants in AddPatient and the card given to Enrol in the set-up.
  EXPECT_EQ(driver->caption("xReg_date"), core::IntDateToStr(20240105));
  EXPECT_EQ(driver->caption("xBirth_date"), core::IntDateToStr(19800704));
  EXPECT_EQ(driver->caption("xNational"), "Jordan");
  EXPECT_EQ(driver->caption("xCard_id"), "G-1");
  driver->click("btnClose");
  Open(1, 2);
  EXPECT_EQ(Listed<TContractClassCusTUniForm>(), "Layla Omar|");
}

TEST_P(ClassMembersDialogTest, ANewPatientIsShownSelectedInTheList) {
  Open();
  ASSERT_TRUE(driver->click("btnNew"));
  ASSERT_EQ(driver->formCaption(), "Company patient details");
  driver->type("xCust_name", "Aaron Zeid");
  driver->type("xCard_id", "G-9");
  ASSERT_TRUE(driver->click("btnSave"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(driver->formCaption(), "Class patients");
  EXPECT_EQ(Listed<TContractClassCusTUniForm>(), "Aaron Zeid|Ahmad Saleh|");
  EXPECT_EQ(Current(), "Aaron Zeid");
  // The details must follow the selection, so they show the card just typed and not G-1 of the
  // other member.
  EXPECT_EQ(driver->caption("xCard_id"), "G-9");
}

TEST_P(ClassMembersDialogTest, TheEnrolmentDialogFindsActivePatientsOutsideTheContract) {
  Open();
  OpenAdd();
  // Patient 3 is in another contract only; 1 and 5 are in this one; 4 is not active.
  EXPECT_EQ(Listed<TCompanyCustAdd>(), "Ahmed Nasser|Basma Ali|");
  // Each case holds the four boxes and the names expected. A star stands for any letters: "B*a"
  // with "ali" makes the pattern B%a%ali, which fits Basma Ali. A file number of "x" filters
  // nothing, and the text with a quote is searched as plain letters, so it finds nobody.
  struct Case {
    const char *name, *family, *phone, *file, *listed;
  } cases[] = {
      {"ahm", "", "", "", "Ahmed Nasser|"},  // the first letters, any letter case
      {"", "Ali", "", "", "Basma Ali|"},
      {"B*a", "ali", "", "", "Basma Ali|"},
      {"Ahm", "Saleh", "", "", ""},  // in the contract already
      {"", "", "3334", "", "Ahmed Nasser|"},
      {"", "", "", "13", "Basma Ali|"},
      {"", "", "", "x", "Ahmed Nasser|Basma Ali|"},
      {"%' OR 1=1 --", "", "", "", ""},
  };
  for (const Case& c : cases) {
    Find(c.name, c.family, c.phone, c.file);
    EXPECT_EQ(Listed<TCompanyCustAdd>(), c.listed)
        << c.name << "/" << c.family << "/" << c.phone << "/" << c.file;
  }
  ASSERT_TRUE(driver->click("btnClear"));
  EXPECT_EQ(driver->text("edtName"), "");
  EXPECT_EQ(Listed<TCompanyCustAdd>(), "Ahmed Nasser|Basma Ali|");
}

TEST_P(ClassMembersDialogTest, EnrolmentChecksTheCardAndTheContractAndTheListFollows) {
  Open();
  OpenAdd();
  ASSERT_TRUE(driver->selectRow("G", 0));  // Ahmed Nasser
  // S-5 belongs to patient 5 in class 2, so a card must be unique in the whole contract and not
  // just in the class.
  driver->type("xCard_id", "S-5");
  driver->click("btnAdd");
  EXPECT_EQ(LastBox(), "Contract card id is duplicated.");
  driver->type("xCard_id", "G-2");
  driver->click("btnAdd");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(driver->text("xCard_id"), "") << "the dialog stays open for the next patient";
  // The list is not reloaded: the same patient again is refused, whatever card is typed.
  driver->type("xCard_id", "G-3");
  driver->click("btnAdd");
  EXPECT_EQ(LastBox(), "This patient already following this company.");
  // Moving to another patient empties the card number; a blank card is accepted.
  driver->type("xCard_id", "G-4");
  ASSERT_TRUE(driver->selectRow("G", 1));
  EXPECT_EQ(driver->text("xCard_id"), "");
  ASSERT_TRUE(driver->dblClick("G", 1));
  EXPECT_EQ(LastBox(), "");
  // G-3 and G-4 were typed but never stored: patient 2 keeps G-2 and patient 3 has a blank card.
  // Both are in class 1, the class the dialog was opened for.
  EXPECT_EQ(Members(1), "1|1|G-1|\n2|1|G-2|\n3|1||\n5|2|S-5|\n");

  ASSERT_TRUE(driver->click("btnClose"));
  EXPECT_EQ(driver->formCaption(), "Class patients");
  EXPECT_EQ(Listed<TContractClassCusTUniForm>(), "Ahmad Saleh|Ahmed Nasser|Basma Ali|");
  EXPECT_EQ(Current(), "Basma Ali") << "placed on the last patient enrolled";
}

TEST_P(ClassMembersDialogTest, EnrolmentThatClosesAfterTheFirstPatientGivesItToTheCaller) {
  int result = -1;
  std::string enrolled;
  // The callback runs later, when the dialog closes, so the variables it fills by reference must
  // live in the test body.
  driver->run([&] {
    masterdata::AddContractedPatients(
        [&](TCompanyCustAdd& dialog, int r) {
          result = r;
          enrolled = std::to_string(dialog.Result);
        },
        1, 2, true);
  });
  // The last argument above is true, so this one enrolment closes the dialog: no form stays open,
  // the result is mrOk and the caller reads patient 3 from it.
  ASSERT_TRUE(driver->selectRow("G", 1));  // Basma Ali
  ASSERT_TRUE(driver->click("btnAdd"));
  EXPECT_TRUE(driver->formIds().empty());
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(enrolled, "3");
  EXPECT_EQ(Members(1), "1|1|G-1|\n3|2||\n5|2|S-5|\n");
}

TEST_P(ClassMembersDialogTest, EndingAMembershipKeepsThePatientFileAndIsRefusedWithInvoices) {
  // Two members are needed: patient 1 has an invoice under contract 1 and must stay, while patient
  // 2 has one only under contract 3 and may be removed.
  Enrol(2, 1, 1, "G-2");
  AddInvoice(1, 1, 1);
  AddInvoice(2, 2, 3);  // an invoice under another contract does not count
  Open();
  ASSERT_TRUE(driver->selectRow("G", 0));  // Ahmad Saleh, who has an invoice
  driver->click("btnDelete");
  EXPECT_EQ(LastBox(), "Can't delete record because it appears in another related data.");
  ASSERT_TRUE(driver->selectRow("G", 1));  // Ahmed Nasser
  driver->click("btnDelete");
  // LastBox takes the answer to give: No must leave all three memberships as they were, and the
  // same question answered Yes removes one.
  EXPECT_EQ(LastBox(web::mrNo), "Attempt to delete patient record (Ahmed Nasser).");
  EXPECT_EQ(Members(1), "1|1|G-1|\n2|1|G-2|\n5|2|S-5|\n");
  driver->click("btnDelete");
  EXPECT_EQ(LastBox(web::mrYes), "Attempt to delete patient record (Ahmed Nasser).");
  EXPECT_EQ(Members(1), "1|1|G-1|\n5|2|S-5|\n");
  // Only the membership row goes; the patient's own record is still there.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers WHERE Cust_id = 2"), 1);
  EXPECT_EQ(Listed<TContractClassCusTUniForm>(), "Ahmad Saleh|");
}

TEST_P(ClassMembersDialogTest, ChangingMembershipNeedsTheRightToEditTheClasses) {
  // The add and delete rights are granted but do not help, because both buttons ask for the right
  // to edit the classes.
  LoginWithRights("List_Company_Classes", {.open = true, .add = true, .edit = false, .del = true});
  Open();
  driver->click("btnDelete");
  EXPECT_EQ(LastBox(), "Sorry, you are not permitted to edit.");
  driver->click("btnAdd");
  EXPECT_EQ(LastBox(), "Sorry, you are not permitted to edit.");
  // The caption shows that the enrolment dialog did not open.
  EXPECT_EQ(driver->formCaption(), "Class patients");
  EXPECT_EQ(Members(1), "1|1|G-1|\n5|2|S-5|\n");
}

TEST_P(ClassMembersDialogTest, AnInvoiceMadeWhileTheQuestionIsAskedKeepsTheMembership) {
  // RemoveMembership is called directly, without the dialog's question, so its own invoice check
  // gives the answer. Patient 5 has no invoice and is removed; patient 1 gets one first and stays.
  EXPECT_EQ(masterdata::RemoveMembership(conn(), 5, 1), masterdata::TRemoveResult::Removed);
  AddInvoice(1, 1, 1);
  EXPECT_EQ(masterdata::RemoveMembership(conn(), 1, 1), masterdata::TRemoveResult::HasInvoices);
  EXPECT_EQ(Members(1), "1|1|G-1|\n");
}

TEST_P(ClassMembersDialogTest, AnArabicSessionSearchesBothNames) {
  // Only Cust_name changes, so patient 3 keeps "Basma Ali" in Cust_name_e and can be found by
  // either name.
  Sql("UPDATE Customers SET Cust_name = 'بسمة علي' WHERE Cust_id = 3");
  driver->run([] {
    // The session and the main module each keep a language flag; both are set before the dialog
    // opens.
    web::CurrentSession().setArabic(true);
    core::UniMainModule()->IsArabic = true;
  });
  Open();
  EXPECT_EQ(driver->formCaption(), "مرضى الفئة");
  OpenAdd("إضافة مرضى الشركة المتعاقدة ");
  Find("بسمة");
  EXPECT_EQ(Listed<TCompanyCustAdd>(), "بسمة علي|");
  Find("Basma");
  EXPECT_EQ(Listed<TCompanyCustAdd>(), "بسمة علي|")
      << "the English name is searched in an Arabic session too";
}

TEST_P(ClassMembersDialogTest, NobodyLoggedInGetsDialogsThatCloseAtOnce) {
  LogOut();
  Open();
  EXPECT_TRUE(driver->formIds().empty());
  // The callback is empty here, and the call after it also passes contract 0; neither may leave a
  // form open.
  driver->run([] { masterdata::AddContractedPatients({}, 1, 1, false); });
  EXPECT_TRUE(driver->formIds().empty());
  driver->run([] { masterdata::AddContractedPatients({}, 0, 1, false); });
  EXPECT_TRUE(driver->formIds().empty());
}

TEST(PatientListsTest, NameAndFamilyMakeOnePattern) {
  // Both parts are trimmed and a star becomes a percent sign. A name alone is open at its end, a
  // family name alone at its start, and " Ahm " with "Ali" gives "Ahm%Ali". Two blanks give an
  // empty pattern, not "%".
  struct Case {
    const char *name, *family, *pattern;
  } cases[] = {
      {"", "", ""},        {"Ahm", "", "Ahm%"}, {"", "Ali", "%Ali"}, {" Ahm ", "Ali", "Ahm%Ali"},
      {"A*d", "", "A%d%"},
  };
  for (const Case& c : cases) EXPECT_EQ(masterdata::NameFamilyPattern(c.name, c.family), c.pattern);
}

// The TEST_P cases run only because of this line; the plain TEST above does not depend on it.
SORVALDI_INSTANTIATE_BOTH_ENGINES(ClassMembersDialogTest);

}  // namespace
