// The patients list: searching and filtering, moving a file to another type or number, deleting a file and
// its refusals, on both engines.
#include "care/patient_list/cust_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "administration/schema/clinic_schema.h"
#include "care/patient_list/ask_for_move.h"
#include "care/patient_list/cust_filter.h"
#include "care/patient_list/patient_editor.h"
#include "care/patient_list/patient_file_records.h"
#include "care/patient_list/patient_filter.h"
#include "care/register_patient_list.h"
#include "core/service_openers.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace {

// Compares two names without regard to letter case. The size check comes first, so the loop can
// index b with a's positions. The cast to unsigned char is needed because std::tolower is
// undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Holds five seeded patient files and the helpers that check them in two ways: straight from the
// database through conn(), and through the datasets of the open list, which are read inside
// driver->run.
class PatientListTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // A skip raised in the base SetUp only returns from that method, so without this check the
    // inserts below would run without a prepared database.
    if (IsSkipped()) return;
    care::RegisterPatientListScreens();
    // Class 3 belongs to company 7 and class 4 to company 0. A search by company 7 must therefore
    // go through the class and find patients 1 and 4, but not patient 2.
    Exec("INSERT INTO Company (Company_id, Name_a, Name_e) VALUES (7, 'شركة', 'Acme')");
    Exec(
        "INSERT INTO Classes (Class_id, Company_id, Name_a, Name_e) VALUES (3, 7, 'أ', 'A'), (4, 0, 'ب', "
        "'B')");
    // id, type, file, Arabic name, English name, registered, nationality, class
    AddPatient(1, 1, 1, "أحمد", "Ahmad Saleh", 20240105, 1, 3);
    // The apostrophe is deliberate: the name searches use it to show that a quote is matched as
    // text.
    AddPatient(2, 1, 2, "سارة", "Sara O'Hara", 20240210, 2, 4);
    AddPatient(3, 1, 3, "أحمد علي", "ahmad ali", 20240301, 1, 0);
    AddPatient(4, 1, 7, "منى", "Mona", 20240315, 3, 3);
    // Has file number 1, like patient 1, but under type 2. A file number is therefore unique only
    // together with its type, which the filter and move tests depend on.
    AddPatient(5, 2, 1, "خالد", "Khaled", 20240105, 1, 0);
  }
  void TearDown() override {
    // The last test provides a lambda that refers to its own local variables. It must be withdrawn
    // before another test could call it. This also runs after tests that provided nothing.
    core::Withdraw(care::EditPatientFromList);
    ListScreenTest::TearDown();
  }

  void AddPatient(int id, int type, int file, const std::string& nameA, const std::string& nameE, int reg,
                  int national, int cls) {
    // Values are bound, so names with quotes need no escaping. The registration date is a number
    // in year, month, day order, such as 20240105 for 5 January 2024.
    conn().Execute(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Reg_date, National_id, "
        "Class_id) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        db::Row{id, type, file, nameA, nameE, reg, national, cls});
  }
  // One row of a table for the patient: every column that must have a value gets 0 (or "0"), the keys a
  // fresh number.
  void AddRecordRow(const std::string& table, const std::string& column, int cust) {
    for (const auto& t : admin::ClinicSchema().tables) {
      if (!SameName(t.name, table)) continue;
      std::string names, marks;
      db::Row values;
      for (const auto& c : t.columns) {
        const bool isCust = SameName(c.name, column);
        // Nullable columns are left out, except the patient column, which is written even when it
        // may be null.
        if (!isCust && !c.not_null) continue;
        // A required column with a default is left to the database, so the row holds just what the
        // insert cannot do without.
        if (!isCust && !c.default_value.IsEmpty()) continue;
        // Names, marks and values grow together in one pass, so the nth mark stands for the nth
        // column. Three columns give "?, ?, ?".
        names += (names.empty() ? "" : ", ") + c.name;
        marks += marks.empty() ? "?" : ", ?";
        const bool text = c.type == db::schema::Type::Text || c.type == db::schema::Type::Memo;
        // The patient column is tested first, so it gets the patient's number whatever its type.
        // Other text columns get "0", and the remaining ones take the next number, starting at
        // 101.
        if (isCust)
          values.emplace_back(cust);
        else if (text)
          values.emplace_back(std::string("0"));
        else
          values.emplace_back(++nextKey_);
      }
      conn().Execute("INSERT INTO " + t.name + " (" + names + ") VALUES (" + marks + ")", values);
      return;
    }
    // Reached when no schema table has the name. FAIL returns from this helper only, so the
    // calling test continues with the failure recorded.
    FAIL() << "no table " << table;
  }
  // Runs a built filter against Customers without the screen. The condition text becomes the WHERE
  // clause while its values stay bound, and sorting by Cust_id makes the result comparable as a
  // string. No match gives "".
  std::string Ids(const core::TSqlCriteria& c) {
    std::string out;
    for (const auto& row :
         conn().Query("SELECT Cust_id FROM Customers WHERE " + c.Text + " ORDER BY Cust_id", c.Params).rows)
      out += (out.empty() ? "" : ",") + std::to_string(row[0].AsInt());
    return out;
  }
  // The patients the list's grid shows, as Cust_ids.
  std::string Shown() {
    std::string out;
    driver->run([&] {
      auto& list = driver->session().get<care::TCustList>();
      if (!list.db2_.Active()) return;
      // Rows are kept in the dataset's own order, not sorted here, so a test can also check the
      // order on screen.
      list.db2_.ForEachRow([&](const lib::DataSetRow& r) {
        out += (out.empty() ? "" : ",") + std::to_string(r.Value("Cust_id").AsInt());
      });
    });
    return out;
  }
  int CurrentType() {
    int t = 0;
    driver->run([&] {
      t = static_cast<int>(driver->session().get<care::TCustList>().db1_.FieldByName("Item_id").AsInteger());
    });
    return t;
  }
  int CurrentPatient() {
    int c = 0;
    driver->run([&] {
      auto& ds = driver->session().get<care::TCustList>().db2_;
      // With no current row the answer is 0, which is no seeded patient's number.
      c = ds.RecNo() > 0 ? static_cast<int>(ds.FieldByName("Cust_id").AsInteger()) : 0;
    });
    return c;
  }
  void SelectPatient(int cust) {
    driver->run([&] { driver->session().get<care::TCustList>().db2_.Locate("Cust_id", db::Variant(cust)); });
  }
  // Every file as "id:type/number" lines, for before/after comparisons.
  std::string Dump() {
    std::string out;
    for (const auto& r :
         conn().Query("SELECT Cust_id, File_type, File_id FROM Customers ORDER BY Cust_id").rows)
      out += r[0].AsText() + ":" + r[1].AsText() + "/" + r[2].AsText() + "\n";
    return out;
  }
  void OpenList() {
    driver->run([] { core::ShowCustList(); });
  }
  // Starts well above the seeded patient numbers. GoogleTest builds a new fixture object for each
  // test, so the count starts over each time.
  int nextKey_ = 100;
};

