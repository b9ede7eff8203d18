/*
 * Runs the doctors screen: the doctors in db1, an edit page for the current one, and a duty page
 * whose rows in db2 are limited to one doctor and one day. Moving in the doctor list leads to
 * Day_Click(1); ShowDay opens the duty rows and notes their day and doctor in day_ and
 * dutyDoctor_. The handlers before a post or delete check and complete the row and run linked
 * statements in the same transaction; those after a post read the rows back. Whole-plan commands
 * ask first, then work on the doctor captured with the question.
 */
#include "masterdata/doctors/list_doctors.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/field_controls.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/field.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/clinics/clinic_records.h"
#include "masterdata/doctors/doctor_duty_plan.h"
#include "masterdata/doctors/doctor_numbers.h"
#include "masterdata/doctors/doctor_records.h"
#include "masterdata/doctors/duty_grid_source.h"
#include "masterdata/doctors/select_doc.h"
#include "masterdata/lists/list_opener.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/page_control.h"
#include "platform/web/panel.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"
#include "platform/web/tab_sheet.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum DoctorsItem {
  // The constructor adds the texts to Fx under these numbers. Item 5 is also written as a bare
  // number in doctors.InUseItem, so a change of kDoctorIdInUse has to be made there as well.
  kBadClinic = 3,
  kNoDutyDay = 4,
  kDoctorIdInUse = 5,
  kAskDeleteAllDuty = 6,
  kAskCopyDutyToAllDays = 7
};
}  // namespace
namespace {

// Fx items beyond the screen's documented ones.
constexpr int kSaveDoctorFirstItem = 8;
// Continues from 8. A number already used in DoctorsItem, or 1, which is the names message, would
// make two texts share one item.
constexpr int kUnknownDoctorsItem = 9;
constexpr int kEmptyPlanItem = 10;
constexpr int kReplacePlansItem = 11;

// Indexed by Day_id - 1, so Monday, Day_id 3, is entry 2. BuildDutyPage relies on this order for
// the captions of the day buttons.
const web::Text kDayNames[7] = {{.en = "Saturday", .ar = "السبت"},     {.en = "Sunday", .ar = "الاحد"},
                                {.en = "Monday", .ar = "الاثنين"},     {.en = "Tuesday", .ar = "الثلاثاء"},
                                {.en = "Wednesday", .ar = "الاربعاء"}, {.en = "Thursday", .ar = "الخميس"},
                                {.en = "Friday", .ar = "الجمعة"}};

// Covers changed and new rows alike: in both states the row holds values that are not stored yet.
bool Editing(const lib::Tx60ADODataSet& ds) {
  return ds.State() == lib::DataSetState::Edit || ds.State() == lib::DataSetState::Insert;
}

int FieldInt(const lib::Tx60ADODataSet& ds, const char* field) {
  return static_cast<int>(ds.FieldByName(field).AsInteger());
}

// Needs the session's main module to exist. ExecOrThrow works on this same connection, which is
// what lets its statements join the save's transaction.
lib::Tx11AdoConnection& SessionConn() {
  return core::UniMainModule()->Conn;
}

// "Name (number)" in the session's language, for the copy's question.
std::string DoctorCaption(int doctor) {
  const std::string name = DoctorNames(doctor).pick(core::CurrentIsArabic());
  return name + " (" + std::to_string(doctor) + ")";
}

bool HasDutyRows(int doctor) {
  return DoctorHasDuty(SessionConn(), doctor);
}

// A statement that must stand or fall with the save or delete it belongs to.
void ExecOrThrow(std::string_view sql, core::SqlParams params) {
  lib::Tx11AdoConnection& conn = SessionConn();
  // Cleared first, so that the exception carries this statement's text and not one left by an
  // earlier failure.
  conn.ErrorMessage.clear();
  if (!conn.Exec(sql, params)) throw db::Error(conn.ErrorMessage);
}

}  // namespace

