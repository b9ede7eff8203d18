/*
 * Drives the new-patient screen and the edit screen through the browser-like driver and compares
 * three things: the messages shown, the rows left in Customers and the result handed to the
 * caller. A test opens a screen, types into its boxes by name and ends with Save, Close or Cancel;
 * the callback from the fixture then fills Result and Called, which are reset at the next opening.
 * Rules common to both screens run in a loop over Screen, while numbering, rights and closing are
 * checked separately because the screens differ there. Patients are numbered from what the table
 * holds, so the expected numbers depend on the rows and the order of saves before them.
 */
#include <gtest/gtest.h>

#include <string>

#include "care/patient_list/patient_editor.h"
#include "care/patients/cust_edit.h"
#include "care/patients/cust_new.h"
#include "care/pickers/patient_pickers.h"
#include "care/register_patients.h"
#include "care/tests/patient_file_fixture.h"
#include "core/service_openers.h"
#include "masterdata/class_members/contracted_patient_rules.h"
#include "platform/web/test_driver.h"

namespace {

using caretest::PatientFileTest;

constexpr const char* kBadName = "Incorrect name. Please enter the first and last name at least.";
constexpr const char* kNoPermission = "You do not have permission to do this task";

// The two screens a new file can be made on.
enum class Screen { New, Edit };
// Names the screen in the failure trace, since the loops run the same checks on both.
const char* ScreenName(Screen s) {
  return s == Screen::New ? "new-patient screen" : "edit screen";
}

// Lets one test body run on either screen, and reads a patient back from the database, not from
// the form.
class PatientFileScreensTest : public PatientFileTest {
 protected:
  void OpenFor(Screen s) {
    if (s == Screen::New) {
      OpenNew();
    } else {
      // File 0 and patient 0 match nobody, so the edit screen starts a new file, here of type 1.
      OpenEdit(1, 0, 0);
    }
  }
  // Gives the row as fields each ended by "|" and a line break at the end; a NULL field reads
  // "<null>".
  std::string Patient(int64_t custId) {
    return Dump(
        "SELECT File_type, File_id, Cust_name, Cust_name_e, Phone, Debits, Credits FROM Customers "
        "WHERE Cust_id = ?",
        {custId});
  }
};

TEST_P(PatientFileScreensTest, ANewPatientIsFiledUnderTheNextNumbersOfAllFileTypesAndHandedToTheCaller) {
  // The highest file number of type 1 is 7 and of type 2 is 12. Expecting 13 for a patient of type
  // 1 therefore proves that the number is taken over all types, and patient ids 3 and 5 lead to 6
  // in the same way.
  AddPatient(3, 1, 7, "Old One");
  AddPatient(5, 2, 12, "Old Two");
  // Class 4 has company 0 and can be picked; class 5 belongs to company 1 and must be missing from
  // the choices.
  Sql("INSERT INTO Classes (Class_id, Company_id, Name_a, Name_e) VALUES (4, 0, 'موظفون', 'Staff'), "
      "(5, 1, 'أ', 'A')");
  OpenNew();
  EXPECT_EQ(driver->formCaption(), "  Patient details");
  EXPECT_EQ(driver->text("xFile_id"), "13") << "the highest file number of all types plus one";
  EXPECT_EQ(driver->prop("xFile_type", "key").asString(), "1") << "the first file type";
  EXPECT_TRUE(driver->prop("xIs_active", "checked").asBool());
  EXPECT_TRUE(driver->prop("chMale", "checked").asBool());
  EXPECT_TRUE(driver->enabled("btnSave_db"));
  EXPECT_FALSE(driver->visible("btnPrint"));

  // The table has only the Female column, so unticking Male is what stores the 1 checked below.
  ASSERT_TRUE(driver->check("chMale", false));
  EXPECT_TRUE(driver->prop("xFemale", "checked").asBool()) << "Male always shows the opposite of Female";
  // The phone is tidied on its way to the table: outer spaces go, double spaces become one and the
  // letter x is dropped, which leaves "+966 50-123 45".
  ASSERT_TRUE(driver->type("xPhone", "  +966  50-123 x45 "));
  ASSERT_TRUE(driver->pick("xNational_id", "2"));
  EXPECT_FALSE(driver->pick("xClass_id", "5")) << "the classes of companies are not offered";
  ASSERT_TRUE(driver->pick("xClass_id", "4"));
  EXPECT_EQ(Save("Sara  Ahmed"), "");
  EXPECT_FALSE(ScreenShown());
  // Result is filled by the callback, so its values mean something only once the callback has run.
  ASSERT_TRUE(Called);
  EXPECT_EQ(Result.ModalResult, web::mrOk);
  EXPECT_EQ(Result.SavedCust_id, 6);
  // The double space inside the name is kept, unlike in the phone, and the empty English name gets
  // a copy of the Arabic one. User_id 2 is the logged-in user and both balances start at 0.
  EXPECT_EQ(Dump("SELECT Cust_id, File_type, File_id, Cust_name, Cust_name_e, Reg_date, National_id, Female, "
                 "Phone, Class_id, Is_active, User_id, Debits, Credits FROM Customers WHERE Cust_id = 6"),
            "6|1|13|Sara  Ahmed|Sara  Ahmed|" + std::to_string(Today) + "|2|1|+966 50-123 45|4|1|2|0|0|\n");
}

TEST_P(PatientFileScreensTest, APatientNeedsAFirstAndALastNameInEitherLanguageOnBothScreens) {
  // An empty message marks a case that is saved; the other cases leave saved empty, as nothing is
  // stored for them.
  struct Case {
    const char* name;
    const char* nameE;
    const char* message;
    const char* saved;  // Cust_name|Cust_name_e| when saved
  } cases[] = {
      {"", "", kBadName, ""},
      {"   ", "", kBadName, ""},
      {"", "Sara", kBadName, ""},  // copied into the Arabic name, which then has one word
      {"", "Sara Ahmed", "", "Sara Ahmed|Sara Ahmed|"},
      {"Huda Saleh", "", "", "Huda Saleh|Huda Saleh|"},
      {"سارة أحمد", "Sara Ahmad", "", "سارة أحمد|Sara Ahmad|"},
  };
  for (Screen screen : {Screen::New, Screen::Edit}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ScreenName(screen)) + ": '" + c.name + "' / '" + c.nameE + "'");
      OpenFor(screen);
      EXPECT_EQ(Save(c.name, c.nameE), c.message);
      // A refused save leaves the screen open, so it is cancelled before the next case opens its
      // own. A successful save has closed it already.
      if (*c.message) {
        EXPECT_EQ(State(), lib::DataSetState::Insert) << "the patient stays being typed";
        driver->click("btnCancel_db");
        EXPECT_FALSE(ScreenShown());
        EXPECT_EQ(Result.ModalResult, web::mrCancel);
        EXPECT_EQ(Result.SavedCust_id, 0);
      } else {
        EXPECT_EQ(
            Dump("SELECT Cust_name, Cust_name_e FROM Customers WHERE Cust_id = ?", {Result.SavedCust_id}),
            std::string(c.saved) + "\n");
      }
    }
    // The edit screen runs the same names again; with the first round's patients still stored, the
    // question about an existing name would come up.
    Sql("DELETE FROM Customers");
  }
}

