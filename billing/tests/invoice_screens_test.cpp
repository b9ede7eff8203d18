// The two invoice screens driven as a user drives them, on each engine: lines typed into the grid (code,
// quantity, price, discount as the service's group allows), posted by Save or by leaving the row, stored
// cash lines changed in place and insured ones never; the discount prompts and the bill's discount boxes;
// pending changes never dropped at Exit without "Changes will be saved."; the insurance company's name;
// deletion held to the visit day; the consultations' group setting restored.
#include <gtest/gtest.h>

#include "billing/invoices/edit_invoice.h"
#include "billing/invoices/edit_normal_invoice.h"
#include "billing/invoices/invoice_printouts.h"
#include "billing/tests/invoice_fixture.h"
#include "platform/web/edit.h"
#include "platform/web/json.h"

namespace billingtest {
namespace {

using Strings = std::vector<std::string>;

class InvoiceScreens : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    if (IsSkipped()) return;
    core::Provide(billing::PrintReceipt, [](int, int32_t, int32_t) { return true; });
  }
  void TearDown() override {
    core::Withdraw(billing::PrintReceipt);
    InvoiceTest::TearDown();
  }

  void OpenCash(int cust = kAmal, int bill = 0) {
    driver->run([&] { billing::EditNormalInvoice(bill, 1, cust); });
    ASSERT_TRUE(driver->click("btnOK"));  // the patient's last visit
    ASSERT_EQ(driver->formCaption(), "Normal Patient Invoice");
    if (bill == 0) {
      ASSERT_TRUE(driver->choose("cmbClinic", 0));
    }
  }
  // The grid's rows, the cells of its columns joined by "|".
  Strings GridRows() {
    Strings out;
    const web::Json rows = driver->prop("G", "rows");
    for (const web::Json& row : rows.items()) {
      std::string line;
      for (size_t i = 0; i < row.items().size(); ++i) line += (i ? "|" : "") + row.items()[i].asString();
      out.push_back(line);
    }
    return out;
  }
  int CurrentRow() { return static_cast<int>(driver->prop("G", "current").asInt(-1)); }
  // The columns the user may type into on the current row.
  std::string OpenColumns() {
    std::string out;
    const web::Json columns = driver->prop("G", "columns");
    for (const web::Json& c : columns.items())
      if (!c.get("readOnly").asBool()) out += c.get("field").asString() + " ";
    return out;
  }
  std::string Line(int bill, int row, const char* columns = "Proc_id, Qty, Unit_price, Pat_disc") {
    const db::Result r = conn().Query(std::string("Select ") + columns + " From Bills_b Where Bill_id = " +
                                      std::to_string(bill) + " And Row_id = " + std::to_string(row));
    if (r.rows.empty()) return "none";
    std::string out;
    for (const auto& v : r.rows[0]) out += (out.empty() ? "" : " ") + v.AsCurrency().ToString();
    return out;
  }
};