// Guards against a new table with a Cust_id column being added to the schema but not to
// PatientRecordTables, which the move and delete tests walk through. It needs no database, hence
// TEST and not TEST_P.
TEST(PatientRecordTablesTest, EveryTableCarryingThePatientNumberIsKnown) {
  // Cust and Agr number the cash box's own customers; Customers is the file itself.
  const std::vector<std::string> notPatients = {"Customers", "Cust", "Agr"};
  std::vector<std::string> carrying;
  for (const auto& t : admin::ClinicSchema().tables) {
    for (const auto& c : t.columns) {
      if (!SameName(c.name, "Cust_id")) continue;
      bool skip = false;
      for (const auto& n : notPatients) skip = skip || SameName(n, t.name);
      if (!skip) carrying.push_back(t.name);
    }
  }
  for (const std::string& table : carrying) {
    bool known = false;
    for (const auto& r : care::PatientRecordTables()) known = known || SameName(r.Table, table);
    EXPECT_TRUE(known) << table << " carries Cust_id but the file room does not know it";
  }
  // The loop finds missing tables. Equal counts catch the reverse: a listed table that carries no
  // Cust_id, or one listed twice.
  EXPECT_EQ(carrying.size(), care::PatientRecordTables().size());
}

// Zero or empty text means no condition on that field. For example, "1, 3-7" with type 1 takes
// file 1 and files 3 to 7, so patients 1, 3 and 4 match and file 2 drops out. In the last case the
// name leaves 1 and 3, and company 7 then leaves only 1.
TEST_P(PatientListTest, FilterConditionsSelectTheRightPatients) {
  // what, type, numbers, registration, name in either language, nationality, company, class -> found
  struct Case {
    const char* what;
    int type;
    const char *numbers, *dates, *name;
    int national, company, cls;
    const char* ids;
  } cases[] = {
      {"type", 1, "", "", "", 0, 0, 0, "1,2,3,4"},
      {"type and numbers", 1, "1, 3-7", "", "", 0, 0, 0, "1,3,4"},
      {"English name start, any case", 0, "", "", "AHMAD", 0, 0, 0, "1,3"},
      {"Arabic name start", 0, "", "", "أحمد", 0, 0, 0, "1,3"},
      {"star inside a name", 0, "", "", "s*hara", 0, 0, 0, "2"},
      {"quote in a name is a value", 0, "", "", "Sara O'H", 0, 0, 0, "2"},
      {"typed SQL is a value", 0, "", "", "x' OR '1'='1", 0, 0, 0, ""},
      {"one registration day", 0, "", "05/01/2024", "", 0, 0, 0, "1,5"},
      {"registration range", 0, "", "01/02/2024 10/03/2024", "", 0, 0, 0, "2,3"},
      {"nationality", 0, "", "", "", 1, 0, 0, "1,3,5"},
      {"company through the class", 0, "", "", "", 0, 7, 0, "1,4"},
      {"class", 0, "", "", "", 0, 0, 4, "2"},
      {"all together", 1, "", "", "ahmad", 1, 7, 0, "1"},
  };
  for (const auto& c : cases) {
    // A fresh input per case keeps one case's conditions out of the next.
    care::TPatientFilterInput in;
    in.File_type = c.type;
    in.File_numbers = c.numbers;
    in.Reg_dates = c.dates;
    in.Name = c.name;
    in.National_id = c.national;
    in.Company_id = c.company;
    in.Class_id = c.cls;
    care::TPatientFilter f;
    driver->run([&] { f = care::BuildPatientFilter(in); });
    EXPECT_EQ(f.Error, care::TPatientFilterError::None) << c.what;
    EXPECT_EQ(Ids(f.Criteria), c.ids) << c.what;
  }
  // File number 3 alone could mean a file of more than one type, so the filter reports an error.
  care::TPatientFilterInput numbersOnly;
  numbersOnly.File_numbers = "3";
  care::TPatientFilter f = care::BuildPatientFilter(numbersOnly);
  EXPECT_EQ(f.Error, care::TPatientFilterError::NumbersWithoutType);
}

