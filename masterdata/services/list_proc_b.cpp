/*
 * Edits the medical services of one group at a time, with the groups (db1) on the left and the
 * services of the current group (db2) on the right. Scrolling drives the screen: leaving a group
 * saves the service being typed, and arriving at one loads its services. Saving a service also
 * maintains its rows in the contracts, and changing its number moves the rows that refer to it.
 * These steps run before the service row is written, so a failure in one of them stops the save.
 */
#include "masterdata/services/list_proc_b.h"

#include <string>
#include <utility>

#include "core/data_access.h"
#include "core/field_values.h"
#include "core/kit/toolbar_actions.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/services/service_contract_rows.h"
#include "masterdata/services/service_form_steps.h"
#include "masterdata/services/service_records.h"
#include "masterdata/services/service_usage.h"
#include "masterdata/services/service_vat.h"
#include "platform/web/db_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum ProcItem { kNoProcGroups = 1, kServiceNotSaved = 4, kNeedServiceCost = 5, kServiceIdInUse = 7 };
}  // namespace

namespace {

// Reads a field as the 32-bit number that the service routines take for groups, services and
// costs.
int32_t IntOf(const lib::Tx60ADODataSet& ds, std::string_view field) {
  return static_cast<int32_t>(core::FieldAsInt(ds, field));
}
}  // namespace

