/*
 * Builds a screen of two grids, where the clinic chosen in the first decides which technicians are
 * edited in the second. Moving in db1 reloads db2 by the clinic's key, and a new technician takes
 * its clinic from the same row. A used number is guarded twice: the field is made read-only after
 * a scroll, post or cancel, and BeforePostRow asks the bills again before a changed number is
 * saved.
 */
#include "masterdata/technicians/list_technical.h"

#include "core/data_access.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "masterdata/clinics/clinic_records.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/technicians/technician_records.h"
#include "platform/web/db_grid.h"
#include "platform/web/db_label.h"
#include "platform/web/panel.h"
#include "platform/web/speed_button.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum TechnicalItem { kTechnicalIdInUse = 7 };
}  // namespace

TListtechnical::TListtechnical(web::Session& session)
    : core::TListForm(session, "Listtechnical", {.en = "List technical", .ar = "قائمة الفنيين"}) {
  // Other code refers to these item numbers: NamesItem uses 2 and RefuseTakenKey is given 8, so
  // they must change together.
  Fx.Add(2, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic or English name.");
  Fx.Add(kTechnicalIdInUse, "لا يمكن تعديل رقم الفنى لأنه مستخدم في البيانات الأخرى.",
         "Can't edit technical number because it is used.");
  Fx.Add(8, "رقم الفنى موجود بالفعل.", "Technical number exists.");
  AddLookupList(db1, "db1");
  AddList(db2, "db2",
          {.ScreenKey = core::rights::List_technical,
           .Table = "technical_b",
           .KeyField = "Tech_id",
           .NameA = "TechName_a",
           .NameE = "TechName_e",
           .NamesItem = 2,
           .InUse = {{"Bills_b", "Tech_id"}}});
  // OpenListData opens only the clinics; the technicians are loaded through this handler.
  db1.AfterScroll = [this](lib::Tx60ADODataSet&) { OpenTechnicians(); };

  auto* clinics = add<web::Panel>("pnlClinics", web::Align::Left);
  G1 = AddListGrid(*clinics, "G1", db1, /*editable=*/false);
  G1->addNameColumn("Name_e", "Name_a", {.en = "Clinic", .ar = "العيادة"}, 200);

  auto* technicians = add<web::Panel>("pnlTechnicians", web::Align::Client);
  lblClinic = technicians->add<web::DbLabel>("lblClinic", G1->source(), "Name_e", "Name_a");
  lblClinic->setAlign(web::Align::Top);
  web::Panel* bar = AddListToolbar(*technicians, db2);
  bar->add<web::SpeedButton>("btnPrint", web::Text{.en = "Print", .ar = "طباعة"})->setVisible(false);
  G2 = AddListGrid(*technicians, "G2", db2);
  G2->addColumn("Tech_id", {.en = "#", .ar = "#"}, 60);
  G2->addColumn("TechName_a", {.en = "Name Arabic", .ar = "الاسم عربى"}, 200);
  G2->addColumn("TechName_e", {.en = "English name", .ar = "الاسم انجليزى"}, 200);
  G2->addColumn("Job", {.en = "Job", .ar = "الوظيفة"}, 150);
  // The active flag reads Yes or No in the session's language and is chosen from those two in the cell.
  G2->addColumn("Is_active", {.en = "Active", .ar = "فعال"}, 60).lookup = {
      {"TRUE", web::Text{.en = "Yes", .ar = "نعم"}}, {"FALSE", web::Text{.en = "No", .ar = "لا"}}};
}

void TListtechnical::OpenListData() {
  if (!AnyClinicRecorded()) {
    core::ShowMsg(this, core::LangText("لا توجد عيادات مسجلة. من فضلك سجل العيادات أولا.",
                                       "No clinics are recorded. Please enter the clinics first."));
    return;
  }
  OpenListRows(db1, kClinicsSql);
}

void TListtechnical::OpenTechnicians() {
  // Without a current clinic the query is bound to 0, so db2 is still reopened and does not keep
  // the rows of an earlier clinic.
  const db::Variant clinic[] = {db1.RecNo() > 0 ? db1.FieldByName("Item_id").Value() : db::Variant(0)};
  OpenListRows(db2, kClinicTechniciansSql, clinic);
}

void TListtechnical::NewRow(lib::Tx60ADODataSet& ds) {
  // The field may still be read-only from the row left behind, if that technician was in use; a
  // new row's number must be open for typing.
  ds.FieldByName("Tech_id").ReadOnly = false;
  core::TListForm::NewRow(ds);
  ds.FieldByName("Proc_id").SetAsInteger(0);
  // Uses the same clinic key, with the same fallback to 0, as OpenTechnicians, so the new row
  // belongs to the list it is shown in.
  ds.FieldByName("Clinic_id")
      .SetAsVariant(db1.RecNo() > 0 ? db1.FieldByName("Item_id").Value() : db::Variant(0));
  ds.FieldByName("Is_active").SetAsBoolean(true);
}

void TListtechnical::BeforePostRow(lib::Tx60ADODataSet& ds) {
  RequireNames(ds);
  FillBlankName(ds);
  AssignNewKey(ds);
  RefuseTakenKey(ds, 8);
  // Only an edited row can have a stored number that bills refer to. Changing 5 to 9 looks for 5
  // on the bills, because that is what their lines carry. The check is needed beside the read-only
  // field, since a bill may have been added after the row was scrolled to.
  if (ds.State() == lib::DataSetState::Edit && KeyChanged(ds)) {
    const db::Variant stored = ds.FieldByName("Tech_id").OldValue();
    if (stored.AsInt() >= 1 && TechnicianOnBills(stored))
      core::ShowMsgAndAbort(Fx.GetItem(kTechnicalIdInUse), this);
  }
}

bool TListtechnical::RowInUse(lib::Tx60ADODataSet& ds) {
  // A row without a positive number counts as unused, and the base check is not asked.
  lib::TField* key = ds.FindField("Tech_id");
  if (!key || key->AsInteger() <= 0) return false;
  return core::TListForm::RowInUse(ds);
}

void TListtechnical::SyncNumberReadOnly() {
  // The lock is worked out afresh for the current row; when the field is not there, nothing is
  // done.
  if (lib::TField* key = db2.FindField("Tech_id")) key->ReadOnly = CurrentRowInUse(db2);
}

void TListtechnical::AfterScrollRow(lib::Tx60ADODataSet&) {
  SyncNumberReadOnly();
}
void TListtechnical::AfterPostRow(lib::Tx60ADODataSet&) {
  SyncNumberReadOnly();
}
void TListtechnical::AfterCancelRow(lib::Tx60ADODataSet&) {
  SyncNumberReadOnly();
}

void OpenListTechnical() {
  OpenListForm<TListtechnical>("", core::ListShow::Modal);
}

}  // namespace masterdata
