// Service prices, contract terms and the rounding of invoice amounts.
#include <gtest/gtest.h>

#include "core/invoice_rounding.h"
#include "core/service_prices.h"
#include "core/tests/business_fixture.h"
#include "tests/support/currency_values.h"

namespace core {
namespace {

using testdb::C;

// Gives each test a small price list in the session's database. Price routines and setting changes
// go through run(), because the session's module can be reached only while a request is running.
class ServicePrices : public coretest::BusinessSession {
 protected:
  void SetUp() override {
    BusinessSession::SetUp();
    if (IsSkipped()) return;
    // The group ratios 5 and 10 differ from the service ratios below, so a result shows which of
    // the two was used.
    db().Execute(
        "Insert Into Proc_a (Item_id, Name_a, Name_e, VAT) Values (1, 'ك', 'Consultation', 5), (2, 'م', "
        "'Lab', 10)");
    // The three offer costs cover a real offer, a zero and a null; the last two must both count as
    // no offer.
    db().Execute(
        "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost, Offer_cost, VAT) Values "
        "(10, 1, 'كشف', 'Visit', 100, 80, 15), (11, 1, 'متابعة', 'Follow-up', 50, 0, 15), "
        "(20, 2, 'دم', 'Blood test', 0, Null, 7)");
    // Class 3 has a row for service 10 only, so service 11 serves as the case of a class without
    // terms.
    db().Execute("Insert Into Classes_cost (Class_id, Proc_id, Group_id, Pat_disc) Values (3, 10, 1, 12.5)");
  }
  void settings(const std::function<void(TAppSetupDataRec&)>& change) {
    run([&] { change(UniMainModule()->SetupData); });
  }
  // Starts from an empty record on each call. GetProcInfo skips the database when the record
  // already holds the service, so a shared record could answer with an earlier case's values.
  ProcInfoRec cash(int proc, bool offer, int classId = 0, bool saudi = false, const char* defaultCost = "0") {
    CustInfoRec patient;
    patient.Class_id = classId;
    patient.IS_Saudian = saudi;
    ProcInfoRec info;
    run([&] { GetProcInfo(patient, proc, info, C(defaultCost), offer); });
    return info;
  }
};

TEST_P(ServicePrices, CashPriceDiscountAndVatTable) {
  // Tax_Ratio is 15, the same as the ratio of services 10 and 11. The blood test with its 7 is the
  // case that proves the service's own ratio is used.
  settings([](TAppSetupDataRec& s) {
    s.UseTax = true;
    s.Each_Service_has_its_own_ratio = true;
    s.Avoid_Saudian_of_tax = true;
    s.Tax_Ratio = C("15");
  });
  struct Case {
    const char* what;
    int proc;
    bool offer;
    int classId;
    bool saudi;
    const char* defaultCost;
    const char* cost;
    const char* price;
    const char* disc;
    bool editable;
    const char* vat;
    const char* grVat;
  };
  // Without a class the price equals the cost, and the discount is 0 and may be edited. With a
  // class the cost is still filled but the price is 0 and the discount is locked, even where the
  // class has no row for the service. The default cost steps in for a missing offer (service 11:
  // offer 0, default 45, result 45) and for an unknown service (default 12, result 12).
  const Case cases[] = {
      {"list price, no class", 10, false, 0, false, "0", "100", "100", "0", true, "15", "5"},
      {"offer price", 10, true, 0, false, "0", "80", "80", "0", true, "15", "5"},
      {"offer 0 takes the default", 11, true, 0, false, "45", "45", "45", "0", true, "15", "5"},
      {"null offer takes the default", 20, true, 0, false, "33", "33", "33", "0", true, "7", "10"},
      {"class with a discount", 10, false, 3, false, "0", "100", "0", "12.5", false, "15", "5"},
      {"class without a row", 11, false, 3, false, "0", "50", "0", "0", false, "15", "5"},
      {"Saudi patient exempt", 10, false, 0, true, "0", "100", "100", "0", true, "0", "0"},
      {"missing service", 99, false, 0, false, "12", "12", "12", "0", true, "0", "0"},
  };
  for (const Case& c : cases) {
    ProcInfoRec info = cash(c.proc, c.offer, c.classId, c.saudi, c.defaultCost);
    // The asked number is stored even when the service does not exist, as with 99.
    EXPECT_EQ(info.Proc_id, c.proc) << c.what;
    EXPECT_EQ(info.Cost, C(c.cost)) << c.what;
    EXPECT_EQ(info.Price, C(c.price)) << c.what;
    EXPECT_EQ(info.Pat_disc, C(c.disc)) << c.what;
    EXPECT_EQ(info.DiscountEditable, c.editable) << c.what;
    EXPECT_EQ(info.Vat_Ratio, C(c.vat)) << c.what;
    EXPECT_EQ(info.Vat_GrRatio, C(c.grVat)) << c.what;
  }
}

TEST_P(ServicePrices, VatModesAndTheCache) {
  struct Mode {
    const char* what;
    bool useTax, service, group, one;
    const char* vat;
    const char* grVat;
  };
  // The chosen mode decides Vat_Ratio: the service's 15, the group's 5 or the common 14.
  // Vat_GrRatio stays at the group's 5 under each of these modes, and both are 0 when tax is off
  // or no mode is chosen.
  const Mode modes[] = {
      {"tax off", false, true, false, false, "0", "0"},
      {"own ratio per service", true, true, false, false, "15", "5"},
      {"group ratio", true, false, true, false, "5", "5"},
      {"one ratio", true, false, false, true, "14", "5"},
      {"no mode chosen", true, false, false, false, "0", "0"},
  };
  for (const Mode& m : modes) {
    settings([&](TAppSetupDataRec& s) {
      s.UseTax = m.useTax;
      s.Each_Service_has_its_own_ratio = m.service;
      s.Each_group_is_subject_to_its_own_ratio = m.group;
      s.One_ratio_for_all_services = m.one;
      // Set to 14 so that the common ratio cannot be mistaken for the service's 15.
      s.Tax_Ratio = C("14");
    });
    ProcInfoRec info = cash(10, false);
    EXPECT_EQ(info.Vat_Ratio, C(m.vat)) << m.what;
    EXPECT_EQ(info.Vat_GrRatio, C(m.grVat)) << m.what;
  }
  // A record that holds the service is not read again.
  ProcInfoRec info;
  CustInfoRec patient;
  run([&] { GetProcInfo(patient, 10, info, {}, false); });
  // Changes the row behind the record's back: a result of 100 afterwards can only come from the
  // record.
  db().Execute("Update Proc_b Set Cost = 999 Where Proc_id = 10");
  run([&] { GetProcInfo(patient, 10, info, {}, false); });
  EXPECT_EQ(info.Cost, C("100"));
  // The service number is the cache key, so clearing it is how a caller forces a fresh read.
  info.Proc_id = 0;
  run([&] { GetProcInfo(patient, 10, info, {}, false); });
  EXPECT_EQ(info.Cost, C("999"));
}

TEST_P(ServicePrices, ContractTermsAndAServiceOutsideTheClass) {
  // Class 4 of contract 2: the group's terms, the blood test with terms of its own and a contract price.
  db().Execute(
      "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, Bear_Amount, "
      "Max_Day_Bear, Coverage, Bear_Type, VAT) Values (4, 2, 1, 10, 20, 30, 40, 5000, 1, 5), "
      "(4, 2, 2, -1, 15, -1, -1, -1, 2, 9)");
  // Terms are stored at two levels, per group and per service. Service 10 is a normal one and
  // service 20 is marked as excepted; service 11 gets no row although its group has terms.
  db().Execute(
      "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
      "Bear_Percent, Bear_Amount, Coverage, VAT) Values (4, 2, 1, 10, 0, 0, 100, 0, 0, 15), "
      "(4, 2, 2, 20, 1, 25, 10, 50, 700, 7)");
  // Only service 20 has a contract price, so service 10 shows what the record holds without one.
  db().Execute(
      "Insert Into Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) Values (2, 2, 20, 60)");
  settings([](TAppSetupDataRec& s) {
    s.UseTax = true;
    s.Each_Service_has_its_own_ratio = true;
  });
  ContractedCustInfoRec patient;
  patient.Class_id = 4;
  patient.Contract_Id = 2;

  ContractedProcInfoRec info;
  bool covered = false;
  run([&] { covered = GetContractedProcInfo(patient, 20, info); });
  EXPECT_TRUE(covered);
  EXPECT_EQ(info.Proc_id, 20);
  EXPECT_EQ(info.Proc_nameE, "Blood test");
  EXPECT_TRUE(info.Is_Excepted);
  EXPECT_EQ(info.Group_id, 2);
  // The two costs have different sources: Proc_Cost is the price list's 0 for the blood test,
  // Serv_Cost the contract's 60.
  EXPECT_EQ(info.Proc_Cost, C("0"));
  EXPECT_EQ(info.Serv_Cost, C("60"));
  EXPECT_EQ(info.Gr_Discount, C("-1"));  // "not set" is carried as stored
  EXPECT_EQ(info.Gr_Bear_Percent, C("15"));
  EXPECT_EQ(info.Gr_Bear_Type, 2);
  EXPECT_EQ(info.Serv_Discount, C("25"));
  EXPECT_EQ(info.Serv_Bear_Percent, C("10"));
  EXPECT_EQ(info.Serv_Bear_Amount, C("50"));
  EXPECT_EQ(info.Serv_Coverage, C("700"));
  EXPECT_EQ(info.Vat_Ratio, C("7"));
  EXPECT_EQ(info.Vat_GrRatio, C("9"));

  // Reuses the record on purpose: values of service 20 must be overwritten, not merged.
  run([&] { covered = GetContractedProcInfo(patient, 10, info); });
  EXPECT_TRUE(covered);
  EXPECT_FALSE(info.Is_Excepted);
  EXPECT_EQ(info.Proc_Cost, C("100"));
  // No contract price exists for this service, so the 60 of the blood test has to be reset to 0.
  EXPECT_EQ(info.Serv_Cost, C("0"));
  EXPECT_EQ(info.Gr_Discount, C("10"));
  EXPECT_EQ(info.Gr_Bear_Amount, C("30"));
  EXPECT_EQ(info.Gr_Max_Day_Bear, C("40"));
  EXPECT_EQ(info.Gr_Coverage, C("5000"));

  // The follow-up has no terms in the class: nothing of the visit's terms may stay in the record.
  run([&] { covered = GetContractedProcInfo(patient, 11, info); });
  EXPECT_FALSE(covered);
  EXPECT_FALSE(IsCovered(info));
  EXPECT_EQ(info.Proc_id, 11);
  // The group is -1 although the price list puts service 11 in group 1, and Proc_Cost below is 0
  // although its list price is 50. Without a service row in the class nothing is filled but the
  // number.
  EXPECT_EQ(info.Group_id, -1);
  EXPECT_EQ(info.Proc_Cost, C("0"));
  EXPECT_EQ(info.Gr_Discount, C("0"));
  EXPECT_EQ(info.Gr_Coverage, C("0"));
  EXPECT_EQ(info.Proc_nameE, "");
  // The record now holds number 11, so this call meets the cache. It must repeat the refusal and
  // not take a matching number as proof of cover.
  run([&] { covered = GetContractedProcInfo(patient, 11, info); });
  EXPECT_FALSE(covered);

  // A second call for the same service does not read the database.
  run([&] { GetContractedProcInfo(patient, 10, info); });
  db().Execute("Update Classes_Group_Info Set Discount = 77 Where Group_id = 1");
  // The group's discount is now 77 in the table; the 10 checked below shows that the record was
  // kept.
  run([&] { covered = GetContractedProcInfo(patient, 10, info); });
  EXPECT_TRUE(covered);
  EXPECT_EQ(info.Gr_Discount, C("10"));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ServicePrices);

TEST(InvoiceRounding, ModesAsATable) {
  struct Case {
    const char* amount;
    // Results of modes 0 "No change", 1 "Remove fractions", 2 "Round to top half", 3 "Round to top integer",
    // 4 "Normal rounding".
    std::array<const char*, 5> results;
  };
  // Mode 1 cuts toward zero, so -1.3 gives -1. Mode 2 goes up to the next half, and even 10.0001
  // becomes 10.5. Mode 4 keeps an exact half: 10.4999 drops to 10, 10.5 stays and 10.5001 rises to
  // 11. Whole amounts are left alone by each mode.
  const Case cases[] = {
      {"10", {"10", "10", "10", "10", "10"}},
      {"10.25", {"10.25", "10", "10.5", "11", "10"}},
      {"10.5", {"10.5", "10", "10.5", "11", "10.5"}},
      {"10.75", {"10.75", "10", "11", "11", "11"}},
      {"10.4999", {"10.4999", "10", "10.5", "11", "10"}},
      {"10.5001", {"10.5001", "10", "11", "11", "11"}},
      {"10.0001", {"10.0001", "10", "10.5", "11", "10"}},
      {"10.9999", {"10.9999", "10", "11", "11", "11"}},
      {"0.3", {"0.3", "0", "0.5", "1", "0"}},
      {"-1.3", {"-1.3", "-1", "-0.5", "-1", "-1"}},
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < 5; ++mode) {
      EXPECT_EQ(RoundInvoiceAmount(C(c.amount), mode), C(c.results[static_cast<size_t>(mode)]))
          << c.amount << " mode " << mode;
    }
  }
  EXPECT_EQ(RoundInvoiceAmount(C("10.25"), 7), C("10.25"));  // outside the range: unchanged
}

TEST(InvoiceRounding, CashAndInsuredInvoicesReadTheirOwnSetting) {
  coretest::AppFolder app;
  TUniMainModule module{app.path(), "127.0.0.1"};
  // The rounding calls below take no module, so this scope makes the local one current for them
  // without a browser session.
  MainModuleScope scope{&module};
  module.SetupData.RoundingNormalInvoice = 2;
  // The insured setting has its own numbering: 9 removes the fraction, while 5 and 3 leave 10.25
  // as it is. Feeding it to the cash table would round differently.
  module.SetupData.RoundingInsuranceInvoice = 9;
  EXPECT_EQ(RoundNormalInvoiceAmount(C("10.25")), C("10.5"));
  EXPECT_EQ(RoundInsuranceInvoiceAmount(C("10.25")), C("10"));
  // Both settings change on the same module, so the new results also show that they are read at
  // each call.
  module.SetupData.RoundingNormalInvoice = 0;
  module.SetupData.RoundingInsuranceInvoice = 5;
  EXPECT_EQ(RoundNormalInvoiceAmount(C("10.25")), C("10.25"));
  EXPECT_EQ(RoundInsuranceInvoiceAmount(C("10.25")), C("10.25"));
  module.SetupData.RoundingInsuranceInvoice = 3;  // a cash mode number in the insured setting
  EXPECT_EQ(RoundInsuranceInvoiceAmount(C("10.25")), C("10.25"));
}

}  // namespace
}  // namespace core
