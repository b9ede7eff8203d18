// The cash invoice's save road: lines priced and totalled with their VAT, the header saved with its receipt
// voucher, both ledgers posted (and equal to a rebuild from the invoices and vouchers), an edit that takes
// the old net out and posts the new one, a failure halfway that leaves nothing behind, the close of an
// emptied bill, the checks and the rights.
#include <gtest/gtest.h>

#include "accounts/patient_vouchers/patient_voucher_screens.h"
#include "billing/invoices/edit_normal_invoice.h"
#include "billing/invoices/invoice_printouts.h"
#include "billing/tests/invoice_fixture.h"
#include "care/pickers/last_patient_info.h"
#include "platform/web/session.h"

namespace billingtest {
namespace {

using V = std::vector<db::Currency>;

// Statements of a ten-line cash bill and its receipt: 144 on SQLite, 167 on PostgreSQL (a key lock and
// the ledgers' lock a transaction, and the first catalogue look-ups of the tables). Before the save was
// trimmed it sent about 700.
constexpr uint64_t kTenLineBudget = 175;

class CashInvoice : public InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    if (IsSkipped()) return;
    driver->run(
        [] { core::UniMainModule()->SetupData.Calculate_the_tax_on_the_price_before_deduction = true; });
  }
  // A saved cash bill of two lines: 2 chest X-rays at 100.1234 with VAT 15% and a discount of 20.5, and a
  // consultation at 150 without VAT. Total 380.2838, discount 20.5, net 359.7838.
  billing::BillHeader TwoLineBill() {
    billing::BillHeader h = NewBill(billing::kCashBill);
    EXPECT_EQ(Post(h, Line(kXray, 2, "100.1234", "20.5", "15")), "");
    EXPECT_EQ(Post(h, Line(kConsult, 1, "150")), "");
    return h;
  }
  // Receipts printed from now on, as "count/receipt/contract"; the printer is put back by TearDown.
  std::vector<std::string>& RecordReceipts() {
    core::Provide(billing::PrintReceipt, [this](int count, int32_t id, int32_t contract) {
      printed.push_back(std::to_string(count) + "/" + std::to_string(id) + "/" + std::to_string(contract));
      return true;
    });
    return printed;
  }
  // The cash invoice screen on a new bill of Amal, past her last visit.
  void OpenNewBillOfAmal() {
    driver->run([] { billing::EditNormalInvoice(0, 1, kAmal); });
    ASSERT_TRUE(driver->click("btnOK"));  // the patient's last visit
  }
  void TearDown() override {
    core::Withdraw(billing::PrintReceipt);
    InvoiceTest::TearDown();
  }
  std::vector<std::string> printed;
  bool IsDeleted(int billId) {
    return Scalar("Select Count(*) From Bills_a Where Deleted <> 0 And Bill_type = 1 And Bill_id = " +
                  std::to_string(billId)) == "1";
  }
};