TEST_P(PatientFileScreensTest, ASecondPatientOfTheSameNameIsSavedOnlyWhenTheUserSaysSo) {
  AddPatient(5, 2, 300, "Omar Khalid");
  // Counts the stored patients: No must leave the number as it is and Yes must raise it by one,
  // once on each screen.
  int64_t expected = 1;
  for (Screen screen : {Screen::New, Screen::Edit}) {
    SCOPED_TRACE(ScreenName(screen));
    OpenFor(screen);
    // Typed in small letters against the stored "Omar Khalid", so the comparison has to ignore
    // case.
    driver->type("xCust_name", "omar khalid");
    driver->click("btnSave_db");
    ASSERT_EQ(driver->boxes().size(), 1u);
    // On the second turn the patient saved by the first one matches too, yet the message still
    // names file 300.
    EXPECT_EQ(
        driver->boxes()[0].text,
        "The patient's name already exists in (300 / Dentistry). Do you want continue saving the record ?");
    EXPECT_EQ(driver->boxes()[0].defaultButton, web::mrNo);
    driver->answer(web::mrNo);
    EXPECT_TRUE(driver->boxes().empty()) << "No ends the save without a further message";
    EXPECT_EQ(State(), lib::DataSetState::Insert);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), expected);

    // The earlier No is not remembered, so the same save asks the question again.
    driver->click("btnSave_db");
    ASSERT_EQ(driver->boxes().size(), 1u);
    driver->answer(web::mrYes);
    EXPECT_TRUE(driver->boxes().empty());
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(Result.ModalResult, web::mrOk);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), ++expected);
  }
  // Changing an existing patient asks nothing.
  OpenEdit(2, 300, 5);
  driver->type("xPhone", "0501");
  // By now two other patients have this name, so the silence comes from the record being an
  // existing one, not from a lack of matches.
  EXPECT_EQ(Save("Omar Khalid"), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers WHERE Phone = '0501'"), 1);
}

