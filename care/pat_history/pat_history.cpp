/*
 * Runs the screen of one patient's history: it loads the patient's records, shows one of them in
 * the controls, and writes the typed values back. LoadPatient fills Records and opens the bills
 * and examinations, ShowRecord copies Records[Current] to the controls, and TypedRecord makes the
 * opposite trip for SaveClick. The shared state is Cust_id, Records, Current and Changed; the
 * commands that leave a record call SaveClick first when Changed is set and stop if it returns
 * false. A save reloads Records, so indexes taken before it have to be checked again afterwards.
 */
#include "care/pat_history/pat_history.h"

#include <algorithm>
#include <exception>

#include "care/analysis_front_desk/examination_actions.h"
#include "care/analysis_front_desk/examinations.h"
#include "care/pat_history/history_printout.h"
#include "care/pickers/patient_pickers.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/clinical_record_form.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "library/tx11_date_field.h"
#include "library/tx11_time_field.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/memo.h"
#include "platform/web/modal_result.h"
#include "platform/web/page_control.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/tab_sheet.h"

namespace care {

namespace {

// The boxes are dereferenced without a test, so the vector must hold no null. Their order becomes
// the order of the characters in the stored text.
std::string Checks(const std::vector<web::CheckBox*>& boxes) {
  std::vector<bool> ticked;
  for (const web::CheckBox* b : boxes) ticked.push_back(b->Checked());
  return PackChecks(ticked);
}

void ShowChecks(const std::vector<web::CheckBox*>& boxes, const std::string& text) {
  // Unpacking to the number of boxes makes ticked[i] valid for each box even when the stored text
  // is short or empty, as it may be when no record is current.
  const std::vector<bool> ticked = UnpackChecks(text, boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(ticked[i]);
}

}  // namespace

TPatHistory::TPatHistory(web::Session& session) : core::TDataForm(session, "PatHistory") {
  setCaption({.en = "Patient history file", .ar = "الملف الإلكتروني"});
  for (auto* ds : {&db1, &dbLines, &db3}) {
    ds->SetConnection(&core::UniMainModule()->Conn);
    ds->ReadOnly = true;
  }
  db1.Name = "db1";
  db1.AddField<lib::Tx11DateField>("Bill_date");
  // Moving to another bill reloads the lines below it. The handler captures this, which is why the
  // destructor clears it.
  db1.AfterScroll = [this](lib::Tx60ADODataSet&) { LoadLines(); };
  dbLines.Name = "dbLines";
  db3.Name = "db3";
  db3.AddField<lib::Tx11DateField>("T_Date");
  for (auto* ds : {&db1, &dbLines, &db3}) RegisterDataSet(*ds);

  BuildToolbar();
  // Pages has to exist before the three page builders run, because each adds its sheets to it.
  // SetupForm comes last, when all the controls have been created.
  Pages = add<web::PageControl>("Pages");
  Pages->setAlign(web::Align::Client);
  BuildRecordPage();
  BuildMentalPage();
  BuildListsPages();
  core::SetupForm(*this);
}

TPatHistory::~TPatHistory() {
  // Cleared first, so that a scroll of db1 during destruction cannot run LoadLines on a form that
  // is being taken apart.
  db1.AfterScroll = nullptr;
  // The grids hold plain pointers to the sources in bills_, lines_ and exams_, which are destroyed
  // with this class's members. Detaching them here keeps a grid from reaching a source that is
  // gone. The test for null covers a grid that was not created.
  for (web::DbGrid* g : {gBills, G, gExams})
    if (g) g->setSource(nullptr);
}

void TPatHistory::BuildToolbar() {
  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  core::AddAction(*bar, "btnPatient", {.en = "Patient", .ar = "المريض"}, [this] { PatientClick(); });
  core::AddAction(*bar, "btnAdd", {.en = "Add", .ar = "إضافة"}, [this] { AddClick(); });
  core::AddAction(*bar, "btnSave", {.en = "Save", .ar = "حفظ"}, [this] { SaveClick(); });
  core::AddAction(*bar, "btnCancel", {.en = "Cancel", .ar = "تراجع"}, [this] { CancelClick(); });
  core::AddAction(*bar, "btnFirst", {.en = "First", .ar = "الأول"}, [this] { MoveTo(0); });
  // MoveTo limits the index, so Prior on the first record passes -1 and stays at 0, and Next on
  // the last one stays there as well.
  core::AddAction(*bar, "btnPrior", {.en = "Prior", .ar = "السابق"}, [this] { MoveTo(Current - 1); });
  core::AddAction(*bar, "btnNext", {.en = "Next", .ar = "التالى"}, [this] { MoveTo(Current + 1); });
  core::AddAction(*bar, "btnLast", {.en = "Last", .ar = "الأخير"},
                  [this] { MoveTo(static_cast<int>(Records.size()) - 1); });
  core::AddAction(*bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, [this] { PrintClick(); });
  core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "خروج"}, [this] { Close(web::mrCancel); });
  auto* labels = add<web::Panel>("pnlLabels", web::Align::Top);
  lblPatient = labels->add<web::Label>("lblPatient");
  LblCount = labels->add<web::Label>("LblCount", web::Text::Same("0"));
}

