/*
 * Drives the dialog that keeps the classes of a contract: the class with its limits, the terms of
 * each service group, and the terms of single services. Tests prepare classes with MakeClass and
 * rights with LoginWithRights, then call Open, work the controls by name and compare the box
 * shown, the dataset states and the stored rows. The class, group and service records have
 * separate datasets and save buttons, so a refusal at one level is cancelled with that level's own
 * button. Limits that are not set are stored as -1 and shown as an unticked box with an empty
 * edit. Checked, Text and BearButton read the controls on the server side.
 */
#include "masterdata/contract_classes/list_company_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/contracted_cust_info_rec.h"
#include "core/contracted_proc_info_rec.h"
#include "core/service_prices.h"
#include "masterdata/contract_classes/contract_class_terms.h"
#include "masterdata/contract_classes/contract_classes_open.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/radio_group.h"
#include "platform/web/session.h"
#include "tests/support/contract_terms_fixture.h"

namespace {

using masterdata::TListCompanyClasses;

class ContractClassesTest : public mdtest::ContractTermsTest {
 protected:
  // Whether the contract has ended is passed in by the caller, separately from the contract
  // number.
  void Open(int contract, bool ended = false) {
    driver->run([&] { masterdata::OpenContractClasses(contract, ended); });
  }
  TListCompanyClasses& Form() { return driver->session().get<TListCompanyClasses>(); }
  // A class added through the dialog; the box shown by the save, if any.
  std::string AddClass(const std::string& nameE, const std::string& nameA = "") {
    // Both names are typed, empty or not. After a refusal the record is still being added, so a
    // test that goes on has to cancel it.
    driver->click("btn_Add_db");
    driver->type("xName_e", nameE);
    driver->type("xName_a", nameA);
    driver->click("btn_Save_db");
    return LastBox();
  }
  // A class made directly in the database, with its terms.
  void MakeClass(int contract, int cls) {
    // The limits are written as -1 so that the class starts without any. Seeding its terms
    // afterwards gives the group and service grids their rows.
    Sql("INSERT INTO Contract_Classes (Class_id, Contract_id, Name_a, Name_e, Day_Coverage, Year_Coverage, "
        "Chronic_Year_Coverage, Max_Day_Bear) VALUES (?, ?, 'أ', 'A', -1, -1, -1, -1)",
        {cls, contract});
    masterdata::SeedClassTerms(conn(), contract, cls);
  }
  // The pointer to member picks the dataset, so one helper serves both the classes (db) and the
  // groups (dbG).
  lib::DataSetState State(lib::Tx60ADODataSet TListCompanyClasses::*ds) {
    lib::DataSetState state{};
    driver->run([&] { state = (Form().*ds).State(); });
    return state;
  }
  int Groups() { return static_cast<int>(Count("SELECT COUNT(*) FROM Proc_a")); }
  // The dialog's controls as the server holds them (the driver's copy of a control keeps what the server
  // last sent, not what the user set since).
  bool Checked(const std::string& box) {
    bool checked = false;
    driver->run([&] { checked = Form().findAs<web::CheckBox>(box)->Checked(); });
    return checked;
  }
  std::string Text(const std::string& edit) {
    std::string text;
    driver->run([&] { text = Form().findAs<web::Edit>(edit)->Text(); });
    return text;
  }
  // Gives the position of the button, which is not the stored Bear_Type: "Bear (%)" is button 2
  // but is stored as 1.
  int BearButton() {
    int index = -1;
    driver->run([&] { index = Form().rgBearType->ItemIndex(); });
    return index;
  }
};

TEST_P(ContractClassesTest, NewClassesAreNumberedWithinTheirContractAndStartWithTheirTerms) {
  // Contract 3 already has classes 1 and 2, yet the first new class of contract 1 gets number 1,
  // so numbers count within a contract.
  MakeClass(3, 1);
  MakeClass(3, 2);
  Open(1);
  EXPECT_EQ(driver->formCaption(), "  Company classes");
  EXPECT_EQ(driver->caption("CompanyName"), "Contract 1");
  EXPECT_EQ(AddClass("Gold"), "");
  // Either name is enough, and the one typed fills the other column too: "Gold" in both for the
  // first class, the Arabic name in both for the second.
  EXPECT_EQ(AddClass("", "فضية"), "");
  EXPECT_EQ(Dump("SELECT Class_id, Name_a, Name_e, Day_Coverage, Year_Coverage, Chronic_Year_Coverage, "
                 "Max_Day_Bear, Must_pay, IsMaxdayBear FROM Contract_Classes WHERE Contract_id = 1 ORDER BY "
                 "Class_id"),
            "1|Gold|Gold|-1|-1|-1|-1|0|0|\n"
            "2|فضية|فضية|-1|-1|-1|-1|0|0|\n");
  // The second class is checked, which shows that seeding happens at each save and not just for
  // the contract's first class.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Group_Info WHERE Contract_id = 1 AND Class_id = 2"),
            Groups());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Service_Info WHERE Contract_id = 1 AND Class_id = 2"),
            Count("SELECT COUNT(*) FROM Proc_b"));
  // The saved class shows its own groups at once, each on "Full Bear" without limits.
  driver->run([&] { EXPECT_EQ(Form().dbG.RecordCount(), Groups()); });
  // Button 0 is "Full Bear".
  EXPECT_EQ(BearButton(), 0);
  for (const char* box : {"C1", "C2", "C4", "CB1", "CB2", "CB3"}) EXPECT_FALSE(Checked(box)) << box;
  for (const char* edit : {"edtC1", "edtC4", "edtCB3", "edtBearPercent"}) EXPECT_EQ(Text(edit), "") << edit;
}

