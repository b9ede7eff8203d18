/*
 * Books reservations day by day and searches them over wider ranges. The day page works on db_,
 * the editable rows of one day: the calendar changes ShownDate through SetShownDate, LoadDay reads
 * that day, and rights, defaults, booking checks and the SMS hang on the events of db_, so edits
 * in the grid and edits from code take the same path. The search page works on db2, a result list
 * whose actions change the table through separate routines and then search again. DoctorFilter has
 * to be set before FxBeforeOpen, which loads the first day.
 */
#include "care/reservations/res_by_day.h"

#include <strings.h>

#include <tuple>

#include "care/patients/patient_file_open.h"
#include "care/pickers/patient_pickers.h"
#include "care/reservations/reservation_records.h"
#include "care/reservations/reservation_services.h"
#include "care/reservations/reservation_sms.h"
#include "core/calendar_form.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/date_texts.h"
#include "core/doctor_duty.h"
#include "core/form_setup.h"
#include "core/kit/clinical_record_form.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/message_boxes.h"
#include "library/tx11_ado_connection.h"
#include "library/tx11_time_field.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/calendar/hijri_year.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/page_control.h"
#include "platform/web/panel.h"
#include "platform/web/radio_group.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"
#include "platform/web/tab_sheet.h"

namespace care {

namespace {

// Message numbers in Fx; the constructor registers the texts and BeforePost picks one for a
// refused booking.
enum ReservationDayItem { kNoStatus = 1, kNoDoctor = 2, kNoPatient = 3, kDoctorBusy = 4 };

// The weekday columns run from Saturday (1) to Friday (7).
int FirstColumnOfMonth(int date) {
  int y, m, d;
  lib::DecodeIntDate(date, y, m, d);
  // Asks for the first of the month, so the day in the date has no influence. A month that begins
  // on a Monday gives 3.
  return core::IntDateWeekDay(lib::EncodeIntDate(y, m, 1));
}

// Today in the calendar of Date: Hijri for a date of a Hijri year.
int TodayFor(int Date) {
  const int today = core::TodayInt();
  // Dates are whole numbers in the form yyyymmdd: 20250914 / 10000 is 2025.
  const int year = Date / 10000;
  // Dates are compared as numbers, so both must be in one calendar. The Hijri date 14460901 is
  // smaller than the Gregorian 20250301 and would look long past beside it.
  return calendar::IsHijriYear(year) ? core::SwapCalendarDate(today) : today;
}

int NowHHMM() {
  int date = 0, time = 0;
  core::GetNowDateTime(date, time);
  return time;
}

// The names of a list's keys as the session shows names; with NoneKey, 0 (none) shows blank instead of "0".
std::vector<std::pair<std::string, web::Text>> NamedList(const std::string& sql, const std::string& key,
                                                         bool NoneKey = false) {
  std::vector<std::pair<std::string, web::Text>> list;
  if (NoneKey) list.emplace_back("0", web::Text::Same(""));
  lib::Tx60ADODataSet q;
  q.SetConnection(&core::UniMainModule()->Conn);
  // A failed query gives back what the list holds so far: the blank entry when NoneKey is set,
  // otherwise nothing.
  if (!core::OpenDataSet(q, sql, true)) return list;
  q.ForEachRow([&](const lib::DataSetRow& r) {
    list.emplace_back(r.Value(key).AsText(),
                      web::NameText(r.Value("Name_e").AsText(), r.Value("Name_a").AsText()));
  });
  return list;
}

}  // namespace

TResByDay::TResByDay(web::Session& session) : core::TDataForm(session, "ResByDay") {
  setCaption({.en = "  Daily reservations", .ar = " التقويم"});
  Fx.Add(kNoStatus, "خطأ فى [الحالة].", "Incorrect [Status].");
  Fx.Add(kNoDoctor, "خطأ فى بيانات [الطبيب].", "Incorrect [Physician] data.");
  Fx.Add(kNoPatient, "خطأ فى بيانات [المريض].", "Incorrect [Patient] data.");
  Fx.Add(kDoctorBusy, "يوجد حجز لنفس الطبيب فى نفس الوقت.",
         "There is a resrvation for the same doctor at the same time.");
  RegisterMsgHolder(Fx);

  db_.Name = "db_";
  db_.SetConnection(&core::UniMainModule()->Conn);
  db_.AddField<lib::Tx11TimeField>("Trans_time");
  RegisterDataSet(db_);
  // The rights are asked in the dataset's events rather than in the buttons, so typing in the grid
  // and calls such as db_.Edit() in UsePatient are checked too.
  db_.OnNewRecord = [this](lib::Tx60ADODataSet&) { NewRecord(); };
  db_.BeforeInsert = [this](lib::Tx60ADODataSet&) {
    core::RequireRight({core::rights::Reservations_Day, "Add"}, this);
  };
  db_.BeforeEdit = [this](lib::Tx60ADODataSet&) {
    core::RequireRight({core::rights::Reservations_Day, "Edit"}, this);
  };
  db_.BeforeDelete = [this](lib::Tx60ADODataSet&) {
    core::RequireRight({core::rights::Reservations_Day, "Delete"}, this);
  };
  db_.BeforePost = [this](lib::Tx60ADODataSet&) { BeforePost(); };
  db_.AfterPost = [this](lib::Tx60ADODataSet&) { AfterPost(); };
  // These events can change what the buttons may do, so they share one handler. AfterPost is
  // absent because its own handler calls NavButtons.
  for (lib::Tx60ADODataSet::Event* after : {&db_.AfterOpen, &db_.AfterClose, &db_.AfterInsert, &db_.AfterEdit,
                                            &db_.AfterCancel, &db_.AfterDelete, &db_.AfterScroll})
    *after = [this](lib::Tx60ADODataSet&) { NavButtons(); };
  // The search has its own dataset, so a search leaves the day's list and a pending edit in it
  // alone.
  db2.Name = "db2";
  db2.SetConnection(&core::UniMainModule()->Conn);
  RegisterDataSet(db2);

  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "خروج"}, [this] { Close(web::mrCancel); });

  Pages = add<web::PageControl>("Pages");
  Pages->setAlign(web::Align::Client);
  Page_1 = Pages->addPage("Page_1", {.en = "Reserve Visits", .ar = "حجز المواعيد"});
  Page_3 = Pages->addPage("Page_3", {.en = "Search Reservations", .ar = "البحث فى الحجوزات"});
  BuildDayPage();
  BuildSearchPage();
  core::SetupForm(*this);
  // db_ is still closed here, so "Res. to Invoice" starts disabled.
  NavButtons();
}

