// The dental transactions: what the named command opens and checks, how a transaction is numbered, filled
// and refused, and the picture of its tooth.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "care/dental_trans/teeth_transactions.h"
#include "care/pickers/cust_select.h"
#include "care/register_dental_trans.h"
#include "core/named_commands.h"
#include "core/service_openers.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace caretest {
namespace {

namespace fs = std::filesystem;

class DentalTrans : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    Exec("INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Is_active) VALUES "
        "(1, 1, 5, 'أحمد', 'Ahmad', 1), (2, 1, 6, 'سالم', NULL, 1)");
    Exec("INSERT INTO DentalLab (Lab_id, Name_a, Name_e) VALUES (1, 'معمل', 'Smile Lab')");
    Exec("INSERT INTO Technicians (Techn_id, Name_a, Name_e) VALUES (1, 'فني', 'Tech One')");
    driver->run([] { care::RegisterDentalTransScreens(); });
  }
  void TearDown() override {
    core::Withdraw(core::LoadTeethTransactions);
    ListScreenTest::TearDown();
  }

  care::TTeethTransactions* Open() {
    driver->run([] { core::CallProc("LoadTeethTransactions"); });
    care::TTeethTransactions* form = nullptr;
    driver->run([&] {
      form = dynamic_cast<care::TTeethTransactions*>(driver->session().formById(driver->topFormId()));
    });
    return form;
  }
  std::string Field(care::TTeethTransactions* form, const char* field) {
    std::string text;
    driver->run([&] { text = form->db.FieldByName(field).AsString(); });
    return text;
  }
  // Picks the patient through the patient picker, as the user does with "...".
  void PickPatient(int cust) {
    ASSERT_TRUE(driver->click("xCustID"));
    ASSERT_EQ(driver->formCaption(), "Select Patient");
    driver->run([&] {
      auto* picker = dynamic_cast<care::TCustSelecTUniForm*>(driver->session().formById(driver->topFormId()));
      ASSERT_NE(picker, nullptr);
      ASSERT_TRUE(picker->db1.Locate("Cust_id", db::Variant(cust)));
    });
    ASSERT_TRUE(driver->click("btnSelect"));
  }
  // Everything a save needs, through the screen's own controls, but the columns named in `left`.
  void FillAll(int cust = 1, const char* tooth = "11", std::string_view left = "") {
    auto wanted = [&](std::string_view column) { return left.find(column) == std::string_view::npos; };
    if (wanted("Tooth_id")) {
      ASSERT_TRUE(driver->pick("xTeethId", tooth));
    }
    if (wanted("Cust_ID")) PickPatient(cust);
    if (wanted("Lab_ID")) {
      ASSERT_TRUE(driver->pick("xLabID", "1"));
    }
    if (wanted("Ref_doctor_ID")) {
      ASSERT_TRUE(driver->pick("XDocID", "1"));
    }
    if (wanted("Techn_Id")) {
      ASSERT_TRUE(driver->pick("xTechnical", "1"));
    }
  }
  std::string Count(const std::string& where = "1 = 1") {
    return Scalar("SELECT COUNT(*) FROM DentalLabTrans WHERE " + where);
  }
  fs::path TeethFolder() const { return app.dir() / "files/Photos/Teeth"; }
};