// The two screens suggest numbers by different rules but refuse a taken number alike. The steps
// build on each other: each saved patient changes what the next number or the next duplicate will
// be.
TEST_P(PatientFileScreensTest, FileNumbersAreTheNextOfAllTypesOnTheNewScreenAndOfTheTypeOnTheEditScreen) {
  AddPatient(1, 1, 14, "Member One");
  AddPatient(2, 3, 40, "Member Two");
  // The edit screen numbers within the file type; a typed number stays.
  OpenEdit(1, 0, 0);
  // The edit screen shows 0 until the save picks a number.
  EXPECT_EQ(driver->text("xFile_id"), "0");
  EXPECT_EQ(Save("Huda Saleh"), "");
  // Type 1 goes up to 14, so the number is 15; the 40 in type 3 does not count.
  EXPECT_EQ(Patient(3), "1|15|Huda Saleh|Huda Saleh|<null>|0|0|\n");
  OpenEdit(1, 0, 0);
  driver->type("xFile_id", "40");
  EXPECT_EQ(Save("Mona Saleh"), "File number already exists.") << "a number of another file type";
  driver->type("xFile_id", "20");
  EXPECT_EQ(Save("Mona Saleh"), "");
  EXPECT_EQ(Patient(4), "1|20|Mona Saleh|Mona Saleh|<null>|0|0|\n");

  // The new-patient screen numbers over all types; a typed number is checked over all types too.
  OpenNew();
  // The numbers now in use are 14, 15, 20 and 40, and the highest of them gives 41.
  EXPECT_EQ(driver->text("xFile_id"), "41");
  driver->type("xFile_id", "14");
  EXPECT_EQ(Save("Sara Ahmed"), "File number already exists.");
  driver->type("xFile_id", "0");
  EXPECT_EQ(Save("Sara Ahmed"), "Incorrect file type.") << "the screen's text for a file number below 1";
  // 9 is free in all types, so it passes even with the type changed to 3.
  driver->type("xFile_id", "9");
  ASSERT_TRUE(driver->pick("xFile_type", "3"));
  EXPECT_EQ(Save("Sara Ahmed"), "");
  EXPECT_EQ(Patient(5), "3|9|Sara Ahmed|Sara Ahmed|<null>|0|0|\n");
  OpenNew();
  EXPECT_EQ(Save("Laila Omar"), "");
  // The 9 just saved is below the highest number, 40, so the next one is still 41.
  EXPECT_EQ(Patient(6), "1|41|Laila Omar|Laila Omar|<null>|0|0|\n");

  // An existing patient's number is checked only when it changes.
  OpenEdit(1, 14, 1);
  // 9 is in use by patient 5 under type 3, while this patient is of type 1.
  driver->type("xFile_id", "9");
  EXPECT_EQ(Save("Member One"), "File number already exists.");
  // Back to the patient's own number: it must not be counted as a duplicate of itself.
  driver->type("xFile_id", "14");
  EXPECT_EQ(Save("Member One"), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 6);
}