TResByDay::~TResByDay() {
  // The grids read through dayRows_ and searchRows_, members that are destroyed before the base
  // part of the form, so they are detached first.
  if (G) G->setSource(nullptr);
  if (G2) G2->setSource(nullptr);
}

void TResByDay::BuildDayPage() {
  // The calendar keeps a fixed share of the page, and the day's list beside it takes the rest for its
  // columns.
  auto* cal = Page_1->add<web::Panel>("pnlCalendar", web::Align::Left);
  cal->setWidth(480);
  auto* moves = cal->add<web::Panel>("pnlMonth", web::Align::Top);
  const std::pair<const char*, web::Text> moveButtons[] = {{"UniButton1", {.en = "<< Year", .ar = "<< سنة"}},
                                                           {"UniButton2", {.en = "< Month", .ar = "< شهر"}},
                                                           {"UniButton3", {.en = "Month >", .ar = "شهر >"}},
                                                           {"UniButton4", {.en = "Year >>", .ar = "سنة >>"}}};
  // Runs parallel to moveButtons. The outer two buttons move by years and the inner two by months:
  // index 0 calls MoveYears(-1), index 1 MoveMonths(-1), index 2 MoveMonths(1) and index 3
  // MoveYears(1).
  const int steps[] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    auto* b = moves->add<web::Button>(moveButtons[i].first, moveButtons[i].second);
    const bool years = i == 0 || i == 3;
    const int step = steps[i];
    b->OnClick.connect([this, years, step](web::Button*) { years ? MoveYears(step) : MoveMonths(step); });
  }
  gr = cal->add<web::RadioGroup>(
      "gr", web::Text{.en = " Calendar kind ", .ar = " نوع التقويم "},
      std::vector<web::Text>{{.en = "Gregorian", .ar = "ميلادي"}, {.en = "Hijri", .ar = "هجري"}});
  // Set before the handler is connected, so this first choice cannot reach CalendarKindClick while
  // the date boxes do not exist yet.
  gr->setItemIndex(0);
  gr->setColumns(2);  // side by side: the month's six weeks need the height
  gr->OnChange.connect([this](web::RadioGroup*) { CalendarKindClick(); });
  // The shown date typed: year, month and day, digits only; the day's list reloads with its button.
  auto* typed = cal->add<web::Panel>("pnlTypedDate", web::Align::Top);
  typed->add<web::Label>("lblYear", web::Text{.en = "Year", .ar = "السنة"});
  edtYear = typed->add<web::Edit>("edtYear");
  typed->add<web::Label>("lblMonth", web::Text{.en = "Month", .ar = "الشهر"});
  edtMonth = typed->add<web::Edit>("edtMonth");
  typed->add<web::Label>("lblDay", web::Text{.en = "Day", .ar = "اليوم"});
  edtDay = typed->add<web::Edit>("edtDay");
  // The letter tells DatePartTyped which box changed. The number is the count of digits allowed
  // and also decides the box's width.
  for (auto [edit, part, width] : {std::tuple{edtYear, 'y', 4}, {edtMonth, 'm', 2}, {edtDay, 'd', 2}}) {
    edit->setKeyFilter(web::KeyFilter::Digits);
    edit->setMaxLength(width);
    edit->setWidth(width == 4 ? 70 : 50);
    edit->OnChange.connect([this, part](web::Edit*) { DatePartTyped(part); });
  }
  lblShownDate = cal->add<web::Label>("lblShownDate");
  CurDateName = cal->add<web::Label>("CurDateName");
  const web::Text dayNames[] = {{.en = "Saturday", .ar = "السبت"},     {.en = "Sunday", .ar = "الأحد"},
                                {.en = "Monday", .ar = "الإثنين"},     {.en = "Tuesday", .ar = "الثلاثاء"},
                                {.en = "Wednesday", .ar = "الأربعاء"}, {.en = "Thursday", .ar = "الخميس"},
                                {.en = "Friday", .ar = "الجمعة"}};
  // The week days' header and the six weeks share seven equal columns, so each day sits under its name.
  auto* header = cal->add<web::Panel>("pnlWeekDays", web::Align::Top);
  header->setGridColumns(7);
  for (int c = 0; c < 7; ++c) {
    auto* day = header->add<web::Label>("LDay" + std::to_string(c + 1), dayNames[c]);
    day->setStyle(web::Label::Style::Note);
    day->setTextAlign(web::Label::TextAlign::Center);
  }
  // Six rows are needed because a month of 31 days that begins in column 7 fills 6 + 31 = 37
  // cells, more than five rows hold. The buttons are stored row by row, and DrawMonth relies on
  // this order: row r, column c is DayButtons[(r - 1) * 7 + c - 1].
  for (int r = 1; r <= 6; ++r) {
    auto* row = cal->add<web::Panel>("pnlWeek" + std::to_string(r), web::Align::Top);
    row->setGridColumns(7);
    for (int c = 1; c <= 7; ++c) {
      auto* b = row->add<web::SpeedButton>("W" + std::to_string(r) + std::to_string(c),
                                           web::Text{.en = "", .ar = ""});
      b->OnClick.connect([this, r, c](web::Button*) { DayClick(r, c); });
      DayButtons.push_back(b);
    }
  }
  btnFindDay = cal->add<web::Button>("btnFindDay",
                                     web::Text{.en = "Search in specific period ", .ar = "عرض حجوزات اليوم"});
  btnFindDay->OnClick.connect([this](web::Button*) { LoadDay(); });

  web::Panel* bar = core::AddToolbar(*Page_1, "pnlDayTools");
  // AddNavigatorAction gets neither a handler nor a dataset, just these names, which end in the
  // Name given to db_. Keep the two in step.
  const std::pair<const char*, web::Text> nav[] = {{"btnAdd_db_", {.en = "Add", .ar = "إضافة"}},
                                                   {"btnSave_db_", {.en = "Save", .ar = "تخزين"}},
                                                   {"btnCancel_db_", {.en = "Cancel", .ar = "إهمال"}},
                                                   {"btnDel_db_", {.en = "Delete", .ar = "حذف"}}};
  for (const auto& [name, caption] : nav) core::AddNavigatorAction(*this, *bar, name, caption);
  // Push buttons beside the navigator's flat ones.
  xCust_ID = core::AddAction(*bar, {.Name = "xCust_ID",
                                    .Caption = {.en = "Patient...", .ar = "المريض..."},
                                    .Plain = true,
                                    .OnClick = [this] { PickPatientClick(); }});
  core::AddAction(*bar, {.Name = "btnNewPatient",
                         .Caption = {.en = "New patient", .ar = "مريض جديد"},
                         .Plain = true,
                         .OnClick = [this] { NewPatientClick(); }});
  btnResToInvoice = core::AddAction(*bar, {.Name = "btnResToInvoice",
                                           .Caption = {.en = "Res. to Invoice", .ar = "تحويل الى فاتورة"},
                                           .Plain = true,
                                           .OnClick = [this] { ResToInvoiceDayClick(); }});
  core::AddAction(
      *bar, {.Name = "btnPrint", .Caption = {.en = "Print", .ar = "طباعة"}, .Plain = true, .OnClick = [this] {
               PrintDayClick();
             }});

  dayRows_ = std::make_unique<core::DataSetGridSource>(db_);
  G = Page_1->add<web::DbGrid>("G", dayRows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(false);  // the day's reservations are edited in place
  G->addColumn("Booking_Id", {.en = "#", .ar = "#"}, 60).readOnly = true;
  G->addColumn("Trans_time", {.en = "Time", .ar = "الوقت"}, 80);
  G->addColumn("Doctor_id", {.en = "Physician", .ar = "الطبيب"}, 180);
  G->addColumn("Clinic_id", {.en = "Clinic", .ar = "العيادة"}, 150);
  // The patient cannot be typed into the cell. UsePatient writes the number and fills the phone
  // and file cells with it.
  G->addColumn("Cust_id", {.en = "Patient", .ar = "المريض"}, 220).readOnly = true;
  G->addColumn("Status_id", {.en = "Status", .ar = "الحالة"}, 100);
  G->addColumn("CustPhone", {.en = "Phone", .ar = "الهاتف"}, 120).readOnly = true;
  G->addNameColumn("FileInfoE", "FileInfoA", {.en = "File", .ar = "الملف"}, 150).readOnly = true;
  // A newly chosen doctor may bring a clinic with it, which DoctorChanged looks up.
  G->OnCellEdited.connect([this](web::DbGrid*, const std::string& field) {
    // PostgreSQL gives the column names in lower case.
    if (strcasecmp(field.c_str(), "Doctor_id") == 0) DoctorChanged();
  });
}