TEST_P(CashInvoice, SavedWithItsReceiptAndBothLedgers) {
  billing::BillHeader h = TwoLineBill();
  EXPECT_EQ(h.Bill_id, 1);
  EXPECT_EQ(h.VAT_B, C("30.037"));  // 15.0185 a unit
  EXPECT_EQ(h.Total_Cost, C("380.2838"));
  EXPECT_EQ(h.Pat_disc, C("20.5"));
  EXPECT_EQ(PatientMonth(kAmal), (V{C("359.7838"), C("0"), C("359.7838"), C("0")}));

  h.Amount = h.Net();
  billing::SaveOutcome out;
  ASSERT_EQ(Save(h, 1, &out), "");
  EXPECT_TRUE(out.ReceiptMade);
  EXPECT_EQ(out.Receipt_id, 1);
  EXPECT_EQ(out.VoucherCount, 1);
  EXPECT_EQ(h.Receipt_id, 1);
  EXPECT_EQ(h.Amount, C("359.7838"));
  EXPECT_EQ(
      Scalar("Select Count(*) From Vouchers Where Trans_type = 0 And Trans_id = 1 And Bill_type = 1 And "
             "Bill_id = 1 And Cust_id = 1001 And Doctor_id = 1 And Clinic_id = 1 And User_id = 2"),
      "1");
  EXPECT_EQ(Money("Select Credits From Vouchers Where Trans_type = 0 And Trans_id = 1"), C("359.7838"));
  // The patient owes nothing any more; the cash box holds the money.
  EXPECT_EQ(PatientMonth(kAmal), (V{C("359.7838"), C("359.7838"), C("0"), C("0")}));
  EXPECT_EQ(CashMonth(), (V{C("359.7838"), C("0"), C("359.7838"), C("0")}));

  // The lines as stored: numbered, typed by their group, only the consultation waits for a follow-up.
  auto lines =
      conn().Query("Select Row_id, Proc_Type, Followup_done, VAT_B From Bills_b Order By Row_id").rows;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][0].AsInt(), 1);
  EXPECT_EQ(lines[0][1].AsInt(), 1);
  EXPECT_TRUE(lines[0][2].AsBool());
  EXPECT_EQ(lines[0][3].AsCurrency(), C("15.0185"));
  EXPECT_EQ(lines[1][0].AsInt(), 2);
  EXPECT_EQ(lines[1][1].AsInt(), 2);
  EXPECT_FALSE(lines[1][2].AsBool());

  // A second save with a changed amount makes no second receipt.
  h.Amount = C("10");
  ASSERT_EQ(Save(h, 1, &out), "");
  EXPECT_FALSE(out.ReceiptMade);
  EXPECT_EQ(h.Amount, C("359.7838"));
  EXPECT_EQ(Scalar("Select Count(*) From Vouchers"), "1");

  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(CashInvoice, AnEditTakesTheOldNetOutAndPostsTheNew) {
  billing::BillHeader h = TwoLineBill();
  h.Amount = C("100");
  ASSERT_EQ(Save(h, 1), "");

  // A changed line: one X-ray instead of two.
  billing::BillLine x = billing::LoadBillLines(conn(), 1, 1)[0];
  x.Qty = 1;
  x.Pat_disc = C("10");
  ASSERT_EQ(Post(h, x), "");
  EXPECT_EQ(h.Total_Cost, C("265.1419"));  // 100.1234 + 15.0185 + 150
  EXPECT_EQ(h.Net(), C("255.1419"));
  EXPECT_EQ(PatientMonth(kAmal), (V{C("255.1419"), C("100"), C("155.1419"), C("0")}));

  // The bill moved to another patient, month and doctor: it leaves Amal's month whole, the receipt stays
  // Amal's money, and the receipt follows the doctor.
  h.Cust_id = kBasem;
  h.Bill_date = 20240115;
  h.Doctor_id = 2;
  ASSERT_EQ(Save(h, 1), "");
  EXPECT_EQ(PatientMonth(kAmal), (V{C("0"), C("100"), C("0"), C("100")}));
  EXPECT_EQ(
      Money("Select End_debits From Cust_ledger Where Cust_id = 1002 And Year_id = 2024 And Month_id = 1"),
      C("255.1419"));
  EXPECT_EQ(Scalar("Select Doctor_id From Vouchers Where Trans_type = 0 And Trans_id = 1"), "2");

  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

// The header a save hands back is the stored row, though an action reads the row once: after new and
// changed lines, a receipt, a move to another patient, month, doctor or number, a caller's header that
// carries another creator, and a stored row holding NULLs.
TEST_P(CashInvoice, EverySaveHandsBackTheStoredHeader) {
  auto text = [](const billing::BillHeader& h) {
    std::string t;
    for (int64_t v : {int64_t{h.Bill_type},     int64_t{h.Bill_id},
                      int64_t{h.Bill_date},     int64_t{h.Bill_time},
                      int64_t{h.Duty_type},     int64_t{h.Doctor_id},
                      int64_t{h.Clinic_id},     h.Cust_id,
                      int64_t{h.Contract_id},   int64_t{h.Contract_class_id},
                      h.Total_Cost.Raw(),       h.Co_disc.Raw(),
                      h.Pat_disc.Raw(),         h.Amount.Raw(),
                      int64_t{h.Followup_date}, int64_t{h.Receipt_id},
                      int64_t{h.User_id},       int64_t{h.Deleted},
                      int64_t{h.iAdjust},       h.VAT_B.Raw()})
      t += std::to_string(v) + " ";
    return t;
  };
  billing::BillHeader h = NewBill(billing::kCashBill);
  auto expectStored = [&](const std::string& after) {
    SCOPED_TRACE(after);
    std::optional<billing::BillHeader> stored = billing::LoadBillHeader(conn(), h.Bill_type, h.Bill_id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(text(h), text(*stored));
  };
  ASSERT_EQ(Post(h, Line(kXray, 2, "100.1234", "20.5", "15")), "");
  expectStored("a new bill's first line");
  ASSERT_EQ(Post(h, Line(kConsult, 1, "150")), "");
  expectStored("a second line");
  billing::BillLine x = billing::LoadBillLines(conn(), 1, h.Bill_id)[0];
  x.Qty = 1;
  ASSERT_EQ(Post(h, x), "");
  expectStored("a changed line");
  h.Amount = C("100");
  ASSERT_EQ(Save(h, h.Bill_id), "");
  expectStored("a receipt");
  h.Cust_id = kBasem;
  h.Bill_date = 20240115;
  h.Doctor_id = 2;
  h.User_id = 9;  // the row keeps its creator
  ASSERT_EQ(Save(h, h.Bill_id), "");
  expectStored("another patient, month, doctor and creator");
  ASSERT_EQ(Save(h, h.Bill_id), "");
  expectStored("a save that changes nothing");
  Exec("Update Bills_a Set Duty_type = Null, Followup_date = Null, VAT_B = Null Where Bill_id = " +
       std::to_string(h.Bill_id));
  h = *billing::LoadBillHeader(conn(), h.Bill_type, h.Bill_id);
  ASSERT_EQ(Save(h, h.Bill_id), "");
  expectStored("a row holding NULLs");
  EXPECT_EQ(
      Scalar(
          "Select Count(*) From Bills_a Where Duty_type Is Null Or Followup_date Is Null Or VAT_B Is Null"),
      "0")
      << "a save writes the values the screen shows";
  billing::BillHeader other = NewBill(billing::kCashBill);
  ASSERT_EQ(Post(other, Line(kDressing, 1, "40")), "");
  other.Bill_id = 9;
  ASSERT_EQ(Save(other, 2), "");
  h = other;
  expectStored("a new number");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

// A ten-line bill and its receipt, saved line by line as the screen saves it: what it costs in statements
// stays within its budget (each line post reads the bill once and posts the ledger once), and its books
// equal their rebuild.
TEST_P(CashInvoice, TenLinesAndTheReceiptStayWithinTheirStatements) {
  auto statements = [&] {
    uint64_t n = 0;
    driver->run([&] { n = core::UniMainModule()->Conn.Database().StatementCount(); });
    return n;
  };
  billing::BillHeader h = NewBill(billing::kCashBill);
  const uint64_t before = statements();
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(Post(h, Line(i % 2 ? kXray : kDressing, 1 + i % 2, "40.5", "1")), "");
  h.Amount = h.Net();
  billing::SaveOutcome out;
  ASSERT_EQ(Save(h, h.Bill_id, &out), "");
  ASSERT_TRUE(out.ReceiptMade);
  EXPECT_LE(statements() - before, kTenLineBudget);
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(CashInvoice, AFailureHalfwayLeavesNothingBehind) {
  // Refused after the new header was written in the same save: no bill stays.
  billing::BillHeader fresh = NewBill(billing::kCashBill);
  std::vector<std::string> before = All();
  EXPECT_EQ(Post(fresh, Line(99, 1, "10")), "Invalid consult or proc id.");
  EXPECT_EQ(All(), before);

  // A database error after the old net was taken out, the header rewritten and the receipt made.
  billing::BillHeader h = TwoLineBill();
  auto snapshot = [&] {
    std::vector<std::string> out;
    for (const char* sql :
         {"Select * From Bills_a", "Select * From Bills_b Order By Row_id", "Select * From Vouchers",
          "Select * From Cust_ledger", "Select * From Customers Order By Cust_id"})
      for (const auto& row : conn().Query(sql).rows) {
        std::string line;
        for (const auto& v : row) line += v.AsText() + "|";
        out.push_back(line);
      }
    return out;
  };
  std::vector<std::string> saved = snapshot();
  Exec("Drop Table Cash_ledger");
  h.Amount = C("50");
  h.Doctor_id = 2;
  EXPECT_NE(Save(h, 1), "");
  EXPECT_EQ(snapshot(), saved);
}

TEST_P(CashInvoice, ClosingAnEmptiedBill) {
  // The highest number, never paid: the header goes.
  billing::BillHeader a = NewBill(billing::kCashBill);
  ASSERT_EQ(Save(a, 0), "");
  int32_t refund = -1;
  ASSERT_EQ(Run([&](lib::Tx11AdoConnection& c) { return billing::CloseEmptyBill(c, 1, a.Bill_id, refund); }),
            "");
  EXPECT_EQ(refund, 0);
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a"), "0");

  // A lower number: flagged Deleted, and read-only afterwards. A bill with lines is left alone.
  billing::BillHeader b = NewBill(billing::kCashBill);
  ASSERT_EQ(Save(b, 0), "");
  billing::BillHeader c = NewBill(billing::kCashBill);
  ASSERT_EQ(Post(c, Line(kDressing, 1, "40")), "");
  ASSERT_EQ(Run([&](lib::Tx11AdoConnection& k) { return billing::CloseEmptyBill(k, 1, c.Bill_id, refund); }),
            "");
  ASSERT_EQ(Run([&](lib::Tx11AdoConnection& k) { return billing::CloseEmptyBill(k, 1, b.Bill_id, refund); }),
            "");
  EXPECT_TRUE(IsDeleted(b.Bill_id));
  EXPECT_FALSE(IsDeleted(c.Bill_id));
  EXPECT_EQ(Save(b, b.Bill_id), "This record has been deleted.");

  // Paid 40, its line deleted, closed: refunded by a payment voucher, paid amount 0, flagged Deleted.
  c.Amount = C("40");
  ASSERT_EQ(Save(c, c.Bill_id), "");
  bool overPaid = false;
  billing::SaveOutcome out;
  ASSERT_EQ(Run([&](lib::Tx11AdoConnection& k) { return billing::DeleteBillLine(k, c, 1, out, overPaid); }),
            "");
  EXPECT_TRUE(overPaid);
  ASSERT_EQ(Run([&](lib::Tx11AdoConnection& k) { return billing::CloseEmptyBill(k, 1, c.Bill_id, refund); }),
            "");
  EXPECT_EQ(refund, 1);
  EXPECT_EQ(Money("Select Debits From Vouchers Where Trans_type = 1 And Trans_id = 1"), C("40"));
  EXPECT_EQ(Money("Select Amount From Bills_a Where Bill_id = " + std::to_string(c.Bill_id)), C("0"));
  EXPECT_TRUE(IsDeleted(c.Bill_id));
  EXPECT_EQ(CashMonth(), (V{C("40"), C("40"), C("0"), C("0")}));
  EXPECT_EQ(PatientMonth(kAmal), (V{C("40"), C("40"), C("0"), C("0")}));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(CashInvoice, ChecksRefuseBeforeAnythingIsWritten) {
  billing::BillHeader saved = TwoLineBill();  // bill 1, net 359.7838
  billing::BillHeader other = NewBill(billing::kCashBill);
  ASSERT_EQ(Save(other, 0), "");  // bill 2
  struct Case {
    const char* name;
    void (*change)(billing::BillHeader&);
    const char* message;
  };
  const Case cases[] = {
      {"no doctor", [](billing::BillHeader& h) { h.Doctor_id = 0; }, "Invalid doctor id."},
      {"no clinic", [](billing::BillHeader& h) { h.Clinic_id = -1; }, "Invalid clinic id."},
      {"paid above the net", [](billing::BillHeader& h) { h.Amount = C("359.7839"); },
       "The amount paid is greater than required amount."},
      {"negative amount", [](billing::BillHeader& h) { h.Amount = C("-1"); }, "Incorrect amount of money."},
      {"a number taken", [](billing::BillHeader& h) { h.Bill_id = 2; }, "This Bill Id already exist."},
      {"a discount above the total", [](billing::BillHeader& h) { h.Pat_disc = C("400"); },
       "Invalid discount value."},
  };
  const std::vector<std::string> before = All();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    billing::BillHeader h = saved;
    c.change(h);
    EXPECT_EQ(Save(h, 1), c.message);
    EXPECT_EQ(All(), before);
  }
  billing::BillHeader h = saved;
  EXPECT_EQ(Post(h, Line(kDressing, 2, "40", "80.0001")), "Invalid discount value.");
  EXPECT_EQ(All(), before);

  // A quantity below 1 becomes 1 and a negative discount 0.
  ASSERT_EQ(Post(h, Line(kDressing, 0, "40", "-5")), "");
  EXPECT_EQ(Scalar("Select Qty From Bills_b Where Row_id = 3"), "1");
  EXPECT_EQ(Money("Select Pat_disc From Bills_b Where Row_id = 3"), C("0"));

  // Renumbered while it has no voucher: its lines follow it.
  h.Bill_id = 7;
  ASSERT_EQ(Save(h, 1), "");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_b Where Bill_type = 1 And Bill_id = 7"), "3");
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a Where Bill_type = 1 And Bill_id = 1"), "0");
}

TEST_P(CashInvoice, RightsAreChecked) {
  billing::BillHeader saved = TwoLineBill();
  struct Case {
    const char* name;
    masterdatatest::Rights rights;
    bool loggedOut;
  };
  const Case cases[] = {
      {"no Add", {true, false, true, true}, false},
      {"no Edit", {true, true, false, true}, false},
      {"no Delete", {true, true, true, false}, false},
      {"nobody logged in", {}, true},
  };
  const std::vector<std::string> before = All();
  const std::string refused = "You do not have permission to do this task";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginWithRights("Edit_Normal_Invoice", c.rights);
    if (c.loggedOut) LogOut();
    billing::BillHeader fresh = NewBill(billing::kCashBill);
    billing::BillHeader h = saved;
    const bool add = c.rights.add && !c.loggedOut, edit = c.rights.edit && !c.loggedOut,
               del = c.rights.del && !c.loggedOut;
    if (!add) {
      EXPECT_EQ(Save(fresh, 0), refused);
      EXPECT_EQ(Post(h, Line(kDressing, 1, "40")), refused);
    }
    if (!edit) {
      h.Amount = C("5");
      EXPECT_EQ(Save(h, 1), refused);
      EXPECT_EQ(Post(h, Line(kDressing, 1, "40")), refused);  // the header's re-total is an edit
    }
    if (!del) {
      bool overPaid = false;
      billing::SaveOutcome out;
      EXPECT_EQ(
          Run([&](lib::Tx11AdoConnection& k) { return billing::DeleteBillLine(k, h, 1, out, overPaid); }),
          refused);
    }
    EXPECT_EQ(All(), before);
  }
}

TEST_P(CashInvoice, TheScreenFromItsLauncherToTheReceipt) {
  const std::vector<std::string>& printed = RecordReceipts();
  OpenNewBillOfAmal();
  EXPECT_EQ(driver->formCaption(), "Normal Patient Invoice");
  ASSERT_TRUE(driver->choose("cmbClinic", 0));  // the doctor has no duty that names a clinic
  driver->run([&] { driver->session().get<billing::TEditNormalInvoiceForm>().AddService(kXray, false); });
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Money("Select Unit_price From Bills_b Where Bill_type = 1 And Bill_id = 1 And Row_id = 1"),
            C("100"));
  EXPECT_EQ(driver->caption("lblNet"), "100.00");
  // A patient without a discount class may be given a discount by hand: 12 percent of the line.
  ASSERT_TRUE(driver->selectRow("G", 0));
  driver->run([&] { driver->session().get<billing::TEditNormalInvoiceForm>().ApplyLineDiscountPercent(12); });
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Money("Select Pat_disc From Bills_b Where Bill_type = 1 And Bill_id = 1 And Row_id = 1"),
            C("12"));
  ASSERT_TRUE(driver->type("xAmount", "60.5"));
  ASSERT_TRUE(driver->click("btnSaveBill")) << driver->lastRejection();
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(printed, std::vector<std::string>{"1/1/0"});
  EXPECT_EQ(Money("Select Amount From Bills_a Where Bill_type = 1 And Bill_id = 1"), C("60.5"));
  EXPECT_FALSE(driver->enabled("xAmount"));  // later payments go through vouchers
  EXPECT_EQ(driver->caption("lblDue"), "27.50");
  ASSERT_TRUE(driver->click("btnCollect"));  // a further receipt for what is due
  bool collecting = false;
  driver->run([&] {
    auto* v = driver->session().find<accounts::TVoucherCollect>();
    collecting = v && v->Showing();
  });
  EXPECT_TRUE(collecting);
  // Saved, the voucher says what it stored and the patient's balance, settled; closed, the bill shows it.
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(driver->caption("lbSaved"), "Saved: voucher No. 2, 27.50.");
  EXPECT_EQ(driver->caption("lbBalance"), "0");
  EXPECT_EQ(driver->caption("lblDue"), "27.50");  // the bill is refreshed when the voucher closes
  ASSERT_TRUE(driver->closeTopForm());
  EXPECT_EQ(driver->caption("lblDue"), "0.00");
  EXPECT_EQ(driver->text("xAmount"), "88");
  EXPECT_EQ(driver->caption("lblBalance"), "0");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
  ASSERT_TRUE(driver->click("btnClose"));
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a Where Deleted = 0"), "1");  // a bill with lines stays

  // A new bill left without lines writes nothing.
  driver->run([] { billing::EditNormalInvoice(0, 1, kBasem); });
  ASSERT_TRUE(driver->click("btnOK"));
  ASSERT_TRUE(driver->click("btnClose"));
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a"), "1");
}

TEST_P(CashInvoice, TheKeysItsButtonsAdvertiseAreBoundAndPressThem) {
  const std::vector<std::string>& printed = RecordReceipts();
  OpenNewBillOfAmal();
  const web::Json* form = driver->form(driver->topFormId());
  ASSERT_NE(form, nullptr);
  const web::Json& keys = form->get("props").get("keys");
  const std::pair<const char*, const char*> advertised[] = {{"Ctrl+Delete", "btnDeleteLine"},
                                                            {"F12", "btnSaveBill"},
                                                            {"F8", "btnCollect"},
                                                            {"F11", "btnOutlay"},
                                                            {"F10", "btnPrint"},
                                                            {"Escape", "btnClose"}};
  for (const auto& [key, button] : advertised) EXPECT_EQ(keys.get(key).asString(), button) << key;

  ASSERT_TRUE(driver->choose("cmbClinic", 0));
  driver->run([&] { driver->session().get<billing::TEditNormalInvoiceForm>().AddService(kXray, false); });
  ASSERT_TRUE(driver->type("xAmount", "100"));
  // F12 saves with the typed amount, as the button does.
  ASSERT_TRUE(driver->pressShortcut("F12")) << driver->lastRejection();
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Money("Select Amount From Bills_a Where Bill_type = 1 And Bill_id = 1"), C("100"));
  EXPECT_EQ(printed, std::vector<std::string>{"1/1/0"});
  ASSERT_TRUE(driver->pressShortcut("F10"));  // the receipt again
  EXPECT_EQ(printed.size(), 2u);
  // Escape is the screen's Exit: the bill with its line stays.
  ASSERT_TRUE(driver->pressShortcut("Escape"));
  bool shown = true;
  driver->run([&] {
    auto* screen = driver->session().find<billing::TEditNormalInvoiceForm>();
    shown = screen && screen->Showing();
  });
  EXPECT_FALSE(shown);
  EXPECT_EQ(Scalar("Select Count(*) From Bills_a Where Deleted = 0"), "1");
}

TEST_P(CashInvoice, TheLauncherNeedsTheOpenRightAndAPatient) {
  LoginWithRights("Edit_Normal_Invoice", {false, true, true, true});
  driver->run([] { billing::EditNormalInvoice(0, 1, kAmal); });
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  bool shown = true;
  driver->run([&] { shown = driver->session().find<care::TLastPatientInfo>() != nullptr; });
  EXPECT_FALSE(shown);

  // The picker cancelled: nothing opens.
  LoginWithRights("Edit_Normal_Invoice", {});
  driver->run([] { billing::EditNormalInvoice(0, 0, 0); });
  ASSERT_TRUE(driver->closeTopForm());
  driver->run([&] {
    auto* screen = driver->session().find<billing::TEditNormalInvoiceForm>();
    shown = screen && screen->Showing();
  });
  EXPECT_FALSE(shown);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(CashInvoice);

}  // namespace
}  // namespace billingtest
