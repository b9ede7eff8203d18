// The patients' voucher screens driven as a browser would: receipts, payments and adjustments against an
// invoice, what each save posts to the invoice's paid amount and both ledgers, the reversal on edit, the
// refusals (amounts, cheques, limits, rights), the patient-then-invoice road of the main form, and printing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/patient_vouchers/patient_voucher_rules.h"
#include "accounts/patient_vouchers/patient_voucher_screens.h"
#include "accounts/patient_vouchers/select_bill.h"
#include "accounts/register_patient_vouchers.h"
#include "accounts/tests/voucher_books_fixture.h"
#include "core/date_texts.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace accountstest {
namespace {

using accounts::PayMethod;
using accounts::VoucherKind;

const char* const kNoPermission = "You do not have permission to do this task";
const char* const kIncorrectAmount = "Incorrect amount of money.";
const char* const kAboveDue = "The amount paid is greater than required amount.";
const char* const kCheque = "Please enter all cheque information correctly.";
const char* const kAdjustSides = "Please enter debits or credits correctly but not both of them.";

class PatientVoucherScreens : public VoucherBooks {
 protected:
  void SetUp() override {
    VoucherBooks::SetUp();
    if (IsSkipped()) return;
    today = core::TodayInt();
    driver = std::make_unique<web::TestDriver>(app.config());
    driver->startSession();
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->Conn.ConnectionParams = database().params();
      m->Conn.Open();
      m->UserInfo.User_id = 2;
      m->UserInfo.Parent_ID = 1;  // the administrators' group
    });
    core::Withdraw(accounts::PickPatient);
    core::Withdraw(accounts::PrintVoucher);
  }
  void TearDown() override {
    core::Withdraw(accounts::PickPatient);
    core::Withdraw(accounts::PrintVoucher);
    if (driver) {
      driver->run([] { core::UniMainModule()->Conn.Close(); });
      driver.reset();
    }
    VoucherBooks::TearDown();
  }

  // A cashier holding only the given rights of one screen.
  void LoginWithRights(const std::string& key, bool open, bool add, bool edit) {
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->UserInfo.User_id = 11;
      m->UserInfo.Parent_ID = 10;
      m->ScreenRights = {{key, "", "", open, add, edit, true}};
    });
  }
  // The text of the newest box ("" for none); every box is then answered.
  std::string LastBox() {
    auto boxes = driver->boxes();
    std::string text = boxes.empty() ? "" : boxes.back().text;
    for (const auto& b : boxes) driver->answer(b.buttons.empty() ? web::mrOk : b.buttons.back());
    return text;
  }
  // Types the amount and saves; the message shown ("" when saved without one).
  std::string SaveAmount(const std::string& amount, const char* field = "xAmount") {
    driver->type(field, amount);
    driver->click("btn_Save_db");
    return LastBox();
  }
  // The month of today on the patient's ledger as End debits, End credits; the cash box's Trans in and out.
  V PatientEnd(int cust) {
    V m = PatientMonth(cust, today / 10000, today / 100 % 100);
    return m.empty() ? V{} : V{m[4], m[5]};
  }
  V CashInOut() {
    V m = CashMonth(today / 10000, today / 100 % 100);
    return m.empty() ? V{} : V{m[2], m[3]};
  }

  std::string Scalar(const std::string& sql) {
    auto rows = conn().Query(sql).rows;
    return rows.empty() || rows[0][0].IsNull() ? "" : rows[0][0].AsText();
  }

  int today = 0;
  coretest::AppFolder app;
  std::unique_ptr<web::TestDriver> driver;
};