void TResByDay::BuildSearchPage() {
  auto* boxes = Page_3->add<web::Panel>("pnlSearch", web::Align::Top);
  chRecordNo = boxes->add<web::CheckBox>("chRecordNo", web::Text{.en = "Res No", .ar = "رقم الحجز"});
  edtNoFrom = boxes->add<web::Edit>("edtNoFrom", web::EditKind::Integer);
  edtNoTo = boxes->add<web::Edit>("edtNoTo", web::EditKind::Integer);
  chDate = boxes->add<web::CheckBox>("chDate", web::Text{.en = "Date", .ar = "التاريخ"});
  edtDateFrom = boxes->add<web::Edit>("edtDateFrom", web::EditKind::Date);
  edtDateTo = boxes->add<web::Edit>("edtDateTo", web::EditKind::Date);
  chTime = boxes->add<web::CheckBox>("chTime", web::Text{.en = "Time range :", .ar = "الوقت :"});
  edtTimeFrom = boxes->add<web::Edit>("edtTimeFrom", web::EditKind::Time);
  edtTimeTo = boxes->add<web::Edit>("edtTimeTo", web::EditKind::Time);
  boxes->add<web::Label>("LDoctor", web::Text{.en = "Physician", .ar = "الطبيب"});
  cbDoctor_id = boxes->add<web::ComboBox>("Doctor_id");
  boxes->add<web::Label>("LClinic", web::Text{.en = "Clinic", .ar = "العيادة"});
  cbClinic_id = boxes->add<web::ComboBox>("Clinic_id");
  auto* pickPatient =
      boxes->add<web::Button>("btn_Cust_name", web::Text{.en = "Patient...", .ar = "المريض..."});
  pickPatient->OnClick.connect([this](web::Button*) { PickSearchPatientClick(); });
  // "0" stands for no patient chosen, as SearchCust_id 0 does; SearchClear restores both.
  btn_Cust_name_ = boxes->add<web::Label>("btn_Cust_name_", web::Text{.en = "0", .ar = "0"});

  web::Panel* bar = core::AddToolbar(*Page_3, "pnlSearchTools", web::Align::Top, core::ButtonKind::Push);
  const std::pair<const char*, web::Text> buttons[] = {
      {"btnSearch", {.en = "Search", .ar = "بحث"}},
      {"btnResToInvoice2", {.en = "Res. to Invoice", .ar = "تحويل الى فاتورة"}},
      {"btn_Edit", {.en = "Edit", .ar = "تعديل"}},
      {"btn_Delete", {.en = "Delete", .ar = "حذف"}},
      {"btnPrint2", {.en = "Print", .ar = "طباعة"}},
      {"x60SpeedButton5", {.en = "Search Clear", .ar = "مسح البحث"}}};
  // Runs parallel to buttons, so a new button needs its method at the same position: index 3 joins
  // "btn_Delete" to DeleteSearchClick. The loop goes by the size of buttons and would read past
  // the end of a shorter actions.
  void (TResByDay::*const actions[])() = {&TResByDay::SearchClick,      &TResByDay::ResToInvoiceSearchClick,
                                          &TResByDay::EditSearchClick,  &TResByDay::DeleteSearchClick,
                                          &TResByDay::PrintSearchClick, &TResByDay::SearchClear};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    core::AddAction(*bar, buttons[i].first, buttons[i].second,
                    [this, action = actions[i]] { (this->*action)(); });
  }
  LCount = bar->add<web::Label>("LCount");

  searchRows_ = std::make_unique<core::DataSetGridSource>(db2);
  G2 = Page_3->add<web::DbGrid>("G2", searchRows_.get());
  G2->setAlign(web::Align::Client);
  G2->setReadOnly(true);
  G2->addColumn("Booking_Id", {.en = "#", .ar = "#"});
  G2->addColumn("Trans_date", {.en = "Date", .ar = "التاريخ"});
  // This column shows Transtime, while CurrentRow reads Trans_time from the same rows, so the
  // search query has to return both.
  G2->addColumn("Transtime", {.en = "Time", .ar = "الوقت"});
  G2->addNameColumn("DoctorNameE", "DoctorNameA", {.en = "Physician", .ar = "الطبيب"});
  G2->addNameColumn("ClinicE", "ClinicA", {.en = "Clinic", .ar = "العيادة"});
  G2->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient", .ar = "المريض"});
  G2->addNameColumn("StatusE", "StatusA", {.en = "Status", .ar = "الحالة"});
  G2->addColumn("Phone", {.en = "Phone", .ar = "الهاتف"});
  G2->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"});
}