// What the columns cannot keep is refused, with a message in the session's language, and nothing is
// stored: a file number past the Integer column's range (never stored as another number, nor answered in
// the engine's words), a name holding NUL (which PostgreSQL took for binary data, answering with its SQL).
TEST_P(PatientFileScreensTest, AFileNumberOrANameTheColumnsCannotKeepIsRefusedAndNothingIsStored) {
  // Opened once for all the cases, so each number is typed over the one refused before it.
  OpenNew();
  struct Case {
    const char* number;
    std::string told;
  };
  // One number far too large, then the first one beyond each end of the 32-bit range.
  const Case cases[] = {
      {"99999999999", "The number '99999999999' is larger than this box takes (at most 2147483647)."},
      {"2147483648", "The number '2147483648' is larger than this box takes (at most 2147483647)."},
      {"-2147483649", "The number '-2147483649' is smaller than this box takes (at least -2147483648)."},
  };
  for (const Case& c : cases) {
    // Refused as it is typed: the box keeps it, marked; the record keeps its number (1)...
    driver->type("xFile_id", c.number);
    EXPECT_EQ(LastBox(), c.told) << c.number;
    EXPECT_EQ(driver->text("xFile_id"), c.number);
    // ... and a save meanwhile is refused too: it would file the patient under 1, not the number shown.
    EXPECT_EQ(Save("Sara Ahmed"), c.told) << c.number;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 0) << c.number;
  }
  // The length of 10 is given because a plain literal would end at the NUL and arrive as "Sara".
  EXPECT_FALSE(driver->type("xCust_name", std::string("Sara\0Ahmed", 10)));
  EXPECT_EQ(driver->lastResponse().get("control").asString(), "xCust_name");
  EXPECT_NE(driver->lastResponse().get("message").asString(), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 0);

  // The largest number the column keeps is stored as typed.
  driver->type("xFile_id", "2147483647");
  EXPECT_EQ(Save("Sara Ahmed"), "");
  EXPECT_EQ(Dump("SELECT File_id, Cust_name FROM Customers"), "2147483647|Sara Ahmed|\n");

  // An Arabic session reads the refusal in Arabic.
  driver->run([&] { driver->session().setArabic(true); });
  OpenNew();
  driver->type("xFile_id", "99999999999");
  const std::string told = LastBox();
  // Finding the text at position 0 makes this a test of how the message begins; the rest is looked
  // up separately.
  EXPECT_EQ(told.rfind("الرقم '", 0), 0u) << told;
  EXPECT_NE(told.find("' أكبر مما يقبله هذا الحقل (الحد الأعلى 2147483647)."), std::string::npos) << told;
}

// A shown number is only a suggestion until the save. Both screens open before either one saves,
// so the second save meets a number that has been taken in the meantime.
TEST_P(PatientFileScreensTest, TwoSessionsTypingNewPatientsAtOnceGetDifferentNumbers) {
  AddPatient(1, 1, 1, "Member One");
  web::TestDriver second(*driver);
  second.startSession("127.0.0.2");
  second.run([&] {
    // The fixture logs in only the first session, so the second needs its own connection to the
    // same database and its own user, whose number 3 shows up in the row it saves.
    core::TUniMainModule* m = core::UniMainModule();
    m->Conn.ConnectionParams = database().params();
    m->Conn.Open();
    m->UserInfo.User_id = 3;
    m->UserInfo.Parent_ID = 1;
  });
  OpenNew();
  second.run([] { care::ShowNewPatient({}); });
  EXPECT_EQ(driver->text("xFile_id"), "2");
  EXPECT_EQ(second.text("xFile_id"), "2") << "both screens show the same likely number";
  EXPECT_EQ(Save("Sara Ahmed"), "");
  second.type("xCust_name", "Huda Saleh");
  // The second user did not type the 2, so the save moves on to 3 without a message; a typed
  // number in use is refused instead.
  second.click("btnSave_db");
  EXPECT_TRUE(second.boxes().empty());
  EXPECT_EQ(Dump("SELECT Cust_id, File_id, Cust_name, User_id FROM Customers ORDER BY Cust_id"),
            "1|1|Member One|0|\n2|2|Sara Ahmed|2|\n3|3|Huda Saleh|3|\n");
  // The test opened this connection itself, so it also closes it.
  second.run([] { core::UniMainModule()->Conn.Close(); });
}

