// The technicians list: technicians per clinic, a new one's defaults, and the number of a technician named on
// invoice lines kept as it is.
#include "masterdata/technicians/list_technical.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/list_screen_fixture.h"

namespace masterdatatest {
namespace {

// Tests the technicians form over two clinics. SetUp plants Adel (1) and Basma (2) in clinic 1 and
// Jamal (3) in clinic 2, with an invoice line naming Adel. Grid G1 picks the clinic, and db2 then
// holds that clinic's technicians, shown in G2. The tests change db2 inside the session, press the
// form's buttons, and check the message box and the stored rows.
class Technicians : public ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // A skip inside the base SetUp returns only from that function, so without this check the
    // inserts would still run.
    if (IsSkipped()) return;
    Exec(
        "Insert Into technical_b (Tech_id, Clinic_id, TechName_a, TechName_e, Job) Values "
        "(1, 1, 'أ', 'Adel', 'Nurse'), (2, 1, 'ب', 'Basma', 'Nurse'), (3, 2, 'ج', 'Jamal', 'X-ray')");
    Exec("Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Tech_id) Values (1, 1, 1, 1, 1)");
  }
  masterdata::TListtechnical& Open() {
    driver->run(masterdata::OpenListTechnical);
    return *driver->session().find<masterdata::TListtechnical>();
  }
  void SetNumber(masterdata::TListtechnical& f, int number) {
    // Leaves the change unsaved: the caller clicks save and checks whether it was accepted.
    driver->run([&] {
      f.db2.Edit();
      f.db2.FieldByName("Tech_id").SetAsInteger(number);
    });
  }
};

TEST_P(Technicians, EachClinicShowsItsOwnAndANewOneJoinsTheClinicShown) {
  masterdata::TListtechnical& f = Open();
  EXPECT_TRUE(f.Modal());
  EXPECT_EQ(f.db2.RecordCount(), 2);
  // Row 1 of G1 is clinic 2, so db2 goes from Adel and Basma to Jamal alone.
  ASSERT_TRUE(driver->selectRow("G1", 1));
  EXPECT_EQ(f.db2.RecordCount(), 1);
  EXPECT_EQ(f.db2.FieldByName("TechName_e").AsString(), "Jamal");

  ASSERT_TRUE(driver->click("btn_Add_db2"));
  driver->run([&] { f.db2.FieldByName("TechName_e").SetAsString("Samir"); });
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "");
  // One string checks four columns: the clinic comes from the selected row, TechName_a from
  // TechName_e, and 1 and 0 are defaults. Number 4 follows 3, the largest over both clinics.
  EXPECT_EQ(Scalar("Select Clinic_id || '/' || TechName_a || '/' || Is_active || '/' || Proc_id "
                   "From technical_b Where Tech_id = 4"),
            "2/Samir/1/0");

  ASSERT_TRUE(driver->click("btn_Add_db2"));
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "Please enter Arabic or English name.");
  ASSERT_TRUE(driver->click("btn_Cancel_db2"));
}

TEST_P(Technicians, ATechnicianOnAnInvoiceLineKeepsItsNumber) {
  masterdata::TListtechnical& f = Open();
  ASSERT_TRUE(driver->selectRow("G2", 0));  // Adel, on an invoice line
  EXPECT_TRUE(f.db2.FieldByName("Tech_id").ReadOnly);
  EXPECT_FALSE(driver->enabled("btn_Del_db2"));

  ASSERT_TRUE(driver->selectRow("G2", 1));  // Basma, on none
  EXPECT_FALSE(f.db2.FieldByName("Tech_id").ReadOnly);
  ASSERT_TRUE(driver->enabled("btn_Del_db2"));
  SetNumber(f, 3);  // held by Jamal of the other clinic
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "Technical number exists.");
  // Needs no new Edit call, as the refused save leaves the row in edit.
  driver->run([&] { f.db2.FieldByName("Tech_id").SetAsInteger(12); });
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select TechName_e From technical_b Where Tech_id = 12"), "Basma");

  // Named on an invoice line after it was shown: the renumbering is still refused.
  Exec("Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Tech_id) Values (1, 1, 2, 1, 12)");
  SetNumber(f, 13);
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "Can't edit technical number because it is used.");
  ASSERT_TRUE(driver->click("btn_Cancel_db2"));
  // Frees number 12 again; the requery then lets the form see Basma as unused before she is
  // selected for deletion.
  Exec("Delete From Bills_b Where Tech_id = 12");
  driver->run([&] { f.db2.Requery(); });

  ASSERT_TRUE(driver->selectRow("G2", 1));
  ASSERT_TRUE(driver->click("btn_Del_db2"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select Count(*) From technical_b Where Tech_id = 12"), "0");
}

TEST_P(Technicians, WithoutClinicsTheUserIsToldSo) {
  // The clinics have to go before the form opens, since opening it is what brings the message.
  Exec("Delete From LClinic");
  Open();
  EXPECT_EQ(LastBox(), "No clinics are recorded. Please enter the clinics first.");
}

// Gives the parameterised tests their engines; without it none of them would run.
SORVALDI_INSTANTIATE_BOTH_ENGINES(Technicians);

}  // namespace
}  // namespace masterdatatest
