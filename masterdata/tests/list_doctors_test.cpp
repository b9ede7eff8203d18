// The doctors screen driven as a browser would: doctors' numbers, names and return days, the in-use guard,
// the duty rows of a day (holidays, shift numbers, time pickers) and the whole-plan actions with the
// doctor picker, on a clinic database of each engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "masterdata/doctors/list_doctors.h"
#include "masterdata/register_doctors.h"
#include "masterdata/tests/doctor_duty_rows.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace {

class ListDoctorsTest : public masterdatatest::ListScreenTest {
 protected:
  void AddDoctor(int id, const std::string& name) {
    conn().Execute("INSERT INTO Doctors (Doctor_id, Name_a, Name_e, Return_days) VALUES (?, ?, ?, 7)",
                   db::Row{id, "د " + name, name});
  }
  void Duty(int doctor, int day, int clinic, int shift, int start, int end, int holiday = 0) {
    masterdatatest::AddDutyRow(conn(), doctor, day, clinic, shift, start, end, holiday);
  }
  std::string Plan(int doctor) { return masterdatatest::DutyPlanText(conn(), doctor); }
  // The rows a grid shows, its cells joined by "|".
  std::vector<std::string> Rows(const std::string& grid) {
    std::vector<std::string> out;
    const web::Json rows = driver->prop(grid, "rows");
    for (const auto& row : rows.items()) {
      std::string line;
      for (size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + row.at(i).asString();
      out.push_back(line);
    }
    return out;
  }
  void Open() {
    masterdata::RegisterDoctorScreens();
    driver->run([] { core::OpenListDoctors(); });  // as the main form calls it
  }
  // Shows the duty page and the given day of the current doctor.
  void ShowDutyDay(int day) {
    ASSERT_TRUE(driver->selectTab("Pages", 1));
    ASSERT_TRUE(driver->click("btnDay" + std::to_string(day))) << driver->lastRejection();
  }
  bool ReadOnly(const std::string& edit) { return driver->prop(edit, "readOnly").asBool(); }
  void TearDown() override {
    core::Withdraw(core::OpenListDoctors);
    ListScreenTest::TearDown();
  }
};

TEST_P(ListDoctorsTest, ANewDoctorTakesTheFirstNumberNoInvoiceCarriesAndReturnDaysStayInRange) {
  for (int id = 1; id <= 5; ++id) AddDoctor(id, "Dr " + std::to_string(id));
  Exec("INSERT INTO Bills_a (Bill_type, Bill_id, Doctor_id) VALUES (1, 1, 6)");
  Open();
  ASSERT_TRUE(driver->click("btn_Add_db1"));
  EXPECT_EQ(driver->text("edtReturn_days"), "7");
  EXPECT_TRUE(driver->prop("chIs_active", "checked").asBool());
  EXPECT_FALSE(driver->prop("chHas_res", "checked").asBool());
  ASSERT_TRUE(driver->type("edtName_e", "Nour"));
  ASSERT_TRUE(driver->type("edtReturn_days", "0"));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Name_a || '|' || Name_e || '|' || Return_days FROM Doctors WHERE Doctor_id = 7"),
            "Nour|Nour|1");
  EXPECT_EQ(driver->text("edtDoctor_id"), "7");

  // Without an English name the English one stays blank: the English session shows the Arabic name,
  // marked as the Arabic one, not a copy passed off as English.
  ASSERT_TRUE(driver->click("btn_Add_db1"));
  ASSERT_TRUE(driver->type("edtName_a", "سامي"));
  ASSERT_TRUE(driver->type("edtReturn_days", "500"));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(Scalar("SELECT Name_a || '|' || Name_e || '|' || Return_days FROM Doctors WHERE Doctor_id = 8"),
            "سامي||365");
  EXPECT_EQ(Rows("G1").back(), "\u200Eسامي (Arabic)");
}