TListDoctors::TListDoctors(web::Session& session)
    : core::TListForm(session, "ListDoctors", {.en = "  Doctors List", .ar = "قائمة الاطباء"}) {
  Fx.Add(1, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic or English name.");
  Fx.Add(kBadClinic, "بيانات العيادة غير صحيحة.", "Incorrect clinic information.");
  Fx.Add(kNoDutyDay, "من فضلك حدد اليوم.", "Please specify the day.");
  Fx.Add(kDoctorIdInUse, "رقم الطبيب مستخدم.", "Doctor ID is used;");
  Fx.Add(kAskDeleteAllDuty, "سيتم حذف دوام الطبيب فى كل الأيام.", "All doctor duty days will be deleted.");
  Fx.Add(kAskCopyDutyToAllDays, "سيتم تكرار دوام اليوم الحالي للطبيب في كل الأيام.",
         "All doctor duty days will be repeated like current day.");
  Fx.Add(kSaveDoctorFirstItem, "من فضلك احفظ بيانات الطبيب أولاً.", "Please save the doctor's details first.");
  Fx.Add(kUnknownDoctorsItem, "لا يوجد طبيب بالرقم: ", "No doctor has the number: ");
  Fx.Add(kEmptyPlanItem, "لا توجد أوقات دوام لهذا الطبيب لنسخها.", "This doctor has no duty times to copy.");
  Fx.Add(kReplacePlansItem, "سيتم استبدال أوقات دوام هؤلاء الأطباء بأوقات دوام @1: @2",
         "The duty times of these doctors will be replaced by those of @1: @2");
  RegisterMsgHolder(Msg);

  core::TListRules doctors;
  doctors.ScreenKey = core::rights::List_Doctors;
  doctors.Table = "Doctors";
  doctors.KeyField = "Doctor_id";
  doctors.NamesItem = 1;
  // The same two tables that DoctorInUse counts; a table added in one place has to be added in the
  // other to keep both answers equal.
  doctors.InUse = {{"Vouchers", "Doctor_Id"}, {"Bills_a", "Doctor_Id"}};
  doctors.InUseItem = 5;
  AddList(db1, "db1", std::move(doctors));
  // Duty rows are numbered by their own rule and carry no names.
  core::TListRules duty;
  duty.ScreenKey = core::rights::List_Doctors;
  duty.Table = "DoctorDuty";
  duty.NameA.clear();
  duty.NameE.clear();
  AddList(db2, "db2", std::move(duty));
  for (lib::Tx60ADODataSet* lookup : {&Q1, &QNational, &QTypes}) {
    lookup->OwnerName = name();
    lookup->ReadOnly = true;
    if (core::TUniMainModule* module = core::UniMainModule()) lookup->SetConnection(&module->Conn);
  }
  Q1.Name = "Q1";
  QNational.Name = "QNational";
  QTypes.Name = "QTypes";
  // The sources must exist before the pages are built, because the combos are given plain pointers
  // to them.
  clinics_ = std::make_unique<core::DataSetGridSource>(Q1);
  nationals_ = std::make_unique<core::DataSetGridSource>(QNational);
  types_ = std::make_unique<core::DataSetGridSource>(QTypes);

  G1 = AddListGrid(*this, "G1", db1, false);
  G1->setAlign(web::Align::Left);
  G1->setWidth(220);
  G1->addNameColumn("Name_e", "Name_a", {.en = "Doctors", .ar = "الأطباء"}, 200);

  Pages = add<web::PageControl>("Pages");
  Pages->setAlign(web::Align::Client);
  tsDetails = Pages->addPage("tsDetails", {.en = "Doctor details", .ar = "بيانات الطبيب"});
  tsDuty = Pages->addPage("tsDuty", {.en = "Duty times", .ar = "أوقات الدوام"});
  // Connected once tsDuty is set, because PagesChange compares the active page with it.
  Pages->OnChange.connect([this](web::PageControl*) { PagesChange(); });
  BuildDetailsPage();
  BuildDutyPage();
}

TListDoctors::~TListDoctors() {
  // The sources are members of this class and are destroyed before the base class, which still
  // holds the controls. Detaching them here keeps the grid and the combos from pointing at sources
  // that are gone.
  G2->setSource(nullptr);
  for (web::LookupCombo* combo : {cmNational, cmType, cmClinic}) combo->setListSource(nullptr, "", "");
}

void TListDoctors::BuildDetailsPage() {
  web::Panel* bar = AddToolbar(*tsDetails, "ToolbarDoctors");
  AddNavigatorButtons(*bar, db1);
  AddCloseButton(*bar);

  auto* g = tsDetails->add<web::FieldGrid>("gDoctor", 2);
  g->setAlign(web::Align::Client);
  edtDoctor_id = g->addField<web::Edit>({.en = "Doctor no. :", .ar = "رقم الطبيب :"}, "edtDoctor_id",
                                        web::EditKind::Integer);
  edtDoctor_id->setMaxLength(5);
  edtName_a = g->addField<web::Edit>({.en = "Arabic name :", .ar = "الاسم العربي :"}, "edtName_a");
  edtName_a->setMaxLength(50);
  edtName_a->setRightToLeft(true);
  edtName_e = g->addField<web::Edit>({.en = "Doctor name :", .ar = "اسم الطبيب :"}, "edtName_e");
  edtName_e->setMaxLength(50);
  edtLicense_id = g->addField<web::Edit>({.en = "License no. :", .ar = "رقم الترخيص :"}, "edtLicense_id");
  edtLicense_id->setMaxLength(30);
  edtReturn_days = g->addField<web::Edit>({.en = "Pat. return days :", .ar = "أيام عودة المريض :"},
                                          "edtReturn_days", web::EditKind::Integer);
  // Three digits let 999 be typed; ClampReturnDays brings it down to 365 on saving.
  edtReturn_days->setMaxLength(3);
  cmNational = g->addField<web::LookupCombo>({.en = "Nationality no. :", .ar = "الجنسية :"}, "cmNational");
  cmNational->setListSource(nationals_.get(), "Item_id", "Name_e", "Name_a");
  cmType = g->addField<web::LookupCombo>({.en = "Qualification :", .ar = "المؤهل :"}, "cmType");
  cmType->setListSource(types_.get(), "Item_id", "Name_e", "Name_a");
  chIs_active = g->add<web::CheckBox>("chIs_active", web::Text{.en = "Active", .ar = "نشط"});
  chHas_res = g->add<web::CheckBox>(
      "chHas_res", web::Text{.en = "Allow reservation for doctor", .ar = "السماح بالحجز للطبيب"});

  doctorFields_ = std::make_unique<core::FieldControls>(db1);
  doctorFields_->Bind(*edtDoctor_id, "Doctor_id");
  doctorFields_->Bind(*edtName_a, "Name_a");
  doctorFields_->Bind(*edtName_e, "Name_e");
  doctorFields_->Bind(*edtLicense_id, "License_id");
  doctorFields_->Bind(*edtReturn_days, "Return_days");
  doctorFields_->Bind(*cmNational, "National_id");
  doctorFields_->Bind(*cmType, "Type_id");
  doctorFields_->Bind(*chIs_active, "Is_active");
  doctorFields_->Bind(*chHas_res, "Has_res");
  RequireNameBoxes(db1, {edtName_a, edtName_e});
}

void TListDoctors::BuildDutyPage() {
  web::Panel* bar = AddToolbar(*tsDuty, "ToolbarDuty");
  AddNavigatorButtons(*bar, db2);
  BtnCopytoAnotherDoc = core::AddAction(*bar, "BtnCopytoAnotherDoc", {.en = "Copy to Doc", .ar = "نسخ لطبيب"},
                                        [this] { BtnCopytoAnotherDocClick(); });
  btnRpeatDuty =
      core::AddAction(*bar, "btnRpeatDuty", {.en = "Repeat", .ar = "تكرار"}, [this] { btnRpeatDutyClick(); });
  btnDeleteAll = core::AddAction(*bar, "btnDeleteAll", {.en = "Delete all days", .ar = "حذف كل الأيام"},
                                 [this] { DeleteAll(); });
  core::AddAction(*bar, "btnCloseDuty", {.en = "Close", .ar = "خروج"}, [this] { Close(); });

  auto* days = tsDuty->add<web::Panel>("pnlDays", web::Align::Top);
  // Eight columns: the seven day buttons and the holiday box.
  days->setGridColumns(8);
  for (int day = 1; day <= 7; ++day) {
    web::Button* button = days->add<web::Button>("btnDay" + std::to_string(day), kDayNames[day - 1]);
    // The Tag carries the Day_id to the shared click handler, so it must stay within 1 to 7, the
    // range Day_Click accepts.
    button->Tag = day;
    button->OnClick.connect([this](web::Button* b) { Day_Click(static_cast<int>(b->Tag)); });
    dayButtons[day - 1] = button;
  }
  chIsHoliday = days->add<web::CheckBox>("chIsHoliday", web::Text{.en = "Holiday", .ar = "إجازة"});

  auto* editors = tsDuty->add<web::FieldGrid>("gDuty", 2);
  editors->setAlign(web::Align::Bottom);
  cmClinic = editors->addField<web::LookupCombo>({.en = "Clnic :", .ar = "العيادة :"}, "cmClinic");
  cmClinic->setListSource(clinics_.get(), "Item_id", "Name_e", "Name_a");
  edtTime_slot = editors->addField<web::Edit>({.en = "Visit Dur.", .ar = "مدة الزيارة"}, "edtTime_slot",
                                              web::EditKind::Integer);
  edtTime_slot->setMaxLength(4);
  zTime_start =
      editors->addField<web::Edit>({.en = "Begin at :", .ar = "يبدأ :"}, "zTime_start", web::EditKind::Time);
  // The two time boxes are not bound through dutyFields_. TimePickerChange writes them to the row
  // and FillTimePickers shows them, so code that changes the current row has to see that
  // FillTimePickers runs.
  zTime_start->OnChange.connect([this](web::Edit* e) { TimePickerChange(e, "Time_start"); });
  zTime_end =
      editors->addField<web::Edit>({.en = "End At :", .ar = "ينتهي :"}, "zTime_end", web::EditKind::Time);
  zTime_end->OnChange.connect([this](web::Edit* e) { TimePickerChange(e, "Time_end"); });

  // Made before the grid that reads from it; LoadClinics also needs it, to hand over the clinic
  // names.
  dutyRows_ = std::make_unique<DutyGridSource>(db2);
  G2 = tsDuty->add<web::DbGrid>("G2", dutyRows_.get());
  G2->setAlign(web::Align::Client);
  // Rows are changed through the editors at the bottom of the page, not in the cells.
  G2->setReadOnly(true);
  G2->addColumn("ClinicName", {.en = "Clinic", .ar = "العيادة"}, 200);
  G2->addColumn("StartText", {.en = "Start time", .ar = "وقت البدء"}, 90);
  G2->addColumn("EndText", {.en = "Time end", .ar = "وقت الانتهاء"}, 90);
  G2->addColumn("Time_slot", {.en = "Visit dur.", .ar = "مدة الزيارة"}, 80);
  G2->addColumn("Shift_id", {.en = "Shift No", .ar = "رقم الفترة"}, 60).visible = false;

  dutyFields_ = std::make_unique<core::FieldControls>(db2);
  dutyFields_->Bind(*chIsHoliday, "IsHoliday");
  dutyFields_->Bind(*cmClinic, "Clinic_id");
  dutyFields_->Bind(*edtTime_slot, "Time_slot");
}

// --- loading ---

void TListDoctors::OpenListData() {
  if (!core::CheckPermission(core::rights::List_Doctors, "Open")) return;
  // The look-ups open before the doctors, because opening db1 shows the first doctor and its
  // combos need the names by then.
  OpenListRows(QNational, kNationalityNamesSql);
  OpenListRows(QTypes, kDoctorTypeNamesSql);
  if (!OpenListRows(db1, kDoctorsSql)) return;
  Pages->setActivePage(tsDetails);
  // Opening moved to the first doctor, which showed its Saturday; a list without doctors starts the first.
  if (db1.IsEmpty() && core::CheckPermission(core::rights::List_Doctors, "Add")) db1.Append();
}

// Runs on each ShowDay, so a clinic added or renamed meanwhile appears at the next change of day.
// The names are picked for the session's language here, once per load, not when a cell is drawn.
void TListDoctors::LoadClinics() {
  OpenListRows(Q1, kClinicsSql);
  std::map<int, std::string> names;
  if (Q1.Active()) {
    const int id = Q1.FieldIndex("Item_id"), nameA = Q1.FieldIndex("Name_a"), nameE = Q1.FieldIndex("Name_e");
    const bool arabic = owner().isArabic();
    Q1.ForEachRow([&](const lib::DataSetRow& row) {
      names[static_cast<int>(core::VarAsInt(row[id]))] =
          web::PickName(row[nameE].AsText(), row[nameA].AsText(), arabic);
    });
  }
  // Also reached when the clinic list did not open: the empty map then clears the names shown
  // before.
  dutyRows_->SetClinicNames(std::move(names));
}

// Gives the stored number, not the one being typed: with 12 changed to 15 but not saved, it still
// returns 12. Without a current row, or while a new doctor is being inserted, it returns 0, which
// the whole-plan commands take as no doctor.
int TListDoctors::CurrentDoctor() const {
  if (!db1.Active() || db1.RecNo() <= 0 || db1.State() == lib::DataSetState::Insert) return 0;
  return static_cast<int>(core::VarAsInt(db1.Row(db1.RecNo())[db1.FieldIndex("Doctor_id")]));
}

// Saves a pending duty row before the rows are replaced. That row carries the Doctor_id and Day_id
// it was given in NewRow, so it goes to its own doctor even if the list has moved on. If the post
// throws, ShowDay is not reached.
void TListDoctors::Day_Click(int day) {
  if (day < 1 || day > 7) return;
  if (db2.Active() && Editing(db2)) db2.Post();
  ShowDay(day);
}

// Unlike Day_Click, this saves nothing first; callers use it when pending duty edits are already
// settled.
void TListDoctors::ShowDay(int day) {
  day_ = day;
  for (int i = 0; i < 7; ++i) dayButtons[i]->setDown(i + 1 == day);
  if (!db1.Active()) return;  // nothing is read without the right to open the screen
  LoadClinics();
  // Kept for AfterCancelRow, which uses it to tell whether the duty rows still belong to the
  // doctor shown. It is 0 for a doctor not saved yet.
  dutyDoctor_ = CurrentDoctor();
  const db::Variant params[] = {dutyDoctor_, day_};
  OpenListRows(db2, kDutyRowsSql, params);
}

void TListDoctors::PagesChange() {
  if (Pages->ActivePage() == tsDuty) Day_Click(1);
}

// --- doctors ---

void TListDoctors::RefreshDoctorInUse() {
  // A doctor in use must keep its number and names, so these three boxes are locked; they are
  // opened again as soon as a doctor not in use, or a new one, becomes current.
  const bool inUse = CurrentRowInUse(db1);
  core::SetControlsEditable({edtDoctor_id, edtName_a, edtName_e}, !inUse);
  SetToolbarState();
}

void TListDoctors::NewRow(lib::Tx60ADODataSet& ds) {
  // The base's defaults come first, so that the values set below have the last word.
  core::TListForm::NewRow(ds);
  if (&ds == &db2) {
    // Doctor and day come from the screen's state, as no control on the duty page is bound to
    // them. ShowDay must therefore have set day_ before a row is added.
    db2.FieldByName("Doctor_id").SetAsInteger(CurrentDoctor());
    db2.FieldByName("Day_id").SetAsInteger(day_);
    db2.FieldByName("IsHoliday").SetAsBoolean(false);
    FillTimePickers();
    return;
  }
  db1.FieldByName("Is_active").SetAsBoolean(true);
  db1.FieldByName("Has_res").SetAsBoolean(false);
  db1.FieldByName("Return_days").SetAsInteger(7);
  // RefreshDoctorInUse may have locked these boxes for the doctor shown before.
  core::SetControlsEditable({edtDoctor_id, edtName_a, edtName_e}, true);
  (owner().isArabic() ? edtName_a : edtName_e)->SetFocus();
  Day_Click(1);  // a new doctor has no plan yet
}

// CurrentDoctor gives 0 during the insert of a new doctor. The test of db1 also refuses a stored
// doctor with unsaved changes, whose number may yet change.
void TListDoctors::BeforeInsertRow(lib::Tx60ADODataSet& ds) {
  // A duty row belongs to a doctor that is already stored under its number.
  if (&ds == &db2 && (CurrentDoctor() <= 0 || Editing(db1)))
    core::ShowMsgAndAbort(Fx.GetItem(kSaveDoctorFirstItem), this);
}

void TListDoctors::BeforePostRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db1) {
    db1BeforePost();
  } else {
    db2BeforePost();
  }
}

