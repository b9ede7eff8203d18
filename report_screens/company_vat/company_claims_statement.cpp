// The company claims statement (Rep_458): per patient of a contract, the period's bill lines summed in three
// service-group columns, printed on the company claim's template "505".
#include "core/bill_kinds.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report_data.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "report_screens/company_vat/company_vat_dialog.h"
#include "report_screens/company_vat/company_vat_records.h"
#include "report_screens/company_vat/company_vat_reports.h"
#include "report_screens/company_vat/contract_combos.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"

namespace report_screens {
namespace {

class TRep458 : public TCompanyVatDialog {
 public:
  explicit TRep458(web::Session& s)
      : TCompanyVatDialog(s, "TRep458", {.en = "Company Claims Statement", .ar = "كشف حساب مطالبات شركة  "}) {
    AddTwoDates();
    Contract_id = AddCombo({.en = "Company :", .ar = "الشركة :"}, "Contract_id");
    FillAllContracts(*Contract_id);
  }
  web::ComboBox* Contract_id = nullptr;

 protected:
  void RunReport() override {
    // Both ends of the period are needed: the claim covers a closed period.
    RequireDateRange(!lib::IsBlank(DateFrom_->Text()) && !lib::IsBlank(DateTo_->Text()));
    Require(Shows(*Contract_id), "من فضلك أختر الشركة.", "Invalid company.");
    int from = 0, to = 0;
    ReadTwoDates(from, to);
    reports::TReportCondition where("Bills_a.Deleted=0");
    where.AddBillKind("Bills_a.Bill_type", core::kInsuredBill);
    AddDates(where, "Bills_a.Bill_date", from, to);
    where.AddCode("Bills_a.Contract_id", *Contract_id);
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    std::string sql = Rep458SQL();
    if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;

    db::Variant contract(lib::TextToInt(core::ComboCode(*Contract_id)));
    const TContractParties parties = ContractParties(contract);
    const TStoredNames company = CompanyNames(parties.Company_id),
                       insurer = InsuranceCompanyNames(parties.IC_id);
    std::string companyA = company.Arabic.AsText(), companyE = company.English.AsText();
    std::string icA = insurer.Arabic.AsText(), icE = insurer.English.AsText();
    auto* m = core::UniMainModule();
    reports::PrintReport("505", {}, [&](report::ReportData& d) {
      // The patient named as on the claim printout, which shares the template.
      d.AddDataSet("db", RowsWithCalcFields(db, {"PatientName"}, [](const report::RowCursor& row) {
                     return std::vector<db::Variant>{PatientName(row)};
                   }));
      SetTitle(d, PeriodTitle(from, to));
      for (int i = 0; i < 5; ++i)
        d.SetVariable("Aud" + std::to_string(i + 1), db::Variant(m->SetupData.Audit_1[i]));
      // The claim template is shared with the claim printout, which hands it the dates as yyyymmdd numbers.
      d.SetVariable("_DateFrom", db::Variant(from));
      d.SetVariable("_DateTo", db::Variant(to));
      d.SetVariable("_CompanyA", db::Variant(companyA));
      d.SetVariable("_CompanyE", db::Variant(companyE));
      d.SetVariable("_CompanyNameA", db::Variant(companyA));
      d.SetVariable("_CompanyNameE", db::Variant(companyE));
      d.SetVariable("_ICNameA", db::Variant(icA));
      d.SetVariable("_ICNameE", db::Variant(icE));
      d.SetVariable("_Claimid", db::Variant(0));
    });
    Contract_id->SetFocus();
  }
};

}  // namespace

void PrintRep458() {
  reports::OpenParameterReport<TRep458>(core::rights::Rep_458);
}

}  // namespace report_screens