// A saved doctor changed by typing: the first keystroke opens Save (and Cancel) while the box still has the
// focus, so the one click that follows leaving the box saves; Save is then the screen's default button.
TEST_P(ListDoctorsTest, TheFirstKeystrokeOpensSave) {
  AddDoctor(1, "Samir");
  Open();
  EXPECT_FALSE(driver->enabled("btn_Save_db1"));
  ASSERT_TRUE(driver->keyIn("edtName_e", "Samir A"));
  EXPECT_TRUE(driver->enabled("btn_Save_db1"));
  EXPECT_TRUE(driver->enabled("btn_Cancel_db1"));
  EXPECT_TRUE(driver->prop("btn_Save_db1", "default").asBool());
  ASSERT_TRUE(driver->type("edtName_e", "Samir Adel"));  // the box left by the click on Save
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Name_e FROM Doctors WHERE Doctor_id = 1"), "Samir Adel");
  EXPECT_FALSE(driver->enabled("btn_Save_db1"));
}

TEST_P(ListDoctorsTest, BothNamesBlankIsRefusedAndTheNewDoctorStaysOpen) {
  AddDoctor(1, "Adel");
  Duty(1, 1, 1, 1, 900, 1200);
  Open();
  ASSERT_TRUE(driver->selectTab("Pages", 1));
  EXPECT_EQ(Rows("G2").size(), 1u);
  ASSERT_TRUE(driver->click("btn_Add_db1"));
  EXPECT_TRUE(Rows("G2").empty());  // the new doctor has no plan
  ASSERT_TRUE(driver->selectTab("Pages", 0));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(LastBox(), "Please enter Arabic or English name.");
  EXPECT_TRUE(driver->enabled("btn_Save_db1"));
  EXPECT_FALSE(driver->enabled("btn_Add_db1"));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Doctors"), "1");
  ASSERT_TRUE(driver->click("btn_Cancel_db1"));
  EXPECT_EQ(driver->text("edtName_e"), "Adel");
  EXPECT_EQ(Rows("G2").size(), 1u);  // Adel's plan again
}

// Save with both names empty goes no further than the names, in either language: their message, and the
// focus in the first of them (a new doctor starts in the session's own); either name alone then saves.
TEST_P(ListDoctorsTest, SaveWithBothNamesEmptyPointsAtTheNames) {
  struct Case {
    bool arabic;
    const char* message;
    const char* nameBox;
  };
  const Case cases[] = {{false, "Please enter Arabic or English name.", "edtName_e"},
                        {true, "من فضلك أدخل الإسم العربي أو الأجنبي.", "edtName_a"}};
  auto focused = [&] {
    for (const auto& op : driver->lastResponse().get("changes").items())
      if (op.get("op").asString() == "focus") return op.get("control").asString();
    return std::string();
  };
  AddDoctor(1, "Adel");
  Open();
  int doctors = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameBox);
    driver->run([&] {
      web::CurrentSession().setArabic(c.arabic);
      core::UniMainModule()->IsArabic = c.arabic;
    });
    ASSERT_TRUE(driver->click("btn_Add_db1"));
    ASSERT_TRUE(driver->click("btn_Save_db1"));
    EXPECT_EQ(focused(), "edtName_a");
    EXPECT_EQ(LastBox(), c.message);
    ASSERT_TRUE(driver->type(c.nameBox, "Huda " + std::to_string(doctors)));
    ASSERT_TRUE(driver->click("btn_Save_db1"));
    EXPECT_EQ(LastBox(), "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Doctors"), std::to_string(++doctors));
  }
}