// Settles the number first, then the names and ranges, and moves the plan last, when the final
// number is known. A renumbering of a doctor with invoices is cancelled, a typed number that is
// taken is refused, and a missing one is filled in.
void TListDoctors::db1BeforePost() {
  lib::TField& number = db1.FieldByName("Doctor_id");
  const int newId = number.IsNull() ? 0 : static_cast<int>(number.AsInteger());
  // For a new row this is 0, so oldId > 0 further down also means that the doctor was stored
  // before.
  const int oldId =
      db1.State() == lib::DataSetState::Edit ? static_cast<int>(core::VarAsInt(number.OldValue())) : 0;
  lib::Tx11AdoConnection& conn = SessionConn();
  if (db1.State() == lib::DataSetState::Edit && newId != oldId) {
    // Invoices keep the number they were made with: the renumbering is dropped whole.
    if (DoctorOnBills(conn, oldId)) {
      db1.Cancel();
      core::ShowMsg(this, Fx.GetItem(kDoctorIdInUse));
      return;
    }
  }
  // Asked for a new or changed number alone: an unchanged one would find the doctor's own row and
  // count as taken.
  if ((db1.State() == lib::DataSetState::Insert || newId != oldId) && newId > 0 &&
      DoctorNumberTaken(conn, newId))
    core::ShowMsgAndAbort(Fx.GetItem(kDoctorIdInUse), this);

  RequireNames(db1);
  // A blank Arabic name takes the English one, as an Arabic session and the Arabic printouts show it anyway;
  // a blank English name stays blank, so an English session shows the Arabic one marked as Arabic instead of
  // passing a copy of it off as the English name.
  if (core::FieldAsTrimmedText(db1, "Name_a").empty())
    db1.FieldByName("Name_a").SetAsString(db1.FieldByName("Name_e").AsString());
  if (core::FieldAsTrimmedText(db1, "Name_e").empty()) db1.FieldByName("Name_e").SetAsString("");
  // An edit that empties the number lands here too. If doctor 12 is cleared and 31 is the next
  // free number, the record becomes 31 and the plan moves from 12 to 31 below.
  if (newId < 1) number.SetAsInteger(NextFreeDoctorId(conn));
  // Anything below 1 is stored as 0, so no negative reference reaches the table.
  for (const char* field : {"National_id", "Type_id"})
    if (FieldInt(db1, field) < 1) db1.FieldByName(field).SetAsInteger(0);
  // A value of 0 becomes 1, and 400 becomes 365.
  db1.FieldByName("Return_days").SetAsInteger(ClampReturnDays(FieldInt(db1, "Return_days")));

  // The plan follows its doctor to the new number, in the save's own transaction.
  const int savedId = static_cast<int>(number.AsInteger());
  // Compares savedId, not newId, because the number may have been assigned just above.
  if (db1.State() == lib::DataSetState::Edit && oldId > 0 && savedId != oldId) {
    const db::Variant params[] = {savedId, oldId};
    ExecOrThrow(kRenumberDutySql, params);
  }
}

