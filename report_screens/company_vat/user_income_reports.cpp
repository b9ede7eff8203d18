// The money taken by users: a user's daily vouchers (Rep_413), the funds collected per bill (Rep_445), the
// monthly totals (Rep_447) and the bills issued in a period (Rep_451).
#include "core/bill_kinds.h"
#include "core/code_combos.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/radio_group.h"
#include "report_screens/company_vat/company_vat_dialog.h"
#include "report_screens/company_vat/company_vat_records.h"
#include "report_screens/company_vat/company_vat_reports.h"

namespace report_screens {
namespace {

using reports::TReportCondition;

// Times print in the session's clock style (with AM/PM when the setting asks for it).
void SetTimeStyle(report::ReportData& data) {
  // The template reads this as a variable, so the call belongs in the PrintReport callback, next
  // to the title.
  data.SetVariable("TimeAM_PM", db::Variant(core::UniMainModule()->SetupData.TimeAM_PM));
}

// Lists one user's vouchers over a period, opening with the session's own user chosen. Both the
// period and the user are required, since the conditions and the title are built from them.
class TRep413 : public TCompanyVatDialog {
 public:
  explicit TRep413(web::Session& s)
      : TCompanyVatDialog(s, "TRep413", {.en = " User's daily income", .ar = "الإيراد اليومي للمستخدم"}) {
    AddDateRange();
    User_id = AddCombo({.en = "User :", .ar = "المستخدم :"}, "User_id");
    // The statement returns a single name column, so it is passed for both languages and the list
    // reads the same in either.
    core::FillCodeComboLang(*User_id, kIncomeUsersSql, "User_id", "User_name", "User_name");
    // Has to follow the fill: a code can be selected only once the items exist.
    if (auto* m = core::UniMainModule()) core::SelectComboCode(*User_id, std::to_string(m->UserInfo.User_id));
  }
  web::ComboBox* User_id = nullptr;

 protected:
  void RunReport() override {
    RequireRange();
    // Also catches a combo left without a choice after the preselection above.
    Require(Shows(*User_id), "من فضلك حدد المستخدم.", "Please specify user.");
    int from = 0, to = 0;
    // Limits the report to four voucher types; a voucher of type 2, for instance, stays out
    // whatever its date or user.
    TReportCondition where("Vouchers.Trans_type In (0,1,3,4)");
    where.AddDateRange(DateRange_->Text(), "Vouchers.Trans_date", &from, &to);
    where.AddCode("Vouchers.User_id", *User_id);
    where.Add("Vouchers.Deleted = 0");
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    // Kept in a local because Apply and ParamsFor must both work from the same text.
    std::string sql = Rep413SQL();
    if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
    reports::PrintReport("413", {{"db", &db}}, [&](auto& d) {
      // The title takes two lines, the user's item above the period, so the printout says whose
      // vouchers it lists.
      SetTitle(d, User_id->Text() + "\r\n" + PeriodTitle(from, to));
      SetTimeStyle(d);
    });
    DateRange->SetFocus();
  }
};

// Prints the vouchers one user wrote in a period, for company or normal patients. The two kinds
// differ in statement, template and dataset name, and a single flag in RunReport picks all of them
// together.
class TRep445 : public TCompanyVatDialog {
 public:
  explicit TRep445(web::Session& s)
      : TCompanyVatDialog(s, "TRep445", {.en = "User funds Income", .ar = "ايراد دخل مستخدم "}) {
    AddDateRange();
    UserDropDownlist = AddCombo({.en = "User :", .ar = "المستخدم :"}, "UserDropDownlist");
    // The order of the choices matters: RunReport takes index 0 as Company, so swapping them would
    // swap the two reports.
    Kind = AddChoice({.en = "Patients", .ar = "المرضى"}, "Kind",
                     {{.en = "Company", .ar = "شركة"}, {.en = "Normal", .ar = "عادي"}});
    core::FillCodeComboLang(*UserDropDownlist, kIncomeUsersSql, "User_id", "User_name", "User_name");
  }
  web::ComboBox* UserDropDownlist = nullptr;
  web::RadioGroup* Kind = nullptr;

