// The insurance-company bill reports: company bills (Rep_450), companies income (Rep_442), company statement
// (Rep_438), insurance company statement (Rep_441) and beneficiary statement (Rep_440).
#include "core/bill_kinds.h"
#include "core/code_combos.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/radio_group.h"
#include "report_screens/company_vat/company_vat_dialog.h"
#include "report_screens/company_vat/company_vat_records.h"
#include "report_screens/company_vat/company_vat_reports.h"
#include "report_screens/company_vat/contract_combos.h"

namespace report_screens {
namespace {

using reports::TReportCondition;

// The insured bills of the statements: not cancelled, with a company share.
TReportCondition StatementBills() {
  // Shared start of the three statements (438, 441 and 440). Each call returns a new condition, to
  // which the caller adds its own period and contract without affecting the others.
  TReportCondition where("(Bills_a.Deleted=0) And (Bills_a.Co_disc>0)");
  where.AddBillKind("Bills_a.Bill_type", core::kInsuredBill);
  return where;
}

// Lists company bills for one contract or for all of them, with no period and no required input.
// The contract combo is filled once when the dialog is built.
class TRep450 : public TCompanyVatDialog {
 public:
  explicit TRep450(web::Session& s)
      : TCompanyVatDialog(s, "TRep450", {.en = "Company Bills", .ar = "فواتير الشركة "}) {
    Contract_id = AddCombo({.en = "Company :", .ar = "الشركة :"}, "Contract_id");
    FillAllContracts(*Contract_id);
  }
  web::ComboBox* Contract_id = nullptr;

 protected:
  void RunReport() override {
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    // Without a contract every insured bill is listed, cancelled ones included (they are marked as such).
    TReportCondition where;
    // The two cases differ in more than the contract: choosing one also hides cancelled bills. The
    // second case keeps to bills that carry a contract number above 0.
    if (Shows(*Contract_id)) {
      where.Add("Bills_a.Deleted=0");
      where.AddCode("Bills_a.Contract_id", *Contract_id);
    } else {
      where.Add("Bills_a.Contract_id > 0");
    }
    std::string sql = Rep450SQL();
    if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
    reports::PrintReport("450", {{"db", &db}});
  }
};

// Income of all companies between two dates. It has no company filter; the period is the only
// input.
class TRep442 : public TCompanyVatDialog {
 public:
  explicit TRep442(web::Session& s)
      : TCompanyVatDialog(s, "TRep442", {.en = "Companies Income", .ar = " ايرادات دخل شركات "}) {
    AddTwoDates();
  }

 protected:
  void RunReport() override {
    int from = 0, to = 0;
    // Fills both dates, which the condition and then the title use, so it has to come before them.
    ReadTwoDates(from, to);
    TReportCondition where("Bills_a.Deleted=0");
    where.AddBillKind("Bills_a.Bill_type", core::kInsuredBill);
    // Insured bills without a contract number are also left out by the part added after the dates.
    AddDates(where, "Bills_a.Bill_date", from, to);
    where.Add("Bills_a.Contract_id > 0");
    lib::Tx60ADODataSet db2(&core::UniMainModule()->Conn);
    std::string sql = CompanyBillsSQL();
    if (!reports::OpenReportDataSet(db2, where.Apply(sql), where.ParamsFor(sql))) return;
    // The title function reads the dates by reference from this call's locals.
    reports::PrintReport("442", {{"db2", &db2}}, [&](auto& d) { SetTitle(d, PeriodTitle(from, to)); });
  }
};

// Statement of one class of one contract, as totals or in detail. Period, contract and class are
// all required, and the class list depends on the contract.
class TRep438 : public TCompanyVatDialog {
 public:
  explicit TRep438(web::Session& s)
      : TCompanyVatDialog(s, "TRep438", {.en = "Company Statement", .ar = "كشف حساب شركة  "}) {
    AddDateRange();
    Contract_id = AddCombo({.en = "Company :", .ar = "الشركة :"}, "Contract_id");
    Class_id = AddCombo({.en = "Class :", .ar = "الفئة :"}, "Class_id");
    Kind = AddChoice({.en = "Show", .ar = "عرض"}, "Kind",
                     {{.en = "Totals", .ar = "إجماليات"}, {.en = "Detail", .ar = "تفصيلي"}});
    // All contracts are offered here, without an insurer to narrow them.
    FillAllContracts(*Contract_id);
    // Classes belong to a contract, so each change of contract loads the list anew.
    Contract_id->OnChange.connect([this](web::ComboBox*) { FillContractClasses(*Class_id, *Contract_id); });
  }
  web::ComboBox* Contract_id = nullptr;
  web::ComboBox* Class_id = nullptr;
  web::RadioGroup* Kind = nullptr;

