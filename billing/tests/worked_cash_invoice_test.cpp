// Cash bills worked by hand, on each engine, through the cash screen's save road: a patient of a discount
// class whose class discount covers every unit of a line; a patient without a class given a discount by the
// "Discount percentage" prompt, the line then changed and deleted; a discount of the whole bill; and after
// every save, change, delete and collect the books equal their rebuild.
#include <gtest/gtest.h>

#include "billing/invoices/cash_lines.h"
#include "billing/pricing/cash_pricing.h"
#include "billing/tests/invoice_fixture.h"
#include "core/patient_records.h"

namespace billingtest {
namespace {

class WorkedCashInvoice : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    if (IsSkipped()) return;
    Exec("Update Proc_b Set VAT = 15 Where Proc_id = 12");
    // Basem is of discount class 3: 10 percent off the X-ray, nothing off the consultation.
    Exec("Insert Into Classes (Class_id, Name_a, Name_e) Values (3, 'موظفون', 'Staff')");
    Exec("Insert Into Classes_cost (Class_id, Proc_id, Group_id, Pat_disc) Values (3, 12, 2, 10)");
    Exec("Update Customers Set Class_id = 3 Where Cust_id = 1002");
    driver->run([] {
      core::TUniMainModule* m = core::UniMainModule();
      m->SetupData.RoundingNormalInvoice = 4;  // a fraction below a half down, above it up
      m->SetupData.UseTax = true;
      m->SetupData.Each_Service_has_its_own_ratio = true;
      m->SetupData.Calculate_the_tax_on_the_price_after_deduction = true;
    });
  }

  core::CustInfoRec Patient(int cust) {
    core::CustInfoRec p;
    driver->run([&] { ASSERT_TRUE(core::GetCustomerInfo(p, cust)); });
    return p;
  }
  // A service chosen and priced for the patient, then its quantity and price as typed (0: as priced).
  billing::BillLine Chosen(const core::CustInfoRec& p, int proc, int qty, const char* price = "0") {
    billing::BillLine l;
    std::string refused;
    driver->run([&] {
      billing::InvoiceResult r = billing::PriceCashServiceLine(p, proc, false, l);
      if (!r) refused = r.English;
    });
    EXPECT_EQ(refused, "");
    l.Qty = qty;
    if (C(price) != db::Currency()) l.Unit_price = C(price);
    return l;
  }
  std::string PostCash(const core::CustInfoRec& p, billing::BillHeader& h, billing::BillLine& l) {
    billing::SaveOutcome out;
    return Run([&](lib::Tx11AdoConnection& c) { return billing::PostCashLine(c, p, h, h.Bill_id, l, out); });
  }
  std::string CollectAll(billing::BillHeader& h) {
    h.Amount = h.Net();
    return Save(h, h.Bill_id);
  }
  // "Proc_id Qty Unit_price Pat_disc VAT_B" of each line, and "Total_Cost Pat_disc VAT_B Amount".
  std::vector<std::string> Bill(int bill) {
    std::vector<std::string> out;
    auto add = [&](const std::string& sql, const char* order = "") {
      const db::Result r = conn().Query(sql + std::to_string(bill) + order);
      for (const auto& row : r.rows) {
        std::string line;
        for (const auto& v : row) line += (line.empty() ? "" : " ") + v.AsCurrency().ToString();
        out.push_back(line);
      }
    };
    add("Select Proc_id, Qty, Unit_price, Pat_disc, VAT_B From Bills_b Where Bill_type = 1 And Bill_id = ",
        " Order By Row_id");
    add("Select Total_Cost, Pat_disc, VAT_B, Amount From Bills_a Where Bill_type = 1 And Bill_id = ");
    return out;
  }
};

using Strings = std::vector<std::string>;