TEST_P(ContractClassesTest, ThePatientsButtonSavesAClassBeingTypedAndOpensItsMembers) {
  Open(1);
  driver->click("btn_Add_db");
  driver->type("xName_e", "Gold");
  // The button finds a class still being typed, so it is saved before the members are opened. The
  // stored row proves the save, and the caption shows that the members' window is now on top.
  driver->click("btnCust");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Contract_Classes WHERE Contract_id = 1 AND Name_e = 'Gold'"), 1);
  EXPECT_EQ(driver->formCaption(), "Class patients");
}

TEST_P(ContractClassesTest, ANewClassWithoutNamesIsRefusedAndStaysBeingAdded) {
  Open(1);
  EXPECT_EQ(AddClass(""), "Please enter Arabic or English name.");
  // The record remains in Insert, so the user can add a name and save again.
  EXPECT_EQ(State(&TListCompanyClasses::db), lib::DataSetState::Insert);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Group_Info"), 0) << "no terms for a class not saved";
  driver->click("btn_Cancel_db");
  EXPECT_TRUE(driver->formIds().empty()) << "a cancel that leaves no class closes the dialog";
}

TEST_P(ContractClassesTest, ClassLimitsAreCheckedWhenChosenAndNotSetOtherwise) {
  struct Case {
    const char* box;
    const char* value;
    std::string message;
  } cases[] = {
      {"C1", "-5", "Incorrect visit coverage."},
      {"C1", "", "Incorrect visit coverage."},
      {"C2", "0", "Incorrect yearly coverage."},
      {"C4", "0", "Incorrect Max. bear for visit"},
      {"C4", "150", ""},
      {"C1", "2500.5", ""},
  };
  MakeClass(1, 1);
  for (const Case& c : cases) {
    Open(1);
    ASSERT_TRUE(driver->check(c.box, true)) << driver->lastRejection();
    // Ticking the box is what opens its edit for typing, so the box has to come first.
    EXPECT_TRUE(driver->enabled(std::string("edt") + c.box));
    // An empty value is not typed, which leaves the case of a limit ticked without an amount.
    if (*c.value) driver->type(std::string("edt") + c.box, c.value);
    driver->click("btn_Save_db");
    EXPECT_EQ(LastBox(), c.message) << c.box << " " << c.value;
    if (!c.message.empty()) {
      EXPECT_EQ(State(&TListCompanyClasses::db), lib::DataSetState::Edit);
      // This cancels an edit of a class that exists, so the dialog stays open and has to be closed
      // below.
      driver->click("btn_Cancel_db");
    }
    driver->closeTopForm();
  }
  // The two accepted cases add up, because each pass reopens the same class: 150 from C4 is kept
  // when C1 gets 2500.5. The refused C2 stays at -1.
  EXPECT_EQ(Dump("SELECT Day_Coverage, Year_Coverage, Max_Day_Bear FROM Contract_Classes"),
            "2500.5|-1|150|\n");
  // Shown again: a set limit is ticked with its amount, an unset one empty.
  Open(1);
  EXPECT_TRUE(Checked("C1"));
  EXPECT_EQ(Text("edtC1"), "2500.5");
  EXPECT_FALSE(Checked("C2"));
  EXPECT_EQ(Text("edtC2"), "");
  EXPECT_FALSE(driver->enabled("edtC2"));
  // The flag belongs to the visit bear, which is set to 150 here, so it can be ticked.
  EXPECT_TRUE(driver->enabled("xIsMaxDayBear"));
  // Unticking the visit bear unsets it and its "is Max. bear" flag.
  driver->check("xIsMaxDayBear", true);
  // The flag was ticked just before, so the 0 found after the save comes from unticking C4 and not
  // from a flag that was off all along.
  driver->check("C4", false);
  EXPECT_FALSE(driver->enabled("xIsMaxDayBear"));
  driver->click("btn_Save_db");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Dump("SELECT Max_Day_Bear, IsMaxdayBear FROM Contract_Classes"), "-1|0|\n");
}