 protected:
  void RunReport() override {
    RequireRange();
    // The contract is checked before the class, so the user is first asked for the choice that
    // fills the class list.
    Require(Shows(*Contract_id), "من فضلك أختر الشركة.", "Invalid company.");
    Require(Shows(*Class_id), "من فضلك أختر الفئة.", "Invalid company class name.");
    int from = 0, to = 0;
    // The range call that follows also fills both dates for the title.
    TReportCondition where = StatementBills();
    where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
    where.AddCode("Bills_a.Contract_id", *Contract_id);
    where.AddCode("Bills_a.Contract_Class_id", *Class_id);
    // Index 1 is "Detail"; any other index, including no selection, prints the totals.
    bool detail = Kind->ItemIndex() == 1;
    std::string sql = detail ? CompanyBillLinesSQL() : CompanyBillTotalsSQL();
    lib::Tx60ADODataSet data(&core::UniMainModule()->Conn);
    if (!reports::OpenReportDataSet(data, where.Apply(sql), where.ParamsFor(sql))) return;
    // The template and the dataset name change together: "438_1" reads its rows from "db2" and
    // "438" from "db". A wrong pairing would leave the template without its data.
    reports::PrintReport(detail ? "438_1" : "438", {{detail ? "db2" : "db", &data}},
                         [&](auto& d) { SetTitle(d, PeriodTitle(from, to)); });
    Contract_id->SetFocus();
  }
};

// Statement of one insurer, or of a single contract when the company box is ticked. It runs the
// same bills query as TRep442, with narrower conditions.
class TRep441 : public TCompanyVatDialog {
 public:
  explicit TRep441(web::Session& s)
      : TCompanyVatDialog(s, "TRep441", {.en = "Insurance Company Statement", .ar = " كشف حساب شركة تأمين"}) {
    AddDateRange();
    InsuranceCo = AddCombo({.en = "Insurance Company :", .ar = "شركة التأمين :"}, "InsuranceCo");
    Contract_id = AddCombo({.en = "Contract", .ar = "العقد"}, "Contract_id");
    CompanyCheckbox = AddSwitch({.en = "Company :", .ar = "الشركة :"}, "CompanyCheckbox", Contract_id);
    FillInsuranceCompanies(*InsuranceCo);
    // The contract list follows the insurer, so it offers only contracts of the one picked.
    InsuranceCo->OnChange.connect(
        [this](web::ComboBox*) { FillInsuranceContracts(*Contract_id, *InsuranceCo); });
  }
  web::ComboBox* InsuranceCo = nullptr;
  web::ComboBox* Contract_id = nullptr;
  web::CheckBox* CompanyCheckbox = nullptr;