void TResByDay::NavButtons() {
  core::UpdateNavButtons(*this);
  // RecNo is 0 for an empty list. Because && stops at the first false part, Status_id is not read
  // when the list is closed, empty or being edited.
  const bool browsing = db_.State() == lib::DataSetState::Browse && db_.RecNo() > 0;
  // Status 1 is what NewRecord sets and 2 is what the conversion sets, so a converted reservation
  // cannot be converted again from this button.
  btnResToInvoice->setEnabled(browsing && db_.FieldByName("Status_id").AsInteger() == 1);
}

void TResByDay::FillLookups() {
  // A reservation without a doctor, clinic or patient yet (0) shows the cell blank.
  G->column("Doctor_id")->lookup = NamedList(masterdata::kDoctorNamesSql, "Doctor_id", true);
  G->column("Clinic_id")->lookup = NamedList(kClinicNamesSql, "Item_id", true);
  // The status list has no blank entry, since NewRecord gives a reservation status 1 from the
  // start.
  G->column("Status_id")->lookup = NamedList(kStatusNamesSql, "Item_id");
  G->column("Cust_id")->lookup = NamedList(kPatientNamesSql, "Cust_id", true);
  // The lookups are written straight into the columns, so the grid has to be told of the change.
  G->columnsChanged();
}

// Runs once the form is built and DoctorFilter is set. The date comes before LoadDay because
// LoadDay queries ShownDate.
void TResByDay::FxBeforeOpen() {
  Pages->setActivePage(Page_1);
  gr->setItemIndex(0);
  SetShownDate(core::TodayInt());
  core::FillCodeComboLang(*cbDoctor_id, masterdata::kDoctorNamesSql, "Doctor_id", "Name_a", "Name_e");
  core::FillCodeComboLang(*cbClinic_id, kClinicComboSql, "Item_id", "Name_a", "Name_e");
  LoadDay();
}

