// The clinical-record screens (laboratory and culture-sensitivity analyses, X-ray reports, dental laboratory
// transactions) on both engines, as one table: the record's Delete asks and acts on the record asked about,
// whatever the screen shows when the answer comes (a cancelled analysis or report then stays read-only, a
// dental transaction is removed), and each right refuses its action with the screen's own message, leaving
// the records as they were. What only one screen does is tested beside that screen.
#include <gtest/gtest.h>

#include <string>

#include "care/dental_trans/teeth_transactions.h"
#include "care/laboratory/lab_analysis.h"
#include "care/radiology/radiology_launchers.h"
#include "care/register_dental_trans.h"
#include "care/register_lab_analysis.h"
#include "care/register_radiology.h"
#include "care/register_sensitivity.h"
#include "care/sensitivity/lab_analysis_sensitivity.h"
#include "core/named_commands.h"
#include "core/service_openers.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace {

using web::TestDriver;

// Shows record `trans` of patient 1 on the screen, opening it when needed; 0 asks for a new record.
void ShowAnalysis(TestDriver& d, int trans) {
  d.run([=] { care::OpenAnalysis(trans, 1); });
}
void ShowSensitivity(TestDriver& d, int trans) {
  d.run([=] { care::OpenAnalysisSenstivity(trans, 1); });
}
void ShowXRay(TestDriver& d, int trans) {
  d.run([=] { care::EdiTxRays(trans, 1); });
}
// The dental transactions open on the whole table; the record is then found in it.
void ShowDental(TestDriver& d, int trans) {
  d.run([&] {
    if (!d.session().find<care::TTeethTransactions>()) core::CallProc("LoadTeethTransactions");
    if (auto* form = d.session().find<care::TTeethTransactions>())
      form->db.Locate("Trans_Id", db::Variant(trans));
  });
}
void NewDental(TestDriver& d, int) {
  ShowDental(d, 1);
  d.click("btn_Add_db");
}

// The data set of the screen's record, while the screen is open.
template <class Screen>
lib::Tx60ADODataSet* RecordOf(web::Session& s) {
  Screen* screen = s.find<Screen>();
  if constexpr (requires { screen->dba; }) {
    return screen ? &screen->dba : nullptr;
  } else {
    return screen ? &screen->db : nullptr;
  }
}

struct RecordScreen {
  const char* name;
  lib::Tx60ADODataSet* (*record)(web::Session&);
  const char* rightsKey;
  void (*show)(TestDriver&, int trans);
  void (*startNew)(TestDriver&, int trans);  // a new record, as the user starts one
  const char* table;
  const char* key;
  const char* seed;  // records 1 and 2 of patient 1, saved and not cancelled
  const char* deleteButton;
  const char* question;  // asked before the record goes
  bool keepsCancelled;   // a cancelled record stays, read-only; otherwise it is removed
  const char* editBox;   // a box of the record, and the column it edits
  const char* editColumn;
  const char* addRefusal;
  const char* editRefusal;
  const char* deleteRefusal;
  bool refusesDeleteAfterQuestion;
};

constexpr const char* kNoRight = "You do not have permission to do this task";