 protected:
  void RunReport() override {
    RequireRange();
    Require(Shows(*UserDropDownlist), "اسم المستخدم غير صحيح .", "Invalid User Name");
    int from = 0, to = 0;
    TReportCondition where("Vouchers.Deleted=0");
    where.AddDateRange(DateRange_->Text(), "Vouchers.Trans_date", &from, &to);
    // The funds are the picked user's: the vouchers that user wrote.
    where.AddCode("Vouchers.User_id", *UserDropDownlist);
    // An index other than 0 counts as Normal. Company gives kInsuredBill, template 445 and dataset
    // db2; Normal gives kCashBill, template 445_1 and dataset db3. A change to one of these has to
    // be made for the whole set.
    bool company = Kind->ItemIndex() == 0;
    where.AddBillKind("Vouchers.Bill_type", company ? core::kInsuredBill : core::kCashBill);
    // Uses the alias A, which the company statement must therefore define. The normal statement
    // does not get this condition and need not have that alias.
    if (company) where.Add("A.Contract_id > 0");
    lib::Tx60ADODataSet data(&core::UniMainModule()->Conn);
    std::string sql = Rep445SQL(company);
    if (!reports::OpenReportDataSet(data, where.Apply(sql), where.ParamsFor(sql))) return;
    // The dataset name must be the one the chosen template looks up, so it switches with the
    // template although the same object is passed either way.
    reports::PrintReport(company ? "445" : "445_1", {{company ? "db2" : "db3", &data}}, [&](auto& d) {
      SetTitle(d, PeriodTitle(from, to));
      // Here the user's item goes to the template as its own variable, while Rep_413 puts it in
      // the title.
      d.SetVariable("UserName", db::Variant(UserDropDownlist->Text()));
    });
  }
};

// Totals vouchers of a required period by patient kind, without a user filter, so it covers the
// vouchers of all users.
class TRep447 : public TCompanyVatDialog {
 public:
  explicit TRep447(web::Session& s)
      : TCompanyVatDialog(s, "TRep447",
                          {.en = "Statistical Funds income report", .ar = "تقرير احصائى ايرادات "}) {
    AddDateRange();
    AddPatientKind();
  }

 protected:
  void RunReport() override {
    RequireRange();
    int from = 0, to = 0;
    TReportCondition where("Vouchers.Deleted=0");
    where.AddDateRange(DateRange_->Text(), "Vouchers.Trans_date", &from, &to);
    // The kind is tested on the voucher's own bill type, because this report starts from vouchers;
    // the bill reports call where.AddPatientKind instead.
    AddPatientKindOn(where, "Vouchers.Bill_type");
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    std::string sql = Rep447SQL();
    if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
    reports::PrintReport("447", {{"db", &db}}, [&](auto& d) { SetTitle(d, PeriodTitle(from, to)); });
    DateRange->SetFocus();
  }
};

// Works from bills where the other dialogs here work from vouchers: both the deleted mark and the
// date tested are the bill's. It prints times, so it sets the clock style as Rep_413 does.
class TRep451 : public TCompanyVatDialog {
 public:
  explicit TRep451(web::Session& s)
      : TCompanyVatDialog(s, "TRep451", {.en = "Bills Release", .ar = "اصدار فواتير"}) {
    AddDateRange();
    AddPatientKind();
  }

 protected:
  void RunReport() override {
    int from = 0, to = 0;
    TReportCondition where("Bills_a.Deleted=0");
    // The bills listed are those of the period the title names.
    where.AddDateRange(DateRange_->Text(), "Bills_a.Bill_date", &from, &to);
    where.AddPatientKind(ChosenPatientKind());
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    std::string sql = Rep451SQL();
    if (!reports::OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql))) return;
    reports::PrintReport("451", {{"db", &db}}, [&](auto& d) {
      SetTitle(d, PeriodTitle(from, to));
      SetTimeStyle(d);
    });
  }
};

}  // namespace

// The user's daily income opens as its form is designed, like the other dialogs here.
void PrintRep413() {
  reports::OpenParameterReport<TRep413>(core::rights::Rep_413);
}
// One screen key covers both templates, so a user with the right can print either patient kind.
void PrintRep445() {
  reports::OpenParameterReport<TRep445>(core::rights::Rep_445);
}
void PrintRep447() {
  reports::OpenParameterReport<TRep447>(core::rights::Rep_447);
}
void PrintRep451() {
  reports::OpenParameterReport<TRep451>(core::rights::Rep_451);
}

}  // namespace report_screens