bool TResByDay::LoadDay() {
  // The names are read again at each load, so doctors, clinics and patients added since the last
  // one show by name.
  FillLookups();
  // The parameters are positional: the date comes first, and the doctor follows just when the
  // query is built with the doctor condition.
  db::Row params{ShownDate};
  // DoctorFilter works as a switch here. The doctor in the query is the logged-in user's, not the
  // filter's value.
  if (DoctorFilter != 0) {
    // A doctor's list for a user who is no doctor is empty, never everybody's.
    const int doctor = core::UniMainModule()->UserInfo.Doctor_id;
    params.emplace_back(doctor > 0 ? doctor : -1);
  }
  CurDateName->setCaption(web::Text::Same(core::DayDateText(ShownDate, 0, false)));
  // This argument must agree with the test above, or the number of placeholders and of parameters
  // would differ.
  const bool ok = core::OpenDataSet(db_, ReservationsOfDaySql(DoctorFilter != 0), false, params);
  NavButtons();
  return ok;
}

// The one place that assigns ShownDate after the form is built. It redraws the calendar side from
// it but does not reload the day's list, which is LoadDay's work.
void TResByDay::SetShownDate(int Date) {
  ShownDate = Date;
  // ShownDate is already new at this point, so if setting the radio button runs CalendarKindClick,
  // that finds both in agreement and converts nothing.
  gr->setItemIndex(ShowsHijri() ? 1 : 0);
  // Beside the calendar kinds: the shown day's Hijri date, whichever calendar the month is drawn in.
  lblShownDate->setCaption(
      web::Text::Same(core::IntDateToDashText(ShowsHijri() ? Date : lib::ConvertDate(Date))));
  // For 20250914 the year is 20250914 / 10000 = 2025, the month 202509 % 100 = 9 and the day
  // 20250914 % 100 = 14.
  edtYear->setText(std::to_string(Date / 10000));
  edtMonth->setText(std::to_string(Date / 100 % 100));
  edtDay->setText(std::to_string(Date % 100));
  DrawMonth();
}

void TResByDay::DatePartTyped(char Part) {
  web::Edit* edit = Part == 'y' ? edtYear : Part == 'm' ? edtMonth : edtDay;
  // TypeDatePart works out both the new date and the text the box should keep while the user is
  // still typing.
  const TTypedDate typed = TypeDatePart(ShownDate, Part, edit->Text());
  SetShownDate(typed.Date);
  // SetShownDate has just rewritten the three boxes from the date, so the typed box gets its text
  // back last. In the other order it would be lost.
  edit->setText(typed.Text);
}

void TResByDay::DrawMonth() {
  const int first = FirstColumnOfMonth(ShownDate);
  const int days = lib::IntDateDaysInMonth(ShownDate);
  // The day of ShownDate, not the present date: the brackets mark the shown day and move with each
  // click.
  const int today = ShownDate % 100;
  for (int i = 0; i < 42; ++i) {
    // Cell 0 is Saturday of the first week. In a month that begins on a Monday (first = 3), cells
    // 0 and 1 give -1 and 0 and stay blank, and cell 2 gives day 1.
    const int day = i + 2 - first;
    const bool inMonth = day >= 1 && day <= days;
    DayButtons[i]->setEnabled(inMonth);
    const std::string caption = inMonth ? std::to_string(day) : "";
    DayButtons[i]->setCaption(web::Text::Same(day == today ? "[" + caption + "]" : caption));
  }
}

// Gives the 42 cells in button order without the brackets, blank outside the month. The day
// formula must stay the same as in DrawMonth.
std::vector<std::string> TResByDay::MonthCaptions() const {
  std::vector<std::string> out;
  const int first = FirstColumnOfMonth(ShownDate);
  const int days = lib::IntDateDaysInMonth(ShownDate);
  for (int i = 0; i < 42; ++i) {
    const int day = i + 2 - first;
    out.push_back(day >= 1 && day <= days ? std::to_string(day) : "");
  }
  return out;
}

void TResByDay::DayClick(int Row, int Column) {
  // The reverse of DrawMonth for rows and columns counted from 1. With first = 3, row 1 column 3
  // gives 0 + 3 + 1 - 3 = day 1, and row 2 column 1 gives 7 + 1 + 1 - 3 = day 6.
  const int day = (Row - 1) * 7 + Column + 1 - FirstColumnOfMonth(ShownDate);
  if (day < 1 || day > lib::IntDateDaysInMonth(ShownDate)) return;
  // Dividing and multiplying by 100 clears the day: 20250914 becomes 20250900, and day 6 makes it
  // 20250906.
  SetShownDate(ShownDate / 100 * 100 + day);
}

// Months and years of the shown calendar: a Hijri month moves to the next Hijri month, not by a Gregorian
// month's length (which would change the shown day or skip a month).
void TResByDay::MoveMonths(int Months) {
  SetShownDate(core::CalendarAddMonths(ShownDate, Months));
}
void TResByDay::MoveYears(int Years) {
  SetShownDate(core::CalendarAddYears(ShownDate, Years));
}