void TListDoctors::BeforeDeleteRow(lib::Tx60ADODataSet& ds) {
  if (&ds != &db1) return;
  // The plan goes with its doctor, in the delete's own transaction.
  const db::Variant params[] = {CurrentDoctor()};
  // Uses the stored number, under which the duty rows are filed, even if another one has been
  // typed in the box.
  ExecOrThrow(kDeleteDutySql, params);
}

void TListDoctors::AfterPostRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db1) {
    // The saved doctor takes its place in the list by number (a new one was added where the cursor stood),
    // so the list shows the doctors as they are stored and the current row is the doctor just saved.
    db1.Requery();
    RefreshDoctorInUse();
    ShowDay(day_);  // a doctor saved for the first time or renumbered: its own plan
    return;
  }
  // The day as stored: a holiday removed the other rows, a saved row took its new shift number.
  db2.Requery();
}

void TListDoctors::AfterCancelRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db1) {
    // Cancelling a new doctor leaves dutyDoctor_ at 0 while the current doctor is, say, 12, so
    // Saturday is loaded for 12. After a cancelled edit both numbers are equal and the chosen day
    // stays.
    RefreshDoctorInUse();
    // A dropped new doctor: the doctor shown again shows its own plan.
    if (CurrentDoctor() != dutyDoctor_) Day_Click(1);
  } else {
    // No binding does this for the time boxes, so the dropped times are replaced here.
    FillTimePickers();
  }
}

