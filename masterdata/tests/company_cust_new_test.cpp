/*
 * Checks the dialog that files a new patient and enrols them in a class of a contract, by working
 * its controls through the test driver and then reading the tables. A test opens the dialog with
 * Open, saves through SavePatient and compares the box it returns, the rows in Customers and the
 * memberships given by Members. The dialog's outcome comes back through a callback into Result and
 * NewCustId, which keep their values from one Open to the next within a test. State needs a dialog
 * that is still open, so it is used after refused saves. The last test calls the age and name
 * rules directly, with no dialog or database.
 */
#include "masterdata/class_members/company_cust_new.h"

#include <gtest/gtest.h>

#include <string>

#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "masterdata/class_members/class_members_open.h"
#include "masterdata/class_members/contracted_patient_rules.h"
#include "masterdata/tests/class_members_fixture.h"
#include "platform/web/edit.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"

namespace {

using masterdata::TCompanyCustNewForm;

class CompanyCustNewTest : public mdtest::ClassMembersTest {
 protected:
  // Opens the dialog for a class; what its callback receives lands in Result and NewCustId.
  void Open(int contract = 1, int cls = 1) {
    // The call runs inside the driver's session, where the form and the user's settings live.
    driver->run([&] {
      masterdata::NewContractedPatient(
          [this](TCompanyCustNewForm& dialog, int result) {
            // The outcome arrives after Open has returned, so it is written to members of the
            // fixture and not to locals. The dialog still exists at this point, which lets CustId
            // be read from it.
            Result = result;
            NewCustId = std::to_string(dialog.CustId);
          },
          contract, cls);
    });
  }
  // Types a patient and saves; the text of the box shown (answered with No, or OK), if any.
  std::string SavePatient(const std::string& name, const std::string& card = "",
                          const std::string& file = "") {
    // The name is typed on each call, even when empty, while an empty card or file argument leaves
    // that field as it stands. A second call after a refused save therefore keeps a card or file
    // number typed before.
    driver->type("xCust_name", name);
    if (!card.empty()) driver->type("xCard_id", card);
    if (!file.empty()) driver->type("xFile_id", file);
    driver->click("btnSave");
    return LastBox();
  }
  // The state is read inside the session and copied out through the captured local. The dialog
  // must be open, since the form is fetched by reference.
  lib::DataSetState State() {
    lib::DataSetState state{};
    driver->run([&] { state = driver->session().get<TCompanyCustNewForm>().db.State(); });
    return state;
  }
  // Counts any open form, which is enough here because the dialog is the one form these tests
  // leave open.
  bool DialogShown() { return !driver->formIds().empty(); }

  // Starts at a value the dialog has not handed over, so a test expecting mrOk fails if the
  // callback did not run.
  int Result = -1;
  std::string NewCustId;
};

TEST_P(CompanyCustNewTest, AValidPatientIsFiledEnrolledAndHandedToTheCaller) {
  // The old patient sets the numbers expected below: record 40 and file 77 make the new patient
  // record 41 and file 78.
  AddPatient(40, 77, "Old Patient");
  Open();
  EXPECT_EQ(driver->formCaption(), "Company patient details");
  EXPECT_EQ(driver->caption("lblContractName"), "Contract 1");
  EXPECT_EQ(driver->caption("lblClassName"), "Gold");
  EXPECT_EQ(driver->text("xCust_id"), "41") << "the record number the file is likely to get";
  EXPECT_EQ(driver->text("xReg_date"), core::IntDateToStr(Today));
  EXPECT_TRUE(driver->prop("xIs_active", "checked").asBool());
  EXPECT_TRUE(driver->prop("xMale", "checked").asBool());

  // Stored as "+966 50-123 45": the outer spaces go, the double space becomes one and the letter
  // is dropped, while the plus sign and the hyphen stay. The double space in the patient's name
  // below is kept.
  driver->type("xPhone", "  +966  50-123 x45 ");
  ASSERT_TRUE(driver->check("xMale", false));
  EXPECT_TRUE(driver->prop("xFemale", "checked").asBool()) << "Male is always the opposite of Female";
  EXPECT_EQ(SavePatient("Sara  Ahmed", "MC-100"), "");
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Result, web::mrOk);
  EXPECT_EQ(NewCustId, "41");
  // The one name typed fills both name columns, and Female is 1 because Male was unticked. The
  // file type is 1 without having been picked.
  EXPECT_EQ(
      Dump("SELECT Cust_id, File_type, File_id, Cust_name, Cust_name_e, Reg_date, Female, Phone, Debits, "
           "Credits, Is_active, User_id FROM Customers WHERE Cust_id = 41"),
      "41|1|78|Sara  Ahmed|Sara  Ahmed|" + std::to_string(Today) + "|1|+966 50-123 45|0|0|1|2|\n");
  // Members gives a line for each member of the contract: patient, class and card number.
  EXPECT_EQ(Members(1), "41|1|MC-100|\n");
}

