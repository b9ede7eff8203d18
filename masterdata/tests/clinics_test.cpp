// The clinics list: the claims columns shown by the switch settings, the clinic kept from deletion by its
// invoices and vouchers, the name rule and the loading that needs the "Open" right.
#include "masterdata/clinics/list_clinic.h"

#include <gtest/gtest.h>

#include <string>

#include "core/uni_main_module.h"
#include "platform/web/db_grid.h"
#include "tests/support/list_screen_fixture.h"

namespace masterdatatest {
namespace {

class Clinics : public ListScreenTest {
 protected:
  // The opener must run inside the driver's session. The form is then found there by type, and the
  // pointer is dereferenced at once, so the list has to be open by then.
  masterdata::TListClinic& Open() {
    driver->run(masterdata::OpenListClinic);
    return *driver->session().find<masterdata::TListClinic>();
  }
  // Call this before Open: each test case changes the switches first and then opens a new list to
  // see their effect on the columns.
  void Switches(bool dhs, bool waseel) {
    driver->run([&] {
      core::UniMainModule()->SetupData.DHSwitchActive = dhs;
      core::UniMainModule()->SetupData.WaseelSwitchActive = waseel;
    });
  }
};

TEST_P(Clinics, SwitchSettingsShowTheClaimsColumns) {
  struct Case {
    bool dhs, waseel;
    bool switchCode, formType, department;
  } cases[] = {
      {false, false, false, false, false},
      {true, false, true, true, false},
      {false, true, false, false, true},
      {true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dhs) + std::to_string(c.waseel));
    Switches(c.dhs, c.waseel);
    masterdata::TListClinic& f = Open();
    // The DHS switch brings two columns and the Waseel switch one, independently: with {true,
    // false} the code and form type columns show and the Waseel department stays hidden.
    EXPECT_EQ(f.G->column("DHSDepartmentCode_id")->visible, c.switchCode);
    EXPECT_EQ(f.G->column("Form_type")->visible, c.formType);
    EXPECT_EQ(f.G->column("WaseelDepartmentCode_id")->visible, c.department);
    EXPECT_TRUE(f.G->column("Name_e")->visible);
    // Closed in each pass so that the next Open builds a new list under the next pair of settings.
    ASSERT_TRUE(driver->click("btnClose"));
  }
  // The form types offered leave out the one the clinics do not use.
  masterdata::TListClinic& f = Open();
  // The English texts are joined in lookup order, each followed by a space, so the comparison
  // covers both which types are offered and their order.
  std::string offered;
  for (const auto& [key, text] : f.G->column("Form_type")->lookup) offered += text.en + " ";
  EXPECT_EQ(offered, "OCAF DCAF ");
  EXPECT_EQ(std::to_string(f.G->column("DHSDepartmentCode_id")->lookup.size()),
            Scalar("Select Count(*) From DHSDepartmentCodes"));
}

TEST_P(Clinics, AClinicWithInvoicesOrVouchersCannotBeDeleted) {
  Exec("Insert Into Vouchers (Trans_type, Trans_id, Clinic_id) Values (1, 1, 2)");
  Exec("Insert Into Bills_a (Bill_type, Bill_id, Clinic_id) Values (1, 1, 3)");
  Open();
  // Grid rows count from 0, so row 1 is clinic 2. Row 3, used below, has neither a voucher nor an
  // invoice.
  for (int row : {1, 2}) {  // clinics 2 (a voucher) and 3 (an invoice)
    ASSERT_TRUE(driver->selectRow("G", row));
    EXPECT_FALSE(driver->enabled("btn_Del_db")) << row;
  }
  ASSERT_TRUE(driver->selectRow("G", 3));
  EXPECT_TRUE(driver->enabled("btn_Del_db"));
}

TEST_P(Clinics, ANewClinicWithOnlyItsNameGetsTheSameArabicName) {
  masterdata::TListClinic& f = Open();
  ASSERT_TRUE(driver->click("btn_Add_db"));
  driver->run([&] { f.db.FieldByName("Name_e").SetAsString("Cardiology"); });
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  // The clinic is looked up by the number it is expected to get, which depends on the clinics
  // already loaded.
  EXPECT_EQ(Scalar("Select Name_a From LClinic Where Item_id = 15"), "Cardiology");
}

TEST_P(Clinics, WithoutTheOpenRightTheListStaysEmptySilently) {
  LoginWithRights("List_Clinic", {.open = false});
  masterdata::TListClinic& f = Open();
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(driver->formIds().size(), 1u);
  // The form itself still opens, as the single form id shows; it is the dataset that stays closed.
  EXPECT_FALSE(f.db.Active());
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(Clinics);

}  // namespace
}  // namespace masterdatatest