void TListDoctors::AfterScrollRow(lib::Tx60ADODataSet& ds) {
  if (&ds == &db1) {
    RefreshDoctorInUse();
    Day_Click(1);
    return;
  }
  FillTimePickers();
  // Repeating needs a stored working day. btnRpeatDutyClick makes the same tests again, because
  // the row can go into edit state without a scroll.
  btnRpeatDuty->setEnabled(db2.Active() && db2.RecNo() > 0 && !Editing(db2) && !DutyRowIsHoliday());
}

// --- duty rows ---

bool TListDoctors::DutyRowIsHoliday() const {
  // A row being inserted counts whatever its RecNo; with no row at all the answer is false. The
  // field holds the pending value, so a ticked box counts before it is saved.
  if (!db2.Active() || (db2.RecNo() <= 0 && db2.State() != lib::DataSetState::Insert)) return false;
  return db2.FieldByName("IsHoliday").AsBoolean();
}

void TListDoctors::db2BeforePost() {
  const int doctor = FieldInt(db2, "Doctor_id"), day = FieldInt(db2, "Day_id");
  if (db2.FieldByName("IsHoliday").AsBoolean()) {
    // Together with clinic -1 below, this gives a holiday row one fixed clinic and shift, whatever
    // the row held before.
    for (const char* field : {"Shift_id", "Time_start", "Time_end", "Time_slot"})
      db2.FieldByName(field).SetAsInteger(0);
    db2.FieldByName("Clinic_id").SetAsInteger(-1);
    // A holiday is the only row of its day: the others go in this save's transaction (before the write, so
    // that an earlier holiday row of the day gives way to this one).
    std::string sql = kDeleteDayDutySql;
    std::vector<db::Variant> params{doctor, day};
    // An existing row turned into a holiday must survive the delete, as the save will update it.
    // It is named by its old values, since the current ones are already -1 and 0: for clinic 3,
    // shift 2, the day's other rows go and that one stays. A new row has nothing stored to keep.
    if (db2.State() == lib::DataSetState::Edit) {
      sql += kOtherShiftsOnly;
      params.push_back(db2.FieldByName("Clinic_id").OldValue());
      params.push_back(db2.FieldByName("Shift_id").OldValue());
    }
    ExecOrThrow(sql, params);
    return;
  }
  const int clinic = FieldInt(db2, "Clinic_id");
  // ShowMsgAndAbort ends the post, so a shift number is looked up just for a row with a clinic and
  // a day.
  if (clinic <= 0) core::ShowMsgAndAbort(Fx.GetItem(kBadClinic), this);
  if (day == 0) core::ShowMsgAndAbort(Fx.GetItem(kNoDutyDay), this);
  const db::Variant scope[] = {doctor, day, clinic};
  // Shifts are numbered within one doctor, day and clinic: after shifts 1 and 2 the next is 3.
  // Edited rows are numbered too, so a row moved to another clinic gets a number from that
  // clinic's own sequence.
  db::Variant shift = core::GetNextID("DoctorDuty", "Shift_id",
                                      "(Doctor_id = ?) And (Day_id = ?) And (Clinic_id = ?)", scope);
  // An empty result is treated as a failed look-up, and throwing keeps a row without a shift
  // number from being stored.
  if (shift.IsEmptyOrNull()) throw db::Error(SessionConn().ErrorMessage);
  db2.FieldByName("Shift_id").SetAsVariant(shift);
}