TEST_P(CompanyCustNewTest, ThePatientNeedsAFirstAndALastName) {
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"", "Incorrect name. Please enter the first and last name at least."},
      {"   ", "Incorrect name. Please enter the first and last name at least."},
      {"Sara", "Incorrect name. Please enter the first and last name at least."},
      {"Sara Ahmed", ""},
  };
  for (const Case& c : cases) {
    Open();
    EXPECT_EQ(SavePatient(c.name), c.message) << c.name;
    // A refused save leaves the dialog open with its record in Insert, so it is cancelled before
    // the next case opens another. An accepted save has closed the dialog already, and State could
    // not be read.
    if (*c.message) {
      EXPECT_EQ(State(), lib::DataSetState::Insert) << "the patient stays being typed";
      driver->click("btnCancel");
    }
  }
  // The one row comes from the last case; the three refused patients were cancelled and left
  // nothing behind.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);
}

// A patient filed under no type would be in no file list: the save asks for the type first.
TEST_P(CompanyCustNewTest, ThePatientIsFiledUnderAType) {
  Open();
  // The type starts filled, so it has to be emptied to reach this refusal. The same dialog then
  // saves once type 1 is picked again.
  ASSERT_TRUE(driver->pick("xFile_type", ""));
  EXPECT_EQ(SavePatient("Sara Ahmed"), "Please specify file type.");
  EXPECT_EQ(State(), lib::DataSetState::Insert);
  ASSERT_TRUE(driver->pick("xFile_type", "1"));
  EXPECT_EQ(SavePatient("Sara Ahmed"), "");
  EXPECT_EQ(Dump("SELECT File_type, Cust_name FROM Customers"), "1|Sara Ahmed|\n");
}

TEST_P(CompanyCustNewTest, ASecondPatientOfTheSameNameIsSavedOnlyWhenTheUserSaysSo) {
  // The namesake is filed under type 2 and belongs to no contract, while the new patient gets type
  // 1. The name is therefore compared across file types, and the question names the file number
  // and type where it was found.
  AddPatient(5, 300, "Omar Khalid", true, "", 2);
  Open();
  // SavePatient is not used here because it would answer the question itself; the test has to read
  // the box and choose the answer.
  driver->type("xCust_name", "Omar Khalid");
  driver->click("btnSave");
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(
      driver->boxes()[0].text,
      "The patient's name already exists in (300 / Dentistry). Do you want continue saving the record ?");
  driver->answer(web::mrNo);
  EXPECT_EQ(State(), lib::DataSetState::Insert);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);

  // An earlier No is not remembered: saving the same name asks the question again.
  driver->click("btnSave");
  ASSERT_EQ(driver->boxes().size(), 1u);
  driver->answer(web::mrYes);
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Result, web::mrOk);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers WHERE Cust_name = 'Omar Khalid'"), 2);
  // Just the new patient, number 6, becomes a member; the namesake, number 5, is left out of the
  // contract.
  EXPECT_EQ(Members(1), "6|1||\n");
}

TEST_P(CompanyCustNewTest, CardNumbersAreUniqueWithinAContractOnly) {
  AddPatient(1, 1, "Member One");
  // Card C-7 belongs to class 2 of contract 1 and the dialog is opened for class 1, so the refusal
  // shows that the check spans all classes of the contract. C-9 is held in contract 3 and does not
  // count.
  Enrol(1, 1, 2, "C-7");
  Enrol(1, 3, 1, "C-9");
  Open(1, 1);
  EXPECT_EQ(SavePatient("Sara Ahmed", "C-7"), "Duplicated medical card no.");
  EXPECT_EQ(State(), lib::DataSetState::Insert);
  // The spaces around the card number are trimmed before it is stored, as the C-9 in the list
  // below shows.
  EXPECT_EQ(SavePatient("Sara Ahmed", " C-9 "), "") << "the card of a member of another contract";
  // Blank cards are many.
  Open(1, 1);
  EXPECT_EQ(SavePatient("Huda Saleh"), "");
  Open(1, 2);
  EXPECT_EQ(SavePatient("Mona Saleh"), "");
  EXPECT_EQ(Members(1), "1|2|C-7|\n2|1|C-9|\n3|1||\n4|2||\n");
}