TEST_P(PatientListTest, FindNarrowsTheListAndRefreshShowsEveryFileAgain) {
  OpenList();
  // The list opens on type 1, so patient 5 is absent.
  EXPECT_EQ(Shown(), "1,2,3,4");
  driver->click("btnFind");
  driver->type("Cust_name", "ahmad");
  driver->click("btnOk");
  EXPECT_EQ(Shown(), "1,3");
  // File numbers without a type are refused and the dialog stays.
  driver->click("btnFilter");
  driver->type("File_id", "1");
  driver->click("btnOk");
  EXPECT_EQ(LastBox(), "Please specify file type.");
  // The choice is a position counted from 0, so 1 picks type 2. The number typed earlier is still
  // in the dialog, and file 1 of type 2 is patient 5.
  driver->choose("File_type", 1);  // the second type
  driver->click("btnOk");
  EXPECT_EQ(CurrentType(), 2);
  EXPECT_EQ(Shown(), "5");
  driver->click("btnrefresh");
  EXPECT_EQ(CurrentType(), 1);
  EXPECT_EQ(Shown(), "1,2,3,4");
}

TEST_P(PatientListTest, OpeningWithoutFileTypesSaysSo) {
  Exec("DELETE FROM FileTypes");
  OpenList();
  EXPECT_EQ(LastBox(), "No records for file types. Please define file types before calling this function.");
  EXPECT_EQ(Shown(), "");
}

TEST_P(PatientListTest, MoveKeepsThePatientNumberSoEveryRecordFollows) {
  // Puts one row for patient 2 in each record table. The move may change only the type and number
  // in Customers, so joining on the unchanged Cust_id must still find exactly one row per table.
  for (const auto& t : care::PatientRecordTables()) AddRecordRow(t.Table, t.Column, 2);
  EXPECT_EQ(care::MovePatientFile(conn(), 2, 2, 9), care::TMoveFileResult::Moved);
  EXPECT_EQ(Scalar("SELECT File_type || '/' || File_id FROM Customers WHERE Cust_id = 2"), "2/9");
  for (const auto& t : care::PatientRecordTables()) {
    EXPECT_EQ(
        Scalar(std::string("SELECT COUNT(*) FROM ") + t.Table + " r JOIN Customers c ON c.Cust_id = r." +
               t.Column + " WHERE c.File_type = 2 AND c.File_id = 9"),
        "1")
        << t.Table;
  }
}