void TListDoctors::FillTimePickers() {
  // While this is set, TimePickerChange ignores the boxes' change events. Otherwise merely moving
  // to a row would put it into edit state.
  fillingTimes_ = true;
  const bool hasRow = db2.Active() && (db2.RecNo() > 0 || db2.State() == lib::DataSetState::Insert);
  for (auto [picker, field] : {std::pair{zTime_start, "Time_start"}, std::pair{zTime_end, "Time_end"}}) {
    const lib::TField* f = hasRow ? db2.FindField(field) : nullptr;
    if (f && !f->IsNull() && f->AsInteger() > 0)
      picker->setTimeValue(static_cast<int>(f->AsInteger()));
    else
      picker->setText("");
  }
  fillingTimes_ = false;
}

void TListDoctors::TimePickerChange(web::Edit* picker, const char* field) {
  if (fillingTimes_) return;
  // Without open duty rows there is nothing to write to, so the typed time is taken back.
  if (!db2.Active()) {
    FillTimePickers();
    return;
  }
  try {
    if (!Editing(db2)) db2.Edit();
    const int time = picker->timeValue();
    // A negative value is no time of day and is stored as 0.
    db2.FieldByName(field).SetAsInteger(time < 0 ? 0 : time);
  } catch (...) {
    // The edit can be refused; the boxes then return to the record's times and the error still
    // reaches the caller.
    FillTimePickers();
    throw;
  }
}