// The record's dates and texts on one page, its past conditions and its mental status findings on their
// own pages, so each fits the screen.
void TPatHistory::BuildRecordPage() {
  web::TabSheet* page = Pages->addPage("tsHistory", {.en = "History", .ar = "التاريخ المرضي"});
  // The parameter is auto* because the same handler serves edits and check boxes. It captures this
  // by value, so it remains usable after the builder has returned.
  auto changed = [this](auto*) { Changed = true; };
  auto* fields = page->add<web::FieldGrid>("gDates", 2);
  fields->setAlign(web::Align::Top);
  xTheDate =
      fields->addField<web::Edit>({.en = "Date :", .ar = "التاريخ :"}, "xTheDate", web::EditKind::Date);
  xLastEye = fields->addField<web::Edit>({.en = "Date of last eye exam :", .ar = "تاريخ آخر فحص للعين :"},
                                         "xLastEye", web::EditKind::Date);
  xLastXray = fields->addField<web::Edit>(
      {.en = "Date of last chest x-ray :", .ar = "تاريخ آخر أشعة للصدر :"}, "xLastXray", web::EditKind::Date);
  xLastBone = fields->addField<web::Edit>(
      {.en = "Date of last bone density test :", .ar = "تاريخ آخر فحص لكثافة العظام :"}, "xLastBone",
      web::EditKind::Date);
  E1 = fields->addField<web::Edit>({.en = "Diagnosis :", .ar = "التشخيص :"}, "E1");
  E2 = fields->addField<web::Edit>({.en = "Current treatment(s)", .ar = "العلاج الحالي"}, "E2");
  ChangeDiagto = fields->addField<web::Edit>({.en = "change diagnosis to :", .ar = "تغيير التشخيص إلى :"},
                                             "ChangeDiagto");
  ModifyTreat = fields->addField<web::Edit>(
      {.en = "modify treatments to the following :", .ar = "تعديل العلاج إلى ما يلي :"}, "ModifyTreat");
  E3 = fields->addWide<web::Memo>({.en = "Remarks", .ar = "ملاحظات"}, "E3");
  E3->setRows(3);
  for (web::Edit* e : {xTheDate, xLastEye, xLastXray, xLastBone}) e->OnChange.connect(changed);
  // The cast lets the memo share the loop with the edits, so all five texts get the same limit of
  // 255 characters and the same change handler.
  for (web::Edit* e : {E1, E2, ChangeDiagto, ModifyTreat, static_cast<web::Edit*>(E3)}) {
    e->setMaxLength(255);
    e->OnChange.connect(changed);
  }

  web::TabSheet* conditions =
      Pages->addPage("tsConditions", {.en = "Past medical history", .ar = "التاريخ المرضي السابق"});
  auto* lists = conditions->add<web::Panel>("pnlConditions", web::Align::Top);
  lists->setGridColumns(4);
  int n = 0;
  for (const TConditionList& list : ConditionLists()) {
    // The names are numbered from 1: the first box of the second list is "CL2_1".
    auto* box = lists->add<web::Panel>("CL" + std::to_string(++n));
    box->setVertical(true);
    std::vector<web::CheckBox*> boxes;
    int i = 0;
    for (const web::Text& item : list.Items) {
      auto* c = box->add<web::CheckBox>("CL" + std::to_string(n) + "_" + std::to_string(++i), item);
      c->OnChange.connect(changed);
      boxes.push_back(c);
    }
    // Pushed in the order of ConditionLists, so Conditions[i] belongs to the i-th pointer in the
    // lists arrays of ShowRecord and TypedRecord. Another order would save ticks to the wrong
    // column.
    Conditions.push_back(std::move(boxes));
  }
}