TEST_P(CompanyCustNewTest, FileNumbersAreUniqueOverAllFileTypes) {
  // File 14 is of type 3 and the new patient is of type 1, yet the number is refused.
  AddPatient(1, 14, "Member One", true, "", 3);
  Open();
  EXPECT_EQ(SavePatient("Sara Ahmed", "", "14"), "File number already exists.");
  EXPECT_EQ(SavePatient("Sara Ahmed", "", "9"), "");
  Open();
  EXPECT_EQ(SavePatient("Huda Saleh"), "");
  // The third patient gets file 15, one above the highest number in use (14), not one above the
  // latest file saved (9).
  EXPECT_EQ(Dump("SELECT Cust_id, File_id FROM Customers ORDER BY Cust_id"), "1|14|\n2|9|\n3|15|\n");
}

TEST_P(CompanyCustNewTest, CancelOrCloseBeforeAnySaveHandsNoPatientToTheCaller) {
  Open();
  driver->type("xCust_name", "Sara Ahmed");
  driver->click("btnCancel");
  EXPECT_FALSE(DialogShown());
  EXPECT_NE(Result, web::mrOk);
  // NewCustId starts empty, so "0" proves that the callback ran on cancel and carried no patient.
  // Result alone could not show that, as its starting value also differs from mrOk.
  EXPECT_EQ(NewCustId, "0");
  Open();
  driver->click("btnClose");
  EXPECT_FALSE(DialogShown()) << "nothing typed: Close drops the empty record";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 0);
  // A patient being typed is saved by Close, which hands nothing to the caller.
  Open();
  // One word is not enough for a name, so Close tries to save, is refused and keeps the dialog
  // open for correction.
  driver->type("xCust_name", "Sara");
  driver->click("btnClose");
  EXPECT_EQ(LastBox(), "Incorrect name. Please enter the first and last name at least.");
  EXPECT_TRUE(DialogShown());
  driver->type("xCust_name", "Sara Ahmed");
  driver->click("btnClose");
  EXPECT_FALSE(DialogShown());
  EXPECT_NE(Result, web::mrOk);
  // The patient saved by Close gets number 1: the cancelled and the dropped record before it used
  // up no number.
  EXPECT_EQ(Members(1), "1|1||\n");
}

TEST_P(CompanyCustNewTest, TheBirthDatePickedSetsTheAge) {
  Open();
  // The button opens a date picker on top of the dialog, and the three edits and btnOk belong to
  // it. Its OK returns to the patient dialog, where the date then shows.
  ASSERT_TRUE(driver->click("btnBirth_date"));
  ASSERT_TRUE(driver->type("edtYear", "1990"));
  ASSERT_TRUE(driver->type("edtMonth", "5"));
  ASSERT_TRUE(driver->type("edtDay", "15"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(driver->text("xBirth_date"), core::IntDateToStr(19900515));
  EXPECT_EQ(SavePatient("Sara Ahmed"), "");
  // The age depends on the fixture's Today, so it is computed with the rule itself; fixed examples
  // of that rule are in AgeAndNames.
  EXPECT_EQ(Dump("SELECT Birth_date, Cust_Age FROM Customers"),
            "19900515|" + std::to_string(masterdata::AgeInYears(19900515, Today)) + "|\n");
}

TEST_P(CompanyCustNewTest, WithoutTheOpenRightNoPatientCanBeStarted) {
  // The rights given are for another form's name, which leaves the user with none for this dialog.
  LoginWithRights("Other", {});
  Open();
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(State(), lib::DataSetState::Inactive);
  driver->type("xCust_name", "Sara Ahmed");
  driver->click("btnSave");
  LastBox();  // the refused typing left the name empty, and the save asks for it
  EXPECT_TRUE(DialogShown());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 0);
  // The dialog stays open after the refused save, so it is closed by hand before the next login.
  driver->closeTopForm();

  // The open right alone is enough: with add, edit and delete refused, the patient is still saved.
  LoginWithRights("Company_Cust_New", {.open = true, .add = false, .edit = false, .del = false});
  Open();
  EXPECT_EQ(SavePatient("Sara Ahmed"), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);
}

TEST_P(CompanyCustNewTest, NobodyLoggedInGetsADialogThatClosesAndNoIdsNoDialog) {
  // A zero contract or a zero class opens nothing, even for a logged-in user. Logging out comes
  // afterwards, so the two causes are tested apart.
  Open(0, 1);
  Open(1, 0);
  EXPECT_FALSE(DialogShown());
  LogOut();
  Open();
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 0);
}