TEST_P(PatientFileScreensTest, TheBirthDateIsRequiredOnlyWhenTheSettingAsksAndGivesTheAge) {
  for (Screen screen : {Screen::New, Screen::Edit}) {
    SCOPED_TRACE(ScreenName(screen));
    // Clears the first screen's patients, so that the Dump below reads a single row and the
    // repeated names raise no question.
    Sql("DELETE FROM Customers");
    SetCheckBirthDate(false);
    OpenFor(screen);
    ASSERT_TRUE(driver->type("xCust_Age", "33"));
    EXPECT_EQ(Save("Sara Ahmed"), "") << "not asked for: the typed age stays";
    EXPECT_EQ(Dump("SELECT Birth_date, Cust_Age FROM Customers"), "<null>|33|\n");

    SetCheckBirthDate(true);
    OpenFor(screen);
    EXPECT_EQ(Save("Huda Saleh"), "You did not enter birth date.");
    EXPECT_EQ(State(), lib::DataSetState::Insert);
    // Day first: this is 1 March 2000, stored as 20000301.
    ASSERT_TRUE(driver->type("xBirth_date_", "01/03/2000"));
    // The expected age depends on the day of the run, so it is computed by the same function that
    // PatientAgeTest checks with fixed dates.
    const std::string age = std::to_string(masterdata::AgeInYears(20000301, Today));
    EXPECT_EQ(driver->text("xCust_Age"), age) << "the age follows the birth date";
    EXPECT_EQ(Save("Huda Saleh"), "");
    EXPECT_EQ(Dump("SELECT Birth_date, Cust_Age FROM Customers WHERE Cust_name = 'Huda Saleh'"),
              "20000301|" + age + "|\n");
  }
  // A stored date that is no date (month 13) is refused as well; a date picked from the calendar puts the
  // patient into edit and sets the age.
  AddPatient(50, 1, 50, "Old Patient");
  Sql("UPDATE Customers SET Birth_date = 20011301 WHERE Cust_id = 50");
  OpenEdit(1, 50, 50);
  driver->type("xPhone", "0501");
  EXPECT_EQ(Save("Old Patient"), "You did not enter birth date.");
  EXPECT_EQ(State(), lib::DataSetState::Edit);
  // Drops the typed phone too, which is why Phone is still "<null>" in the last check although the
  // later save succeeds.
  driver->click("btnCancel_db");
  EXPECT_EQ(State(), lib::DataSetState::Browse);
  // Clicking the date box opens the calendar, whose year, month and day boxes are filled next.
  ASSERT_TRUE(driver->click("xBirth_date"));
  ASSERT_TRUE(driver->type("edtYear", "2001"));
  ASSERT_TRUE(driver->type("edtMonth", "5"));
  ASSERT_TRUE(driver->type("edtDay", "10"));
  ASSERT_TRUE(driver->click("btnOk"));
  // Picking the date alone has to move the record from Browse to Edit, or the save would have no
  // change to store.
  EXPECT_EQ(State(), lib::DataSetState::Edit);
  EXPECT_EQ(Save("Old Patient"), "");
  EXPECT_EQ(Dump("SELECT Birth_date, Cust_Age, Phone FROM Customers WHERE Cust_id = 50"),
            "20010510|" + std::to_string(masterdata::AgeInYears(20010510, Today)) + "|<null>|\n");
}