TEST_P(DentalTrans, ATransactionIsRecordedForAPatientAndTooth) {
  auto* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(driver->formCaption(), "Teeth transactions");
  EXPECT_FALSE(form->Modal());
  // The command again while the screen is open shows no second one.
  driver->run([] { core::CallProc("LoadTeethTransactions"); });
  EXPECT_EQ(driver->formIds().size(), 1u);

  // Add numbers at once; cancelling leaves no row and the next Add offers the same number again.
  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_EQ(driver->text("xTrans_Id"), "1");
  EXPECT_EQ(Field(form, "Cost"), "0");
  EXPECT_NE(Field(form, "Trans_date"), "0");
  ASSERT_TRUE(driver->click("btn_Cancel_db"));
  EXPECT_EQ(Count(), "0");
  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_EQ(driver->text("xTrans_Id"), "1");

  FillAll();
  EXPECT_EQ(driver->text("xCustIDName_"), "Ahmad");
  ASSERT_TRUE(driver->type("xCost", "150.5"));
  ASSERT_TRUE(driver->type("xRemarks", "crown"));
  ASSERT_TRUE(driver->type("xTrans_Time", "09:30"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Count("Trans_Id = 1 AND Cust_ID = 1 AND Tooth_id = 11 AND Lab_ID = 1 AND Techn_Id = 1 AND "
                  "Ref_doctor_ID = 1 AND Trans_Time = 930 AND Remarks = 'crown' AND Deleted = 0"),
            "1");
  EXPECT_DOUBLE_EQ(std::stod(Scalar("SELECT Cost FROM DentalLabTrans WHERE Trans_Id = 1")), 150.5);

  // A patient without an English name shows the Arabic name, marked, in an English session; the calendar
  // sets the date.
  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_EQ(driver->text("xTrans_Id"), "2");
  FillAll(2, "12");
  EXPECT_EQ(driver->text("xCustIDName_"), "\u200Eسالم (Arabic)");
  ASSERT_TRUE(driver->click("xTrans_date"));
  ASSERT_TRUE(driver->click("btnOk"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Count("Trans_Id = 2 AND Cust_ID = 2 AND Tooth_id = 12"), "1");

  // Stepping back shows the first transaction with its patient.
  ASSERT_TRUE(driver->click("btnPrior_db"));
  EXPECT_EQ(driver->text("xTrans_Id"), "1");
  EXPECT_EQ(driver->text("xCustIDName_"), "Ahmad");
  ASSERT_TRUE(driver->click("btnClose"));
  EXPECT_TRUE(driver->formIds().empty());
}

TEST_P(DentalTrans, NumbersOfferedAtAddAreTakenAgainAndTypedOnesMustBeFree) {
  auto* form = Open();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_EQ(driver->text("xTrans_Id"), "1");
  // Another session saves number 1 meanwhile: the offered number is taken again at the save.
  Exec("INSERT INTO DentalLabTrans (Trans_Id, Tooth_id, Cust_ID) VALUES (1, 11, 1)");
  FillAll();
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Count("Trans_Id = 2 AND Lab_ID = 1"), "1");

  // A typed number another transaction has is refused and the transaction stays to be saved.
  ASSERT_TRUE(driver->click("btn_Add_db"));
  FillAll();
  ASSERT_TRUE(driver->type("xTrans_Id", "1"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "This transaction number already exists.");
  EXPECT_EQ(form->db.State(), lib::DataSetState::Insert);
  ASSERT_TRUE(driver->type("xTrans_Id", "40"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Count("Trans_Id = 40"), "1");
}

TEST_P(DentalTrans, ASaveNeedsToothPatientLabDoctorAndTechnicianInThatOrder) {
  struct Case {
    const char* cleared;  // the fields left unchosen, the first of them the one refused
    const char* refusal;
  } cases[] = {
      {"Tooth_id,Cust_ID,Lab_ID,Ref_doctor_ID,Techn_Id", "Please choose the tooth."},
      {"Cust_ID,Lab_ID,Ref_doctor_ID,Techn_Id", "Please choose the patient."},
      {"Lab_ID,Ref_doctor_ID,Techn_Id", "Please choose the dental laboratory."},
      {"Ref_doctor_ID,Techn_Id", "Please choose the referring doctor."},
      {"Techn_Id", "Please choose the technician."},
  };
  auto* form = Open();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    ASSERT_TRUE(driver->click("btn_Add_db"));
    FillAll(1, "11", c.cleared);
    ASSERT_TRUE(driver->click("btn_Save_db"));
    EXPECT_EQ(LastBox(), c.refusal);
    EXPECT_EQ(form->db.State(), lib::DataSetState::Insert);  // nothing typed is lost
    EXPECT_EQ(Count(), "0");
    ASSERT_TRUE(driver->click("btn_Cancel_db"));
  }
}

TEST_P(DentalTrans, TheToothPictureFollowsTheChosenTooth) {
  fs::create_directories(TeethFolder());
  std::ofstream(TeethFolder() / "12.jpg", std::ios::binary)
      << std::string("\xff\xd8\xff\xe0", 4) << "picture";
  Open();
  ASSERT_TRUE(driver->click("btn_Add_db"));
  ASSERT_TRUE(driver->pick("xTeethId", "12"));
  EXPECT_NE(driver->prop("imgImgTooth", "src").asString(), "");
  ASSERT_TRUE(driver->pick("xTeethId", "11"));  // its picture file is missing
  EXPECT_EQ(driver->prop("imgImgTooth", "src").asString(), "");
}

// The question, the transaction removed and each right's refusal are the clinical records' table
// (clinical_records_test.cpp); here, the named command logged out.
TEST_P(DentalTrans, LoggedOutTheNamedCommandOpensNothing) {
  LogOut();
  driver->run([] { core::CallProc("LoadTeethTransactions"); });
  EXPECT_TRUE(driver->formIds().empty());
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(DentalTrans);

}  // namespace
}  // namespace caretest
