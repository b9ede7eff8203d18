/*
 * Prints the file sheet of one patient, headed with a chosen doctor. RunReport needs both a
 * patient name and a doctor, and stops with a message when either is absent. The patient number
 * selects the row, while the doctor only supplies a heading variable. Card fields shared with
 * other code are extended here with a registration date before the rows are printed.
 */
#include "report_screens/patient_general/rep_452_patient_file.h"

#include "core/date_texts.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/report/report_data.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/patient_general/patient_card_fields.h"
#include "report_screens/patient_general/patient_general_records.h"

namespace report_screens {

TRep452::TRep452(web::Session& s)
    : TPatientGeneralDialog(s, "TRep452", {.en = "Patient Files", .ar = "ملفات المرضى"}) {
  AddPatientPicker(false);
  Doctor_id = AddCodeCombo(web::Text{.en = "Doctor", .ar = "الطبيب"}, "Doctor_id",
                           masterdata::kDoctorNamesSql, "Doctor_id", "Name_a", "Name_e");
}

void TRep452::RunReport() {
  int64_t patient = PatientNumber();
  // A number typed without a name is enough: the name is looked up and written back into the
  // entry. This must run before the blank test below, which would otherwise refuse that input.
  if (patient > 0 && lib::IsBlank(Cust_name_->Text())) Cust_name_->setText(PatientName(patient));
  if (lib::IsBlank(Cust_name_->Text()))
    core::ShowMsgAndAbort(core::LangText("يجب إدخال اسم المريض.", "You must enter patient name."));
  reports::TReportCondition where;
  where.Add("Customers.Cust_ID = ?", {db::Variant(patient)});
  // The doctor is required although the statement is not filtered by it; without a choice the
  // sheet would have no doctor for its heading.
  if (!ShowsChoice(*Doctor_id))
    core::ShowMsgAndAbort(core::LangText("يجب اختيار اسم الطبيب.", "You must select doctor name."));
  const std::string sql = Rep452SQL();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
  auto calculated = PatientCardCalculated(false);
  // RegDate holds the date as an integer. Zero or a negative number gives an empty value instead
  // of being converted to a date.
  calculated.push_back({"Reg_Date", [](const TRowValue& row) {
                          int date = static_cast<int>(row("RegDate").AsInt());
                          return date > 0 ? db::Variant(core::IntDateToDate(date)) : db::Variant();
                        }});
  // The text shown in the combo is printed, not the doctor's code.
  std::string doctor = Doctor_id->Text();
  PrintRowSets("452", {{"db", RowsWithCalculated(db, calculated)}},
               [&](report::ReportData& d) { d.SetVariable("_DoctorName", db::Variant(doctor)); });
}

void PrintRep452() {
  reports::OpenParameterReport<TRep452>(core::rights::Rep_452);
}

}  // namespace report_screens
