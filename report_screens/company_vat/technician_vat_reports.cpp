// The technicians' list (Rep_508, printed at once), the bill lines they performed (Rep_509) and the VAT
// charged on the bills of a period (Rep_VAT_TAX).
#include "core/code_combos.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"
#include "report_screens/company_vat/company_vat_dialog.h"
#include "report_screens/company_vat/company_vat_records.h"
#include "report_screens/company_vat/company_vat_reports.h"

namespace report_screens {
namespace {

using reports::TReportCondition;

// Lists bill lines with a technician over a period given by two separate date edits. A blank
// technician combo leaves the list open to all technicians, while the Tech_id>0 condition still
// keeps out lines that name none.
class TRep509 : public TCompanyVatDialog {
 public:
  explicit TRep509(web::Session& s)
      : TCompanyVatDialog(s, "TRep509", {.en = "Technical  income", .ar = "دخل الفنيين"}) {
    AddTwoDates();
    Tech_ID = AddCombo({.en = "Technician :", .ar = "الفني :"}, "Tech_ID");
    AddPatientKind();
    core::FillCodeComboLang(*Tech_ID, kTechniciansSql, "Tech_id", "TechName_a", "TechName_e");
  }
  web::ComboBox* Tech_ID = nullptr;

 protected:
  void RunReport() override {
    int from = 0, to = 0;
    ReadTwoDates(from, to);
    // Conditions collect here with their values and reach the statement in where.Apply. ParamsFor
    // is given the same unmodified text, because the bound values have to match the places where
    // the condition goes in.
    TReportCondition where("Bills_a.Deleted = 0");
    AddDates(where, "Bills_a.Bill_date", from, to);
    if (Shows(*Tech_ID)) where.AddCode("Bills_b.Tech_id", *Tech_ID);
    where.AddPatientKind(ChosenPatientKind());
    where.Add("Bills_b.Tech_id>0");
    // The dataset is a local handed over by address, and the title callback captures from and to
    // by reference, so all printing has to finish before RunReport returns.
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    std::string sql = Rep509SQL();
    if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
    reports::PrintReport("509", {{"db", &db}}, [&](report::ReportData& d) {
      SetTitle(d, NamedPeriodTitle(Tech_ID->Text(), from, to));
    });
  }
};

// Reports VAT for a required period, with a clinic filter that counts only while its switch is on.
class TRepVATTAX : public TCompanyVatDialog {
 public:
  explicit TRepVATTAX(web::Session& s)
      : TCompanyVatDialog(s, "TRepVATTAX", {.en = "VAT Report", .ar = "تقرير الضريبة "}) {
    AddDateRange();
    Clinic_id = AddCombo({.en = "Clinic", .ar = "العيادة"}, "Clinic_id");
    ClinicCheckbox = AddSwitch({.en = "Clinic :", .ar = "العيادة :"}, "ClinicCheckbox", Clinic_id);
    AddPatientKind();
    core::FillCodeComboLang(*Clinic_id, kClinicNamesSql, "Item_id", "Name_a", "Name_e");
  }
  web::ComboBox* Clinic_id = nullptr;
  web::CheckBox* ClinicCheckbox = nullptr;

 protected:
  void RunReport() override {
    RequireRange();
    // With the switch on, a blank clinic is refused here, so AddCode below has a code to work
    // with. With the switch off, a clinic still shown in the combo is ignored: the check passes
    // and no clinic condition is added.
    Require(!ClinicCheckbox->Checked() || Shows(*Clinic_id), "من فضلك حدد العيادة.",
            "Please specify the clinic.");
    // AddDateRange fills both from the typed range, and the title callback reads them afterwards.
    int from = 0, to = 0;
    // Cancelled bills charge no tax: they stay out of the report and its totals.
    TReportCondition where("Bills_a.Deleted = 0");
    where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
    if (ClinicCheckbox->Checked()) where.AddCode("Bills_a.Clinic_id", *Clinic_id);
    where.AddPatientKind(ChosenPatientKind());
    // The three tax settings are read at each run, so the statement matches the setup in force
    // when the report is printed.
    const auto& s = core::UniMainModule()->SetupData;
    std::string sql = VatSQL(s.Calculate_the_tax_on_the_price_before_deduction,
                             s.Calculate_the_tax_on_the_price_after_deduction, s.Calculating_the_tax_on_bear);
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
    reports::PrintReport("Tax_rep", {{"db", &db}},
                         [&](report::ReportData& d) { SetTitle(d, PeriodTitle(from, to)); });
    // Reached only after printing; a dataset that does not open returns earlier and leaves the
    // focus where it was.
    DateRange_->SetFocus();
  }
};

}  // namespace

// The right is checked before the database is read. With no dialog there are no conditions, so the
// statement runs as it stands, with no bound values.
void PrintRep508() {
  if (!reports::CheckPrintRight(core::rights::Rep_508, true)) return;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  if (!reports::OpenReportDataSet(db, Rep508SQL())) return;
  reports::PrintReport("508", {{"db", &db}});
}

void PrintRep509() {
  reports::OpenParameterReport<TRep509>(core::rights::Rep_509);
}
void PrintRepVATTAX() {
  reports::OpenParameterReport<TRepVATTAX>(core::rights::Rep_VAT_TAX);
}

}  // namespace report_screens