 protected:
  void RunReport() override {
    RequireRange();
    Require(Shows(*InsuranceCo), "من فضلك اختر شركة التأمين.", "Invalid Insurance Company.");
    // An unticked box makes the contract optional, whatever the combo shows.
    Require(!CompanyCheckbox->Checked() || Shows(*Contract_id), "من فضلك أختر الشركة.", "Invalid company.");
    int from = 0, to = 0;
    TReportCondition where = StatementBills();
    where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
    // Exactly one of the two limits applies. With the box ticked the contract alone is enough,
    // because it was picked from the insurer's own list; otherwise the insurer covers all its
    // contracts.
    if (!CompanyCheckbox->Checked())
      where.AddCode("InsuranceCompany.IC_id", *InsuranceCo);
    else
      where.AddCode("Bills_a.Contract_id", *Contract_id);
    lib::Tx60ADODataSet db2(&core::UniMainModule()->Conn);
    std::string sql = CompanyBillsSQL();
    if (!reports::OpenReportDataSet(db2, where.Apply(sql), where.ParamsFor(sql))) return;
    reports::PrintReport("441", {{"db2", &db2}}, [&](auto& d) { SetTitle(d, PeriodTitle(from, to)); });
  }
};

// Statement of the bill lines under one contract, optionally of one class. The three combos form a
// chain: the insurer fills the contracts and the contract fills the classes.
class TRep440 : public TCompanyVatDialog {
 public:
  explicit TRep440(web::Session& s)
      : TCompanyVatDialog(
            s, "TRep440",
            {.en = "Beneficiary Statement of Insurance Company", .ar = "كشف حساب مستفيد شركة تامين"}) {
    AddDateRange();
    InsuranceCo = AddCombo({.en = "Insurance Company :", .ar = "شركة التأمين :"}, "InsuranceCo");
    Contract_id = AddCombo({.en = "Company :", .ar = "الشركة :"}, "Contract_id");
    Class_id = AddCombo({.en = "Class", .ar = "الفئة"}, "Class_id");
    ClassCheckbox = AddSwitch({.en = "Class :", .ar = "الفئة :"}, "ClassCheckbox", Class_id);
    FillInsuranceCompanies(*InsuranceCo);
    // A new insurer makes the listed classes obsolete, as they belong to a contract of the
    // previous one. They are emptied until a contract is picked again.
    InsuranceCo->OnChange.connect([this](web::ComboBox*) {
      FillInsuranceContracts(*Contract_id, *InsuranceCo);
      Class_id->setItems({});
    });
    // Refills the classes that the insurer's handler has emptied.
    Contract_id->OnChange.connect([this](web::ComboBox*) { FillContractClasses(*Class_id, *Contract_id); });
  }
  web::ComboBox* InsuranceCo = nullptr;
  web::ComboBox* Contract_id = nullptr;
  web::ComboBox* Class_id = nullptr;
  web::CheckBox* ClassCheckbox = nullptr;

 protected:
  void RunReport() override {
    RequireRange();
    // The insurer is required although the query does not filter by it; it only leads to the
    // contract, which limits the rows.
    Require(Shows(*InsuranceCo), "من فضلك اختر شركة التأمين.", "Invalid Insurance Company.");
    Require(Shows(*Contract_id), "من فضلك أختر الشركة.", "Invalid company.");
    // A class is demanded only while its box is ticked, matching the condition built below.
    Require(!ClassCheckbox->Checked() || Shows(*Class_id), "من فضلك أختر الفئة.",
            "Invalid company class name.");
    int from = 0, to = 0;
    TReportCondition where = StatementBills();
    where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
    where.AddCode("Bills_a.Contract_id", *Contract_id);
    // The class limits the rows only while its box is ticked.
    if (ClassCheckbox->Checked()) where.AddCode("Bills_a.Contract_Class_id", *Class_id);
    lib::Tx60ADODataSet db2(&core::UniMainModule()->Conn);
    // The detailed form of TRep438 uses this query too, so a change to its columns touches both
    // reports.
    std::string sql = CompanyBillLinesSQL();
    if (!reports::OpenReportDataSet(db2, where.Apply(sql), where.ParamsFor(sql))) return;
    reports::PrintReport("440", {{"db2", &db2}}, [&](auto& d) { SetTitle(d, PeriodTitle(from, to)); });
    // Reached only after printing; a failed dataset returns earlier and leaves the focus where it
    // was.
    Contract_id->SetFocus();
  }
};

}  // namespace

// This and the entry points below differ only in the dialog type and the right, which must name
// the same report.
void PrintRep450() {
  reports::OpenParameterReport<TRep450>(core::rights::Rep_450);
}
void PrintRep442() {
  reports::OpenParameterReport<TRep442>(core::rights::Rep_442);
}
void PrintRep438() {
  reports::OpenParameterReport<TRep438>(core::rights::Rep_438);
}
void PrintRep441() {
  reports::OpenParameterReport<TRep441>(core::rights::Rep_441);
}
void PrintRep440() {
  reports::OpenParameterReport<TRep440>(core::rights::Rep_440);
}

}  // namespace report_screens