// Checks the age as days lived divided by 365.25 and rounded down, so a birthday can still count
// as the year before.
TEST(PatientAgeTest, WholeYearsOfAQuarterDayMoreThan365Days) {
  struct Case {
    int birth, today, age;
  } cases[] = {
      {20000301, 20260301, 25},
      {20000301, 20260302, 26},  // 9,496 days are less than 26 x 365.25
      {20010510, 20260510, 24},
      {20010510, 20260511, 25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(masterdata::AgeInYears(c.birth, c.today), c.age) << c.birth << " " << c.today;
}

// The screens ask under separate keys, "Cust_New" and "Cust_Edit", so a right on one gives nothing
// on the other. Each login below replaces the rights for the steps that follow it.
TEST_P(PatientFileScreensTest, RightsOfTheScreenKeysAreAskedForOpeningAddingAndEditing) {
  AddPatient(3, 1, 7, "Old Patient");
  const masterdatatest::Rights noAdd{.open = true, .add = false, .edit = true, .del = true};
  // The new-patient screen without the Add right of "Cust_New": no record is started, nothing can be saved.
  LoginWithRights("Cust_New", noAdd);
  OpenNew();
  EXPECT_EQ(LastBox(), kNoPermission);
  // A missing Add right leaves the new-patient screen open but idle, whereas a missing Open right
  // keeps the edit screen from showing.
  EXPECT_TRUE(ScreenShown());
  EXPECT_FALSE(driver->enabled("btnSave_db"));
  driver->type("xCust_name", "Sara Ahmed");
  EXPECT_EQ(LastBox(), kNoPermission) << "typing would start the record";
  driver->click("btnClose");
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Result.ModalResult, web::mrCancel);

  // The edit screen without the Open right of "Cust_Edit" does not open.
  LoginWithRights("Cust_New", noAdd);
  // The login names only "Cust_New", so its Open right does not help here.
  OpenEdit(1, 7, 3);
  EXPECT_EQ(LastBox(), kNoPermission);
  EXPECT_FALSE(ScreenShown());

  // Open only: the patient is shown but cannot be changed, and no new file is started.
  LoginWithRights("Cust_Edit", {.open = true, .add = false, .edit = false, .del = false});
  OpenEdit(1, 7, 3);
  EXPECT_EQ(driver->text("xCust_name"), "Old Patient");
  driver->type("xPhone", "0501");
  EXPECT_EQ(LastBox(), kNoPermission);
  // The refused typing must not start a change: the record stays in Browse.
  EXPECT_EQ(State(), lib::DataSetState::Browse);
  driver->click("btnClose");
  OpenEdit(1, 0, 0);
  EXPECT_EQ(LastBox(), kNoPermission);
  // Without the Add right the missing patient does not lead to Insert, as it would otherwise.
  EXPECT_EQ(State(), lib::DataSetState::Browse);
  driver->click("btnClose");

  // With the Edit right the change is saved.
  LoginWithRights("Cust_Edit", {.open = true, .add = false, .edit = true, .del = false});
  OpenEdit(1, 7, 3);
  driver->type("xPhone", "0501");
  EXPECT_EQ(Save("Old Patient"), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);
  EXPECT_EQ(Patient(3), "1|7|Old Patient|Old Patient|0501|0|0|\n");

  // Nobody logged in: the new-patient screen closes at once.
  LogOut();
  OpenNew();
  EXPECT_FALSE(ScreenShown());
  // OpenNew set Called to false, so true here shows that the caller gets an answer even when the
  // screen closes at once.
  EXPECT_TRUE(Called);
  EXPECT_EQ(Result.ModalResult, web::mrCancel);
}

TEST_P(PatientFileScreensTest, EditingAPatientLeavesTheLedgerBalancesAlone) {
  // The balances are 250.5 and 100 when the file is opened and change underneath it before the
  // save.
  AddPatient(3, 1, 7, "Old Patient", 250.5, 100);
  OpenEdit(1, 7, 3);
  EXPECT_EQ(driver->text("xFile_id"), "7");
  driver->type("xPhone", "0501");
  driver->type("xCust_name_e", "Old Patient Renamed");
  // A voucher posted to the patient's ledger while the file is open.
  Sql("UPDATE Customers SET Debits = 300.25, Credits = 120 WHERE Cust_id = 3");
  EXPECT_EQ(Save("Old Patient"), "");
  // The later 300.25 and 120 have to survive: writing back the balances loaded at opening would
  // undo the posting.
  EXPECT_EQ(Patient(3), "1|7|Old Patient|Old Patient Renamed|0501|300.25|120|\n");
  EXPECT_EQ(Result.ModalResult, web::mrOk);
  EXPECT_EQ(Result.SavedCust_id, 3);
  // The caller gets the type, file number and patient id back as well, which is what it needs to
  // find the patient again.
  EXPECT_EQ(Result.File_type, 1);
  EXPECT_EQ(Result.File_id, 7);
  EXPECT_EQ(Result.Cust_id, 3);
}

TEST_P(PatientFileScreensTest, CloseSavesOnTheNewScreenOnlyAndCancelLeavesANewFile) {
  // The new-patient screen: Close saves the patient being typed, showing the first failing check.
  OpenNew();
  // Nothing has been typed, so the save that Close attempts fails on the name and the screen stays
  // open.
  driver->click("btnClose");
  EXPECT_EQ(LastBox(), kBadName);
  EXPECT_TRUE(ScreenShown());
  driver->click("btnCancel_db");
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Result.ModalResult, web::mrCancel);
  OpenNew();
  driver->type("xCust_name", "Sara Ahmed");
  driver->click("btnClose");
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Result.ModalResult, web::mrOk);
  EXPECT_EQ(Result.SavedCust_id, 1);

  // The edit screen: Close drops what was typed; Cancel undoes it and stays with an existing patient.
  OpenEdit(1, 1, 1);
  driver->type("xPhone", "0501");
  // With an existing patient, Cancel only undoes the typing; with a new file, as at the end of
  // this test, it closes the screen too.
  driver->click("btnCancel_db");
  EXPECT_TRUE(ScreenShown());
  EXPECT_EQ(driver->text("xPhone"), "");
  driver->type("xPhone", "0502");
  driver->click("btnClose");
  // Typing left unsaved is asked about; Discard drops it.
  EXPECT_TRUE(driver->answer(web::mrNo));
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Result.ModalResult, web::mrCancel);
  EXPECT_EQ(Result.Cust_id, 1) << "the list re-locates the patient shown";
  // Neither 0501, undone by Cancel, nor 0502, dropped on Close, reached the table.
  EXPECT_EQ(Patient(1), "1|1|Sara Ahmed|Sara Ahmed|<null>|0|0|\n");
  OpenEdit(1, 0, 0);
  driver->click("btnCancel_db");
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);
}