TEST_P(ListDoctorsTest, ADoctorInUseKeepsNumberAndNamesAndCannotBeDeleted) {
  AddDoctor(1, "Adel");
  AddDoctor(2, "Badr");
  Exec("INSERT INTO Vouchers (Trans_type, Trans_id, Doctor_id) VALUES (1, 1, 1)");
  Duty(2, 1, 1, 1, 900, 1200);
  Open();
  EXPECT_FALSE(driver->enabled("btn_Del_db1"));
  for (const char* edit : {"edtDoctor_id", "edtName_a", "edtName_e"}) EXPECT_TRUE(ReadOnly(edit)) << edit;
  EXPECT_FALSE(driver->type("edtName_e", "Changed"));

  ASSERT_TRUE(driver->selectRow("G1", 1));
  EXPECT_TRUE(driver->enabled("btn_Del_db1"));
  for (const char* edit : {"edtDoctor_id", "edtName_a", "edtName_e"}) EXPECT_FALSE(ReadOnly(edit)) << edit;
  // An invoice made meanwhile keeps the doctor, and its plan, in place.
  Exec("INSERT INTO Bills_a (Bill_type, Bill_id, Doctor_id) VALUES (1, 1, 2)");
  ASSERT_TRUE(driver->click("btn_Del_db1"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "Doctor ID is used;");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Doctors WHERE Doctor_id = 2"), "1");
  EXPECT_EQ(Plan(2), "1:1/1 900-1200;");

  Exec("DELETE FROM Bills_a");
  EXPECT_FALSE(driver->enabled("btn_Del_db1"));  // the verdict stands until the doctor is shown again
  ASSERT_TRUE(driver->selectRow("G1", 0));
  ASSERT_TRUE(driver->selectRow("G1", 1));
  ASSERT_TRUE(driver->click("btn_Del_db1"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Doctors WHERE Doctor_id = 2"), "0");
  EXPECT_EQ(Plan(2), "");  // the plan went with its doctor
}

TEST_P(ListDoctorsTest, ARenumberedDoctorTakesItsPlanAlongAndATakenNumberIsRefused) {
  AddDoctor(1, "Adel");
  AddDoctor(2, "Badr");
  Duty(2, 3, 4, 1, 800, 1000);
  Exec("INSERT INTO Bills_a (Bill_type, Bill_id, Doctor_id) VALUES (1, 1, 30)");
  Open();
  ASSERT_TRUE(driver->selectRow("G1", 1));
  for (const char* taken : {"1", "30"}) {  // another doctor's, old invoices'
    ASSERT_TRUE(driver->type("edtDoctor_id", taken));
    ASSERT_TRUE(driver->click("btn_Save_db1"));
    EXPECT_EQ(LastBox(), "Doctor ID is used;") << taken;
    EXPECT_TRUE(driver->enabled("btn_Save_db1")) << taken;
  }
  // A number beyond what the column holds is refused as it is typed: it stays in the box, marked with the
  // field's message, and the record keeps the number it had.
  driver->type("edtDoctor_id", "40000");
  const std::string refusal = LastBox();
  EXPECT_NE(refusal.find("40000"), std::string::npos);
  EXPECT_EQ(driver->text("edtDoctor_id"), "40000");
  EXPECT_EQ(driver->prop("edtDoctor_id", "hint").asString(), refusal);
  driver->run([&] {
    EXPECT_EQ(driver->session().get<masterdata::TListDoctors>().db1.FieldByName("Doctor_id").AsInteger(), 30);
  });
  // Invoices made meanwhile under the doctor's number drop the renumbering whole.
  Exec("INSERT INTO Bills_a (Bill_type, Bill_id, Doctor_id) VALUES (1, 2, 2)");
  ASSERT_TRUE(driver->type("edtName_e", "Badr Renamed"));
  ASSERT_TRUE(driver->type("edtDoctor_id", "9"));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(LastBox(), "Doctor ID is used;");
  EXPECT_FALSE(driver->enabled("btn_Save_db1"));
  EXPECT_EQ(driver->text("edtDoctor_id"), "2");
  EXPECT_EQ(Scalar("SELECT Name_e FROM Doctors WHERE Doctor_id = 2"), "Badr");

  EXPECT_TRUE(ReadOnly("edtDoctor_id"));  // those invoices put the doctor in use
  Exec("DELETE FROM Bills_a WHERE Bill_id = 2");
  ASSERT_TRUE(driver->selectRow("G1", 0));
  ASSERT_TRUE(driver->selectRow("G1", 1));
  ASSERT_TRUE(driver->type("edtDoctor_id", "9"));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("SELECT Name_e FROM Doctors WHERE Doctor_id = 9"), "Badr");
  EXPECT_EQ(Plan(2), "");
  EXPECT_EQ(Plan(9), "3:4/1 800-1000;");
}

TEST_P(ListDoctorsTest, AHolidayIsTheOnlyRowOfItsDay) {
  AddDoctor(1, "Adel");
  Duty(1, 3, 1, 1, 0, 600);  // a night shift from midnight
  Duty(1, 3, 2, 1, 1600, 1800);
  Duty(1, 4, 2, 1, 1600, 1800);
  Open();
  ShowDutyDay(3);
  std::vector<std::string> times;
  for (const std::string& row : Rows("G2")) times.push_back(row.substr(row.find('|') + 1, 11));
  std::sort(times.begin(), times.end());
  EXPECT_EQ(times, (std::vector<std::string>{"00:00|06:00", "16:00|18:00"}));
  ASSERT_TRUE(driver->click("btn_Add_db2"));
  ASSERT_TRUE(driver->check("chIsHoliday", true));
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Plan(1), "3:-1/0 0-0;4:2/1 1600-1800;");
  EXPECT_EQ(Rows("G2"), (std::vector<std::string>{"|||0"}));
  EXPECT_FALSE(driver->enabled("btnRpeatDuty"));

  // Saving the holiday again (an edited holiday row) keeps it.
  ASSERT_TRUE(driver->check("chIsHoliday", true));
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(Plan(1), "3:-1/0 0-0;4:2/1 1600-1800;");
}

TEST_P(ListDoctorsTest, WorkingRowsNeedAClinicAndAreNumberedPerDoctorDayAndClinicOnEverySave) {
  AddDoctor(1, "Adel");
  Open();
  ShowDutyDay(2);
  ASSERT_TRUE(driver->click("btn_Add_db2"));
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "Incorrect clinic information.");
  for (const char* start : {"09:30", "16:00"}) {
    if (driver->enabled("btn_Add_db2")) {
      ASSERT_TRUE(driver->click("btn_Add_db2"));
    }
    ASSERT_TRUE(driver->pick("cmClinic", "1"));
    ASSERT_TRUE(driver->type("zTime_start", start));
    ASSERT_TRUE(driver->type("zTime_end", "23:00"));
    ASSERT_TRUE(driver->type("edtTime_slot", "15"));
    ASSERT_TRUE(driver->click("btn_Save_db2"));
    EXPECT_EQ(LastBox(), "") << start;
  }
  EXPECT_EQ(Plan(1), "2:1/1 930-2300;2:1/2 1600-2300;");
  // The clinic by the session's name for it: English here.
  EXPECT_EQ(Rows("G2"), (std::vector<std::string>{"Internal medicine|09:30|23:00|15",
                                                  "Internal medicine|16:00|23:00|15"}));

  // Shift 1 edited and saved becomes the largest + 1.
  ASSERT_TRUE(driver->selectRow("G2", 0));
  EXPECT_EQ(driver->text("zTime_start"), "09:30");
  ASSERT_TRUE(driver->type("edtTime_slot", "20"));
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(Plan(1), "2:1/2 1600-2300;2:1/3 930-2300;");
}