// The calendar is read from the date itself, so no separate flag has to be kept in step with it.
bool TResByDay::ShowsHijri() const {
  return calendar::IsHijriIntDate(ShownDate);
}

void TResByDay::CalendarKindClick() {
  const bool hijri = gr->ItemIndex() == 1;
  // Converts just when the choice differs from the date's calendar. Without the test, a second
  // call for the same choice would turn the date back.
  if (hijri != ShowsHijri()) SetShownDate(lib::ConvertDate(ShownDate));
}

// Gives a new reservation the shown day and the present time. The zeros for doctor, clinic and
// patient show as blank cells and wait for the user's choice.
void TResByDay::NewRecord() {
  db_.FieldByName("Trans_date").SetAsInteger(ShownDate);
  db_.FieldByName("Trans_time").SetAsInteger(NowHHMM());
  db_.FieldByName("Status_id").SetAsInteger(1);
  db_.FieldByName("Doctor_id").SetAsInteger(0);
  db_.FieldByName("Clinic_id").SetAsInteger(0);
  db_.FieldByName("Cust_id").SetAsInteger(0);
  db_.FieldByName("iAdjust").SetAsInteger(0);
  // This number is provisional, for display while the row is being filled in; BeforePost takes
  // another one under the lock.
  db_.FieldByName("Booking_Id").SetAsVariant(core::GetNextID("Reservations", "Booking_Id", ""));
}

// Copies the row by value from either dataset, so a question's answer can still use it after the
// grid has moved. Both queries must return these columns.
TReservation TResByDay::CurrentRow(const lib::Tx60ADODataSet& Ds) const {
  TReservation r;
  r.Booking_Id = Ds.FieldByName("Booking_Id").AsInteger();
  r.Clinic_id = static_cast<int32_t>(Ds.FieldByName("Clinic_id").AsInteger());
  r.Doctor_id = static_cast<int32_t>(Ds.FieldByName("Doctor_id").AsInteger());
  r.Trans_date = static_cast<int32_t>(Ds.FieldByName("Trans_date").AsInteger());
  r.Trans_time = static_cast<int32_t>(Ds.FieldByName("Trans_time").AsInteger());
  r.Cust_id = Ds.FieldByName("Cust_id").AsInteger();
  r.Status_id = static_cast<int32_t>(Ds.FieldByName("Status_id").AsInteger());
  return r;
}

void TResByDay::BeforePost() {
  const TReservation row = CurrentRow(db_);
  // Stays empty for a new row. For an edited one it carries the doctor, date and time from before
  // the edit, which lets CheckReservation compare the old booking with the new; its other members
  // are not filled.
  std::optional<TReservation> stored;
  if (db_.State() == lib::DataSetState::Edit) {
    TReservation s;
    s.Doctor_id = static_cast<int32_t>(db_.FieldByName("Doctor_id").OldValue().AsInt());
    s.Trans_date = static_cast<int32_t>(db_.FieldByName("Trans_date").OldValue().AsInt());
    s.Trans_time = static_cast<int32_t>(db_.FieldByName("Trans_time").OldValue().AsInt());
    stored = s;
  }
  // Post runs this and the write in one transaction: the lock keeps another session from booking the same
  // doctor and time between the check and the insert, and from taking the same booking number.
  LockReservations();
  // Another session may have used the number shown since NewRecord, so an inserted row is numbered
  // again now that the lock is held. An edited row keeps its number.
  if (db_.State() == lib::DataSetState::Insert)
    db_.FieldByName("Booking_Id").SetAsVariant(core::GetNextID("Reservations", "Booking_Id", ""));
  // Today is given in the calendar of the row's own date. The None case alone lets the write go
  // on; the others need no break because ShowMsgAndAbort does not return.
  switch (CheckReservation(row, stored, TodayFor(row.Trans_date), NowHHMM())) {
    case TReservationFault::None:
      return;
    case TReservationFault::NoStatus:
      core::ShowMsgAndAbort(Fx.GetItem(kNoStatus), this);
    case TReservationFault::NoDoctor:
      core::ShowMsgAndAbort(Fx.GetItem(kNoDoctor), this);
    case TReservationFault::NoPatient:
      core::ShowMsgAndAbort(Fx.GetItem(kNoPatient), this);
    case TReservationFault::DoctorBusy:
      core::ShowMsgAndAbort(Fx.GetItem(kDoctorBusy), this);
    case TReservationFault::PastDate:
      core::ShowMsgAndAbort(core::LangText("التاريخ غير صحيح", "Incorrect Date"), this);
    case TReservationFault::PastTime:
      core::ShowMsgAndAbort(core::LangText("الوفت  غير صحيح", "Incorrect Time"), this);
  }
}

// Runs after inserts and edits alike, so the status change made by ResToInvoiceDayClick passes
// here too. The values are those of the row just saved.
void TResByDay::AfterPost() {
  NavButtons();
  const TReservation r = CurrentRow(db_);
  SendReservationSms(r.Clinic_id, r.Doctor_id, r.Trans_date, r.Trans_time);
}

void TResByDay::DoctorChanged() {
  // The clinic can be written just while the row is being edited or inserted.
  if (db_.State() == lib::DataSetState::Browse || db_.State() == lib::DataSetState::Inactive) return;
  const TReservation r = CurrentRow(db_);
  if (r.Doctor_id < 1) return;
  // The clinic depends on the reservation's date and time as well as on the doctor.
  const int clinic = core::GetDutyClinic(
      r.Doctor_id, r.Trans_date, static_cast<int>(db_.FieldByName("iAdjust").AsInteger()), r.Trans_time);
  // Without a duty clinic the one already in the row stays. The user can still change a clinic
  // filled in here.
  if (clinic > 0) db_.FieldByName("Clinic_id").SetAsInteger(clinic);
}

