/*
 * Builds the clinics list from one main table and three choice lists that turn stored codes into
 * names. The constructor registers the lists, their rules and the grid columns; OpenListData
 * checks the right, fills the choices, shows or hides the switch columns and loads the clinics
 * last. The two methods meet through the column names, so a column renamed in one must be renamed
 * in the other.
 */
#include "masterdata/clinics/list_clinic.h"

#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "masterdata/clinics/clinic_records.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/lists/lookup_choices.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"

namespace masterdata {

TListClinic::TListClinic(web::Session& session)
    : core::TListForm(session, "ListClinic", {.en = "  Clinics", .ar = "قوائم العيادات"}) {
  Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
  // The in-use rule looks for the clinic in the Clinic_id of Bills_a and Vouchers; another table
  // that refers to clinics would need its own entry here.
  AddList(db, "db",
          {.ScreenKey = core::rights::List_Clinic,
           .Table = "LClinic",
           .KeyField = "Item_id",
           .InUse = {{"Bills_a", "Clinic_id"}, {"Vouchers", "Clinic_id"}}});
  AddLookupList(xDeptQuery, "xDeptQuery");
  AddLookupList(xwasDeptQuery, "xwasDeptQuery");
  AddLookupList(QFormTypes, "QFormTypes");

  auto* title =
      add<web::Panel>("pnlCaption", web::Align::Top, web::Text{.en = "  Clinics", .ar = "  العيادات"});
  title->setStyle(web::Panel::Style::Title);
  AddListToolbar(*this, db);
  G = AddListGrid(*this, "G", db);
  G->addColumn("Item_id", {.en = "#", .ar = "#"}, 60).readOnly = true;
  G->addColumn("Name_a", {.en = "Arabic Name", .ar = "الاسم"}, 200);
  G->addColumn("Name_e", {.en = "Name", .ar = "الاسم انجليزى"}, 200);
  // Starts hidden, as do the two columns below, until OpenListData has read the switch settings.
  G->addColumn("DHSDepartmentCode_id", {.en = "Clinic switch code", .ar = "كود العياده فى السويتش"}, 180)
      .visible = false;
  G->addColumn("Form_type", {.en = "Form Type", .ar = "اسم الفورم"}, 100).visible = false;
  G->addColumn("WaseelDepartmentCode_id", {.en = "Department", .ar = "القسم"}, 180).visible = false;
}

void TListClinic::OpenListData() {
  if (!core::CheckPermission(core::rights::List_Clinic, "Open")) return;
  OpenListRows(xDeptQuery, kSwitchDepartmentsSql);
  OpenListRows(xwasDeptQuery, kSwitchDepartmentsSql);
  OpenListRows(QFormTypes, kClinicFormTypesSql);
  // The choices come from the rows of the query, so it has to be opened first.
  G->column("DHSDepartmentCode_id")->lookup = LookupChoices(xDeptQuery, "Item_id", "Dept_Name");
  G->column("WaseelDepartmentCode_id")->lookup = LookupChoices(xwasDeptQuery, "Item_id", "Dept_Name");
  G->column("Form_type")->lookup = LookupChoices(QFormTypes, "Item_id", "Form_Name");
  const core::TAppSetupDataRec& setup = core::UniMainModule()->SetupData;
  // DHSwitchActive governs both the switch code and the form type; the Waseel department has its
  // own setting.
  G->setColumnVisible("DHSDepartmentCode_id", setup.DHSwitchActive);
  G->setColumnVisible("Form_type", setup.DHSwitchActive);
  G->setColumnVisible("WaseelDepartmentCode_id", setup.WaseelSwitchActive);
  G->columnsChanged();
  OpenListRows(db, kClinicsSql);
}

void OpenListClinic() {
  OpenListForm<TListClinic>("", core::ListShow::NonModal);
}

}  // namespace masterdata