TEST_P(InvoiceScreens, CashLinesAreTypedIntoTheGrid) {
  OpenCash();
  EXPECT_EQ(GridRows(), Strings{"|||||||||"});  // the line to enter
  EXPECT_EQ(OpenColumns(), "Proc_id ");

  // Code, then quantity: the line is priced as typed and stored by Save.
  ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", "12"));
  EXPECT_EQ(GridRows(), Strings{"|12|Chest X-ray|1|100.00|0.00||0.00|100.00|"});
  EXPECT_EQ(OpenColumns(), "Qty Unit_price Pat_disc ");
  ASSERT_TRUE(driver->editCell("G", 0, "Qty", "2"));
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b"), "0");
  ASSERT_TRUE(driver->click("btnSaveBill"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Line(1, 1), "12 2 100 0");
  EXPECT_EQ(GridRows(), (Strings{"1|12|Chest X-ray|2|100.00|0.00|0|0.00|200.00|", "|||||||||"}));
  EXPECT_EQ(CurrentRow(), 1);

  // A consultation's quantity stays one; leaving its row stores it.
  ASSERT_TRUE(driver->editCell("G", 1, "Proc_id", "11"));
  EXPECT_EQ(OpenColumns(), "Unit_price Pat_disc ");
  EXPECT_FALSE(driver->editCell("G", 1, "Qty", "3"));
  ASSERT_TRUE(driver->editCell("G", 1, "Unit_price", "120"));
  ASSERT_TRUE(driver->selectRow("G", 0));
  EXPECT_EQ(Line(1, 2), "11 1 120 0");
  EXPECT_EQ(driver->caption("lblTotal"), "320.00");

  // A stored cash line changes in place; bad values are refused and the line stays as it was.
  EXPECT_EQ(OpenColumns(), "Qty Unit_price Pat_disc ");
  ASSERT_TRUE(driver->editCell("G", 0, "Qty", "3"));
  EXPECT_EQ(Line(1, 1), "12 3 100 0");
  for (const auto& [field, text, message] : {std::tuple{"Qty", "0", "Incorrect Qty."},
                                             {"Unit_price", "-5", "Incorrect service cost."},
                                             {"Pat_disc", "300.01", "Invalid discount value."},
                                             {"Pat_disc", "x", "Invalid discount value."}}) {
    ASSERT_TRUE(driver->editCell("G", 0, field, text));
    EXPECT_EQ(LastBox(), message) << field << " " << text;
    EXPECT_EQ(Line(1, 1), "12 3 100 0");
  }
  ASSERT_TRUE(driver->selectRow("G", 2));  // the columns open as the row allows
  ASSERT_TRUE(driver->editCell("G", 2, "Proc_id", "99"));
  EXPECT_EQ(LastBox(), "Invalid consult or proc id.");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(InvoiceScreens, ExitAsksBeforeDroppingWhatWasTyped) {
  OpenCash();
  ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", "12"));
  ASSERT_TRUE(driver->click("btnSaveBill"));
  ASSERT_TRUE(driver->choose("cmbDoctor", 1));  // Hala instead of Saeed
  ASSERT_TRUE(driver->closeTopForm());          // the window's own close button
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text, "Changes will be saved.");
  ASSERT_TRUE(driver->answer(web::mrNo));  // dropped, as answered
  EXPECT_EQ(Scalar("Select Doctor_id From Bills_a Where Bill_id = 1"), "1");

  OpenCash(kAmal, 1);
  ASSERT_TRUE(driver->choose("cmbDoctor", 1));
  ASSERT_TRUE(driver->editCell("G", 1, "Proc_id", "13"));  // and a line still being entered
  ASSERT_TRUE(driver->click("btnClose"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select Doctor_id From Bills_a Where Bill_id = 1"), "2");
  EXPECT_EQ(Line(1, 2), "13 1 40 0");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // Nothing pending: no question.
  OpenCash(kAmal, 1);
  ASSERT_TRUE(driver->click("btnClose"));
  EXPECT_TRUE(driver->boxes().empty());
}

// A paid amount typed while the first line is still being entered is measured against the bill with that
// line, whichever way the line is posted (Save, or Exit answered Yes), on either screen; more than the bill
// asks is refused with nothing stored, and the amount typed stays to be corrected.
TEST_P(InvoiceScreens, APaidAmountTypedWithTheLineBeingEnteredIsKept) {
  AddInsuredContract(kContract);
  AddXrayTerms();
  struct Case {
    bool insured;
    const char* paid;
    bool exitYes;  // posted by Exit answered Yes, else by Save
    const char* refusal;
  };
  // The X-ray costs the cash patient 100 and the insured one 20 (the company bears 80).
  for (const Case& c : {Case{false, "50", false, ""}, Case{false, "100", true, ""},
                        Case{false, "150", false, "The amount paid is greater than required amount."},
                        Case{true, "20", false, ""},
                        Case{true, "25", true, "The amount paid is greater than required amount."}}) {
    SCOPED_TRACE(std::string(c.insured ? "insured " : "cash ") + c.paid);
    for (const char* t : {"Vouchers", "Bills_b", "Bills_a", "Cust_ledger", "Cash_ledger"})
      Exec(std::string("Delete From ") + t);
    Exec("Update Customers Set Debits = 0, Credits = 0");
    if (c.insured) {
      driver->run([&] { billing::EditInvoice(0, kContract, 1, "C-77", kAmal); });
      ASSERT_TRUE(driver->click("btnOK"));
      ASSERT_TRUE(driver->choose("cmbDoctor", 0));
      ASSERT_TRUE(driver->choose("cmbClinic", 0));
    } else {
      OpenCash();
    }
    ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", "12"));
    ASSERT_TRUE(driver->type("xAmount", c.paid));
    ASSERT_TRUE(driver->click(c.exitYes ? "btnClose" : "btnSaveBill"));
    if (c.exitYes) {
      ASSERT_TRUE(driver->answer(web::mrYes));
    }
    EXPECT_EQ(LastBox(), c.refusal);
    if (*c.refusal) {
      EXPECT_EQ(Scalar("Select Count(*) From Bills_a"), "0");
      EXPECT_EQ(Scalar("Select Count(*) From Vouchers"), "0");
      std::string kept;  // what the paid box holds on the server: the browser keeps what was typed
      driver->run([&] {
        auto* screen =
            dynamic_cast<billing::TInvoiceScreen*>(driver->session().formById(driver->topFormId()));
        ASSERT_NE(screen, nullptr);
        kept = screen->xAmount->Text();
      });
      EXPECT_EQ(kept, c.paid);
      ASSERT_TRUE(driver->type("xAmount", ""));
      ASSERT_TRUE(driver->click("btnSaveBill"));  // emptied, the line goes in alone
      EXPECT_EQ(Line(1, 1, "Proc_id"), "12");
      EXPECT_EQ(Scalar("Select Amount From Bills_a Where Bill_id = 1"), "0");
    } else {
      EXPECT_EQ(Line(1, 1, "Proc_id"), "12");
      EXPECT_EQ(Scalar("Select Amount From Bills_a Where Bill_id = 1"), c.paid);
      EXPECT_EQ(Scalar("Select Credits From Vouchers Where Trans_type = 0 And Bill_id = 1"), c.paid);
    }
    EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
    if (!c.exitYes || *c.refusal) {
      ASSERT_TRUE(driver->click("btnClose"));
    }
  }
}

TEST_P(InvoiceScreens, DiscountsByPromptAndOnTheWholeBill) {
  OpenCash();
  ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", "12"));
  ASSERT_TRUE(driver->click("btnSaveBill"));
  ASSERT_TRUE(driver->editCell("G", 1, "Proc_id", "13"));
  ASSERT_TRUE(driver->click("btnSaveBill"));

  // 10 percent of the bill's 140.
  ASSERT_TRUE(driver->type("xpatDiscp", "10"));
  EXPECT_EQ(driver->text("xPat_disc"), "14");
  ASSERT_TRUE(driver->click("btnSaveBill"));
  EXPECT_EQ(Scalar("Select Pat_disc From Bills_a Where Bill_id = 1"), "14");
  EXPECT_EQ(driver->caption("lblNet"), "126.00");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));

  // A change of lines replaces the bill's discount by the lines' own: asked first.
  ASSERT_TRUE(driver->editCell("G", 2, "Proc_id", "13"));
  ASSERT_TRUE(driver->click("btnSaveBill"));
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes()[0].text, "The bill's discount will be replaced by the discounts of its lines.");
  ASSERT_TRUE(driver->answer(web::mrNo));
  EXPECT_EQ(Line(1, 3), "none");
  ASSERT_TRUE(driver->click("btnSaveBill"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(Line(1, 3), "13 1 40 0");
  EXPECT_EQ(Scalar("Select Pat_disc From Bills_a Where Bill_id = 1"), "0");

  // The "Discount percentage" prompt on the X-ray: 12.5 percent of 100, made whole: 13.
  ASSERT_TRUE(driver->selectRow("G", 0));
  ASSERT_TRUE(driver->click("btnDiscountAmount"));
  ASSERT_TRUE(driver->type("F1", "12.5"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(Line(1, 1), "12 1 100 13");
  EXPECT_FALSE(driver->enabled("xpatDiscp"));  // the lines carry a discount now
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(InvoiceScreens, AClassPatientsDiscountFollowsTheLine) {
  Exec("Insert Into Classes (Class_id, Name_a, Name_e) Values (3, 'موظفون', 'Staff')");
  Exec("Insert Into Classes_cost (Class_id, Proc_id, Group_id, Pat_disc) Values (3, 12, 2, 10)");
  Exec("Update Customers Set Class_id = 3 Where Cust_id = 1002");
  OpenCash(kBasem);
  EXPECT_FALSE(driver->enabled("btnDiscountAmount"));
  EXPECT_FALSE(driver->enabled("btnLineDiscount"));
  ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", "12"));
  EXPECT_EQ(OpenColumns(), "Qty Unit_price ");
  ASSERT_TRUE(driver->editCell("G", 0, "Qty", "2"));
  EXPECT_EQ(GridRows(), Strings{"|12|Chest X-ray|2|100.00|20.00||0.00|180.00|"});
  ASSERT_TRUE(driver->click("btnSaveBill"));
  EXPECT_EQ(Line(1, 1), "12 2 100 20");
}

TEST_P(InvoiceScreens, InsuredLinesAreTypedOnceAndDeletedOnTheirDay) {
  Exec("Insert Into InsuranceCompany (IC_id, Name_a, Name_e) Values (2, 'التعاونية', 'Cooperative')");
  AddInsuredContract(kContract, 2);
  AddXrayTerms();
  auto open = [&](int bill) {
    driver->run([&] { billing::EditInvoice(bill, kContract, 1, "C-77", kAmal); });
    ASSERT_TRUE(driver->click("btnOK"));
  };
  open(0);
  EXPECT_EQ(driver->caption("lblInsurer"), "Cooperative");
  ASSERT_TRUE(driver->choose("cmbDoctor", 0));
  ASSERT_TRUE(driver->choose("cmbClinic", 0));

  // The dressing has no terms in the class: refused as it is typed.
  ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", "13"));
  EXPECT_EQ(LastBox(), "This service is not covered by the patient's class.");
  ASSERT_TRUE(driver->editCell("G", 0, "Proc_id", "12"));
  EXPECT_EQ(OpenColumns(), "Qty ");  // the X-ray group: the quantity, not the price
  ASSERT_TRUE(driver->editCell("G", 0, "Qty", "2"));
  ASSERT_TRUE(driver->click("btnSaveBill"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Line(1, 1, "Proc_id, Qty, Unit_price, Co_disc"), "12 2 100 160");
  ASSERT_TRUE(driver->selectRow("G", 0));
  EXPECT_EQ(OpenColumns(), "");  // a stored insured line is never changed

  // An earlier day's bill keeps its lines.
  ASSERT_TRUE(driver->click("btnClose"));
  Exec("Update Bills_a Set Bill_date = 20200101 Where Bill_id = 1");
  open(1);
  ASSERT_TRUE(driver->selectRow("G", 0));
  ASSERT_TRUE(driver->click("btnDeleteLine"));
  EXPECT_TRUE(driver->boxes().empty());
  EXPECT_EQ(Line(1, 1, "Proc_id"), "12");
  ASSERT_TRUE(driver->click("btnClose"));

  Exec("Update Bills_a Set Bill_date = " + std::to_string(today) + " Where Bill_id = 1");
  open(1);
  ASSERT_TRUE(driver->selectRow("G", 0));
  ASSERT_TRUE(driver->click("btnDeleteLine"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(Line(1, 1, "Proc_id"), "none");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(InvoiceScreens, TheConsultationsGroupSettingIsRestored) {
  driver->run([] { core::UniMainModule()->SetupData.ConsultID = 0; });
  OpenCash();
  int consult = 0;
  driver->run([&] { consult = core::UniMainModule()->SetupData.ConsultID; });
  EXPECT_EQ(consult, 1);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(InvoiceScreens);

}  // namespace
}  // namespace billingtest