TEST_P(PatientListTest, MoveToATakenOrBadNumberChangesNothing) {
  // Taken before the refused moves. 1/3 belongs to patient 3 and 2/1 to patient 5, while a type or
  // number of 0 is invalid.
  const std::string before = Dump();
  struct Case {
    int type, file;
    care::TMoveFileResult result;
  } cases[] = {{1, 3, care::TMoveFileResult::TargetTaken},
               {2, 1, care::TMoveFileResult::TargetTaken},
               {1, 0, care::TMoveFileResult::BadNumber},
               {0, 5, care::TMoveFileResult::BadNumber}};
  for (const auto& c : cases) {
    EXPECT_EQ(care::MovePatientFile(conn(), 2, c.type, c.file), c.result) << c.type << "/" << c.file;
  }
  // Number 50 is free in type 1, so the unknown patient 99 is the only reason left for refusal.
  EXPECT_EQ(care::MovePatientFile(conn(), 99, 1, 50), care::TMoveFileResult::NoPatient);
  EXPECT_EQ(Dump(), before);
  // A refused move must not leave a transaction open on the connection.
  EXPECT_EQ(conn().TransactionDepth(), 0);
}

TEST_P(PatientListTest, MoveDialogRefusesAndTheListFollowsTheMovedFile) {
  OpenList();
  SelectPatient(2);
  driver->click("btnMove");
  struct Refusal {
    int type;
    const char* number;
    const char* message;
  } refusals[] = {{0, "", "Incorrect file number."},
                  {0, "-4", "Incorrect file number."},
                  {0, "3", "The specified file number doesn't exist for the specified type."},
                  {1, "1", "The specified file number doesn't exist for the specified type."}};
  // The dialog stays open after a refusal, so all four attempts and the valid one after them use
  // the same dialog.
  for (const auto& r : refusals) {
    driver->choose("FileType", r.type);
    driver->type("FileID", r.number);
    driver->click("btnOk");
    EXPECT_EQ(LastBox(), r.message) << r.number;
  }
  driver->choose("FileType", 1);
  driver->type("FileID", "12");
  driver->click("btnOk");
  EXPECT_EQ(Scalar("SELECT File_type || '/' || File_id FROM Customers WHERE Cust_id = 2"), "2/12");
  EXPECT_EQ(CurrentType(), 2);
  // The list has switched to type 2. Patient 5 with file 1 comes before patient 2 with file 12,
  // and the moved patient is the selected row.
  EXPECT_EQ(Shown(), "5,2");
  EXPECT_EQ(CurrentPatient(), 2);
}

TEST_P(PatientListTest, DeleteIsRefusedWhileThePatientHasRecords) {
  for (const auto& t : care::PatientRecordTables()) {
    if (!t.RefusesDelete) continue;
    AddRecordRow(t.Table, t.Column, 3);
    const care::TDeleteFileResult r = care::DeletePatientFile(conn(), 3);
    EXPECT_FALSE(r.Deleted) << t.Table;
    EXPECT_EQ(r.BlockingTable, t.Table);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customers WHERE Cust_id = 3"), "1") << t.Table;
    // Emptying the table leaves the next one as the only possible blocker, so the BlockingTable
    // check stays exact.
    Exec(std::string("DELETE FROM ") + t.Table);
  }
  // A cancelled voucher still keeps the file.
  AddRecordRow("Vouchers", "Cust_id", 3);
  Exec("UPDATE Vouchers SET Deleted = 1");
  EXPECT_EQ(care::DeletePatientFile(conn(), 3).BlockingTable, "Vouchers");
}

TEST_P(PatientListTest, DeleteFromTheListAsksThenRemovesTheFileAndItsWaitingEntries) {
  // Patient 4 has only a waiting-list entry, which goes with the file, while patient 1 has a bill,
  // which blocks deletion.
  AddRecordRow("Wait_List", "Cust_id", 4);
  AddRecordRow("Bills_a", "Cust_id", 1);
  OpenList();
  // Refused: a patient with a bill.
  SelectPatient(1);
  driver->click("btnDel");
  // Stops the test if no question appeared, because the next line reads the first box.
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text, "Attempt to delete patient record (أحمد).");
  driver->answer(web::mrYes);
  EXPECT_EQ(LastBox(), "Can't delete record because it appears in another related data.");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customers WHERE Cust_id = 1"), "1");
  // No keeps the file; Yes deletes it with its waiting-list entry.
  SelectPatient(4);
  driver->click("btnDel");
  EXPECT_EQ(LastBox(), "Attempt to delete patient record (منى).");
  EXPECT_EQ(Shown(), "1,2,3,4");
  // The first question was not answered with Yes, so the deletion has to be asked for again.
  driver->click("btnDel");
  driver->answer(web::mrYes);
  EXPECT_TRUE(driver->boxes().empty());
  EXPECT_EQ(Shown(), "1,2,3");
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Wait_List WHERE Cust_id = 4"), "0");
}