void TPatHistory::BuildMentalPage() {
  web::TabSheet* page =
      Pages->addPage("tsMental", {.en = "Mental status examination", .ar = "فحص الحالة العقلية"});
  auto changed = [this](auto*) { Changed = true; };
  auto* groups = page->add<web::Panel>("pnlMental", web::Align::Top);
  groups->setGridColumns(6);
  // Sized in advance because the groups do not visit the positions in order.
  Mental.assign(kMentalFindings, nullptr);
  int g = 0;
  for (const TMentalGroup& group : MentalGroups()) {
    auto* box = groups->add<web::Panel>("pnlMental" + std::to_string(++g), web::Align::None, group.Caption);
    box->setStyle(web::Panel::Style::Card);
    box->setVertical(true);
    for (int position : group.Positions) {
      auto* c = box->add<web::CheckBox>("C" + std::to_string(position), MentalFinding(position));
      c->OnChange.connect(changed);
      // Stored by position and not by place on the screen, so regrouping the boxes leaves
      // Mental_state unchanged. The box of finding 47 sits in the sixth group but goes to
      // Mental[46], between those of 24 and 25 in creation order.
      Mental[position - 1] = c;
    }
  }
}

void TPatHistory::BuildListsPages() {
  web::TabSheet* bills = Pages->addPage("tsBills", {.en = "Consult\\Procedure", .ar = "الكشوفات والإجراءات"});
  // The grid receives a raw pointer, so the source is kept in a member that lasts as long as the
  // form. The same holds for lines_ and exams_.
  bills_ = std::make_unique<core::DataSetGridSource>(db1);
  gBills = bills->add<web::DbGrid>("gBills", bills_.get());
  gBills->setAlign(web::Align::Top);
  gBills->setHeight(240);
  gBills->setReadOnly(true);
  gBills->addColumn("Bill_date", {.en = "Date", .ar = "التاريخ"}, 90);
  gBills->addNameColumn("BillTypeE", "BillTypeA", {.en = "Type", .ar = "النوع"}, 110);
  gBills->addColumn("Bill_id", {.en = "Serial", .ar = "المسلسل"}, 70);
  gBills->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 80);
  gBills->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"}, 100);
  gBills->addNameColumn("DoctorNameE", "DoctorNameA", {.en = "Doctor name", .ar = "اسم الطبيب"}, 170);
  gBills->addColumn("NetCost", {.en = "Cost", .ar = "التكلفة"}, 90);
  gBills->addColumn("Credit", {.en = "Credit", .ar = "المدفوع"}, 90);
  gBills->addColumn("Debit", {.en = "Debit", .ar = "المتبقى"}, 90);
  lines_ = std::make_unique<core::DataSetGridSource>(dbLines);
  G = bills->add<web::DbGrid>("G", lines_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Proc_id", {.en = "#", .ar = "#"}, 70);
  G->addNameColumn("Name_e", "Name_a", {.en = "Consult\\Procedure", .ar = "الكشف / الإجراء"}, 320);
  G->addNameColumn("TechName_e", "TechName_a", {.en = "Technical", .ar = "الفني"}, 220);

  web::TabSheet* exams = Pages->addPage(
      "tsExams", {.en = " (Analysis - X-Ray - Ultrasound ) ", .ar = " (تحاليل - أشعة - رنين مغناطيسى) "});
  exams_ = std::make_unique<core::DataSetGridSource>(db3);
  gExams = exams->add<web::DbGrid>("gExams", exams_.get());
  gExams->setAlign(web::Align::Client);
  gExams->setReadOnly(true);
  gExams->addColumn("T_Date", {.en = "Date", .ar = "التاريخ"}, 90);
  gExams->addColumn("Trans_ID", {.en = "Serial", .ar = "المسلسل"}, 70);
  gExams->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 80);
  gExams->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"}, 100);
  gExams->addNameColumn("RefDoctorNameE", "RefDoctorNameA", {.en = "Ref. Doctor", .ar = "الطبيب المحول"},
                        180);
  gExams->addNameColumn("Trans_TypeE", "Trans_TypeA", {.en = "Type", .ar = "النوع"}, 130);
  gExams->OnDblClick.connect([this](web::DbGrid*) { EditExaminationClick(ExamRow(db3)); });
  gExams->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    // Enter does the same as a double click, so an examination can be opened from the keyboard.
    if (key == "Enter") EditExaminationClick(ExamRow(db3));
  });
}

void TPatHistory::FxOpen(int64_t Cust) {
  Pages->setActivePageIndex(0);
  if (Cust > 0) {
    LoadPatient(Cust);
    return;
  }
  // The previous patient's records are dropped before the picker opens, so cancelling it leaves
  // the form with no patient instead of the last one.
  LoadPatient(0);
  PatientClick();
}