TEST_P(PatientFileScreensTest, AMissingPatientStartsANewFileOfTheCallersType) {
  // The name is changed from the one the database starts with, so the caption below can only come
  // from the table.
  Sql("UPDATE FileTypes SET Name_e = 'Dental' WHERE Item_id = 2");
  AddPatient(1, 2, 5, "Member One");
  // Patient 999 does not exist and the passed file number 8 is not kept: the save uses 6, one
  // above the highest number of type 2.
  OpenEdit(2, 8, 999);
  EXPECT_EQ(driver->caption("FileType"), "Dental");
  EXPECT_EQ(State(), lib::DataSetState::Insert);
  EXPECT_EQ(Save("Sara Ahmed"), "");
  EXPECT_EQ(Patient(2), "2|6|Sara Ahmed|Sara Ahmed|<null>|0|0|\n") << "numbered within the caller's type";
  // A file type that does not exist is refused.
  OpenEdit(9, 0, 0);
  // Type 9 gets as far as an open screen; it is the save that refuses it.
  EXPECT_EQ(Save("Huda Saleh"), "Incorrect file type.");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 2);
}

TEST_P(PatientFileScreensTest, AnArabicSessionGetsTheArabicTexts) {
  Sql("UPDATE FileTypes SET Name_e = 'Dental' WHERE Item_id = 2");
  AddPatient(5, 2, 300, "عمر خالد");
  driver->run([] {
    // The session and the main module each hold a language flag, so both are switched.
    web::CurrentSession().setArabic(true);
    core::UniMainModule()->IsArabic = true;
  });
  OpenNew();
  EXPECT_EQ(driver->formCaption(), "  بيانات مريض");
  // A single word fails the name check; adding the second one leads on to the question about the
  // existing name.
  EXPECT_EQ(Save("عمر"), "الاسم غير صحيح. من فضلك أدخل الاسم الأول والأخير على الأقل.");
  EXPECT_EQ(Save("عمر خالد"),
            "اسم المريض موجود بالفعل في (300 / طب أسنان). هل تريد الاستمرار في حفظ السجل ؟");
  driver->click("btnCancel_db");
  OpenEdit(2, 0, 0);
  EXPECT_EQ(driver->caption("FileType"), "طب أسنان");
  // The question was not answered with Yes, so the patient put in at the start is still the only
  // one.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);
}

