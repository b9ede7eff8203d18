// The X-ray and ultrasound report screens on both engines: numbering at the first save in each table's own
// sequence, the report texts saved, editing, the rights refusals in each screen's order, and printing through
// the hook.
#include "care/radiology/radiology_launchers.h"
#include "care/radiology/ultrasound_report.h"
#include "care/radiology/xray_report.h"

#include <gtest/gtest.h>

#include <string>

#include "care/register_radiology.h"
#include "core/service_openers.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace {

class RadiologyReportsTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    care::RegisterRadiologyScreens();
    core::Withdraw(care::PrintRadiologyReport);
    Exec(
        "INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir'), (2, 'د. هدى', "
        "'Dr Huda')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (1, 1, 5, "
        "'أحمد', 'Ahmad')");
  }
  care::TRadiologyReportForm* XRay() const { return driver->session().find<care::Tx11RaysForm>(); }
  care::TRadiologyReportForm* Ultra() const { return driver->session().find<care::TUltraSoundForm>(); }
  void OpenXRay(int trans, int64_t cust) {
    driver->run([=] { care::EdiTxRays(trans, cust); });
  }
  void OpenUltra(int trans, int64_t cust) {
    driver->run([=] { care::EditUltraSound(trans, cust); });
  }
  void CloseAll() {
    while (!driver->formIds().empty() && driver->closeTopForm()) {
    }
  }
  // A new X-ray report of patient 1 with both doctors and the text, saved; its number.
  int NewXRay(const std::string& report) {
    OpenXRay(0, 1);
    driver->pick("Ref_ld_doctor", "1");
    driver->pick("Path_ID", "2");
    driver->type("xReport", report);
    driver->click("btn_Save_DBRays");
    int trans = 0;
    driver->run([&] { trans = XRay()->TransId(); });
    return trans;
  }
};

TEST_P(RadiologyReportsTest, NewReportsAreNumberedInTheirOwnSequenceAndSavedWithTheirTexts) {
  Exec("INSERT INTO XRays (Trans_Id, Cust_ID, Ref_doctor_ID, Rad_Doctor_Id, Deleted) VALUES (7, 1, 1, 2, 0)");
  OpenXRay(0, 1);
  ASSERT_NE(XRay(), nullptr);
  EXPECT_EQ(driver->caption("xCustName"), "Ahmad");  // the patient as the session names him
  // The checks in their order; nothing is numbered while one refuses.
  driver->type("xReport", "Chest clear.");
  driver->click("btn_Save_DBRays");
  EXPECT_EQ(LastBox(), "Reference Doctor name not correct.");
  driver->pick("Ref_ld_doctor", "1");
  driver->click("btn_Save_DBRays");
  EXPECT_EQ(LastBox(), "Invalid Radiologist name.");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM XRays"), "1");
  driver->pick("Path_ID", "2");
  driver->click("btn_Save_DBRays");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(
      Scalar(
          "SELECT Trans_Id || '/' || CAST(Cust_ID AS INTEGER) || '/' || Ref_doctor_ID || '/' || "
          "Rad_Doctor_Id || '/' || Deleted || '/' || User_ID || '/' || Report FROM XRays WHERE Trans_Id = 8"),
      "8/1/1/2/0/2/Chest clear.");
  EXPECT_EQ(driver->text("xTrans_Id"), "8");
  EXPECT_NE(Scalar("SELECT Trans_date FROM XRays WHERE Trans_Id = 8"), "0");

  // The ultrasound keeps its own sequence: it starts at 1 beside X-ray 8, and each organ text is its column.
  OpenUltra(0, 1);
  ASSERT_NE(Ultra(), nullptr);
  driver->pick("Ref_ld_doctor", "2");
  driver->click("btn_Save_DBUltra");
  EXPECT_EQ(LastBox(), "Invalid Radiologist name.");  // refused even with the referring doctor set
  driver->pick("Path_ID", "1");
  driver->type("xLiver", "Normal size");
  driver->type("xConclutions", "No abnormality");
  driver->click("btn_Save_DBUltra");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(
      Scalar("SELECT Trans_Id || '/' || Ref_Doctor_Id || '/' || Rad_Doctor_Id || '/' || Liver || '/' || "
             "Conclutions FROM UltraSoundTrans"),
      "1/2/1/Normal size/No abnormality");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM XRays"), "2");
}