void TPatHistory::PatientClick() {
  SelectPatient([this](TCustSelecTUniForm& dialog, int result) {
    // Picking the patient already shown changes nothing and does not reload the file, so typing in
    // progress stays as it is.
    if (result != web::mrOk || dialog.Cust_id <= 0 || dialog.Cust_id == Cust_id) return;
    // What was typed for the patient shown is kept before another patient's file opens.
    if (Changed && !SaveClick()) return;
    LoadPatient(dialog.Cust_id);
  });
}

void TPatHistory::LoadPatient(int64_t Cust) {
  Cust_id = Cust;
  // Emptied before the query, so a failed load leaves no records of the previous patient under the
  // new Cust_id. The rest of the method still runs and shows an empty record.
  Records.clear();
  if (Cust > 0) {
    try {
      Records = LoadHistory(core::UniMainModule()->Conn.Database(), Cust);
    } catch (const std::exception& e) {
      core::ShowFailure(this, e, name());
    }
  }
  // Records come sorted by Row_id, so this selects the highest number: three records give index 2,
  // and none gives -1, the value for no current record.
  Current = static_cast<int>(Records.size()) - 1;
  Changed = false;
  lblPatient->setCaption(core::PatientName(Cust));
  ShowRecord();
  core::OpenDataSet(db1, PatientBillsSql(), true, db::Row{Cust});
  // If db1 did not open, there is no bill to scroll to, so the lines are refreshed here; otherwise
  // the previous patient's lines could remain in the grid.
  if (!db1.Active()) LoadLines();
  core::OpenDataSet(db3, ExaminationsSql("U.Cust_ID = ?"), true, db::Row{Cust});
}

void TPatHistory::LoadLines() {
  const bool has = db1.Active() && db1.RecNo() > 0;
  // Without a current bill both keys are 0 and the query is still run, which replaces the lines of
  // the bill shown before.
  const auto billId = has ? db1.FieldByName("Bill_id").AsInteger() : 0;
  const auto billType = has ? db1.FieldByName("Bill_type").AsInteger() : 0;
  core::OpenDataSet(dbLines, BillLinesSql(), true, db::Row{billId, billType});
}

void TPatHistory::ShowRecord() {
  const bool has = Current >= 0 && Current < static_cast<int>(Records.size());
  // With no current record a default one is shown, so the controls go through the same code and do
  // not keep values of the previous record.
  const THistoryRecord r = has ? Records[Current] : THistoryRecord{};
  const std::string* lists[] = {&r.Arthritis, &r.PastMedical_1, &r.PastMedical_2, &r.PastMedical_3};
  for (size_t i = 0; i < Conditions.size(); ++i) ShowChecks(Conditions[i], *lists[i]);
  ShowChecks(Mental, r.Mental_state);
  xTheDate->setDateValue(r.TheDate);
  xLastEye->setDateValue(r.LasteyeExam_date);
  xLastXray->setDateValue(r.LastXray_date);
  xLastBone->setDateValue(r.LastBoneDensityTest_date);
  E1->setText(r.Diagnose);
  E2->setText(r.CT);
  E3->setText(r.Remarks);
  ChangeDiagto->setText(r.CDT);
  ModifyTreat->setText(r.MDT);
  // The count is shown from 1: Current 2 of five records reads "3 / 5".
  LblCount->setCaption(
      web::Text::Same(has ? std::to_string(Current + 1) + " / " + std::to_string(Records.size()) : "0"));
}

THistoryRecord TPatHistory::TypedRecord() const {
  const auto* m = core::UniMainModule();
  THistoryRecord r =
      Current >= 0 ? Records[Current]
                   : NewHistoryRecord(Cust_id, core::TodayInt(), m->UserInfo.User_id, m->UserInfo.Doctor_id);
  std::string* lists[] = {&r.Arthritis, &r.PastMedical_1, &r.PastMedical_2, &r.PastMedical_3};
  for (size_t i = 0; i < Conditions.size(); ++i) *lists[i] = Checks(Conditions[i]);
  r.Mental_state = Checks(Mental);
  // A visit record always has its day; a cleared date box keeps the one it had.
  if (xTheDate->dateValue() > 0) r.TheDate = xTheDate->dateValue();
  // Unlike TheDate, these three may be cleared; SaveHistoryRecord stores a value of 0 or less as
  // Null.
  r.LasteyeExam_date = xLastEye->dateValue();
  r.LastXray_date = xLastXray->dateValue();
  r.LastBoneDensityTest_date = xLastBone->dateValue();
  r.Diagnose = E1->Text();
  r.CT = E2->Text();
  r.Remarks = E3->Text();
  r.CDT = ChangeDiagto->Text();
  r.MDT = ModifyTreat->Text();
  return r;
}