// Either post may throw, which stops the calling command before it works on a half-saved state.
void TListDoctors::SavePending() {
  if (db1.Active() && Editing(db1)) db1.Post();
  if (db2.Active() && Editing(db2)) db2.Post();
}

// --- whole plans ---

void TListDoctors::btnRpeatDutyClick() {
  // RepeatDayDuty copies rows from the database, so a row with unsaved edits is not accepted here,
  // nor is a holiday.
  if (!db2.Active() || db2.RecNo() <= 0 || Editing(db2) || DutyRowIsHoliday()) return;
  core::RequireRight({core::rights::List_Doctors, "Edit"});
  const int doctor = CurrentDoctor(), day = day_;
  if (doctor <= 0) return;
  web::Session& session = owner();
  // The answer may come after the screen has been closed. The handler therefore keeps the form's
  // id and looks the form up again instead of holding this; the doctor and day are the ones the
  // question was about.
  const std::string formId = id();
  session.Confirm({.en = Fx.GetStrE(kAskCopyDutyToAllDays), .ar = Fx.GetStrA(kAskCopyDutyToAllDays)},
                  [&session, formId, doctor, day] {
                    auto* form = dynamic_cast<TListDoctors*>(session.formById(formId));
                    std::string error;
                    if (!RepeatDayDuty(SessionConn(), doctor, day, error))
                      core::ShowFailure(form, db::Error(error), "Repeat day duty");
                  });
}

void TListDoctors::BtnCopytoAnotherDocClick() {
  core::RequireRight({core::rights::List_Doctors, "Edit"});
  SavePending();
  // Read after SavePending, because a new doctor may get its number in that save.
  const int source = CurrentDoctor();
  if (source <= 0) return;
  // Copying an empty plan would only wipe the plans of the doctors picked.
  if (!HasDutyRows(source)) core::ShowMsgAndAbort(Fx.GetItem(kEmptyPlanItem), this);
  web::Session& session = owner();
  const std::string formId = id();
  SelectDoctors([&session, formId, source](TSelectDoc& picker, int result) {
    auto* form = dynamic_cast<TListDoctors*>(session.formById(formId));
    const std::string list = picker.Result();
    // Nothing is copied when the picker was cancelled, when its list is empty or a lone comma, or
    // when this screen is gone.
    if (!form || result != web::mrOk || list.empty() || list == ",") return;
    form->CopyDocDutyToAnother(list, source);
  });
}