void TResByDay::PickPatientClick() {
  if (!db_.Active()) return;
  SelectPatient([this](TCustSelecTUniForm& d, int result) {
    // This runs later, when the picker closes, so UsePatient tests again that the list is open.
    if (result == web::mrOk) UsePatient(d.Cust_id);
  });
}

void TResByDay::UsePatient(int64_t Cust_id) {
  if (!db_.Active() || Cust_id <= 0) return;
  // A patient entered a moment ago is not in the lookup yet, and the cell could not show the name
  // without this reload.
  FillLookups();
  // A row already being edited or inserted is left in that state. From browsing, Edit() also asks
  // for the "Edit" right through BeforeEdit.
  if (db_.State() == lib::DataSetState::Browse) db_.Edit();
  db_.FieldByName("Cust_id").SetAsInteger(Cust_id);
  // The patient's telephone and file show beside the reservation at once, as the day's list reads them.
  lib::Tx60ADODataSet patient(&core::UniMainModule()->Conn);
  // If this query fails the patient stays chosen; the phone and file cells are just not refreshed.
  if (!core::OpenDataSet(patient, kPatientPhoneAndFileSql, true, db::Row{Cust_id})) return;
  db_.SetShownValue("CustPhone", patient.FieldByName("Phone").AsVariant());
  db_.SetShownValue("FileInfoA", patient.FieldByName("Name_a").AsVariant());
  db_.SetShownValue("FileInfoE", patient.FieldByName("Name_e").AsVariant());
}

void TResByDay::NewPatientClick() {
  if (!db_.Active()) return;
  // The new file's number goes the same way as a picked patient, and a cancelled file leaves the
  // reservation as it was.
  ShowNewPatient([this](const TPatientFileResult& r) {
    if (r.ModalResult == web::mrOk) UsePatient(r.SavedCust_id);
  });
}

void TResByDay::ResToInvoiceDayClick() {
  core::RequireRight({core::rights::Reservations_Day, "Edit"}, this);
  if (!db_.Active() || db_.RecNo() == 0) return;
  // The reservation the question is about is the one converted, wherever the grid stands by the answer.
  const TReservation asked = CurrentRow(db_);
  lib::SelectYes(
      core::LangText("ستم تحويل الحجز الى فاتورة ", "Reservasion will converted to invoice "), false,
      [this, asked](bool yes) {
        // Tests the status of the copied row, so moving the grid during the question does not
        // change the outcome.
        if (!yes || asked.Status_id != 1) return;
        // The values must stand in the order of the field names given to Locate.
        const db::Variant key[] = {db::Variant(asked.Clinic_id), db::Variant(asked.Doctor_id),
                                   db::Variant(asked.Trans_date), db::Variant(asked.Trans_time)};
        // Brings the grid back to the row that was asked about. If it is no longer in the list,
        // neither the invoice nor the status change happens.
        if (!db_.Locate("Clinic_id;Doctor_id;Trans_date;Trans_time", std::span<const db::Variant>(key)))
          return;
        OpenNewCashInvoice(asked.Doctor_id, asked.Cust_id);
        // Goes through db_ like a user's edit, so the right and the checks in BeforePost apply.
        // Status 2 then keeps NavButtons from offering the conversion again.
        db_.Edit();
        db_.FieldByName("Status_id").SetAsInteger(2);
        db_.Post();
        btnResToInvoice->setEnabled(false);
        LoadDay();
      });
}

void TResByDay::PrintDayClick() {
  // The condition and its parameter travel as a pair, one value for the one question mark.
  PrintReservationList({"Reservations.Trans_date = ?", {db::Variant(ShownDate)}},
                       core::DayDateText(ShownDate, 0, false));
}

TReservationSearch TResByDay::SearchBoxes() const {
  TReservationSearch s;
  s.ByNumber = chRecordNo->Checked();
  s.NumberFrom = edtNoFrom->AsInteger();
  s.NumberTo = edtNoTo->AsInteger();
  s.ByDate = chDate->Checked();
  // An empty date box is passed on as 0.
  s.DateFrom = edtDateFrom->IsEmpty() ? 0 : edtDateFrom->dateValue();
  s.DateTo = edtDateTo->IsEmpty() ? 0 : edtDateTo->dateValue();
  s.ByTime = chTime->Checked();
  // A negative value means there is no usable time. 0 cannot play that part because it is
  // midnight, so the default of TReservationSearch is left in place instead.
  if (edtTimeFrom->timeValue() >= 0) s.TimeFrom = edtTimeFrom->timeValue();
  if (edtTimeTo->timeValue() >= 0) s.TimeTo = edtTimeTo->timeValue();
  // std::stoi throws on text that is not a number, so ComboCode has to return digits even when
  // nothing is selected, as after SearchClear.
  s.Doctor_id = std::stoi(core::ComboCode(*cbDoctor_id));
  s.Clinic_id = std::stoi(core::ComboCode(*cbClinic_id));
  s.Cust_id = SearchCust_id;
  return s;
}

