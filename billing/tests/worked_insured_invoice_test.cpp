// An insured patient's visit day worked by hand, on each engine, through the insured screen's save road:
// a consultation whose share is held by the class's and the group's daily caps and topped up by the
// generated day-bear line; a second bill of the same day with two units of a discounted service with VAT on
// the patient's part, its bear held by what the patient already pays that day and the company's share by
// the year's coverage; the first line deleted and the day repriced (the second bill's line gets the shares
// it gets when priced first, its bill re-totalled); and after every save, collect and delete the books
// equal their rebuild. Also the terms a line is stored with, and a service the class does not cover.
#include <gtest/gtest.h>

#include "billing/invoices/insured_lines.h"
#include "billing/tests/invoice_fixture.h"
#include "core/patient_records.h"

namespace billingtest {
namespace {

constexpr int kUltrasound = 14;

class WorkedInsuredInvoice : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    if (IsSkipped()) return;
    // Ultrasound 123 with VAT 15 in the X-ray group; the dressing (13) has no terms in the class.
    Exec(
        "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost, Offer_cost, Is_active, VAT) Values "
        "(14, 2, 'صوتية', 'Ultrasound', 123, 0, 1, 15)");
    // The patient pays 60 a day (a fixed payment: IsMaxdayBear off); the company covers 1000 a year.
    AddInsuredContract(kContract, 0, 20000101, 29991231, {.Year_Coverage = "1000", .Max_Day_Bear = "60"});
    // Consultations: the patient bears up to 50 a day. X-ray group: 10 percent off, the patient bears 20
    // percent, at most 30 a day.
    Exec(
        "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, "
        "Bear_Amount, Max_Day_Bear, Coverage, Bear_Type, VAT) Values (1, 3, 1, -1, -1, 50, -1, -1, 2, 0), "
        "(1, 3, 2, 10, 20, -1, 30, -1, 1, 15)");
    Exec(
        "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
        "Bear_Percent, Bear_Amount, Coverage, VAT) Values (1, 3, 1, 11, 0, -1, -1, -1, -1, 0), "
        "(1, 3, 2, 14, 0, -1, -1, -1, -1, 15)");
    // An earlier bill of this year: the company has covered 850 of the 1000.
    const int earlier = today % 10000 == 101 ? today + 1 : today / 10000 * 10000 + 101;
    Exec(
        "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Duty_type, Doctor_id, Clinic_id, "
        "Cust_id, Contract_id, Contract_class_id, Total_Cost, Co_disc, Pat_disc, Amount, Receipt_id, "
        "User_id, Deleted, VAT_B) Values (2, 1, " +
        std::to_string(earlier) + ", 900, 0, 1, 1, 1001, 3, 1, 1000, 850, 0, 0, 0, 2, 0, 0)");
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->SetupData.RoundingInsuranceInvoice = 7;  // a fraction below a half up to the half, above it up
      m->SetupData.UseTax = true;
      m->SetupData.Each_Service_has_its_own_ratio = true;
      m->SetupData.Calculating_the_tax_on_bear = true;
      ASSERT_TRUE(core::GetContractedCustomerInfo(kContract, patient, kAmal));
    });
    RebuildBooks();  // the earlier bill on the patient's ledger
  }

  billing::BillHeader NewInsured() {
    billing::BillHeader h = NewBill(billing::kInsuredBill);
    h.Contract_id = kContract;
    h.Contract_class_id = 1;
    return h;
  }
  std::string Post(billing::BillHeader& h, int proc, int qty) {
    billing::BillLine l;
    l.Proc_id = proc;
    l.Qty = qty;
    billing::SaveOutcome out;
    return Run([&](lib::Tx11AdoConnection& c) {
      return billing::PostInsuredLine(c, patient, h, h.Bill_id, l, out);
    });
  }
  std::string Delete(billing::BillHeader& h, int row) {
    billing::SaveOutcome out;
    bool overPaid = false;
    return Run([&](lib::Tx11AdoConnection& c) {
      return billing::DeleteInsuredLine(c, patient, h, row, out, overPaid);
    });
  }
  // "Proc_id Qty Unit_price Co_disc VAT_B" of each line of the bill.
  std::vector<std::string> Lines(int bill) {
    std::vector<std::string> out;
    for (const auto& row : conn()
                               .Query("Select Proc_id, Qty, Unit_price, Co_disc, VAT_B From Bills_b Where "
                                      "Bill_type = 2 And Bill_id = " +
                                      std::to_string(bill) + " Order By Row_id")
                               .rows) {
      std::string line;
      for (const auto& v : row) line += (line.empty() ? "" : " ") + v.AsCurrency().ToString();
      out.push_back(line);
    }
    return out;
  }
  // "Total_Cost Co_disc VAT_B Amount" of the bill.
  std::string Totals(int bill) {
    const auto row = conn()
                         .Query(
                             "Select Total_Cost, Co_disc, VAT_B, Amount From Bills_a Where Bill_type = 2 "
                             "And Bill_id = " +
                             std::to_string(bill))
                         .rows.at(0);
    std::string out;
    for (const auto& v : row) out += (out.empty() ? "" : " ") + v.AsCurrency().ToString();
    return out;
  }

  core::ContractedCustInfoRec patient;
};

using Strings = std::vector<std::string>;

