// The insured invoice's save road: the company's share priced inside the line's transaction, the patient
// debited only with the part the company does not carry, the receipt for that part, the refusals in the
// insured screen's words, lines that are never changed, and the Delete right that the end of an emptied
// insured bill needs.
#include <gtest/gtest.h>

#include "billing/invoices/edit_invoice.h"
#include "billing/pricing/insured_pricing.h"
#include "billing/tests/invoice_fixture.h"
#include "core/service_prices.h"

namespace billingtest {
namespace {

using V = std::vector<db::Currency>;

class InsuredInvoice : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    if (IsSkipped()) return;
    AddXrayTerms();
    patient.Cust_id = kAmal;
    patient.Contract_Id = kContract;
    patient.Class_id = 1;
    patient.Day_Coverage = patient.Year_Coverage = patient.Chronic_Year_Coverage = patient.Max_Day_Bear =
        C("-1");
    driver->run([] { core::UniMainModule()->SetupData.RoundingInsuranceInvoice = 5; });
  }

  billing::BillHeader NewInsured() {
    billing::BillHeader h = NewBill(billing::kInsuredBill);
    h.Contract_id = kContract;
    h.Contract_class_id = 1;
    return h;
  }
  // Posts a line with the company's share priced by the contract, as the insured screen does.
  std::string PostInsured(billing::BillHeader& h, billing::BillLine l) {
    billing::SaveOutcome out;
    return Run([&](lib::Tx11AdoConnection& c) {
      return billing::PostBillLine(
          c, h, h.Bill_id, l, out, [&](const billing::BillHeader& b, billing::BillLine& x) {
            core::ContractedProcInfoRec terms;
            core::GetContractedProcInfo(patient, x.Proc_id, terms);
            x.Co_disc = billing::pricing::PriceInsuredLineShares(patient, terms, b.Bill_date,
                                                                 {b.Bill_id, x.Row_id}, x.Qty, x.Unit_price,
                                                                 billing::pricing::PricingSettingsOfSession())
                            .CompanyShare;
          });
    });
  }

  core::ContractedCustInfoRec patient;
};