TEST_P(ListDoctorsTest, TheDutyClinicIsNamedAsTheSessionNamesIt) {
  Exec("INSERT INTO LClinic (Item_id, Name_a, Name_e) VALUES (50, 'عيادة الأسنان', '')");
  AddDoctor(1, "Adel");
  Duty(1, 1, 1, 1, 900, 1200);
  Duty(1, 1, 50, 1, 1300, 1500);
  const struct {
    bool arabic;
    std::vector<std::string> clinics;
  } cases[] = {{false, {"Internal medicine", "\u200Eعيادة الأسنان (Arabic)"}},
               {true, {"عيادة الباطنه العامة", "عيادة الأسنان"}}};
  for (const auto& c : cases) {
    driver->run([&] {
      web::CurrentSession().setArabic(c.arabic);
      core::UniMainModule()->IsArabic = c.arabic;
    });
    Open();
    ShowDutyDay(1);
    std::vector<std::string> shown;
    for (const std::string& row : Rows("G2")) shown.push_back(row.substr(0, row.find('|')));
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected = c.clinics;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << c.arabic;
    driver->run([] { web::CurrentSession().find<masterdata::TListDoctors>()->Close(); });
  }
}

TEST_P(ListDoctorsTest, RepeatCopiesTheChosenDayOnTheWholeWeek) {
  AddDoctor(1, "Adel");
  Duty(1, 2, 1, 1, 900, 1200);
  Duty(1, 2, 3, 1, 1600, 2000);
  Duty(1, 5, 7, 1, 800, 900);
  Duty(1, 6, -1, 0, 0, 0, 1);
  Open();
  ShowDutyDay(6);
  EXPECT_FALSE(driver->enabled("btnRpeatDuty"));  // a holiday is not repeated
  ShowDutyDay(2);
  ASSERT_TRUE(driver->enabled("btnRpeatDuty"));
  ASSERT_TRUE(driver->click("btnRpeatDuty"));
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text, "All doctor duty days will be repeated like current day.");
  ASSERT_TRUE(driver->answer(web::mrYes));
  std::string week;
  for (int day = 1; day <= 7; ++day)
    week += std::to_string(day) + ":1/1 900-1200;" + std::to_string(day) + ":3/1 1600-2000;";
  EXPECT_EQ(Plan(1), week);
}