TListProc_b::TListProc_b(web::Session& session)
    : core::TListForm(session, "ListProc_b",
                      {.en = "Detail medical services", .ar = "الخدمات والإجراءات العلاجية"}) {
  Fx.Add(kNoProcGroups, "لاتوجد سجلات لتصنيف الإجراءات ، من فضلك راجع وظيفة [تصنيف الإجراءات].",
         "No records for services' categories. Please run [Services' categories] function.");
  Fx.Add(2, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic or English name.");
  Fx.Add(kServiceNotSaved, "خطأ فى عملية الحفظ.", "Error While Saving data.");
  Fx.Add(kNeedServiceCost, "من فضلك أدخل تكلفة الخدمة.", "Please enter Service cost");
  Fx.Add(kServiceIdInUse, "لا يمكن تعديل رقم الخدمة لأنه مستخدم في البيانات الأخرى.",
         "Can't edit proc number because it is used.");
  Fx.Add(8, "رقم الخدمة موجود بالفعل.", "Service number exists.");

  AddLookupList(db1, "db1");
  // Moving to another group reloads the services: a service still being typed is saved first.
  db1.BeforeScroll = [this](lib::Tx60ADODataSet&) { SavePendingRow(db2); };
  // This handler is where db2 gets its rows, so a change that moves db1 without firing it would
  // leave another group's services on screen.
  db1.AfterScroll = [this](lib::Tx60ADODataSet&) { db1AfterScroll(); };

  // No InUse tables are listed, because RowInUse answers that question for services. NamesItem is
  // set to 2 since item 4, which holds the names message in the simple lists, means a failed save
  // here.
  core::TListRules rules;
  rules.ScreenKey = core::rights::List_Proc_b;
  rules.Table = "Proc_b";
  rules.KeyField = "Proc_id";
  rules.NamesItem = 2;
  AddList(db2, "db2", std::move(rules));

  web::Panel* bar = AddToolbar(*this);
  AddNavigatorButtons(*bar, db2);
  btnApplyVat = core::AddAction(*bar, "btnApplyVat", {.en = "Apply VAT", .ar = "تطبيق الضريبة"},
                                [this] { btnApplyVatClick(); });
  btnApplyVat->setGlyph("financials.svg");
  AddCloseButton(*bar);

  auto* groups = add<web::Panel>("pnlGroups", web::Align::Left);
  groups->setWidth(220);
  G1 = AddListGrid(*groups, "G1", db1, false);
  G1->addNameColumn("Name_e", "Name_a", {.en = "Master Service", .ar = "الخدمة الرئيسية"}, 200);

  auto* services = add<web::Panel>("pnlServices", web::Align::Client);
  lblGroup = services->add<web::Label>("lblGroup");
  lblGroup->setAlign(web::Align::Top);
  G2 = AddListGrid(*services, "G2", db2);
  // The column itself is left editable; ShowNumberEditable locks the field behind it while the
  // current service is in use.
  G2->addColumn("Proc_id", {.en = "#", .ar = "#"}, 60);
  G2->addColumn("Name_a",
                {.en = "Arabic Service/procedure name ", .ar = "اسم الاجراء / الخدمة العلاجية عربى"}, 220);
  G2->addColumn("Name_e",
                {.en = "English Service/procedure name", .ar = "اسم الاجراء / الخدمة العلاجية انجليزى"}, 220);
  G2->addColumn("Cost", {.en = "Cost", .ar = "التكلفة"}, 70);
  G2->addColumn("Offer_cost", {.en = "Offer", .ar = "العرض"}, 70);
  // The active flag is chosen from its two values in the cell.
  G2->addColumn("Is_active", {.en = "Active", .ar = "متاح"}, 60).lookup = {
      {"TRUE", web::Text{.en = "Yes", .ar = "نعم"}}, {"FALSE", web::Text{.en = "No", .ar = "لا"}}};
  G2->addColumn("VAT", {.en = "VAT", .ar = "الضريبة"}, 70);
}

// A service still being typed is saved before the groups are reopened, because that leads to a
// reload of db2. With no service group at all, the message is shown and neither list is loaded.
void TListProc_b::FxBeforeOpen() {
  SavePendingRow(db2);
  if (!AnyServiceGroup()) {
    core::ShowMsg(this, Fx.GetItem(kNoProcGroups));
    return;
  }
  OpenListRows(db1, kChoosableServiceGroupsSql);
}

// Gives 0 when the groups are closed or have no current row; callers treat 0 as "no group".
int32_t TListProc_b::CurrentGroup() const {
  return db1.Active() && db1.RecNo() > 0 ? IntOf(db1, "Item_id") : 0;
}

void TListProc_b::db1AfterScroll() {
  const int32_t group = CurrentGroup();
  if (group > 0) {
    lblGroup->setCaption(web::Text{.en = core::FieldAsTrimmedText(db1, "Name_e"),
                                   .ar = core::FieldAsTrimmedText(db1, "Name_a")});
  } else {
    lblGroup->setCaption({});
  }
  // The query runs for group 0 as well, so that the services of the group shown before do not stay
  // on screen under an empty caption.
  const db::Variant values[] = {group};
  OpenListRows(db2, kGroupServicesSql, values);
}

// A service takes its Group_id from the current group, so without one the insert is refused before
// a row exists.
void TListProc_b::BeforeInsertRow(lib::Tx60ADODataSet&) {
  if (CurrentGroup() <= 0) core::ShowMsgAndAbort(Fx.GetItem(kNoProcGroups), this);
}

// The fields are unlocked first because ShowNumberEditable may have left Proc_id read-only for the
// service that was current before. The number starts at 0 until AssignNewKey runs in the save, and
// the VAT is copied from the group: under a group with 15, a new service starts at 15 and can then
// be changed.
void TListProc_b::NewRow(lib::Tx60ADODataSet& ds) {
  for (const char* name : {"Proc_id", "Name_a", "Name_e"}) ds.FieldByName(name).ReadOnly = false;
  ds.FieldByName("Proc_id").SetAsInteger(0);
  ds.FieldByName("Group_id").SetAsInteger(CurrentGroup());
  ds.FieldByName("Is_active").SetAsBoolean(true);
  ds.FieldByName("Offer_cost").SetAsInteger(0);
  ds.FieldByName("VAT").SetAsCurrency(core::FieldAsCurr(db1, "VAT"));
}

// Only a blank cost is refused. Zero is accepted, and a negative cost is quietly set to zero, so
// -20 is saved as 0.
void TListProc_b::RequireCost() {
  lib::TField& cost = db2.FieldByName("Cost");
  if (core::FieldAsTrimmedText(&cost).empty()) core::ShowMsgAndAbort(Fx.GetItem(kNeedServiceCost), this);
  if (cost.AsInteger() < 0) cost.SetAsInteger(0);
}

// The names and cost are checked before anything is written to other tables. The contract rows
// come last because they need the final number, after AssignNewKey and any renumbering.
void TListProc_b::BeforePostRow(lib::Tx60ADODataSet& ds) {
  RequireNames(ds);
  FillBlankName(ds);
  RequireCost();
  AssignNewKey(ds);
  RenumberIfChanged();
  if (!AddServiceToContracts()) core::ShowMsgAndAbort(Fx.GetItem(kServiceNotSaved), this);
}

// For a service changed from 120 to 450, the save is refused if 450 is taken or 120 is in use;
// otherwise the rows filed under 120 move to 450. The taken check also covers a number typed for a
// new service, which then stops at the state test, having no earlier rows to move.
void TListProc_b::RenumberIfChanged() {
  if (!KeyChanged(db2)) return;
  RefuseTakenKey(db2, 8);
  if (db2.State() != lib::DataSetState::Edit) return;
  lib::Tx11AdoConnection& conn = RequireConnection(this);
  const auto old = static_cast<int32_t>(core::VarAsInt(db2.FieldByName("Proc_id").OldValue()));
  // An old number below 1 is not a real service number, so no use of it is looked up.
  if (old >= 1 && ServiceInUse(conn, old)) core::ShowMsgAndAbort(Fx.GetItem(kServiceIdInUse), this);
  // Inside the save's transaction: if the row cannot be written, the rows that followed it move back.
  if (!RenumberServiceRows(conn, old, IntOf(db2, "Proc_id"))) {
    core::WriteLog("ListProc_b: renumbering service " + std::to_string(old) + ": " + conn.ErrorMessage);
    core::ShowMsgAndAbort(Fx.GetItem(kServiceNotSaved), this);
  }
}

// Runs on each save, for edited services as well as new ones. A false result covers both a missing
// connection and a failed write, and only the failed write is logged; BeforePostRow turns either
// into message 4.
bool TListProc_b::AddServiceToContracts() {
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  if (!conn) return false;
  const int32_t service = IntOf(db2, "Proc_id");
  if (masterdata::AddServiceToContracts(*conn, IntOf(db2, "Group_id"), service, IntOf(db2, "Cost"),
                                        core::FieldAsCurr(db2, "VAT")))
    return true;
  core::WriteLog("ListProc_b: contract rows of service " + std::to_string(service) + ": " +
                 conn->ErrorMessage);
  return false;
}

// The contract rows are found by group and service together, so both numbers are read while the
// row still exists.
void TListProc_b::BeforeDeleteRow(lib::Tx60ADODataSet& ds) {
  lib::Tx11AdoConnection& conn = RequireConnection(this);
  if (!DeleteServiceRows(conn, IntOf(ds, "Group_id"), IntOf(ds, "Proc_id")))
    RefuseFailedStep(this, "تعذر حذف بيانات الخدمة في العقود",
                     "The service's contract rows could not be deleted", conn);
}

// False also means that there was no connection or no current row to ask about, not only that the
// service is unused.
bool TListProc_b::RowInUse(lib::Tx60ADODataSet& ds) {
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  return conn && core::HasCurrentRow(ds) && ServiceInUse(*conn, IntOf(ds, "Proc_id"));
}

// The flag is compared first so that the grid's columns are rebuilt only when the lock really
// changes, for example on moving from an unused service to one in use.
void TListProc_b::ShowNumberEditable() {
  if (!db2.Active()) return;
  if (lib::TField* number = db2.FindField("Proc_id")) {
    const bool readOnly = CurrentRowInUse(db2);
    if (number->ReadOnly != readOnly) {
      number->ReadOnly = readOnly;
      G2->columnsChanged();
    }
  }
}

// Pushes the VAT ratio of the current service to the places that keep a copy. The pending edit is
// saved first, so the ratio sent is the one stored in the row.
void TListProc_b::btnApplyVatClick() {
  if (!db2.Active() || db2.RecNo() <= 0) return;
  core::RequireRight({core::rights::List_Proc_b, "Edit"}, this);
  SavePendingRow(db2);
  if (!core::HasCurrentRow(db2)) return;
  const int32_t service = IntOf(db2, "Proc_id");
  const db::Currency vat = core::FieldAsCurr(db2, "VAT");
  web::Session& session = owner();
  // The form is found again by id when the answer comes and may be gone by then. The service and
  // ratio are those captured at the click, whatever row is current now.
  owner().Confirm(web::Text{.en = "Affet vat ratio to this procedure", .ar = "تطبيق الضريبة على الخدمة "},
                  [&session, formId = id(), service, vat] {
                    auto* form = dynamic_cast<TListProc_b*>(session.formById(formId));
                    if (!form) return;
                    lib::Tx11AdoConnection& conn = RequireConnection(form);
                    if (!ApplyServiceVat(conn, service, vat))
                      core::ShowFailure(form, conn.LastError(), "Service VAT",
                                        web::Text{.en = "The VAT ratio could not be applied.",
                                                  .ar = "تعذر تطبيق الضريبة."});
                  });
}

// No "Open" check is made here, since the key is empty; VAT changes are checked in
// btnApplyVatClick.
void OpenListProc_b() {
  OpenListForm<TListProc_b>("", core::ListShow::Modal);
}

}  // namespace masterdata