TEST_P(ContractClassesTest, AnEndedContractTakesNoNewClassButItsClassesCanBeChanged) {
  MakeClass(2, 1);
  Open(2, true);
  driver->click("btn_Add_db");
  EXPECT_EQ(LastBox(), "You Can't add new class as contract is ended.");
  // The refused add starts no record, so the name typed next goes to the existing class 1 and is
  // saved as a change to it.
  EXPECT_EQ(State(&TListCompanyClasses::db), lib::DataSetState::Browse);
  driver->type("xName_e", "Renamed");
  driver->click("btn_Save_db");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Dump("SELECT Class_id, Name_e FROM Contract_Classes"), "1|Renamed|\n");
}

TEST_P(ContractClassesTest, GroupTermsAreCheckedByTheBearTypeChosen) {
  MakeClass(1, 1);
  // The discount must be above 0 and at most 100: 100 passes, 100.01 and 0 do not. "Bear (%)"
  // refuses 150 and also a ticked limit of 0, and "Bear Amount" refuses an empty amount.
  struct Case {
    int button;            // radio button: 0 Full Bear, 1 No Bear, 2 Bear (%), 3 Bear Amount
    const char* discount;  // "" leaves the discount box unticked
    const char* percent;
    const char* amount;
    const char* limit;  // bear limits (with "Bear (%)")
    std::string message;
  } cases[] = {
      {0, "100", "", "", "", ""},
      {0, "100.01", "", "", "", "Incorrect Discount(%) for the master service."},
      {0, "0", "", "", "", "Incorrect Discount(%) for the master service."},
      {2, "", "150", "", "", "Incorrect Bear(%)."},
      {2, "", "20", "", "0", "Incorrect Bear limits."},
      {3, "", "", "", "", "Incorrect Bear Amount."},
      {3, "", "", "75", "", ""},
      {2, "5", "20", "", "300", ""},
  };
  Open(1);
  // All cases work on the same group in one open dialog. Accepted cases are saved on top of each
  // other, and refused ones are cancelled so that their values do not reach the next case.
  for (const Case& c : cases) {
    driver->selectRow("G1", 1);
    ASSERT_TRUE(driver->choose("rgBearType", c.button)) << driver->lastRejection();
    if (*c.discount) {
      driver->check("CB3", true);
      driver->type("edtCB3", c.discount);
    }
    if (*c.percent) driver->type("edtBearPercent", c.percent);
    if (*c.amount) driver->type("edtBearAmount", c.amount);
    if (*c.limit) {
      // A limit sits behind its own tick box, which has to be set before the amount can be given.
      driver->check("CB1", true);
      driver->type("edtCB1", c.limit);
    }
    driver->click("btn_Save_dbG");
    EXPECT_EQ(LastBox(), c.message) << c.button << " " << c.discount << " " << c.percent << " " << c.amount;
    if (!c.message.empty()) driver->click("btn_Cancel_dbG");
  }
  // What the last case leaves: discount 5, percent 20 and limit 300, with "Bear (%)" stored as 1.
  // The amount of 75 saved one case earlier is back at -1, because changing the bear type clears
  // the terms of the old one.
  EXPECT_EQ(Dump("SELECT Discount, Bear_Percent, Bear_Amount, Max_Day_Bear, Coverage, Bear_Type "
                 "FROM Classes_Group_Info WHERE Group_id = 2"),
            "5|20|-1|300|-1|1|\n");
  // Choosing "Bear Amount" drops the percent and the limit at once.
  driver->selectRow("G1", 1);
  // The limit is ticked before the change of type, so finding it unticked afterwards shows that
  // the choice cleared it.
  EXPECT_TRUE(Checked("CB1"));
  driver->choose("rgBearType", 3);
  EXPECT_EQ(Text("edtBearPercent"), "");
  EXPECT_FALSE(Checked("CB1"));
  EXPECT_FALSE(driver->enabled("CB1"));
  EXPECT_TRUE(driver->enabled("edtBearAmount"));
  // The newly opened amount is still empty, so the save is refused until one is typed.
  driver->click("btn_Save_dbG");
  EXPECT_EQ(LastBox(), "Incorrect Bear Amount.");
}