TEST_P(ListDoctorsTest, CopyToDoctorsReplacesThePlansOfThePickedDoctorsOnly) {
  for (int id = 1; id <= 5; ++id) AddDoctor(id, "Dr " + std::to_string(id));
  Duty(3, 1, 2, 1, 900, 1300);
  Duty(4, 2, 7, 1, 1000, 1100);
  Duty(2, 2, 7, 1, 1000, 1100);
  Open();
  ASSERT_TRUE(driver->selectRow("G1", 2));
  ASSERT_TRUE(driver->selectTab("Pages", 1));
  ASSERT_TRUE(driver->click("BtnCopytoAnotherDoc"));
  ASSERT_EQ(driver->formCaption(), "Select Doctor");
  ASSERT_TRUE(driver->choose("Docs", 3));
  ASSERT_TRUE(driver->click("btn_Add"));
  ASSERT_TRUE(driver->choose("Docs", 4));
  ASSERT_TRUE(driver->click("btn_Add"));
  EXPECT_EQ(driver->text("txtDocIDs"), "4,5");
  ASSERT_TRUE(driver->type("txtDocIDs", "4,5,3,x,77"));
  EXPECT_EQ(driver->text("txtDocIDs"), "4,5,3,,77");
  ASSERT_TRUE(driver->click("btnOk"));
  // Asked first, naming the source and every doctor whose plan goes; No changes nothing.
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text,
            "The duty times of these doctors will be replaced by those of Dr 3 (3): Dr 4 (4)، Dr 5 (5)");
  ASSERT_TRUE(driver->answer(web::mrNo));
  EXPECT_EQ(Plan(4), "2:7/1 1000-1100;");
  ASSERT_TRUE(driver->click("BtnCopytoAnotherDoc"));
  ASSERT_TRUE(driver->type("txtDocIDs", "4,5,3,x,77"));
  ASSERT_TRUE(driver->click("btnOk"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "No doctor has the number: 77");
  EXPECT_EQ(Plan(3), "1:2/1 900-1300;");
  EXPECT_EQ(Plan(4), "1:2/1 900-1300;");
  EXPECT_EQ(Plan(5), "1:2/1 900-1300;");
  EXPECT_EQ(Plan(2), "2:7/1 1000-1100;");
  EXPECT_EQ(Plan(77), "");

  // Cancel copies nothing.
  Exec("DELETE FROM DoctorDuty WHERE Doctor_id = 4");
  ASSERT_TRUE(driver->click("BtnCopytoAnotherDoc"));
  ASSERT_TRUE(driver->type("txtDocIDs", "4"));
  ASSERT_TRUE(driver->click("btnCancel"));
  EXPECT_EQ(Plan(4), "");
}

// A doctor just saved takes its place by number; it has no plan, so it is no source for a copy and the
// other doctors keep theirs.
TEST_P(ListDoctorsTest, AnEmptyPlanIsNoSourceAndASavedDoctorTakesItsPlace) {
  AddDoctor(2, "Badr");
  AddDoctor(5, "Eid");
  Duty(5, 1, 1, 1, 900, 1200);
  Duty(5, 2, 1, 1, 900, 1200);
  Open();
  ASSERT_TRUE(driver->click("btn_Add_db1"));  // added above the first doctor
  ASSERT_TRUE(driver->type("edtDoctor_id", "3"));
  ASSERT_TRUE(driver->type("edtName_e", "Nour"));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(Rows("G1"), (std::vector<std::string>{"Badr", "Nour", "Eid"}));
  EXPECT_EQ(driver->text("edtDoctor_id"), "3");

  ASSERT_TRUE(driver->selectTab("Pages", 1));
  ASSERT_TRUE(driver->click("BtnCopytoAnotherDoc"));
  EXPECT_EQ(LastBox(), "This doctor has no duty times to copy.");
  EXPECT_NE(driver->formCaption(), "Select Doctor");
  // Nor at the last moment: a plan removed while the question was open copies nothing.
  ASSERT_TRUE(driver->selectRow("G1", 2));
  ASSERT_TRUE(driver->click("BtnCopytoAnotherDoc"));
  ASSERT_TRUE(driver->type("txtDocIDs", "2"));
  ASSERT_TRUE(driver->click("btnOk"));
  Exec("DELETE FROM DoctorDuty WHERE Doctor_id = 5");
  Duty(2, 3, 1, 1, 800, 900);
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "This doctor has no duty times to copy.");
  EXPECT_EQ(Plan(2), "3:1/1 800-900;");
}

