/*
 * Edits the service groups and keeps the contract terms in step with them. Saving a group seeds
 * its terms and deleting one removes them, both from the hooks that run before the row itself is
 * written or deleted. The two toolbar actions first save the row being edited, then ask a question
 * whose answer arrives in a later request. For that reason they carry the form's id and the
 * group's number rather than pointers to the form or its row, and finish by reloading the lists.
 */
#include "masterdata/services/list_proc_a.h"

#include <string>
#include <utility>

#include "core/field_values.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/services/service_contract_rows.h"
#include "masterdata/services/service_form_steps.h"
#include "masterdata/services/service_group_deletion.h"
#include "masterdata/services/service_records.h"
#include "masterdata/services/service_usage.h"
#include "masterdata/services/service_vat.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum ProcGroupItem { kProcGroupInUse = 5 };
}  // namespace

namespace {

// The answer to a question comes in a later request: the form is found again by its id, in case it was
// closed meanwhile.
TListProc_a* FormAgain(web::Session& session, const std::string& formId) {
  // Gives null when no form has this id or when it is not a TListProc_a; the callers then drop the
  // answer quietly.
  return dynamic_cast<TListProc_a*>(session.formById(formId));
}
}  // namespace

TListProc_a::TListProc_a(web::Session& session)
    : core::TListForm(session, "ListProc_a", {.en = "Master medical services", .ar = "تصنيف الإجراءات"}) {
  Fx.Add(1, "رقم المجموعة العلاجية موجود بالفعل.", "Group number exists.");
  Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
  Fx.Add(kProcGroupInUse, "لايمكن إلغاءأو تعديل هذا السجل لأنه مستخدم في البيانات الأخرى.",
         "Can't delete or edit this record because it is already deployed.");

  // An ordinary delete is refused with item 5 while a Proc_b row carries the group in Group_id.
  // Deleting a group together with its services is left to x11dbSpeedButton1Click.
  core::TListRules rules;
  rules.ScreenKey = core::rights::List_Proc_a;
  rules.Table = "Proc_a";
  rules.KeyField = "Item_id";
  rules.InUse = {{"Proc_b", "Group_id"}};
  rules.InUseItem = 5;
  AddList(db, "db", std::move(rules));
  AddLookupList(xClinicQuery_, "xClinicQuery_");

  web::Panel* bar = AddToolbar(*this);
  AddNavigatorButtons(*bar, db);
  x11dbSpeedButton1 =
      core::AddAction(*bar, "x11dbSpeedButton1", {.en = "Delete and procs", .ar = "إلغاء والاجراءات "},
                      [this] { x11dbSpeedButton1Click(); });
  x11dbSpeedButton1->setGlyph("delete2.svg");
  btnApplyVat = core::AddAction(*bar, "btnApplyVat", {.en = "Apply VAT", .ar = "تطبيق الضريبة"},
                                [this] { btnApplyVatClick(); });
  btnApplyVat->setGlyph("financials.svg");
  btnRefresh = AddRefreshButton(*bar);
  btnRefresh->setVisible(false);
  AddCloseButton(*bar);

  G = AddListGrid(*this, "G", db);
  // The number cannot be typed in the grid; a new group gets its number from AssignNewKey during
  // the save.
  G->addColumn("Item_id", {.en = "#", .ar = "#"}, 60).readOnly = true;
  G->addColumn("Name_a", {.en = "Arabic Name", .ar = "الاسم عربى"}, 200);
  G->addColumn("Name_e", {.en = "English Name", .ar = "الاسم انجليزى"}, 200);
  G->addColumn("Clinic_id", {.en = "Clinic", .ar = "العيادة"}, 180);
  G->addColumn("VAT", {.en = "VAT", .ar = "الضريبة"}, 80);
}

// The clinics come first so that the Clinic_id cells have their names when the groups are loaded.
// If the clinics cannot be read, the column keeps the choices it had and the groups are still
// loaded.
void TListProc_a::OpenListData() {
  if (OpenListRows(xClinicQuery_, kGroupClinicsSql)) FillClinicChoices();
  OpenListRows(db, kServiceGroupsSql);
}

// Rebuilds the choices from nothing, so a reload does not double them. A clinic with one name
// shows it in both languages: with Name_a filled and Name_e empty, the English text is the Arabic
// name.
void TListProc_a::FillClinicChoices() {
  web::GridColumn* column = G->column("Clinic_id");
  if (!column) return;
  column->lookup.clear();
  xClinicQuery_.ForEachRow([&](const lib::DataSetRow& row) {
    std::string arabic = core::VarToStrSafe(row.Value("Name_a"));
    std::string english = core::VarToStrSafe(row.Value("Name_e"));
    column->lookup.emplace_back(
        row.Value("Item_id").AsText(),
        web::Text{.en = english.empty() ? arabic : english, .ar = arabic.empty() ? english : arabic});
  });
  // A group tied to no clinic keeps 0 there: its cell reads blank rather than a bare number, and the blank
  // choice unties a group again.
  column->lookup.emplace_back("0", web::Text{.en = "", .ar = ""});
  // The lookup was changed in place, so the grid has to be told.
  G->columnsChanged();
}

// Looks at both the current and the stored number, so the medicine group can be neither taken nor
// left. A row changed from 15 to 20 is caught by its old value, and one changed from 20 to 15 by
// its new value.
void TListProc_a::RefuseMedicineGroup() {
  lib::TField& key = db.FieldByName("Item_id");
  if (key.AsInteger() == kMedicineGroup || core::VarAsInt(key.OldValue()) == kMedicineGroup)
    core::ShowMsgAndAbort(Fx.GetItem(kProcGroupInUse), this);
}