TEST_P(PatientFileScreensTest, TheOpenerThePatientPickerAndThePatientsListReachTheScreens) {
  care::RegisterPatientScreens();
  // Withdraws the openers when the test function ends, including when a failed ASSERT leaves it
  // early, so that they do not stay registered for other tests.
  struct Unregister {
    ~Unregister() {
      core::UnregisterOpener("ShowNewPatient");
      core::Withdraw(care::OpenNewPatient);
      core::Withdraw(care::EditPatientFromList);
    }
  } unregister;
  // The core's opener by name.
  driver->run([] { core::RunOpener("ShowNewPatient"); });
  EXPECT_EQ(driver->formCaption(), "  Patient details");
  EXPECT_EQ(Save("Sara Ahmed"), "");
  EXPECT_FALSE(ScreenShown());

  // The picker's New: the patient saved is the patient picked.
  int picked = -1;
  // Starts at -1, which is no patient's id, so a dialog that never answers cannot pass for a pick.
  int64_t pickedCust = -1;
  driver->run([&] {
    care::SelectPatient([&](care::TCustSelecTUniForm& dialog, int result) {
      picked = result;
      pickedCust = dialog.Cust_id;
    });
  });
  // The new-patient screen opens from the picker, and saving there must also finish the picker
  // with mrOk.
  ASSERT_TRUE(driver->click("btnNew"));
  EXPECT_EQ(driver->formCaption(), "  Patient details");
  EXPECT_EQ(Save("Huda Saleh"), "");
  EXPECT_EQ(picked, web::mrOk);
  // Sara was saved first and has id 1, so the new patient is 2.
  EXPECT_EQ(pickedCust, 2);

  // The list's Edit: what the screen hands back lets the list select the patient again.
  int done = -1, doneType = -1, doneFile = -1;
  int64_t doneCust = 0;
  driver->run([&] {
    // The arguments are file type, file number and patient id, all 1 for Sara; the callback
    // returns them in the same order after the result.
    care::EditPatientFromList(1, 1, 1, [&](int r, int t, int f, int64_t c) {
      done = r;
      doneType = t;
      doneFile = f;
      doneCust = c;
    });
  });
  EXPECT_EQ(driver->text("xCust_name"), "Sara Ahmed");
  driver->type("xPhone", "0501");
  EXPECT_EQ(Save("Sara Ahmed"), "");
  EXPECT_EQ(done, web::mrOk);
  EXPECT_EQ(doneType, 1);
  EXPECT_EQ(doneFile, 1);
  EXPECT_EQ(doneCust, 1);
  EXPECT_EQ(Patient(1), "1|1|Sara Ahmed|Sara Ahmed|0501|0|0|\n");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(PatientFileScreensTest);

}  // namespace