TEST_P(WorkedCashInvoice, AClassDiscountCoversEveryUnit) {
  const core::CustInfoRec basem = Patient(kBasem);
  billing::BillHeader h = NewBill(billing::kCashBill, kBasem);
  // Two X-rays of 100: the class's 10 percent of 200 is 20 (not of one unit). VAT 15 % after the discount:
  // (200 - 20) x 15 / 100 over two units, 13.5 a unit.
  billing::BillLine xray = Chosen(basem, kXray, 2);
  EXPECT_EQ(xray.Pat_disc, C("10"));  // as chosen, for one unit
  ASSERT_EQ(PostCash(basem, h, xray), "");
  // A consultation stays one, and carries no discount of the class.
  billing::BillLine consult = Chosen(basem, kConsult, 3);
  ASSERT_EQ(PostCash(basem, h, consult), "");
  EXPECT_EQ(Bill(1), (Strings{"12 2 100 20 13.5", "11 1 150 0 0", "377 20 27 0"}));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // A typed price keeps the class's share of it: 2 x 95, 19 off.
  xray.Unit_price = C("95");
  ASSERT_EQ(PostCash(basem, h, xray), "");
  EXPECT_EQ(Bill(1).front(), "12 2 95 19 12.825");
  ASSERT_EQ(CollectAll(h), "");
  EXPECT_EQ(Bill(1).back(), "366 19 25.65 347");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(WorkedCashInvoice, ADiscountByThePromptThenTheLineChangedAndDeleted) {
  const core::CustInfoRec amal = Patient(kAmal);
  billing::BillHeader h = NewBill(billing::kCashBill, kAmal);
  // Two X-rays at a typed 30; the prompt's 12.5 percent of 60 is 7.5, made whole: 8. VAT on (60 - 8) over
  // two units: 3.9 a unit. Total 60 + 7.8 = 67.8, rounded: 68; the patient owes 60.
  billing::BillLine l = Chosen(amal, kXray, 2, "30");
  l.Pat_disc = billing::pricing::LineDiscountFromPromptPercent(l.Unit_price, l.Qty, C("12.5"));
  ASSERT_EQ(PostCash(amal, h, l), "");
  EXPECT_EQ(Bill(1), (Strings{"12 2 30 8 3.9", "68 8 7.8 0"}));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // A third unit: the discount typed stays 8; VAT on 82 over three units, 4.1 a unit; 90 + 12.3 = 102.3,
  // rounded: 102.
  l.Qty = 3;
  ASSERT_EQ(PostCash(amal, h, l), "");
  EXPECT_EQ(Bill(1), (Strings{"12 3 30 8 4.1", "102 8 12.3 0"}));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // A discount above the line, or a price below 0, is refused; the line stays as it was.
  l.Pat_disc = C("90.0001");
  EXPECT_EQ(PostCash(amal, h, l), "Invalid discount value.");
  billing::BillLine negative = l;
  negative.Pat_disc = C("0");
  negative.Unit_price = C("-1");
  EXPECT_EQ(PostCash(amal, h, negative), "Incorrect service cost.");
  EXPECT_EQ(Bill(1), (Strings{"12 3 30 8 4.1", "102 8 12.3 0"}));

  ASSERT_EQ(CollectAll(h), "");
  bool overPaid = false;
  billing::SaveOutcome out;
  ASSERT_EQ(Run([&](lib::Tx11AdoConnection& c) { return billing::DeleteBillLine(c, h, 1, out, overPaid); }),
            "");
  EXPECT_TRUE(overPaid);
  EXPECT_EQ(Bill(1), (Strings{"0 0 0 94"}));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(WorkedCashInvoice, ADiscountOfTheWholeBill) {
  const core::CustInfoRec amal = Patient(kAmal);
  billing::BillHeader h = NewBill(billing::kCashBill, kAmal);
  billing::BillLine dressing = Chosen(amal, kDressing, 1);
  billing::BillLine xray = Chosen(amal, kXray, 1);
  ASSERT_EQ(PostCash(amal, h, dressing), "");
  ASSERT_EQ(PostCash(amal, h, xray), "");
  // 40 + 100 + VAT 15 = 155; 10 percent off the bill: 15.5; the patient owes 139.5.
  h.Pat_disc = *billing::pricing::BillDiscountFromPercent(h.Total_Cost, C("10"));
  ASSERT_EQ(Save(h, h.Bill_id), "");
  EXPECT_EQ(Bill(1).back(), "155 15.5 15 0");
  ASSERT_EQ(CollectAll(h), "");
  EXPECT_EQ(Bill(1).back(), "155 15.5 15 139.5");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  h.Pat_disc = C("155.0001");
  EXPECT_EQ(Save(h, h.Bill_id), "Invalid discount value.");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(WorkedCashInvoice);

}  // namespace
}  // namespace billingtest