// The order matters: the checks on the typed number come before AssignNewKey, and SeedGroupTerms
// comes last because it files the contract terms under the row's final Item_id.
void TListProc_a::BeforePostRow(lib::Tx60ADODataSet& ds) {
  RefuseTakenKey(ds, 1);
  RefuseMedicineGroup();
  RequireNames(ds);
  AssignNewKey(ds);
  FillBlankName(ds);
  SeedGroupTerms();
}

// The member has the same name as the free function it calls, so the namespace in the call is
// needed; without it the name would find this method.
void TListProc_a::SeedGroupTerms() {
  lib::Tx11AdoConnection& conn = RequireConnection(this);
  // Inside the save's transaction: when the row cannot be written, the terms rows go too.
  if (!masterdata::SeedGroupTerms(conn, static_cast<int32_t>(core::FieldAsInt(db, "Item_id")),
                                  core::FieldAsCurr(db, "VAT")))
    RefuseFailedStep(this, "تعذر إضافة شروط المجموعة إلى العقود",
                     "The group's contract terms could not be added", conn);
}

// The contract terms go before the group's own row. A failure is passed to RefuseFailedStep, so
// that a group is not deleted with its terms left behind.
void TListProc_a::BeforeDeleteRow(lib::Tx60ADODataSet&) {
  RefuseMedicineGroup();
  lib::Tx11AdoConnection& conn = RequireConnection(this);
  if (!DeleteGroupTerms(conn, static_cast<int32_t>(core::FieldAsInt(db, "Item_id"))))
    RefuseFailedStep(this, "تعذر حذف شروط المجموعة من العقود",
                     "The group's contract terms could not be deleted", conn);
}

void TListProc_a::x11dbSpeedButton1Click() {
  if (!db.Active() || db.RecNo() <= 0) return;
  core::RequireRight({core::rights::List_Proc_a, "Delete"}, this);
  // Saving first means that the number read below belongs to a stored row. The save may leave no
  // current row, hence the second check.
  SavePendingRow(db);
  if (!core::HasCurrentRow(db)) return;
  RefuseMedicineGroup();
  const auto group = static_cast<int32_t>(core::FieldAsInt(db, "Item_id"));
  lib::Tx11AdoConnection& conn = RequireConnection(this);
  // Asked before the question too, so the user is not made to confirm a deletion that would be
  // refused.
  if (GroupHasInvoicedServices(conn, group)) core::ShowMsgAndAbort(Fx.GetItem(kProcGroupInUse), this);
  web::Session& session = owner();
  // The group number is captured by value: moving to another row while the question is open does
  // not change which group is deleted.
  owner().Confirm(web::Text{.en = "Service and its medical services Details  will be deleted",
                            .ar = "سيتم حذف الخدمة الرئيسية والخدمات العلاجية التابعة لها"},
                  [&session, formId = id(), group] {
                    TListProc_a* form = FormAgain(session, formId);
                    if (!form) return;
                    // The connection is fetched anew for the answer; the one used before the
                    // question is not kept across requests.
                    lib::Tx11AdoConnection& conn = RequireConnection(form);
                    // Asked again at the answer: an invoice may have been saved while the question was open.
                    if (GroupHasInvoicedServices(conn, group))
                      core::ShowMsgAndAbort(form->Fx.GetItem(kProcGroupInUse), form);
                    if (!DeleteGroupWithServices(conn, group))
                      core::ShowFailure(form, conn.LastError(), "Delete service group",
                                        web::Text{.en = "The group and its services could not be deleted.",
                                                  .ar = "تعذر حذف المجموعة وخدماتها."});
                    form->ReloadAt(group);
                  });
}

// Works like the deletion: save, ask, then act on the captured values. It needs the "Edit" right
// instead of "Delete" and makes no medicine group check of its own.
void TListProc_a::btnApplyVatClick() {
  if (!db.Active() || db.RecNo() <= 0) return;
  core::RequireRight({core::rights::List_Proc_a, "Edit"}, this);
  SavePendingRow(db);
  if (!core::HasCurrentRow(db)) return;
  const auto group = static_cast<int32_t>(core::FieldAsInt(db, "Item_id"));
  // The ratio is fixed here along with the group. If it reads 15 now and the row is changed to 5
  // before the answer, 15 is applied.
  const db::Currency vat = core::FieldAsCurr(db, "VAT");
  web::Session& session = owner();
  owner().Confirm(web::Text{.en = "Affet vat ratio to all procedures in this group",
                            .ar = "تطبيق النسبة على الخدمات التابعة للمجموعة "},
                  [&session, formId = id(), group, vat] {
                    TListProc_a* form = FormAgain(session, formId);
                    if (!form) return;
                    lib::Tx11AdoConnection& conn = RequireConnection(form);
                    if (!ApplyGroupVat(conn, group, vat))
                      core::ShowFailure(form, conn.LastError(), "Group VAT",
                                        web::Text{.en = "The VAT ratio could not be applied.",
                                                  .ar = "تعذر تطبيق الضريبة."});
                    form->ReloadAt(group);
                  });
}

// OpenListData may fail to open the groups, so Locate runs only on an open dataset. After a
// deletion the number is no longer there to be found.
void TListProc_a::ReloadAt(int32_t group) {
  OpenListData();
  if (db.Active()) db.Locate("Item_id", db::Variant(group));
}

// The empty key skips the "Open" check in OpenListForm; the toolbar actions check their own rights
// when clicked.
void OpenListProc_a() {
  OpenListForm<TListProc_a>("", core::ListShow::Modal);
}

}  // namespace masterdata
