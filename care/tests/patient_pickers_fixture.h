// A logged-in browser session on a fresh clinic database (once per engine) holding a few patient files, for
// the tests of the patient pickers and the last-visit dialog. The files are written straight into Customers.
#pragma once

#include <string>

#include "core/uni_main_module.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace caretest {

class PatientPickersTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    Exec(
        "INSERT INTO Classes (Class_id, Name_a, Name_e) VALUES (1, 'موظفون', 'Staff'), (2, 'طلاب', "
        "'Students')");
    AddPatient(1, 101, "أحمد ناصر", "Ahmed Nasser", "0501112222", 1, true);
    AddPatient(2, 102, "أحمد سالم", "Ahmed Salem", "0559998888", 2, true);
    AddPatient(3, 103, "سارة ناصر", "Sara Nasser", "0501113333", 1, true);
    AddPatient(4, 104, "شون", "Sean O'Brien", "0567770000", 0, true);
    AddPatient(5, 105, "أحمد قديم", "Ahmed Old", "0501114444", 1, false);
  }

  // An Arabic session, as the language switch makes one.
  void SetArabic() {
    driver->run([] {
      web::CurrentSession().setArabic(true);
      core::UniMainModule()->IsArabic = true;
    });
  }

  void AddPatient(int id, int file, const std::string& nameA, const std::string& nameE,
                  const std::string& phone, int classId, bool active) {
    conn().Execute(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Phone, Class_id, "
        "Is_active, "
        "Reg_date, Birth_date, National_id, Debits, Credits) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 20240101, "
        "19900215, 2, "
        "0, 0)",
        db::Row{id, file, nameA, nameE, phone, classId, active ? 1 : 0});
  }
};

}  // namespace caretest