const RecordScreen kScreens[] = {
    {"laboratory analysis", RecordOf<care::TLabAnalysis>, "Lab_Analysis", ShowAnalysis, ShowAnalysis,
     "Analysis_a", "Trans_ID",
     "INSERT INTO Analysis_a (Trans_ID, Cust_ID, Ref_Doctor_ID, Pathologist_ID, Lab_ID, AnalysisType, "
     "Rep_Comment, Deleted) VALUES (1, 1, 1, 2, 1, 0, 'One', 0), (2, 1, 1, 2, 1, 0, 'Two', 0)",
     "btnDel_dba", "This analysis will be cancelled and can not be changed afterwards. Continue ?", true,
     "xReport", "Rep_Comment", kNoRight, kNoRight, "You don't have permition to delete.", false},
    {"culture-sensitivity analysis", RecordOf<care::TLabAnalysisSenstivity>, "Lab_Analysis_Sen",
     ShowSensitivity, ShowSensitivity, "Analysis_a", "Trans_ID",
     "INSERT INTO Analysis_a (Trans_ID, Cust_ID, Ref_Doctor_ID, Pathologist_ID, Lab_ID, AnalysisType, "
     "Rep_Comment, Deleted) VALUES (1, 1, 1, 2, 1, 1, 'One', 0), (2, 1, 1, 2, 1, 1, 'Two', 0)",
     "btnDel_DbA", "This analysis will be cancelled and can not be changed afterwards. Continue ?", true,
     "xReport", "Rep_Comment", kNoRight, kNoRight, "You don't have permition to delete.", false},
    {"X-ray report", RecordOf<care::Tx11RaysForm>, "X_Rays", ShowXRay, ShowXRay, "XRays", "Trans_Id",
     "INSERT INTO XRays (Trans_Id, Cust_ID, Ref_doctor_ID, Rad_Doctor_Id, Report, Deleted) VALUES "
     "(1, 1, 1, 2, 'One', 0), (2, 1, 1, 2, 'Two', 0)",
     "btnDel_DBRays", "This report will be cancelled and can not be changed afterwards. Continue ?", true,
     "xReport", "Report", kNoRight, kNoRight, "You don't have permition to delete.", false},
    {"dental transaction", RecordOf<care::TTeethTransactions>, "Dental_Trans", ShowDental, NewDental,
     "DentalLabTrans", "Trans_Id",
     "INSERT INTO DentalLabTrans (Trans_Id, Tooth_id, Cust_ID, Lab_ID, Techn_Id, Ref_doctor_ID, Cost) VALUES "
     "(1, 11, 1, 1, 1, 1, 0), (2, 12, 1, 1, 1, 1, 0)",
     "btn_Del_db", "This record will be deleted ", false, "xCost", "Cost",
     "Sorry, you are not permitted to add.", "Sorry, you are not permitted to edit.",
     "Sorry, you are not permitted to delete.", true},
};

class ClinicalRecordsTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    care::RegisterLabAnalysisScreens();
    care::RegisterSensitivityScreens();
    care::RegisterRadiologyScreens();
    driver->run([] { care::RegisterDentalTransScreens(); });
    Exec(
        "INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir'), (2, 'د. هدى', "
        "'Dr Huda')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Is_active) VALUES (1, "
        "1, "
        "5, 'أحمد', 'Ahmad', 1)");
    Exec("INSERT INTO DentalLab (Lab_id, Name_a, Name_e) VALUES (1, 'معمل', 'Smile Lab')");
    Exec("INSERT INTO Technicians (Techn_id, Name_a, Name_e) VALUES (1, 'فني', 'Tech One')");
  }
  void TearDown() override {
    core::Withdraw(core::LoadTeethTransactions);
    ListScreenTest::TearDown();
  }
  // Each screen starts on its own two records, every window closed and the administrator logged in.
  void Start(const RecordScreen& s) {
    while (!driver->formIds().empty() && driver->closeTopForm()) {
    }
    LastBox();
    driver->run([] {
      core::TUniMainModule* m = core::UniMainModule();
      m->UserInfo.User_id = 2;
      m->UserInfo.Parent_ID = 1;
    });
    Exec(std::string("DELETE FROM ") + s.table);
    Exec(s.seed);
  }
  // The number of the record the screen shows, and how many it holds, as "number/count".
  std::string Shown(const RecordScreen& s) {
    std::string shown;
    driver->run([&] {
      lib::Tx60ADODataSet* r = s.record(driver->session());
      if (r) shown = r->FieldByName(s.key).AsString() + "/" + std::to_string(r->RecordCount());
    });
    return shown;
  }
  // Whether the record is still being edited after a refusal.
  bool Editing(const RecordScreen& s) {
    bool editing = false;
    driver->run([&] {
      lib::Tx60ADODataSet* r = s.record(driver->session());
      editing = r && r->State() != lib::DataSetState::Browse;
    });
    return editing;
  }
  // Each record as "number:cancelled" ("-" once removed), and the edited column of record 1.
  std::string Records(const RecordScreen& s) {
    std::string out;
    for (int trans : {1, 2}) {
      const std::string where =
          std::string(" FROM ") + s.table + " WHERE " + s.key + " = " + std::to_string(trans);
      const std::string deleted = Scalar("SELECT COALESCE(Deleted, 0)" + where);
      out += std::to_string(trans) + ":" + (deleted.empty() ? "-" : deleted) + " ";
    }
    return out +
           Scalar(std::string("SELECT ") + s.editColumn + " FROM " + s.table + " WHERE " + s.key + " = 1");
  }
};