// Also serves as the refresh after a conversion or a deletion, and then searches by what the boxes
// hold at that moment.
void TResByDay::SearchClick() {
  LastSearch_ = ReservationSearchCondition(SearchBoxes(), owner().isArabic());
  // Without a condition the search would read the whole table, so it is refused, and the earlier
  // result stays in the grid.
  if (LastSearch_.Where.Empty())
    core::ShowMsgAndAbort(core::LangText("من فضلك اختر مجالات بخث اقل ", "Please Select less data periods"),
                          this);
  core::OpenDataSet(db2, ReservationSearchSql(LastSearch_.Where.Text), true, LastSearch_.Where.Params);
  // The count is left blank when the query did not open, which tells a failure from a search that
  // found 0 rows.
  LCount->setCaption(web::Text::Same(db2.Active() ? std::to_string(db2.RecordCount()) : ""));
}

void TResByDay::ResToInvoiceSearchClick() {
  // db2 has none of the right checks that hang on db_, so the search actions ask for the right
  // themselves.
  core::RequireRight({core::rights::Reservations_Day, "Edit"}, this);
  if (!db2.Active() || db2.RecNo() == 0) return;
  const TReservation asked = CurrentRow(db2);
  lib::SelectYes(core::LangText("ستم تحويل الحجز الى فاتورة ", "Reservasion will converted to invoice "),
                 false, [this, asked](bool yes) {
                   if (!yes || asked.Status_id != 1) return;
                   OpenNewCashInvoice(asked.Doctor_id, asked.Cust_id);
                   // Writes the status by a routine of its own, not through db_, so BeforePost and
                   // AfterPost do not run for it. A failure is reported after the invoice has been
                   // opened.
                   if (!MarkReservationInvoiced(asked))
                     core::ShowFailure(this, core::UniMainModule()->Conn.LastError(), name());
                   SearchClick();
                 });
}

void TResByDay::DeleteSearchClick() {
  core::RequireRight({core::rights::Reservations_Day, "Delete"}, this);
  if (!db2.Active() || db2.RecNo() == 0) return;
  // The copy fixes which reservation is deleted, even if the grid's row changes before the answer.
  const TReservation asked = CurrentRow(db2);
  lib::SelectYes(core::LangText("سيتم حذف  الحجز ", "Reservasion will deleted"), false,
                 [this, asked](bool yes) {
                   if (!yes) return;
                   if (!DeleteReservation(asked))
                     core::ShowFailure(this, core::UniMainModule()->Conn.LastError(), name());
                   // The search runs again after a failure as well, so the grid shows what is
                   // really stored.
                   SearchClick();
                 });
}

// The search page edits nothing itself; the right is still asked, as the button promises an edit.
void TResByDay::EditSearchClick() {
  core::RequireRight({core::rights::Reservations_Day, "Edit"}, this);
}

void TResByDay::PrintSearchClick() {
  // Builds the condition from the boxes afresh rather than from LastSearch_, so the printout
  // follows what they hold now and works without a search first.
  const TReservationCondition c = ReservationSearchCondition(SearchBoxes(), owner().isArabic());
  if (c.Where.Empty())
    core::ShowMsgAndAbort(core::LangText("من فضلك اختر مجالات بخث اقل ", "Please Select less data periods"),
                          this);
  PrintReservationList(c.Where, c.Title);
}

void TResByDay::SearchClear() {
  // With db2 closed, the conversion and delete buttons return without asking anything.
  db2.Close();
  LCount->setCaption(web::Text::Same(""));
  chDate->setChecked(false);
  chTime->setChecked(false);
  for (web::Edit* e : {edtDateFrom, edtDateTo, edtTimeFrom, edtTimeTo}) e->setText("");
  // -1 leaves the combo without a selection.
  cbDoctor_id->setItemIndex(-1);
  cbClinic_id->setItemIndex(-1);
  SearchCust_id = 0;
  btn_Cust_name_->setCaption(web::Text::Same("0"));
}

void TResByDay::PickSearchPatientClick() {
  SelectPatient([this](TCustSelecTUniForm& d, int result) {
    // A cancelled picker keeps the patient chosen before.
    if (result != web::mrOk || d.Cust_id <= 0) return;
    // The number is what the search uses and the caption is what the user sees, so they change
    // together.
    SearchCust_id = d.Cust_id;
    btn_Cust_name_->setCaption(core::PatientName(d.Cust_id));
  });
}

namespace {

void OpenReservations(int DoctorFilter) {
  core::OpenScreen<TResByDay>({core::ServiceCheck::OpenRight, core::rights::Reservations_Day},
                              {.Prepare =
                                   [DoctorFilter](TResByDay& form) {
                                     // Set before FxBeforeOpen because its LoadDay already reads
                                     // the filter.
                                     form.DoctorFilter = DoctorFilter;
                                     form.FxBeforeOpen();
                                   },
                               .AnyoneLoggedIn = false});
}

}  // namespace

void ShowReservationsDay() {
  // 0 switches the doctor condition off, so the list holds the reservations of all doctors.
  OpenReservations(0);
}

// A user who is no doctor gets a doctor's empty list, never everybody's.
void ShowDoctorReservationsDay(int Doctor_id) {
  // -1 is not 0, so LoadDay keeps the doctor condition on. Passing a Doctor_id of 0 straight
  // through would switch it off.
  OpenReservations(Doctor_id > 0 ? Doctor_id : -1);
}

}  // namespace care