TEST_P(ListDoctorsTest, DeleteAllDaysAsksAndEmptiesTheShownDay) {
  AddDoctor(1, "Adel");
  Duty(1, 1, 1, 1, 900, 1200);
  Duty(1, 4, 1, 1, 900, 1200);
  Open();
  ShowDutyDay(1);
  ASSERT_TRUE(driver->click("btnDeleteAll"));
  EXPECT_EQ(driver->boxes().at(0).text, "All doctor duty days will be deleted.");
  ASSERT_TRUE(driver->answer(web::mrNo));
  EXPECT_EQ(Plan(1), "1:1/1 900-1200;4:1/1 900-1200;");
  ASSERT_TRUE(driver->click("btnDeleteAll"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(Plan(1), "");
  EXPECT_TRUE(Rows("G2").empty());
}

TEST_P(ListDoctorsTest, RightsDecideWhatLoadsAndWhatChanges) {
  AddDoctor(1, "Adel");
  Duty(1, 1, 1, 1, 900, 1200);
  const std::string refusal = "You do not have permission to do this task";

  // Without "Open" the screen does not open: the refusal, and no doctor shown.
  LoginWithRights("List_Doctors", {.open = false});
  Open();
  EXPECT_EQ(LastBox(), refusal);
  EXPECT_TRUE(driver->formIds().empty());

  // With "Open" alone: no new doctor, no duty change, no whole-plan action.
  LoginWithRights("List_Doctors", {.open = true, .add = false, .edit = false, .del = false});
  Open();
  ASSERT_EQ(Rows("G1").size(), 1u);
  ASSERT_TRUE(driver->click("btn_Add_db1"));
  EXPECT_EQ(LastBox(), refusal);
  EXPECT_FALSE(driver->enabled("btn_Save_db1"));
  ASSERT_TRUE(driver->type("edtName_e", "Changed"));
  EXPECT_EQ(LastBox(), refusal);
  EXPECT_EQ(driver->text("edtName_e"), "Adel");
  ShowDutyDay(1);
  for (const char* action : {"btnRpeatDuty", "BtnCopytoAnotherDoc", "btnDeleteAll"}) {
    ASSERT_TRUE(driver->click(action)) << action;
    EXPECT_EQ(LastBox(), refusal) << action;
  }
  EXPECT_EQ(Plan(1), "1:1/1 900-1200;");
}

TEST_P(ListDoctorsTest, NobodyLoggedInIsRefusedAndAnEmptyListStartsTheFirstDoctor) {
  LogOut();
  Open();
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_TRUE(driver->formIds().empty());

  LoginWithRights("List_Doctors", {});
  Open();
  EXPECT_TRUE(driver->enabled("btn_Save_db1"));  // a new doctor is being entered
  // Its plan waits until the doctor is saved.
  ASSERT_TRUE(driver->selectTab("Pages", 1));
  ASSERT_TRUE(driver->click("btn_Add_db2"));
  EXPECT_EQ(LastBox(), "Please save the doctor's details first.");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DoctorDuty"), "0");
}

TEST_P(ListDoctorsTest, AnArabicSessionGetsTheArabicTexts) {
  AddDoctor(1, "Adel");
  driver->run([] {
    web::CurrentSession().setArabic(true);
    core::UniMainModule()->IsArabic = true;
  });
  Open();
  EXPECT_EQ(driver->caption("btnDay1"), "السبت");
  ASSERT_TRUE(driver->click("btn_Add_db1"));
  ASSERT_TRUE(driver->click("btn_Save_db1"));
  EXPECT_EQ(LastBox(), "من فضلك أدخل الإسم العربي أو الأجنبي.");
  ASSERT_TRUE(driver->click("btn_Cancel_db1"));
  ASSERT_TRUE(driver->selectTab("Pages", 1));
  ASSERT_TRUE(driver->click("btnDeleteAll"));
  EXPECT_EQ(LastBox(), "سيتم حذف دوام الطبيب فى كل الأيام.");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ListDoctorsTest);

}  // namespace
