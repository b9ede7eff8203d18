// General information about companies (Rep_506): the active contracts of the active companies with their
// classes and cover ("506_1"), or with their contract prices ("506_2").
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/radio_group.h"
#include "report_screens/company_vat/company_vat_dialog.h"
#include "report_screens/company_vat/company_vat_records.h"
#include "report_screens/company_vat/company_vat_reports.h"
#include "report_screens/company_vat/contract_combos.h"

namespace report_screens {
namespace {

// Dialog with two optional filters, insurance company and contract, and a choice between two
// layouts. It asks for no period, as it lists contracts as they stand. The filters are independent
// in the query: each counts only while its own box is ticked.
class TRep506 : public TCompanyVatDialog {
 public:
  explicit TRep506(web::Session& s)
      : TCompanyVatDialog(s, "TRep506",
                          {.en = "General information about companies", .ar = " معلومات عامة عن الشركات"}) {
    InsuranceCo = AddCombo({.en = "Insurance Company", .ar = "شركة التأمين"}, "InsuranceCo");
    cbInsurance =
        AddSwitch({.en = "Insurance Company :", .ar = "شركة التأمين :"}, "cbInsurance", InsuranceCo);
    Contract_id = AddCombo({.en = "Company", .ar = "الشركة"}, "Contract_id");
    CompanyCheckbox = AddSwitch({.en = "Company :", .ar = "الشركة :"}, "CompanyCheckbox", Contract_id);
    Choice = AddChoice({.en = "Show", .ar = "عرض"}, "Choice",
                       {{.en = "Show company classes", .ar = "عرض فئات الشركات"},
                        {.en = "Show prices ", .ar = "عرض الأسعار"}});
    // The insurers are loaded at once, while the contracts wait for an insurer to be picked.
    FillInsuranceCompanies(*InsuranceCo);
    // Contracts are offered only for the insurer shown in the combo, whether or not its box is
    // ticked. To filter by contract alone, an insurer still has to be picked first to fill the
    // list.
    InsuranceCo->OnChange.connect(
        [this](web::ComboBox*) { FillInsuranceContracts(*Contract_id, *InsuranceCo); });
  }
  // The constructor sets these once; the change handler and RunReport read them afterwards.
  web::ComboBox* InsuranceCo = nullptr;
  web::CheckBox* cbInsurance = nullptr;
  web::ComboBox* Contract_id = nullptr;
  web::CheckBox* CompanyCheckbox = nullptr;
  web::RadioGroup* Choice = nullptr;  // classes or prices

 protected:
  void RunReport() override {
    // The check passes when the box is unticked or a choice is shown, so it fails only for a
    // ticked box with an empty combo.
    Require(!cbInsurance->Checked() || Shows(*InsuranceCo), "من فضلك اختر شركة التأمين.",
            "Invalid Insurance Company.");
    Require(!CompanyCheckbox->Checked() || Shows(*Contract_id), "من فضلك أختر الشركة.", "Invalid company.");
    // Both the company and its contract must be active: an active contract of an inactive company
    // is left out.
    reports::TReportCondition where("(Company.Is_active <> 0) And (company_Contracts.Is_active <> 0)");
    if (cbInsurance->Checked()) where.AddCode("company_Contracts.IC_id", *InsuranceCo);
    if (CompanyCheckbox->Checked()) where.AddCode("company_Contracts.Contract_id", *Contract_id);
    // Index 1 is the second entry, prices. Any other index, including no selection, gives the
    // classes.
    bool prices = Choice->ItemIndex() == 1;
    // The query and the template name are chosen by the same flag and must stay paired, since each
    // template expects the columns of its own query.
    std::string sql = prices ? Rep506PricesSQL() : Rep506ClassesSQL();
    lib::Tx60ADODataSet db2(&core::UniMainModule()->Conn);
    if (!reports::OpenReportDataSet(db2, where.Apply(sql), where.ParamsFor(sql))) return;
    // There is no period to show, so the title is set to empty text rather than left unset.
    reports::PrintReport(prices ? "506_2" : "506_1", {{"db2", &db2}},
                         [](report::ReportData& d) { SetTitle(d, ""); });
  }
};

}  // namespace

void PrintRep506() {
  reports::OpenParameterReport<TRep506>(core::rights::Rep_506);
}

}  // namespace report_screens