void TListDoctors::CopyDocDutyToAnother(const std::string& list) {
  // Here the source is the doctor on screen; the picker's handler passes the doctor it was opened
  // for.
  CopyDocDutyToAnother(list, CurrentDoctor());
}

// The plans are replaced only after the user has seen whose plans they are, and from which doctor; source
// and targets are the ones asked about, whatever the screen shows when the answer comes.
void TListDoctors::CopyDocDutyToAnother(const std::string& list, int source) {
  if (source <= 0) return;
  lib::Tx11AdoConnection& conn = SessionConn();
  // With list "4,5,3" and source 5 the targets are 4 and 3. If no doctor has number 3, it moves to
  // the notice, and the question is asked for 4 alone.
  std::vector<int> targets = DoctorNumbersOfList(list, source);
  const std::vector<int> unknown = UnknownDoctors(conn, targets);
  std::erase_if(targets,
                [&](int t) { return std::find(unknown.begin(), unknown.end(), t) != unknown.end(); });
  std::string unknownNotice;
  if (!unknown.empty()) {
    std::string numbers;
    for (int n : unknown) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
    unknownNotice = Fx.GetItem(kUnknownDoctorsItem) + numbers;
  }
  // With no target left there is nothing to ask; the user is just told of the unknown numbers, if
  // there were some.
  if (targets.empty()) {
    if (!unknownNotice.empty()) core::ShowMsg(this, unknownNotice);
    return;
  }
  std::string names;
  for (int t : targets) names += (names.empty() ? "" : "، ") + DoctorCaption(t);
  const std::string sourceName = DoctorCaption(source);
  // The English and the Arabic text carry the same marks: @1 for the source doctor, @2 for the
  // doctors whose plans are replaced.
  auto question = [&](const std::string& text) {
    return lib::Replace(text, {"@1", "@2"}, {sourceName, names}, lib::rfNone);
  };
  web::Session& session = owner();
  const std::string formId = id();
  session.Confirm(
      {.en = question(Fx.GetStrE(kReplacePlansItem)), .ar = question(Fx.GetStrA(kReplacePlansItem))},
      [&session, formId, source, targets, unknownNotice] {
        auto* form = dynamic_cast<TListDoctors*>(session.formById(formId));
        std::string error;
        if (!CopyDoctorDuty(SessionConn(), source, targets, error)) {
          // False without an error text means that the source has no duty rows. The check before
          // the picker does not rule this out, as the plan may have been emptied before the answer
          // came.
          if (error.empty() && form)
            core::ShowMsg(form, form->Fx.GetItem(kEmptyPlanItem));
          else
            core::ShowFailure(form, db::Error(error), "Copy doctor duty");
          return;
        }
        // Held back until the copy is done, then tells which of the picked numbers were left out.
        if (!unknownNotice.empty()) core::ShowMsg(form, unknownNotice);
      });
}

void TListDoctors::DeleteAll() {
  const int doctor = CurrentDoctor();
  if (doctor <= 0) return;
  core::RequireRight({core::rights::List_Doctors, "Delete"});
  web::Session& session = owner();
  // As with the other questions, the handler finds the form by its id, and the delete runs even if
  // the screen has been closed by then.
  const std::string formId = id();
  session.Confirm({.en = Fx.GetStrE(kAskDeleteAllDuty), .ar = Fx.GetStrA(kAskDeleteAllDuty)},
                  [&session, formId, doctor] {
                    auto* form = dynamic_cast<TListDoctors*>(session.formById(formId));
                    std::string error;
                    if (!DeleteDoctorDuty(SessionConn(), doctor, error)) {
                      core::ShowFailure(form, db::Error(error), "Delete doctor duty");
                      return;
                    }
                    // The grid shows what is left of the plan: nothing.
                    if (form && form->CurrentDoctor() == doctor) {
                      // Cancelled, not posted: saving the pending row now would put a row back
                      // into the plan just deleted. ShowDay follows for the same reason, as
                      // Day_Click is the one that posts.
                      if (form->db2.Active() && Editing(form->db2)) form->db2.Cancel();
                      form->ShowDay(form->ChosenDay());
                    }
                  });
}

void OpenListDoctors() {
  OpenListForm<TListDoctors>("", core::ListShow::Modal);
}

}  // namespace masterdata
