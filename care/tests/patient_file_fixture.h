// A logged-in administrator's session on a fresh clinic database of each engine, for the tests of the
// patient file screens: patients are put in with AddPatient, the screens are opened through their openers,
// and what their callback hands back lands in Result.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "care/patients/patient_file_form.h"
#include "care/patients/patient_file_open.h"
#include "core/uni_main_module.h"
#include "platform/db/connection.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"
#include "tests/support/contract_terms_fixture.h"

namespace caretest {

// The contract terms session brings the helpers (Sql, Dump, Count, LastBox, Today); its companies and
// contracts play no part here.
class PatientFileTest : public mdtest::ContractTermsTest {
 protected:
  // The screens, opened as their callers open them.
  void OpenNew() {
    Result = {};
    Called = false;
    driver->run([&] { care::ShowNewPatient(Keep()); });
  }
  void OpenEdit(int fileType, int fileId, int64_t custId) {
    Result = {};
    Called = false;
    driver->run([&] { care::EditPatient(Keep(), static_cast<int16_t>(fileType), fileId, custId); });
  }
  care::PatientFileCallback Keep() {
    return [this](const care::TPatientFileResult& r) {
      Result = r;
      Called = true;
    };
  }

  // A patient file put in directly, with balances.
  void AddPatient(int custId, int fileType, int fileId, const std::string& name, double debits = 0,
                  double credits = 0) {
    Sql("INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Reg_date, Birth_date, "
        "Debits, Credits, Is_active) VALUES (?, ?, ?, ?, ?, 20240105, 19800704, ?, ?, 1)",
        {custId, fileType, fileId, name, name, debits, credits});
  }

  // The shown screen's dataset state (Inactive when no patient screen is shown).
  lib::DataSetState State() {
    lib::DataSetState state = lib::DataSetState::Inactive;
    driver->run([&] {
      for (web::Form* f : driver->session().shownForms())
        if (auto* screen = dynamic_cast<care::TPatientFileForm*>(f)) state = screen->db.State();
    });
    return state;
  }
  bool ScreenShown() { return !driver->formIds().empty(); }

  // Types the names and saves; the text of the box shown (answered with No, or OK), if any.
  std::string Save(const std::string& name, const std::string& nameE = "") {
    driver->type("xCust_name", name);
    if (!nameE.empty()) driver->type("xCust_name_e", nameE);
    driver->click("btnSave_db");
    return LastBox();
  }

  void SetCheckBirthDate(bool on) {
    driver->run([on] { core::UniMainModule()->SetupData.CheckBirthDate = on; });
  }

  care::TPatientFileResult Result;
  bool Called = false;
};

}  // namespace caretest