// The list shows every patient's name and file number: without the Open right of the patient screen (a
// user with no stored rights at all, or one whose grant lacks Open) it is refused and shows nobody.
TEST_P(PatientListTest, TheListIsRefusedWithoutTheOpenRight) {
  for (const char* key : {"Some_Other_Screen", "Cust_New"}) {
    LoginWithRights(key, {.open = false});
    OpenList();
    EXPECT_EQ(LastBox(), "You do not have permission to do this task") << key;
    driver->answer(web::mrOk);
    // Starts as true so that the check below fails if the lambda never runs.
    bool shown = true;
    driver->run([&] {
      auto* list = driver->session().find<care::TCustList>();
      shown = list != nullptr && list->Showing();
    });
    EXPECT_FALSE(shown) << key;
    // Searches the whole response, so a name sent to the browser counts as a failure even if no
    // list is showing.
    EXPECT_EQ(driver->lastResponse().dump().find("Sara O'Hara"), std::string::npos) << key;
  }
  // The counter-check: with the Open right granted the same call shows the list, so the refusals
  // above came from the missing right.
  LoginWithRights("Cust_New", {.open = true});
  OpenList();
  EXPECT_EQ(Shown(), "1,2,3,4");
}

TEST_P(PatientListTest, ActionsNeedTheRightsOfThePatientScreen) {
  LoginWithRights("Cust_New", {.open = true, .add = false, .edit = false, .del = false});
  OpenList();
  SelectPatient(2);
  for (const char* button : {"btnDel", "btnMove", "btnEdit", "btnNewFile"}) {
    driver->click(button);
    // Without the rights the buttons do nothing: no message, no question, and the list remains the
    // only open form.
    EXPECT_TRUE(driver->boxes().empty()) << button;
    EXPECT_EQ(driver->formIds().size(), 1u) << button;
  }
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customers"), "5");
}

TEST_P(PatientListTest, NewAndEditGoToThePatientScreenAndTheListSelectsWhatItHandsBack) {
  OpenList();
  SelectPatient(3);
  driver->click("btnEdit");
  // Nothing is provided for EditPatientFromList yet, so the list reports the screen as
  // unavailable.
  EXPECT_EQ(LastBox(), "The screen \"Patient details\" is not available yet in this version.");

  struct Call {
    int type, file, cust;
  };
  std::vector<Call> calls;
  // Stands in for the patient screen. It records what the list passes, where a cust of 0 asks for
  // a new file, and calls done at once with the type, number and patient to select.
  core::Provide(care::EditPatientFromList, [&](int type, int file, int64_t cust, care::PatientEditDone done) {
    calls.push_back({type, file, static_cast<int>(cust)});
    if (cust == 0) {
      // What the details screen does on saving a new file of the type.
      core::UniMainModule()->Conn.Exec(
          "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) "
          "VALUES (6, 1, 8, 'new', 'new')");
      done(web::mrOk, type, 8, 6);
    } else {
      done(web::mrOk, type, file, cust);
    }
  });
  driver->click("btnEdit");
  driver->click("btnNewFile");
  // Stops here if a call is missing, since the checks below index both entries.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].type, 1);
  EXPECT_EQ(calls[0].file, 3);
  EXPECT_EQ(calls[0].cust, 3);
  EXPECT_EQ(calls[1].type, 1);
  EXPECT_EQ(calls[1].file, 0);
  EXPECT_EQ(calls[1].cust, 0);
  EXPECT_EQ(Shown(), "1,2,3,4,6");
  // The new patient 6 is selected, not patient 3, who was current before, so the list uses the
  // number handed back through done.
  EXPECT_EQ(CurrentPatient(), 6);
}

// Runs the TEST_P cases once per engine. The schema test above is a plain TEST and runs once.
SORVALDI_INSTANTIATE_BOTH_ENGINES(PatientListTest);

}  // namespace