TEST_P(ContractClassesTest, AServiceShowsItsOwnTermsOnlyOnceExcepted) {
  MakeClass(1, 1);
  Open(1);
  driver->selectRow("G1", 0);  // consultations
  driver->selectRow("G2", 1);
  // PS holds the service's own terms. It stays hidden as long as the service follows its group.
  EXPECT_FALSE(driver->visible("PS"));
  // Enter on this grid column marks the selected service as excepted and stores that at once,
  // without the save button.
  ASSERT_TRUE(driver->pressKey("G2", "Enter", 1)) << driver->lastRejection();
  EXPECT_TRUE(driver->visible("PS"));
  // Finds which service was marked, as text made of its number, a bar and a line end.
  const std::string proc = Dump("SELECT Proc_id FROM Classes_Service_Info WHERE Is_Excepted <> 0");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Service_Info WHERE Is_Excepted <> 0"), 1) << "saved at once";
  driver->check("CS4", true);
  driver->type("edtCS4", "10");
  driver->check("CS1", true);
  // 101 is over the allowed percentage. The refused save keeps the record open, so 30 can be typed
  // over it and the discount of 10 is still there for the second save.
  driver->type("edtCS1", "101");
  driver->click("btn_Save_dbServ");
  EXPECT_EQ(LastBox(), "Incorrect Bear(%).");
  driver->type("edtCS1", "30");
  driver->check("CS2", true);
  driver->type("edtCS2", "40");
  driver->click("btn_Save_dbServ");
  EXPECT_EQ(LastBox(), "");
  // The dump above ends in a line break; cutting it off leaves the service number and its bar,
  // ready for the four expected terms to follow.
  EXPECT_EQ(Dump("SELECT Proc_id, Discount, Bear_Percent, Bear_Amount, Coverage FROM Classes_Service_Info "
                 "WHERE Is_Excepted <> 0"),
            proc.substr(0, proc.size() - 1) + "10|30|40|-1|\n")
      << "percent and amount may both be set";

  // The invoices read these terms for a patient of the class.
  const int procId = std::stoi(proc);
  driver->run([&] {
    core::ContractedCustInfoRec patient;
    patient.Contract_Id = 1;
    patient.Class_id = 1;
    core::ContractedProcInfoRec info;
    // A failed assertion here leaves just the lambda, which is enough to keep the checks below
    // from reading an unfilled record.
    ASSERT_TRUE(core::GetContractedProcInfo(patient, procId, info));
    EXPECT_TRUE(info.Is_Excepted);
    EXPECT_EQ(info.Serv_Discount.ToString(), "10");
    EXPECT_EQ(info.Serv_Bear_Amount.ToString(), "40");
    // The group's terms are handed over beside the service's own and are unaffected by them: still
    // "Full Bear" and no discount.
    EXPECT_EQ(info.Gr_Bear_Type, 0);
    EXPECT_EQ(info.Gr_Discount.ToString(), "-1");
  });
}