TEST_P(RadiologyReportsTest, EditSavesTheChangedTextAndGivingUpANewReportClosesTheScreen) {
  const int trans = NewXRay("First reading");
  ASSERT_EQ(trans, 1);
  OpenXRay(trans, 1);
  driver->type("xReport", "Second reading");
  driver->click("btn_Save_DBRays");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Report FROM XRays WHERE Trans_Id = 1"), "Second reading");
  // Refresh shows the stored report, not the abandoned typing.
  driver->type("xReport", "Not kept");
  driver->click("btnRefresh");
  EXPECT_EQ(driver->text("xReport"), "Second reading");
  EXPECT_EQ(Scalar("SELECT Report FROM XRays WHERE Trans_Id = 1"), "Second reading");

  // Opening another report over unsaved typing saves it first; refused, the typing stays on the screen.
  OpenXRay(0, 1);
  driver->pick("Ref_ld_doctor", "1");
  driver->type("xReport", "Pending");
  driver->click("btnprint");  // an unsaved report prints nothing; the click carries the typing to the server
  OpenXRay(trans, 1);
  EXPECT_EQ(LastBox(), "Invalid Radiologist name.");
  std::string pending;
  driver->run([&] { pending = XRay()->db.FieldByName("Report").AsString(); });
  EXPECT_EQ(pending, "Pending");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM XRays"), "1");
  driver->click("btn_cancel_DBRays");

  // A new report given up closes the screen and leaves nothing.
  OpenXRay(0, 1);
  driver->click("btn_cancel_DBRays");
  EXPECT_TRUE(driver->formIds().empty());
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM XRays"), "1");
  // The patient picker comes first without a patient; cancelling it opens nothing.
  OpenUltra(0, 0);
  EXPECT_EQ(Ultra(), nullptr);
  EXPECT_EQ(driver->formIds().size(), 1u);
  driver->closeTopForm();
  EXPECT_EQ(Ultra(), nullptr);
  // A number no report has is said, and no empty screen is left.
  OpenXRay(99, 1);
  EXPECT_EQ(LastBox(), "The required record doesnt exists.");
  EXPECT_EQ(XRay(), nullptr);
}

// The X-ray screen's question, cancel and rights are the clinical records' table
// (clinical_records_test.cpp); here, the order in which each screen asks.
TEST_P(RadiologyReportsTest, RightsRefuseWithEachScreensMessagesInItsOrder) {
  OpenUltra(0, 1);
  driver->pick("Ref_ld_doctor", "1");
  driver->pick("Path_ID", "2");
  driver->click("btn_Save_DBUltra");
  driver->click("btnClose");
  Exec("UPDATE UltraSoundTrans SET Deleted = 1");
  Exec(
      "INSERT INTO UltraSoundTrans (Trans_Id, Ref_Doctor_Id, Rad_Doctor_Id, Cust_ID, Liver, Deleted) "
      "VALUES (2, 1, 2, 1, 'Fine', 0)");

  // X-ray asks for the Edit right before it looks at a cancelled report.
  Exec(
      "INSERT INTO XRays (Trans_Id, Cust_ID, Ref_doctor_ID, Rad_Doctor_Id, Report, Deleted) VALUES (5, 1, 1, "
      "2, 'Old', 1)");
  LoginWithRights("X_Rays", {.open = true, .add = true, .edit = false, .del = false});
  OpenXRay(5, 1);
  driver->type("xReport", "changed");
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  CloseAll();

  // Ultrasound: a cancelled row is refused before the right; a missing Edit right has its own message.
  LoginWithRights("UltraSound", {.open = true, .add = true, .edit = false, .del = true});
  OpenUltra(1, 1);
  driver->type("xLiver", "x");
  EXPECT_EQ(LastBox(), "This record has been deleted, you can't change record.");
  OpenUltra(2, 1);
  driver->type("xLiver", "x");
  EXPECT_EQ(LastBox(), "You don't have permition to edit.");
  // Cancelling needs the Edit right too: asked, then refused, the row unchanged.
  driver->click("btnDel_DBUltra");
  driver->answer(web::mrYes);
  EXPECT_EQ(LastBox(), "You don't have permition to edit.");
  EXPECT_EQ(Scalar("SELECT Liver || '/' || Deleted FROM UltraSoundTrans WHERE Trans_Id = 2"), "Fine/0");
}

TEST_P(RadiologyReportsTest, PrintGoesThroughItsServiceWithTheKindAndNumber) {
  const int trans = NewXRay("Film");
  driver->click("btnprint");
  EXPECT_EQ(LastBox(), "The screen \"Radiology report\" is not available yet in this version.");

  std::string printed;
  core::ScopedProvider printer(care::PrintRadiologyReport, [&](care::RadiologyKind kind, int32_t id) {
    printed = std::string(kind == care::RadiologyKind::XRay ? "xray/" : "ultrasound/") + std::to_string(id);
    return true;
  });
  driver->click("btnprint");
  EXPECT_EQ(printed, "xray/" + std::to_string(trans));
  // A new report not yet saved prints nothing.
  printed.clear();
  OpenUltra(0, 1);
  driver->click("btnprint");
  EXPECT_EQ(printed, "");
}

TEST_P(RadiologyReportsTest, OpenersAreRegisteredByName) {
  driver->run([] { core::RunOpener("EdiTxRays"); });
  EXPECT_EQ(driver->formIds().size(), 1u);  // the patient picker
  driver->closeTopForm();
  EXPECT_EQ(XRay(), nullptr);
  driver->run([] { core::RunOpener("EditUltraSound"); });
  EXPECT_EQ(driver->formIds().size(), 1u);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(RadiologyReportsTest);

}  // namespace
