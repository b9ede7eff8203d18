/*
 * Prints a visit card for one patient with a chosen doctor and clinic. The patient comes from a
 * picker, and LoadPatient keeps the number in loaded_ for printing and the details in info_ for
 * the labels. Picking a doctor refills the clinic list from that doctor's duty rows, so the doctor
 * has to be chosen before the clinic. RunReport checks both choices, reads the patient row again
 * from the database and passes the two names as variables.
 */
#include "report_screens/patient_general/rep_418_visit_card.h"

#include <charconv>

#include "care/pickers/patient_pickers.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/messages.h"
#include "core/patient_records.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/report/report_data.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/record_name.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/patient_general/patient_card_fields.h"
#include "report_screens/patient_general/patient_general_records.h"
#include "report_screens/printouts/printouts_records.h"

namespace report_screens {

namespace {

// The chosen code of a combo as a number (0 for none).
int64_t ChosenNumber(const web::ComboBox& combo) {
  // from_chars throws nothing and leaves its target alone when it fails, so an empty or
  // non-numeric code returns the 0 set here, while "12" returns 12.
  int64_t code = 0;
  std::string text = core::ComboCode(combo);
  std::from_chars(text.data(), text.data() + text.size(), code);
  return code;
}
}  // namespace

TRep418::TRep418(web::Session& s)
    : TPatientGeneralDialog(s, "TRep418", {.en = " Patient visit", .ar = "زيارة مريض"}) {
  auto* g = Filters();
  Cust_name = g->add<web::Button>("Cust_name", web::Text{.en = "Patient...", .ar = "المريض..."});
  lblName = g->addField<web::Label>(web::Text{.en = "Name", .ar = "الاسم"}, "lblName");
  lblFileType = g->addField<web::Label>(web::Text{.en = "File type", .ar = "نوع الملف"}, "lblFileType");
  lblBalance = g->addField<web::Label>(web::Text{.en = "Balance", .ar = "الرصيد"}, "lblBalance");
  lblCompany = g->addField<web::Label>(web::Text{.en = "Company", .ar = "الشركة"}, "lblCompany");
  lblClass = g->addField<web::Label>(web::Text{.en = "Class", .ar = "الفئة"}, "lblClass");
  Doctor_id = AddCodeCombo(web::Text{.en = "Doctor", .ar = "الطبيب"}, "Doctor_id",
                           masterdata::kDoctorNamesSql, "Doctor_id", "Name_a", "Name_e");
  Clinic_id = Filters()->addField<web::ComboBox>(web::Text{.en = "Clinic", .ar = "العيادة"}, "Clinic_id");
  Cust_name->OnClick.connect([this](web::Button*) { SearchPatient(); });
  Doctor_id->OnChange.connect([this](web::ComboBox*) { RefillClinics(); });
  // The picker opens as soon as the dialog shows, but only with a user signed in (a User_id other
  // than 0).
  OnShow.connect([this] {
    if (core::UniMainModule() && core::UniMainModule()->UserInfo.User_id != 0) SearchPatient();
  });
}

// The result arrives in a callback, so code placed after this call cannot count on a patient
// having been picked. Cancelling, or returning without a number, leaves the patient already loaded
// in place.
void TRep418::SearchPatient() {
  care::SelectPatient([this](care::TCustSelecTUniForm& picker, int result) {
    if (result == web::mrOk && picker.Cust_id > 0) LoadPatient(picker.Cust_id);
  });
}

// Record and number are reset before the lookup, so a failed one does not leave the former
// patient's number to be printed. loaded_ is set only when GetCustomerInfo succeeds, and the
// labels are rewritten in either case.
void TRep418::LoadPatient(int64_t custId) {
  info_ = core::CustInfoRec{};
  loaded_ = 0;
  if (custId > 0 && core::GetCustomerInfo(info_, custId)) loaded_ = custId;
  lblName->setCaption(web::NameText(info_.Cust_name_e, info_.Cust_name));
  lblBalance->setCaption(web::Text::Same(info_.BalanceStr));
  lblCompany->setCaption(web::Text::Same(info_.CompanyName));
  lblFileType->setCaption(web::Text::Same(info_.FileTypeName));
  lblClass->setCaption(web::Text::Same(info_.ClassName));
}

// The clinics of the picked doctor's duty rows, each once.
void TRep418::RefillClinics() {
  // Binds 0 when no doctor is chosen, so the list is still refilled and does not keep the previous
  // doctor's clinics.
  const int64_t doctor = ShowsChoice(*Doctor_id) ? ChosenNumber(*Doctor_id) : 0;
  core::FillCodeComboLang(*Clinic_id, kDoctorDutyClinicsSql, "Item_id", "Name_a", "Name_e",
                          std::vector<db::Variant>{db::Variant(doctor)});
}

void TRep418::RunReport() {
  // Both choices are checked before the database is read, the doctor first because the clinic list
  // depends on it.
  if (!ShowsChoice(*Doctor_id))
    core::ShowMsgAndAbort(core::LangText("يجب تحديد سجل الطبيب.", "Doctor must be specified."));
  if (Clinic_id->ItemIndex() < 0)
    core::ShowMsgAndAbort(core::LangText("يجب تحديد سجل العيادة.", "Clinic must be specified."));
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, VisitCardPatientSQL(), {db::Variant(loaded_)})) return;
  // The names are reduced to the current language here, so the template receives one plain text
  // for each.
  std::string doctor =
      masterdata::DoctorNames(static_cast<int>(ChosenNumber(*Doctor_id))).pick(core::CurrentIsArabic());
  std::string clinic = ClinicNames(ChosenNumber(*Clinic_id)).pick(core::CurrentIsArabic());
  // The card's calculated fields are added to the patient row before it reaches the template.
  PrintRowSets("418", {{"db", RowsWithCalculated(db, PatientCardCalculated(true))}},
               [&](report::ReportData& d) {
                 d.SetVariable("_DoctorName", db::Variant(doctor));
                 d.SetVariable("_ClinicName", db::Variant(clinic));
               });
  Doctor_id->SetFocus();
}

void PrintRep418() {
  reports::OpenParameterReport<TRep418>(core::rights::Rep_418);
}

}  // namespace report_screens