// True means the caller may go on, either because the record was stored or because there was
// nothing to store. False means it must stay where it is.
bool TPatHistory::SaveClick() {
  if (Cust_id <= 0) return false;
  // A record added but not yet stored has Row_id 0, so neither early return applies and it is
  // saved whatever Changed says.
  const bool stored = Current >= 0 && Records[Current].Row_id > 0;
  if (stored && !Changed) return true;
  if (!stored && Current < 0 && !Changed) return true;
  THistoryRecord r = TypedRecord();
  if (!core::CheckPermission(core::rights::Pat_History, r.Row_id == 0 ? "Add" : "Edit")) {
    // What was typed stays on the screen.
    core::ShowMsg(this, core::NoPermissionText());
    return false;
  }
  try {
    SaveHistoryRecord(core::UniMainModule()->Conn.Database(), r);
    // Read again so that Records reflects the table. The assignment happens after the query
    // succeeds, so an exception leaves the old list and Current in place.
    Records = LoadHistory(core::UniMainModule()->Conn.Database(), Cust_id);
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, name());
    return false;
  }
  // SaveHistoryRecord has written the new number into r, so an added record can be found in the
  // reloaded list too. If it is not there, the last record becomes current.
  const auto at = std::find_if(Records.begin(), Records.end(),
                               [&](const THistoryRecord& x) { return x.Row_id == r.Row_id; });
  Current =
      at == Records.end() ? static_cast<int>(Records.size()) - 1 : static_cast<int>(at - Records.begin());
  Changed = false;
  ShowRecord();
  return true;
}

void TPatHistory::AddClick() {
  if (Cust_id <= 0) return;
  // An earlier added record is saved before another is appended, as AddClick leaves Changed set.
  if (Changed && !SaveClick()) return;
  if (!core::CheckPermission(core::rights::Pat_History, "Add")) {
    core::ShowMsg(this, core::NoPermissionText());
    return;
  }
  const auto* m = core::UniMainModule();
  Records.push_back(NewHistoryRecord(Cust_id, core::TodayInt(), m->UserInfo.User_id, m->UserInfo.Doctor_id));
  Current = static_cast<int>(Records.size()) - 1;
  ShowRecord();
  // A new record is saved by Save even when nothing is ticked.
  Changed = true;
  Pages->setActivePageIndex(0);
}

void TPatHistory::CancelClick() {
  // An added record that was never stored is removed and the last remaining one becomes current:
  // with three stored records, index 3 is erased and Current becomes 2, and with none it becomes
  // -1. For a stored record, ShowRecord puts the loaded values back.
  if (Current >= 0 && Records[Current].Row_id == 0) {
    Records.erase(Records.begin() + Current);
    Current = static_cast<int>(Records.size()) - 1;
  }
  Changed = false;
  ShowRecord();
}

void TPatHistory::MoveTo(int Index) {
  if (Records.empty()) return;
  Index = std::clamp(Index, 0, static_cast<int>(Records.size()) - 1);
  if (Changed && !SaveClick()) return;
  // Limited a second time because SaveClick may have reloaded Records with another size. If the
  // list came back empty, this gives -1, which ShowRecord accepts.
  Current = std::min(Index, static_cast<int>(Records.size()) - 1);
  ShowRecord();
}

void TPatHistory::PrintClick() {
  if (Current < 0) return;
  // The printout is given just the keys of the record, so typed changes have to be in the table
  // before it runs.
  if (Changed && !SaveClick()) return;
  // Current is tested again because the save may have changed it, and a record with Row_id 0 has
  // no number to print by.
  if (Current >= 0 && Records[Current].Row_id > 0) PrintHistoryRecord(Cust_id, Records[Current].Row_id);
}

namespace {

void OpenPatHistory(int64_t Cust) {
  core::RequireRight({core::rights::Pat_History, "Open"});
  auto& form = web::CurrentSession().get<TPatHistory>();
  // With User_id 0 the form is closed before any patient is loaded.
  if (core::UniMainModule()->UserInfo.User_id == 0) {
    form.Close();
    return;
  }
  form.FxOpen(Cust);
  form.Show();
}

}  // namespace

void ShowPatHistory() {
  OpenPatHistory(0);
}

void ShowPatHistoryOf(int64_t Cust_id) {
  // A Cust_id of 0 or less leads to the patient picker, as in ShowPatHistory, because FxOpen tests
  // for a positive value.
  OpenPatHistory(Cust_id);
}

}  // namespace care