TEST_P(InsuredInvoice, ThePatientOwesAndPaysOnlyThePartTheCompanyDoesNotCarry) {
  billing::BillHeader h = NewInsured();
  ASSERT_EQ(PostInsured(h, Line(kXray, 2, "100")), "");
  EXPECT_EQ(h.Bill_id, 1);
  EXPECT_EQ(h.Total_Cost, C("200"));
  EXPECT_EQ(h.Co_disc, C("160"));
  EXPECT_EQ(h.Pat_disc, C("0"));
  EXPECT_EQ(PatientMonth(kAmal), (V{C("40"), C("0"), C("40"), C("0")}));

  h.Amount = C("40.0001");
  EXPECT_EQ(Save(h, 1), "The amount paid is greater than required amount.");
  h.Amount = C("40");
  billing::SaveOutcome out;
  ASSERT_EQ(Save(h, 1, &out), "");
  EXPECT_TRUE(out.ReceiptMade);
  EXPECT_EQ(Money("Select Credits From Vouchers Where Trans_type = 0 And Trans_id = 1 And Bill_type = 2"),
            C("40"));
  EXPECT_EQ(PatientMonth(kAmal), (V{C("40"), C("40"), C("0"), C("0")}));
  EXPECT_EQ(CashMonth(), (V{C("40"), C("0"), C("40"), C("0")}));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(InsuredInvoice, RefusalsInTheInsuredScreensWords) {
  billing::BillHeader h = NewInsured();
  h.Amount = C("50");  // a new bill without lines owes nothing yet
  EXPECT_EQ(Save(h, 0), "The amount paid is greater than required amount.");
  h.Amount = C("0");
  h.Doctor_id = 0;
  EXPECT_EQ(Save(h, 0), "Invalid doctor name.");
  h.Doctor_id = 1;
  h.Clinic_id = 0;
  EXPECT_EQ(Save(h, 0), "Invalid clinic name.");
  h.Clinic_id = 1;
  EXPECT_EQ(PostInsured(h, Line(kXray, 0, "100")), "Incorrect Qty.");
  EXPECT_EQ(PostInsured(h, Line(kXray, 1, "-1")), "Incorrect service cost.");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a"), "0");

  // A stored line is never changed: silently for those who may edit, with the refusal for the others.
  ASSERT_EQ(PostInsured(h, Line(kXray, 1, "100")), "");
  billing::BillLine stored = billing::LoadBillLines(conn(), 2, h.Bill_id)[0];
  stored.Qty = 3;
  EXPECT_EQ(PostInsured(h, stored), "(silent)");
  LoginWithRights("Edit_Invoice", {true, true, false, true});
  EXPECT_EQ(PostInsured(h, stored), "You do not have permission to do this task");
  EXPECT_EQ(Scalar("Select Qty From Bills_b Where Bill_type = 2"), "1");
}

TEST_P(InsuredInvoice, EndingAnEmptiedBillNeedsTheDeleteRight) {
  billing::BillHeader h = NewInsured();
  ASSERT_EQ(Save(h, 0), "");
  int32_t refund = 0;
  LoginWithRights("Edit_Invoice", {true, true, true, false});
  EXPECT_EQ(Run([&](lib::Tx11AdoConnection& c) { return billing::CloseEmptyBill(c, 2, h.Bill_id, refund); }),
            "You do not have permission to do this task");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a Where Bill_type = 2"), "1");
  LoginWithRights("Edit_Invoice", {});
  EXPECT_EQ(Run([&](lib::Tx11AdoConnection& c) { return billing::CloseEmptyBill(c, 2, h.Bill_id, refund); }),
            "");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a Where Bill_type = 2"), "0");
}

TEST_P(InsuredInvoice, TheScreenPricesTheCompanysShare) {
  Exec(
      "Insert Into company_Contracts (Contract_id, Company_id, Contract_Name_a, Contract_Name_e, "
      "Responsible_Name_a, Responsible_Name_e, Date_Start, Date_End, Date_Stop, Is_active, HasSpecialCost) "
      "Values "
      "(3, 1, 'عقد', 'Contract', 'م', 'M', 20000101, 29991231, 29991231, 1, 0)");
  Exec(
      "Insert Into Contract_Classes (Contract_id, Class_id, Name_a, Name_e, Day_Coverage, Year_Coverage, "
      "Chronic_Year_Coverage, Max_Day_Bear, IsMaxdayBear) Values (3, 1, 'أ', '', -1, -1, -1, -1, 0)");
  Exec(
      "Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_ID) Values "
      "(1001, 3, 1, 'C-77')");
  driver->run([] { billing::EditInvoice(0, kContract, 1, "C-77", kAmal); });
  ASSERT_TRUE(driver->click("btnOK"));  // the patient's last visit
  EXPECT_EQ(driver->formCaption(), "  Invoice");
  // The class has no English name: its Arabic one stands in, marked.
  EXPECT_EQ(driver->caption("lblFile"), "Contract / \u200Eأ (Arabic) / C-77");
  ASSERT_TRUE(driver->choose("cmbDoctor", 0));
  ASSERT_TRUE(driver->choose("cmbClinic", 0));
  driver->run([&] { driver->session().get<billing::TEditInvoice>().AddService(kXray, false); });
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(driver->caption("lblTotal"), "100.00");
  EXPECT_EQ(driver->caption("lblShare"), "80.00");
  EXPECT_EQ(driver->caption("lblNet"), "20.00");
  EXPECT_EQ(Scalar("Select Contract_id From Bills_a Where Bill_type = 2 And Bill_id = 1"), "3");
  ASSERT_TRUE(driver->click("btnClose"));

  // Basem is no member of the contract: no bill is started for him.
  driver->run([] { billing::EditInvoice(0, kContract, 1, "", kBasem); });
  ASSERT_TRUE(driver->click("btnOK"));
  EXPECT_EQ(LastBox(), "Incorrect patient information.");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(InsuredInvoice);

}  // namespace
}  // namespace billingtest
