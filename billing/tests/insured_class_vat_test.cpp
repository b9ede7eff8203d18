// The VAT of an insured line comes from the contract class's terms: a class set up afresh and a contract
// extended from another must carry the VAT ratios of the services, or their lines are billed without it.
#include <gtest/gtest.h>

#include "billing/invoices/insured_lines.h"
#include "billing/tests/invoice_fixture.h"
#include "core/patient_records.h"
#include "masterdata/contract_classes/contract_class_terms.h"
#include "masterdata/contracts/contract_copy.h"

namespace billingtest {
namespace {

class InsuredClassVat : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    if (IsSkipped()) return;
    Exec("Update Proc_a Set VAT = 15 Where Item_id = 2");
    Exec("Update Proc_b Set VAT = 15 Where Group_id = 2");
    AddInsuredContract(3, 0, 20000101, 20001231);
    // The class as the classes dialog makes it, the X-ray group then set to a 20 percent bear.
    masterdata::SeedClassTerms(conn(), 3, 1);
    Exec("Update Classes_Group_Info Set Bear_Type = 1, Bear_Percent = 20 Where Group_id = 2");
    driver->run([] {
      core::TUniMainModule* m = core::UniMainModule();
      m->SetupData.RoundingInsuranceInvoice = 5;
      m->SetupData.UseTax = true;
      m->SetupData.Each_Service_has_its_own_ratio = true;
      m->SetupData.Calculate_the_tax_on_the_price_before_deduction = true;
    });
  }

  // An X-ray of 100 billed to the patient under the contract: "VAT_Ratio VAT_B" of the line.
  std::string XrayUnder(int contract) {
    core::ContractedCustInfoRec patient;
    driver->run([&] { ASSERT_TRUE(core::GetContractedCustomerInfo(contract, patient, kAmal)); });
    billing::BillHeader h = NewBill(billing::kInsuredBill);
    h.Contract_id = contract;
    h.Contract_class_id = 1;
    billing::BillLine l;
    l.Proc_id = kXray;
    billing::SaveOutcome out;
    EXPECT_EQ(
        Run([&](lib::Tx11AdoConnection& c) { return billing::PostInsuredLine(c, patient, h, 0, l, out); }),
        "");
    return l.VAT_Ratio.ToString() + " " + l.VAT_B.ToString();
  }
};

TEST_P(InsuredClassVat, ANewClassAndAnExtendedContractBillTheServicesVat) {
  EXPECT_EQ(XrayUnder(3), "15 15");

  int extended = 0;
  driver->run(
      [&] { extended = masterdata::ExtendContract(core::UniMainModule()->Conn, 3, today).NewContractId; });
  ASSERT_GT(extended, 3);
  EXPECT_EQ(XrayUnder(extended), "15 15");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(InsuredClassVat);

}  // namespace
}  // namespace billingtest