TEST_P(ClinicalRecordsTest, DeleteAsksAndActsOnTheRecordAskedAbout) {
  for (const RecordScreen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Start(s);
    const std::string firstGone = s.keepsCancelled ? "1:1 2:0 " : "1:- 2:0 ";
    const std::string bothGone = s.keepsCancelled ? "1:1 2:1 " : "1:- 2:- ";
    const std::string original = s.keepsCancelled ? "One" : "0";
    s.show(*driver, 1);
    driver->click(s.deleteButton);
    EXPECT_EQ(LastBox(), s.question);  // answered No
    EXPECT_EQ(Records(s), "1:0 2:0 " + original);

    // Asked on the first, answered while the second is shown.
    driver->click(s.deleteButton);
    s.show(*driver, 2);
    driver->answer(web::mrYes);
    EXPECT_EQ(LastBox(), "");
    EXPECT_EQ(Records(s), firstGone + (s.keepsCancelled ? original : ""));
    EXPECT_EQ(Shown(s), "2/1");  // the second still shown, the removed first gone from the screen too

    // Asked and answered on the shown record.
    s.show(*driver, 2);
    driver->click(s.deleteButton);
    driver->answer(web::mrYes);
    EXPECT_EQ(Records(s), bothGone + (s.keepsCancelled ? original : ""));
    if (!s.keepsCancelled) continue;

    // A cancelled record is read-only, and cancelling it again asks nothing and changes nothing.
    s.show(*driver, 1);
    EXPECT_EQ(driver->caption("xDeletedStatus"), "This record is deleted.");
    driver->type(s.editBox, "changed");
    EXPECT_EQ(LastBox(), "This record has been deleted, you can't change record.");
    driver->click(s.deleteButton);
    EXPECT_EQ(LastBox(), "");
    EXPECT_EQ(Records(s), bothGone + original);
  }
}

TEST_P(ClinicalRecordsTest, EachRightRefusesItsActionWithTheScreensMessage) {
  for (const RecordScreen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Start(s);
    const std::string unchanged = std::string("1:0 2:0 ") + (s.keepsCancelled ? "One" : "0");

    LoginWithRights(s.rightsKey, {.open = false});
    s.show(*driver, 1);
    EXPECT_EQ(LastBox(), kNoRight);
    EXPECT_TRUE(driver->formIds().empty());

    LoginWithRights(s.rightsKey, {.add = false});
    s.startNew(*driver, 0);
    EXPECT_EQ(LastBox(), s.addRefusal);
    EXPECT_EQ(Scalar(std::string("SELECT COUNT(*) FROM ") + s.table), "2");
    Start(s);

    LoginWithRights(s.rightsKey, {.edit = false});
    s.show(*driver, 1);
    driver->type(s.editBox, "99");
    EXPECT_EQ(LastBox(), s.editRefusal);
    EXPECT_FALSE(Editing(s));

    LoginWithRights(s.rightsKey, {.del = false});
    s.show(*driver, 1);
    driver->click(s.deleteButton);
    if (s.refusesDeleteAfterQuestion) driver->answer(web::mrYes);
    EXPECT_EQ(LastBox(), s.deleteRefusal);
    EXPECT_FALSE(Editing(s));
    EXPECT_EQ(Records(s), unchanged);
  }
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ClinicalRecordsTest);

}  // namespace