TEST_P(CompanyCustNewTest, AFailedEnrolmentUndoesThePatientFileAndKeepsWhatWasTyped) {
  // Both triggers refuse each insert into Customer_Contracts. SQLite raises the error in the
  // trigger body, while the other engine needs a trigger function created first.
  if (engine() == db::Engine::SQLite) {
    Sql("CREATE TRIGGER refuse_members BEFORE INSERT ON Customer_Contracts "
        "BEGIN SELECT RAISE(ABORT, 'members refused'); END");
  } else {
    Sql("CREATE FUNCTION refuse_members() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'members refused'; "
        "END; "
        "$$ LANGUAGE plpgsql");
    Sql("CREATE TRIGGER refuse_members BEFORE INSERT ON Customer_Contracts FOR EACH ROW EXECUTE FUNCTION "
        "refuse_members()");
  }
  Open();
  const std::string box = SavePatient("Sara Ahmed", "MC-1");
  // Told plainly with a reference; the database's words stay in the log.
  EXPECT_EQ(box.find("members refused"), std::string::npos) << box;
  EXPECT_NE(box.find("Reference: "), std::string::npos) << box;
  EXPECT_TRUE(DialogShown());
  // The enrolment fails after the patient's own row was due to be written, so zero rows means that
  // both inserts share one transaction and were undone together.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 0);
  // Back in Insert with the typed values intact, the record can be saved again without being
  // retyped.
  EXPECT_EQ(State(), lib::DataSetState::Insert);
  EXPECT_EQ(driver->text("xCust_name"), "Sara Ahmed");
  driver->run([&] { EXPECT_EQ(driver->session().get<TCompanyCustNewForm>().xCard_id->Text(), "MC-1"); });
}

TEST_P(CompanyCustNewTest, AMissingBirthDateIsPointedOutWhenTheSettingAsksButDoesNotStopTheSave) {
  Open();
  EXPECT_EQ(SavePatient("Sara Ahmed"), "") << "not asked for";
  // The setting lives in the session's main module and is switched on between two dialogs, so the
  // first save shows the silent case and the second the reminder.
  driver->run([] { core::UniMainModule()->SetupData.CheckBirthDate = true; });
  Open();
  // The box is a notice and not a refusal: the patient is saved, the dialog closes and the caller
  // still gets mrOk.
  EXPECT_EQ(SavePatient("Huda Saleh"), "You did not enter birth date.");
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Result, web::mrOk);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 2);
}

TEST_P(CompanyCustNewTest, AnArabicSessionGetsTheArabicTextsAndNames) {
  Sql("UPDATE FileTypes SET Name_e = 'Dental' WHERE Item_id = 2");
  AddPatient(5, 300, "عمر خالد", true, "", 2);
  // Two flags are set, one on the web session and one in the main module, and both before Open, so
  // the dialog is built with its Arabic texts.
  driver->run([] {
    web::CurrentSession().setArabic(true);
    core::UniMainModule()->IsArabic = true;
  });
  Open();
  EXPECT_EQ(driver->formCaption(), "بيانات مريض شركة");
  EXPECT_EQ(driver->caption("lblContractName"), "عقد 1");
  EXPECT_EQ(driver->caption("lblClassName"), "ذهبية");
  EXPECT_EQ(SavePatient("عمر"), "الاسم غير صحيح. من فضلك أدخل الاسم الأول والأخير على الأقل.");
  // SavePatient answers the question with No, so the old patient remains the single row.
  EXPECT_EQ(SavePatient("عمر خالد"),
            "اسم المريض موجود بالفعل في (300 / طب أسنان). هل تريد الاستمرار في حفظ السجل ؟");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);
}

TEST(ContractedPatientRulesTest, AgeAndNames) {
  // Dates are whole numbers of the form yyyymmdd. Born on 19900515, a person is 33 on 20240514,
  // the day before the birthday, and 34 on 20240516. A birth date after today, a zero date and one
  // with month 13 all give 0.
  struct Case {
    int birth, today, age;
  } cases[] = {
      {19900515, 20240514, 33}, {19900515, 20240516, 34}, {20240101, 20231231, 0},
      {0, 20240101, 0},         {19901345, 20240101, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(masterdata::AgeInYears(c.birth, c.today), c.age) << c.birth;
  // Outer spaces do not count as a separator between names, so this is still one name.
  EXPECT_FALSE(masterdata::HasFirstAndLastName("  Sara  "));
  EXPECT_TRUE(masterdata::HasFirstAndLastName("سارة أحمد"));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(CompanyCustNewTest);

}  // namespace