TEST_P(ContractClassesTest, CopyToAllGroupsAsksFirstAndLeavesVatAlone) {
  MakeClass(1, 1);
  MakeClass(1, 2);
  // One group other than the copied one gets a ratio, so a copy that included VAT would show.
  Sql("UPDATE Classes_Group_Info SET VAT = 15 WHERE Class_id = 1 AND Group_id = 5");
  Open(1);
  driver->selectRow("G1", 2);
  driver->choose("rgBearType", 2);
  driver->type("edtBearPercent", "25");
  driver->check("CB2", true);
  driver->type("edtCB2", "1000");
  // Taken while the new terms are typed but not yet saved, so a difference after the click shows
  // that the button saves the current group first.
  const std::string before = Dump("SELECT * FROM Classes_Group_Info ORDER BY Class_id, Group_id");
  driver->click("btnCopyToAllGroups");
  EXPECT_EQ(LastBox(web::mrNo), "This setting will override all other group setting in this Class.");
  EXPECT_NE(Dump("SELECT * FROM Classes_Group_Info ORDER BY Class_id, Group_id"), before)
      << "the current group's own change was saved before the question";
  // One row with Bear_Type 1 is the current group itself; the others are untouched after No.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Group_Info WHERE Bear_Type = 1"), 1) << "No copies nothing";
  driver->click("btnCopyToAllGroups");
  LastBox(web::mrYes);
  // CB2 is stored as Coverage, hence 1000 in the fifth place. The terms not set in the source
  // group are -1 in all groups of the class.
  EXPECT_EQ(Dump("SELECT DISTINCT Discount, Bear_Percent, Bear_Amount, Max_Day_Bear, Coverage, Bear_Type "
                 "FROM Classes_Group_Info WHERE Class_id = 1"),
            "-1|25|-1|-1|1000|1|\n");
  EXPECT_EQ(Dump("SELECT DISTINCT Bear_Type FROM Classes_Group_Info WHERE Class_id = 2"), "0|\n");
  EXPECT_EQ(Dump("SELECT VAT FROM Classes_Group_Info WHERE Class_id = 1 AND Group_id = 5"), "15|\n");
  // Row 7 is a different group from row 2, where the terms were typed, so the grid was read again
  // after the copy.
  driver->selectRow("G1", 7);
  EXPECT_EQ(BearButton(), 2) << "the shown groups are the copied ones";
  EXPECT_EQ(Text("edtBearPercent"), "25");
}

TEST_P(ContractClassesTest, DeletingAClassNeedsTheRightAQuestionAndNoInvoicesAndTakesItsMembersAlong) {
  MakeClass(1, 1);
  MakeClass(1, 2);
  MakeClass(1, 3);
  // Patient 7 is in class 1, which will be deleted, and patient 8 in class 2, which stays.
  Sql("INSERT INTO Customer_Contracts (Cust_id, Contract_id, Contract_Class_id) VALUES (7, 1, 1), (8, 1, 2)");
  // An invoice of class 3 of this contract, and one of class 1 of another contract.
  Sql("INSERT INTO Bills_a (Bill_type, Bill_id, Contract_id, Contract_class_id) VALUES (2, 1, 1, 3), "
      "(2, 2, 2, 1)");
  LoginWithRights("List_Company_Classes", {.del = false});
  Open(1);
  driver->click("btn_Del_db");
  EXPECT_EQ(LastBox(), "Can't delete this record because it is already deployed.");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Contract_Classes"), 3);
  driver->closeTopForm();
  // Deleting depends on the delete right alone; add and edit are refused here and it still works.
  LoginWithRights("List_Company_Classes", {.add = false, .edit = false});
  Open(1);
  driver->click("btn_Del_db");
  EXPECT_EQ(LastBox(web::mrNo),
            "Class will be deleted with its terms and its patients' memberships of the contract.");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Contract_Classes"), 3) << "No deletes nothing";
  driver->click("btn_Del_db");
  LastBox(web::mrYes);
  EXPECT_EQ(Dump("SELECT Class_id FROM Contract_Classes ORDER BY Class_id"), "2|\n3|\n");
  EXPECT_EQ(Dump("SELECT Cust_id FROM Customer_Contracts"), "8|\n");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Group_Info WHERE Class_id = 1"), 0);
  // After the deletion the dialog moves to a class that remains, number 2.
  EXPECT_EQ(Text("xName_e"), "A") << "the list shows what is left";
  EXPECT_EQ(Text("xClass_id"), "2");

  // A class that invoices carry keeps its delete button disabled.
  EXPECT_TRUE(driver->enabled("btn_Del_db"));
  driver->click("btnNext_db");
  EXPECT_EQ(Text("xClass_id"), "3");
  EXPECT_FALSE(driver->enabled("btn_Del_db"));
  // An invoice made while the question is open still counts.
  driver->click("btnPrior_db");
  // Class 2 has no invoice when the question appears. One is inserted before the answer, so the
  // check has to be made again after Yes.
  driver->click("btn_Del_db");
  Sql("INSERT INTO Bills_a (Bill_type, Bill_id, Contract_id, Contract_class_id) VALUES (2, 3, 1, 2)");
  LastBox(web::mrYes);
  // The call before answered the question; this one reads the refusal that followed it.
  EXPECT_EQ(LastBox(), "Can't delete this record because it is already deployed.");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Contract_Classes"), 2);
}