TEST_P(WorkedInsuredInvoice, TheVisitDayPricedByHand) {
  // Bill 2, the consultation 150: the bear of 150 is held to 60 by the class and to 50 by the group's daily
  // amount; the company's 100 fits the year (850 + 100 <= 1000). The patient pays 50, and the generated
  // line brings the day up to the class's 60.
  billing::BillHeader first = NewInsured();
  ASSERT_EQ(Post(first, kConsult, 1), "");
  EXPECT_EQ(first.Bill_id, 2);
  EXPECT_EQ(Lines(2), (Strings{"11 1 150 100 0", "-1 1 10 0 0"}));
  EXPECT_EQ(Totals(2), "160 100 0 0");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // Bill 3, two ultrasounds: price 90 % of 123 = 110.7, rounded up: 111, 222 the line. The generated line
  // goes first (the day is at 50). Bear 20 % = 44.4, rounded up to the half: 44.5; the class lets 10 through
  // (60 - 50), the group 30: bear 10. Company 212, held by the year to 1000 - 850 - 100 = 50. VAT 15 % on
  // the patient's part (222 - 50) over two units: 12.9 a unit. Total 222 + 25.8 = 247.8, rounded up: 248;
  // the patient owes 198 and the day 248, above 60: no generated line.
  billing::BillHeader second = NewInsured();
  ASSERT_EQ(Post(second, kUltrasound, 2), "");
  EXPECT_EQ(second.Bill_id, 3);
  EXPECT_EQ(Lines(2), (Strings{"11 1 150 100 0"}));
  EXPECT_EQ(Totals(2), "150 100 0 0");
  EXPECT_EQ(Lines(3), (Strings{"14 2 111 50 12.9"}));
  EXPECT_EQ(Totals(3), "248 50 25.8 0");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // The line keeps the terms it was priced with: the group's (not excepted) and the class's limits.
  const db::Result stored = conn().Query(
      "Select Is_Excepted, Discount, Bear_Percent, Bear_Amount, Coverage, Max_Day_Bear, Day_Coverage, "
      "Year_Coverage, Chronic_Year_Coverage, Cur_Proc_Cost, VAT_Ratio From Bills_b Where Bill_type = 2 And "
      "Bill_id = 3");
  std::string terms;
  for (const auto& v : stored.rows.at(0)) terms += v.AsCurrency().ToString() + " ";
  EXPECT_EQ(terms, "0 10 20 -1 -1 60 -1 1000 -1 123 15 ");

  // The patient pays the second bill in full.
  second.Amount = C("198");
  billing::SaveOutcome paid;
  ASSERT_EQ(Save(second, 3, &paid), "");
  EXPECT_TRUE(paid.ReceiptMade);
  EXPECT_EQ(Totals(3), "248 50 25.8 198");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // The consultation deleted: the ultrasounds are priced as the day's first line. Bear 44.5, the group's
  // daily 30; company 192, the year allows 150. VAT on 72 over two units: 5.4. Total 232.8, rounded up:
  // 233; the patient owes 83 (paid 198). The first bill is empty; the day's 83 needs no generated line.
  ASSERT_EQ(Delete(first, 1), "");
  EXPECT_EQ(Lines(2), Strings{});
  EXPECT_EQ(Totals(2), "0 0 0 0");
  EXPECT_EQ(Lines(3), (Strings{"14 2 111 150 5.4"}));
  EXPECT_EQ(Totals(3), "233 150 10.8 198");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

// The ultrasounds as a second line of the consultation's bill: priced as on a bill of their own, since the
// day's and the year's counts take in the bill's stored first line (read with the bill itself).
TEST_P(WorkedInsuredInvoice, ASecondLineOfTheBillCountsItsFirst) {
  billing::BillHeader h = NewInsured();
  ASSERT_EQ(Post(h, kConsult, 1), "");
  ASSERT_EQ(Post(h, kUltrasound, 2), "");
  EXPECT_EQ(Lines(2), (Strings{"11 1 150 100 0", "14 2 111 50 12.9"}));
  // 150 + 222 + 25.8 = 397.8, rounded up: 398; the day's 248 needs no generated line.
  EXPECT_EQ(Totals(2), "398 150 25.8 0");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(WorkedInsuredInvoice, RefusalsLeaveTheDayAsItWas) {
  billing::BillHeader h = NewInsured();
  ASSERT_EQ(Post(h, kConsult, 1), "");
  const std::vector<std::string> before = All();

  // A service the class has no terms for is not billed to the company at 0.
  EXPECT_EQ(Post(h, kDressing, 1), "This service is not covered by the patient's class.");
  EXPECT_EQ(Post(h, 99, 1), "Invalid procedure or consult name .");
  // The generated line follows the day; it is not deleted by hand.
  EXPECT_EQ(Delete(h, 2), "(silent)");
  // A refused post leaves the generated line it removed first.
  EXPECT_EQ(Post(h, kUltrasound, 0), "Incorrect Qty.");
  EXPECT_EQ(All(), before);

  // An earlier day's bill is not repriced: its lines stay as billed.
  Exec("Update Bills_a Set Bill_date = Bill_date - 1 Where Bill_type = 2 And Bill_id = 2");
  EXPECT_EQ(Delete(h, 1), "(silent)");
  EXPECT_EQ(Lines(2), (Strings{"11 1 150 100 0", "-1 1 10 0 0"}));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(WorkedInsuredInvoice);

}  // namespace
}  // namespace billingtest