TEST_P(PatientVoucherScreens, ReceiptProposesTheDueRefusesBadAmountsAndPostsTheBooks) {
  Bill(1, 1, kAmal, today, "150");
  driver->run([] { accounts::ShowVoucherCollect(1, 1, 0); });
  EXPECT_EQ(driver->formCaption(), "  Collecting voucher");
  EXPECT_EQ(driver->text("xAmount"), "150");
  EXPECT_EQ(driver->caption("lbBillInfo"), "Normal patient (1)");

  struct Refusal {
    const char* amount;
    const char* message;
  };
  for (const Refusal& r : {Refusal{"200", kAboveDue}, Refusal{"150.0001", kAboveDue},
                           Refusal{"0", kIncorrectAmount}, Refusal{"-5", kIncorrectAmount}}) {
    SCOPED_TRACE(r.amount);
    EXPECT_EQ(SaveAmount(r.amount), r.message);
    EXPECT_EQ(Count("Vouchers"), 0);
  }
  // A negative amount is refused as it is typed, and the last good amount comes back.
  EXPECT_EQ(driver->text("xAmount"), "0");

  EXPECT_EQ(SaveAmount("120.1234"), "");
  EXPECT_EQ(driver->text("xTrans_id"), "1");
  EXPECT_EQ(Paid(1, 1), C("120.1234"));
  EXPECT_EQ(PatientEnd(kAmal), (V{C("29.8766"), C("0")}));
  EXPECT_EQ(Balance(kAmal), (V{C("29.8766"), C("0")}));
  EXPECT_EQ(CashInOut(), (V{C("120.1234"), C("0")}));
  EXPECT_EQ(driver->caption("lbBalance"), "29.8766 Debitor");
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(PatientVoucherScreens, EditingAReceiptReversesTheStoredOneAndPostsTheNew) {
  Bill(1, 1, kAmal, today, "100");
  driver->run([] { accounts::ShowVoucherCollect(1, 1, 0); });
  EXPECT_EQ(SaveAmount("100"), "");
  // Paid in full: saving it again unchanged is allowed, raising it is not.
  EXPECT_EQ(SaveAmount("100"), "");
  EXPECT_EQ(SaveAmount("100.5"), kAboveDue);
  EXPECT_EQ(SaveAmount("80"), "");
  EXPECT_EQ(Count("Vouchers"), 1);
  EXPECT_EQ(Paid(1, 1), C("80"));
  EXPECT_EQ(PatientEnd(kAmal), (V{C("20"), C("0")}));
  EXPECT_EQ(CashInOut(), (V{C("80"), C("0")}));

  // A cheque moves it out of the cash box; the patient's side stays.
  driver->choose("cmPay_method", 1);
  driver->type("xCheck_id", "C-77");
  driver->type("xCheck_date", core::IntDateToStr(today));
  EXPECT_EQ(SaveAmount("80"), kCheque);  // no bank
  driver->type("xCheck_bank", "Harbour Bank");
  EXPECT_EQ(SaveAmount("80"), "");
  EXPECT_EQ(CashInOut(), (V{C("0"), C("0")}));
  EXPECT_EQ(Paid(1, 1), C("80"));

  // Cancelled elsewhere: the screen shows it and saves nothing more.
  driver->run([&] {
    ASSERT_TRUE(accounts::CancelVoucher(core::UniMainModule()->Conn, VoucherKind::Receipt, 1).Done);
  });
  EXPECT_EQ(Paid(1, 1), C("0"));
  EXPECT_EQ(PatientEnd(kAmal), (V{C("100"), C("0")}));
  driver->click("btnRefresh");
  EXPECT_EQ(driver->caption("lbDeletedStatus"), "This record has been deleted.");
  EXPECT_FALSE(driver->enabled("btn_Save_db"));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(PatientVoucherScreens, SettingsLetTheDateAndTheNumberBeChosen) {
  Bill(1, 1, kAmal, 20240301, "150");
  driver->run([] { accounts::ShowVoucherCollect(1, 1, 0); });
  EXPECT_FALSE(driver->enabled("btnTrans_date"));
  EXPECT_EQ(driver->prop("xTrans_id", "readOnly").asBool(), true);
  driver->closeTopForm();

  driver->run([] {
    core::UniMainModule()->SetupData.DateTime_allowed = true;
    core::UniMainModule()->SetupData.VoucherID_allowed = true;
  });
  driver->run([] { accounts::ShowVoucherCollect(1, 1, 0); });
  ASSERT_TRUE(driver->click("btnTrans_date"));
  ASSERT_TRUE(driver->type("edtYear", "2024"));
  ASSERT_TRUE(driver->type("edtMonth", "03"));
  ASSERT_TRUE(driver->type("edtYear", "2024"));
  ASSERT_TRUE(driver->click("W33"));  // Monday 11 March 2024
  ASSERT_TRUE(driver->click("btnOk"));
  ASSERT_TRUE(driver->type("xTrans_id", "7"));
  EXPECT_EQ(SaveAmount("50"), "");
  EXPECT_EQ(Scalar("Select Trans_date From Vouchers Where Trans_type = 0 And Trans_id = 7"), "20240311");
  EXPECT_EQ(PatientMonth(kAmal, 2024, 3), (V{C("0"), C("0"), C("150"), C("50"), C("100"), C("0")}));
  // The number of a stored voucher is its key: it cannot be retyped.
  EXPECT_EQ(driver->prop("xTrans_id", "readOnly").asBool(), true);
}

TEST_P(PatientVoucherScreens, CancellingAnEditKeepsTheStoredVoucherAndANewOneCloses) {
  Bill(1, 1, kAmal, today, "150");
  driver->run([] { accounts::ShowVoucherCollect(1, 1, 0); });
  driver->click("btn_Cancel_db");
  EXPECT_TRUE(driver->formIds().empty());
  EXPECT_EQ(Count("Vouchers"), 0);

  driver->run([] { accounts::ShowVoucherCollect(1, 1, 0); });
  EXPECT_EQ(SaveAmount("60"), "");
  driver->type("xAmount", "90");
  driver->click("btn_Cancel_db");
  EXPECT_EQ(driver->text("xAmount"), "60");
  EXPECT_EQ(Paid(1, 1), C("60"));
}

TEST_P(PatientVoucherScreens, RefusalsSpeakTheSessionsLanguage) {
  Bill(1, 1, kAmal, today, "150");
  driver->run([] {
    web::CurrentSession().setArabic(true);
    core::UniMainModule()->IsArabic = true;
  });
  struct Case {
    void (*open)();
    const char* field;
    const char* amount;
    const char* message;
  };
  const Case cases[] = {
      {[] { accounts::ShowVoucherCollect(1, 1, 0); }, "xAmount", "0", "مبلغ غير صحيح."},
      {[] { accounts::ShowVoucherCollect(1, 1, 0); }, "xAmount", "151",
       "المبلغ المدفوع أكبر من المبلغ المطلوب."},
      {[] { accounts::ShowVoucherAdjust(1, 1, 0); }, "xDebits", "0",
       "من فضلك أدخل المدين أو الدائن بشكل صحيح وليس كليهما."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    driver->run(c.open);
    EXPECT_EQ(SaveAmount(c.amount, c.field), c.message);
    driver->closeTopForm();
  }
  EXPECT_EQ(Count("Vouchers"), 0);
}

TEST_P(PatientVoucherScreens, PresetAmountAndCardReceipts) {
  Bill(1, 1, kAmal, today, "150");
  driver->run([] { accounts::ShowVoucherCollect(1, 1, 0, C("50")); });
  EXPECT_EQ(driver->text("xAmount"), "50");
  EXPECT_EQ(SaveAmount("60"), kAboveDue);
  driver->choose("cmPay_method", 2);  // a card needs no card data
  EXPECT_EQ(SaveAmount("50"), "");
  EXPECT_EQ(Paid(1, 1), C("50"));
  EXPECT_EQ(CashInOut(), V{});
}

TEST_P(PatientVoucherScreens, PaymentGivesBackOnlyWhatWasPaidBeyondTheInvoice) {
  Bill(1, 1, kAmal, today, "100");
  Bill(1, 2, kAmal, today, "40");
  Insert(Make(VoucherKind::Receipt, today, "130", kAmal, 1, 1));  // 30 overpaid, in cash

  driver->run([] { accounts::ShowVoucherOutlay(1, 1, 0); });
  EXPECT_EQ(driver->formCaption(), "  Bank outlay voucher");
  EXPECT_EQ(driver->text("xAmount"), "30");
  EXPECT_EQ(SaveAmount("30.0001"), kAboveDue);
  EXPECT_EQ(SaveAmount("30"), "");
  EXPECT_EQ(Paid(1, 1), C("100"));
  EXPECT_EQ(PatientEnd(kAmal), (V{C("40"), C("0")}));
  EXPECT_EQ(CashInOut(), (V{C("130"), C("30")}));
  // Lowering it gives the difference back to the invoice's overpaid amount.
  EXPECT_EQ(SaveAmount("10"), "");
  EXPECT_EQ(Paid(1, 1), C("120"));
  EXPECT_EQ(CashInOut(), (V{C("130"), C("10")}));
  driver->closeTopForm();

  // Nothing was paid beyond the second invoice: nothing can be given back.
  driver->run([] { accounts::ShowVoucherOutlay(1, 2, 0); });
  EXPECT_EQ(SaveAmount("5"), kAboveDue);
  EXPECT_EQ(Paid(1, 2), C("0"));
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(PatientVoucherScreens, CashPaymentThatWouldEmptyTheBoxIsNotSaved) {
  Bill(1, 1, kAmal, today, "100");
  Insert(Make(VoucherKind::Receipt, today, "130", kAmal, 1, 1, PayMethod::Cheque));  // no cash in the box
  const auto before = Books();
  driver->run([] { accounts::ShowVoucherOutlay(1, 1, 0); });
  EXPECT_NE(SaveAmount("30"), "");  // the voucher record's refusal is shown
  EXPECT_EQ(Books(), before);
  EXPECT_EQ(Count("Vouchers"), 1);
}

TEST_P(PatientVoucherScreens, AdjustmentsTakeOneSideAndNoLimit) {
  Bill(1, 1, kAmal, today, "100");
  driver->run([] { accounts::ShowVoucherAdjust(1, 1, 0); });
  EXPECT_EQ(driver->formCaption(), "Client Balance adjustment");
  struct Sides {
    const char *debits, *credits, *message;
  };
  for (const Sides& s : {Sides{"0", "0", kAdjustSides}, Sides{"10", "10", kAdjustSides}}) {
    SCOPED_TRACE(std::string(s.debits) + "/" + s.credits);
    driver->type("xCredits", s.credits);
    LastBox();
    driver->type("xDebits", s.debits);
    LastBox();
    driver->click("btn_Save_db");
    EXPECT_EQ(LastBox(), s.message);
  }
  // A negative amount is refused as it is typed, the last good amount coming back.
  driver->type("xDebits", "-1");
  EXPECT_EQ(LastBox(), kAdjustSides);
  EXPECT_EQ(driver->text("xDebits"), "10");
  EXPECT_EQ(Count("Vouchers"), 0);
  // A credit of 150 exceeds the due of 100: adjustments have no limit.
  driver->type("xDebits", "0");
  EXPECT_EQ(SaveAmount("150", "xCredits"), "");
  EXPECT_EQ(Paid(1, 1), C("150"));
  // Turned into a debit of 20: -150 credit, +20 debit, 170 off the paid amount.
  driver->type("xCredits", "0");
  EXPECT_EQ(SaveAmount("20", "xDebits"), "");
  EXPECT_EQ(Paid(1, 1), C("-20"));
  EXPECT_EQ(PatientEnd(kAmal), (V{C("120"), C("0")}));
  EXPECT_EQ(CashInOut(), V{});
  EXPECT_TRUE(testdb::BooksEqualTheirRebuild(database().params()));
}

TEST_P(PatientVoucherScreens, RightsAreCheckedToOpenAddAndEdit) {
  Bill(1, 1, kAmal, today, "100");
  const int stored = Insert(Make(VoucherKind::Receipt, today, "40", kAmal, 1, 1));
  struct Case {
    const char* name;
    bool open, add, edit;
    int trans;          // 0: a new voucher
    bool shown;         // the screen opens
    const char* saved;  // the message of saving 50 ("" saved)
  };
  const Case cases[] = {
      {"no open right", false, true, true, 0, false, ""},
      {"no add right", true, false, true, 0, false, ""},
      {"no edit right", true, true, false, stored, true, kNoPermission},
      {"new voucher with add", true, true, false, 0, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginWithRights("Voucher_Collect", c.open, c.add, c.edit);
    const int trans = c.trans;
    driver->run([trans] { accounts::ShowVoucherCollect(1, 1, trans); });
    if (!c.shown) {
      EXPECT_EQ(LastBox(), kNoPermission);
      EXPECT_TRUE(driver->formIds().empty());
      continue;
    }
    ASSERT_FALSE(driver->formIds().empty());
    const std::string message = SaveAmount("50");
    EXPECT_EQ(message, c.saved);
    driver->closeTopForm();
  }
  // Only the voucher the cashier could add was saved; the stored one kept its 40.
  EXPECT_EQ(Count("Vouchers"), 2);
  EXPECT_EQ(Paid(1, 1), C("90"));
}

TEST_P(PatientVoucherScreens, MainFormRoadPicksPatientThenInvoice) {
  Bill(1, 1, kAmal, 20240101, "100");
  Bill(1, 2, kAmal, 20240301, "60");
  Bill(2, 3, kAmal, 20240201, "80");
  Bill(1, 4, kBasem, 20240301, "70");
  Insert(Make(VoucherKind::Receipt, today, "110", kAmal, 1, 1));  // bill 1 paid 10 beyond its due
  // Paid in full, though 14.38 - 10 is not 4.38 in binary: neither owed nor overpaid.
  Bill(2, 5, kAmal, 20231201, "14.38", "10");
  Insert(Make(VoucherKind::Receipt, today, "4.38", kAmal, 2, 5));
  accounts::RegisterPatientVoucherScreens();

  // A new voucher needs its invoice.
  driver->run([] { accounts::ShowVoucherOutlay(1, 0, 0); });
  EXPECT_EQ(LastBox(), "VoucherOutlay: Source must be specified.");
  // Without a patient picker the user is told plainly.
  driver->run([] { core::ShowNewVoucherCollect(); });
  EXPECT_EQ(LastBox(), "The screen \"Select Patient\" is not available yet in this version.");

  core::Provide(accounts::PickPatient, [](std::function<void(int, int64_t)> done) { done(web::mrOk, 1001); });
  struct Road {
    const char* opener;
    std::vector<std::string> bills;  // the listed invoice numbers, most recent first
    const char* billInfo;            // the invoice of the voucher opened on "Ok"
  };
  for (const Road& r : {Road{"ShowNewVoucherCollect", {"2", "3"}, "Normal patient (2)"},
                        Road{"ShowNewVoucherAdjust", {"2", "3", "1", "5"}, "Normal patient (2)"},
                        Road{"ShowNewVoucherOutlay", {"1"}, "Normal patient (1)"}}) {
    SCOPED_TRACE(r.opener);
    const std::string opener = r.opener;
    driver->run([opener] { core::RunOpener(opener); });
    ASSERT_EQ(driver->formCaption(), " Patient's unpaid bills");
    std::vector<std::string> listed;
    driver->run([&] {
      auto& q = web::CurrentSession().get<accounts::TSelectBill>().Q;
      for (int i = 0; i < q.rowCount(); ++i) listed.push_back(q.cellText(i, 1));
    });
    EXPECT_EQ(listed, r.bills);
    driver->click("btnOk");
    EXPECT_NE(driver->formCaption(), " Patient's unpaid bills");
    EXPECT_EQ(driver->caption("lbBillInfo"), r.billInfo);
    driver->closeTopForm();
  }
  // A patient with nothing overpaid: the list is empty and "Ok" opens nothing.
  core::Provide(accounts::PickPatient, [](std::function<void(int, int64_t)> done) { done(web::mrOk, 1002); });
  driver->run([] { core::ShowNewVoucherOutlay(); });
  driver->click("btnOk");
  EXPECT_TRUE(driver->formIds().empty());
  core::Withdraw(core::ShowNewVoucherCollect);
  core::Withdraw(core::ShowNewVoucherOutlay);
  core::Withdraw(core::ShowNewVoucherAdjust);
}

TEST_P(PatientVoucherScreens, PrintingGoesThroughTheProgramsPrinter) {
  Bill(1, 1, kAmal, today, "100");
  driver->run([] { accounts::ShowVoucherAdjust(1, 1, 0); });
  driver->click("btnPrint");
  EXPECT_EQ(LastBox(), "Save the voucher before printing it.");
  EXPECT_EQ(SaveAmount("5", "xDebits"), "");
  driver->click("btnPrint");
  EXPECT_EQ(LastBox(), "The screen \"Voucher printouts\" is not available yet in this version.");
  std::vector<int> printed;
  core::Provide(accounts::PrintVoucher, [&](int type, int id) { printed = {type, id}; });
  driver->click("btnPrint");
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(printed, (std::vector<int>{2, 1}));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(PatientVoucherScreens);

TEST(PatientVoucherRules, TypedAmounts) {
  struct Case {
    const char* text;
    const char* amount;  // nullptr: refused
  };
  for (const Case& c : {Case{"", "0"}, Case{" 12.5 ", "12.5"}, Case{"0.0001", "0.0001"},
                        Case{"-0.01", nullptr}, Case{"abc", nullptr}, Case{"1,250", "1250"}}) {
    SCOPED_TRACE(c.text);
    auto parsed = accounts::ParseVoucherAmount(c.text);
    ASSERT_EQ(parsed.has_value(), c.amount != nullptr);
    if (c.amount) {
      EXPECT_EQ(*parsed, C(c.amount));
    }
  }
}

TEST(PatientVoucherRules, AStoredVoucherOfTheSameInvoiceGivesItsAmountBack) {
  accounts::VoucherBill bill;
  bill.Bill_type = 1;
  bill.Bill_id = 7;
  bill.Due = C("-30");  // 30 paid beyond the invoice
  accounts::Voucher payment = accounts::Voucher::New(VoucherKind::Payment, 20240101);
  payment.Bill_type = 1;
  payment.Bill_id = 7;
  payment.Debits = C("20");
  EXPECT_EQ(accounts::VoucherLimit(VoucherKind::Payment, bill, std::nullopt), C("30"));
  EXPECT_EQ(accounts::VoucherLimit(VoucherKind::Payment, bill, payment), C("50"));
  payment.Bill_id = 8;  // another invoice's voucher gives nothing back to this one
  EXPECT_EQ(accounts::VoucherLimit(VoucherKind::Payment, bill, payment), C("30"));
  EXPECT_EQ(accounts::VoucherLimit(VoucherKind::Receipt, bill, std::nullopt), C("-30"));
}

}  // namespace
}  // namespace accountstest