TEST_P(ContractClassesTest, ChangesNeedTheirRights) {
  MakeClass(1, 1);
  // Everything but opening is refused, so the class and its terms can be seen while each attempt
  // at a change gets the same message.
  LoginWithRights("List_Company_Classes", {.add = false, .edit = false, .del = false});
  Open(1);
  const std::string refused = "You do not have permission to do this task";
  driver->click("btn_Add_db");
  EXPECT_EQ(LastBox(), refused);
  EXPECT_EQ(State(&TListCompanyClasses::db), lib::DataSetState::Browse);
  EXPECT_FALSE(driver->enabled("btn_Save_db"));
  // The driver can still tick the box, so the refusal comes from the server, which then puts the
  // stored value back.
  driver->check("C1", true);
  EXPECT_EQ(LastBox(), refused);
  EXPECT_FALSE(Checked("C1")) << "the box shows the stored limit again";
  driver->choose("rgBearType", 3);
  EXPECT_EQ(LastBox(), refused);
  EXPECT_EQ(BearButton(), 0);
  driver->click("btnCopyToAllGroups");
  EXPECT_EQ(LastBox(), refused);
  // The refused choice and copy must not leave the group half in edit, so its dataset is back in
  // Browse.
  EXPECT_EQ(State(&TListCompanyClasses::dbG), lib::DataSetState::Browse);
}

TEST_P(ContractClassesTest, NobodyLoggedInGetsADialogThatClosesAtOnce) {
  MakeClass(1, 1);
  // The class exists before the logout, so the closed dialog is due to the missing user and not to
  // an empty contract.
  LogOut();
  Open(1);
  EXPECT_TRUE(driver->formIds().empty());
}

TEST_P(ContractClassesTest, AnArabicSessionGetsTheArabicTexts) {
  MakeClass(2, 1);
  // Both language flags are set before Open, since the caption and labels are checked right after
  // it.
  driver->run([] {
    web::CurrentSession().setArabic(true);
    core::UniMainModule()->IsArabic = true;
  });
  Open(2, true);
  EXPECT_EQ(driver->formCaption(), "فئات الشركات");
  EXPECT_EQ(driver->caption("CompanyName"), "عقد 2");
  // The first group is selected on opening, and its Arabic name is shown.
  EXPECT_EQ(driver->caption("lblGroupName"), "الكشوفات");
  driver->click("btn_Add_db");
  EXPECT_EQ(LastBox(), "لا يمكن إضافة فئة جديدة لأن العقد منتهي.");
  driver->click("btnCopyToAllGroups");
  // Answered with No, so nothing is copied; the test is about the wording.
  EXPECT_EQ(LastBox(web::mrNo), "سيتم تطبيق هذه الإعدادات على جميع المجموعات الأخرى في هذه الفئة.");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ContractClassesTest);

}  // namespace
