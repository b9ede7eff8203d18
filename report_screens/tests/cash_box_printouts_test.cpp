// The cash box's printouts end to end: every voucher kind's receipt, the list of vouchers, the cash book
// of a day, the transfer vouchers and the financial transactions, each produced in an English and an
// Arabic session on both engines, their texts read back, and one page of each kept as PNG in the build
// folder's test-artifacts/report_screens for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/cash_box_vouchers/cash_box_voucher_query.h"
#include "core/arabic_amount_words.h"
#include "core/report_tools.h"
#include "core/uni_main_module.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/test_driver.h"
#include "report_screens/cash_box/cash_book_reports.h"
#include "report_screens/cash_box/cash_box_printouts.h"
#include "report_screens/printouts/voucher_printouts.h"
#include "report_screens/tests/printout_pdfs.h"
#include "tests/support/report_session_fixture.h"
#include "tests/support/report_test_support.h"

namespace report_screens {
namespace {

namespace fs = std::filesystem;

using test::PdfText;

// Dates are whole numbers in year, month, day order, so this is 17/12/2026. The inserts below
// write the same date as text; a change here needs a change there.
constexpr int kDay = 20261217;

// Each test starts from the same small set of vouchers, and the expected totals are sums over
// those rows. Adding a voucher or changing an amount in SetUp therefore changes the figures in the
// list, cash book and financial report tests.
class CashBoxPrintouts : public reporttest::ReportSessionTest {
 protected:
  void SetUp() override {
    ReportSessionTest::SetUp();
    // A skip in the base class only leaves the base's SetUp, so without this return the inserts
    // would still run.
    if (IsSkipped()) return;
    // The payers come from different tables on purpose: receipt 1 names a row of Cust, receipt 2
    // one of Customers and receipt 3 a guest of Guest_svc, and the first test looks for each name.
    for (const char* sql :
         {"Insert Into secUsers (User_id, Parent_id, User_name) Values (50, 1, 'huda'), (51, 1, 'omar')",
          "Insert Into LCreditCard (Item_id, Name_a, Name_e) Values (3, 'فيزا', 'VISA-CARD')",
          "Insert Into Cust (Cust_id, Cust_name) Values (700, 'MEMBER-SALEM')",
          "Insert Into Guest_svc (trans_id, Guest_name) Values (9, 'GUEST-NADA')",
          "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Debits, Credits) "
          "Values (1001, 1, 555, 'أحمد علي', 'Ahmed Ali', 0, 0)",
          // One voucher of every kind on the 17th, most by huda, with the pay methods that pick templates.
          "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Cust_id, Agr_id, Debits, "
          "Credits, Pay_method, Check_id, Check_bank, Check_date, Card_type, Remarks, User_id, Deleted, "
          "Is_Transfer, Guest_svc_transID, Is_Guest_svc) Values "
          "(0, 1, 20261217, 900, 700, 12, 0, 150.5, 0, NULL, NULL, 0, 0, 'CASH-IN', 50, 0, 0, 0, 0), "
          "(0, 2, 20261217, 905, 1001, 0, 0, 80, 1, 'CH-1', 'BANK-ONE', 20261220, 0, 'CHEQUE-IN', 50, 0, 0, "
          "0, 0), "
          "(0, 3, 20261217, 910, 0, 0, 0, 40, 2, '4111-22', NULL, 0, 3, 'CARD-IN', 50, 0, 0, 9, 1), "
          "(1, 1, 20261217, 915, 1001, 0, 25, 0, 0, NULL, NULL, 0, 0, 'CASH-OUT', 50, 0, 0, 0, 0), "
          "(1, 2, 20261217, 916, 1001, 0, 30, 0, 2, '4111-22', NULL, 0, 3, 'CARD-OUT', 50, 0, 0, 0, 0), "
          "(2, 1, 20261217, 920, 1001, 0, 0, 10, 0, NULL, NULL, 0, 0, 'ADJUST-IN', 50, 0, 0, 0, 0), "
          "(3, 1, 20261216, 800, 0, 0, 0, 500, 0, NULL, NULL, 0, 0, 'FLOAT', 50, 0, 0, 0, 0), "
          "(4, 1, 20261217, 930, 0, 0, 100, 0, 0, NULL, NULL, 0, 0, 'TRANSFER-OUT', 50, 0, 1, 0, 0), "
          "(3, 2, 20261217, 930, 0, 0, 0, 100, 0, NULL, NULL, 0, 0, 'TRANSFER-IN', 51, 0, 1, 0, 0), "
          "(5, 1, 20261217, 940, 700, 0, 0, 60, 1, 'CH-5', 'BANK-FIVE', 20261230, 0, 'INS-IN', 50, 0, 0, 0, "
          "0), "
          "(6, 1, 20261217, 941, 700, 0, 15, 0, 0, NULL, NULL, 0, 0, 'INS-OUT', 50, 0, 0, 0, 0), "
          "(7, 1, 20261217, 942, 0, 0, 0, 70, 0, NULL, NULL, 0, 0, 'INS-DEPOSIT', 50, 0, 0, 0, 0), "
          "(8, 1, 20261217, 943, 0, 0, 20, 0, 0, NULL, NULL, 0, 0, 'INS-DRAW', 50, 0, 0, 0, 0), "
          "(9, 1, 20261217, 950, 0, 0, 80, 0, 1, NULL, NULL, 0, 0, 'CHEQUES-OUT', 50, 0, 0, 0, 0), "
          "(10, 1, 20261217, 951, 0, 0, 40, 0, 2, NULL, NULL, 0, 0, 'CARDS-OUT', 50, 0, 0, 0, 0), "
          "(0, 4, 20261217, 952, 1001, 0, 0, 999, 0, NULL, NULL, 0, 0, 'CANCELLED-IN', 50, 1, 0, 0, 0)",
          "Insert Into CashTransfer (Transfer_id, Transfer_date, Transfer_dateH, Transfer_time, User_id, "
          "User_ID_From, User_ID_To, Amount, Voucher_ID_From, Voucher_ID_To, Remarks, Deleted) Values "
          "(1, 20261217, 0, 930, 50, 50, 51, 100, 1, 2, 'HANDOVER', 0), "
          "(2, 20261217, 0, 931, 50, 50, 51, 7, 3, 3, 'CANCELLED-HANDOVER', 1)"})
      conn().Execute(sql);
    CopyReportTemplates(REPORTS_TEMPLATES_DIR);
  }

  // Opens a session for user 50, who made most of the vouchers, in the language asked for.
  std::unique_ptr<web::TestDriver> Start(bool arabic) {
    return StartSession(
        arabic,
        {.user = 50, .more = [](core::TUniMainModule& m) {
           m.SetupData.CurrNames = core::DefaultCurrencyNames();
           m.SetupData.ShowHijriInReport = true;
           // Five distinct captions let a test tell them apart; finding AUDIT-FIVE on a slip shows
           // that the last of them arrives.
           m.SetupData.Audit_1 = {"AUDIT-ONE", "AUDIT-TWO", "AUDIT-THREE", "AUDIT-FOUR", "AUDIT-FIVE"};
         }});
  }

  // The engine is part of the file name, because the same test runs on both engines and the second
  // run would otherwise overwrite the first one's page.
  void KeepFirstPage(const std::string& pdf, const std::string& name) {
    test::KeepFirstPage(pdf,
                        "cashbox-" + name + (engine() == db::Engine::SQLite ? "-sqlite" : "-postgresql"));
  }

  // Runs the dialog's Ok on a filled dialog; the PDF shown, or "".
  template <class Dialog>
  std::string RunDialog(web::TestDriver& d, const std::function<void(Dialog&)>& fill) {
    std::string pdf;
    d.run([&] {
      // The fill step runs after Show, so its values are the last ones set before Ok is clicked.
      auto& dialog = web::CurrentSession().get<Dialog>();
      dialog.Show();
      fill(dialog);
    });
    // A refused dialog leaves the previous PDF as the last one. Comparing the value before and
    // after the click keeps that older PDF from being taken for this dialog's result.
    const std::string before = LastPdf(d);
    d.click("btnOk");
    pdf = LastPdf(d);
    return pdf == before ? "" : pdf;
  }
};

TEST_P(CashBoxPrintouts, EveryVoucherKindPrintsItsOwnReceiptInBothLanguages) {
  // The name serves as the expected template, the trace label and part of the kept page's file
  // name. The expected texts are looked for in the English session alone.
  struct Case {
    const char* name;
    int kind, id;
    std::vector<std::string> expected;  // English
  };
  // Covers kinds 0 to 10, with kind 0 once for each pay method. The template numbers do not follow
  // the kinds and overlap with the clinic's reports: "411" here is a cash deposit slip, while the
  // clinic's 411 is the patient statement.
  const std::vector<Case> cases = {
      {"402-1",
       0,
       1,
       {"Collecting Receipt - Cash", "150.50", "MEMBER-SALEM", "CASH-IN", "AUDIT-FIVE", "ONLY"}},
      {"402-2", 0, 2, {"Collecting Receipt - Cheque", "Ahmed Ali", "CH-1", "BANK-ONE", "20/12/2026"}},
      {"402-3", 0, 3, {"Collecting Receipt - Credit Card", "GUEST-NADA", "4111-22", "VISA-CARD"}},
      {"410-1", 1, 1, {"Outlay Receipt - Cash", "25.00", "Twenty Five"}},
      {"406", 2, 1, {"Adjustment Receipt", "10.00", "ADJUST-IN"}},
      {"411", 3, 1, {"Cash Deposit Receipt", "500.00", "FLOAT", "16/12/2026"}},
      {"412", 4, 1, {"Cash Draw Receipt", "100.00", "TRANSFER-OUT", "huda"}},
      {"443-2", 5, 1, {"Insurance Collecting Receipt - Cheque", "CH-5", "BANK-FIVE"}},
      {"444-1", 6, 1, {"Insurance Outlay Receipt - Cash", "15.00"}},
      {"440", 7, 1, {"Insurance Deposit Receipt", "70.00"}},
      {"441", 8, 1, {"Insurance Draw Receipt", "20.00"}},
      {"413", 9, 1, {"Cheque Draw Receipt", "80.00", "CHEQUES-OUT", "Eighty"}},
      {"468", 10, 1, {"Credit Card Draw Receipt", "40.00", "CARDS-OUT"}},
  };
  for (bool arabic : {false, true}) {
    auto d = Start(arabic);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (arabic ? " ar" : " en"));
      // The second argument is the pay method. Receipts 1, 2 and 3 were inserted with methods 0, 1
      // and 2, hence id - 1, and the kind 5 voucher is a cheque, hence 1. The other kinds pass 0,
      // even 9 and 10, whose rows hold 1 and 2, as one template name is expected for each of
      // those.
      EXPECT_EQ(CashBoxVoucherTemplate(c.kind, c.kind == 0 ? c.id - 1 : (c.kind == 5 ? 1 : 0)), c.name);
      std::string pdf = Print(*d, [&] { return PrintCashBoxVoucher(c.kind, c.id); });
      // An ASSERT and not an EXPECT: without a PDF there is no text to read and no page to keep.
      ASSERT_FALSE(pdf.empty());
      EXPECT_TRUE(d->boxes().empty());
      // In Arabic the test asks that a PDF appears without a message; its look is left to the kept
      // page.
      if (!arabic) {
        std::string text = PdfText(pdf);
        for (const auto& t : c.expected) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
      }
      KeepFirstPage(pdf, std::string(c.name) + (arabic ? "-ar" : "-en"));
    }
    // An outlay slip paid by card has no design: nothing is shown and nothing is said.
    EXPECT_EQ(Print(*d, [] { return PrintCashBoxVoucher(1, 2); }), "");
    // The outlay slip of the line above exists, as voucher 2 of kind 1 paid by card, so the empty
    // result comes from its missing design and not from a missing row.
    EXPECT_TRUE(d->boxes().empty());
  }
}

TEST_P(CashBoxPrintouts, ListsAndReportsInBothLanguages) {
  for (bool arabic : {false, true}) {
    auto d = Start(arabic);
    const std::string lang = arabic ? "-ar" : "-en";
    // The untouched filter, with 0 as the user, lists the vouchers of all users, so the list also
    // holds the transfer received by user 51.
    accounts::CashBoxVoucherFilter all;
    std::string list = Print(*d, [&] { return PrintRep432_(all, 0); });
    ASSERT_FALSE(list.empty());
    KeepFirstPage(list, "432" + lang);
    // Limited to user 50, unlike the list above, so the 100 that user 51 received must stay out of
    // the cash figures.
    std::string book = Print(*d, [] { return PrintRep407_(kDay, 50); });
    ASSERT_FALSE(book.empty());
    KeepFirstPage(book, "407" + lang);
    std::string transfers = RunDialog<TRep456_>(*d, [](TRep456_& r) {
      // Picks 1 and 2 stand for the giver and the receiver of the transfer inserted in SetUp,
      // which the report must then show.
      r.From_User_id->setItemIndex(1);
      r.To_User_id->setItemIndex(2);
      r.DateFrom_->setDateValue(kDay);
      r.DateTo_->setDateValue(kDay);
    });
    ASSERT_FALSE(transfers.empty());
    KeepFirstPage(transfers, "457" + lang);
    // Nothing is filled in: the dialog's own starting values must already cover the vouchers of
    // SetUp.
    std::string financial = RunDialog<TRep436_>(*d, [](TRep436_& r) {});
    ASSERT_FALSE(financial.empty());
    KeepFirstPage(financial, "436" + lang);
    if (arabic) continue;
    std::string text = PdfText(list);
    // The totals leave out the cancelled 999. Credits are 150.50 + 80 + 40 + 10 + 500 + 100 + 60 +
    // 70 = 1,010.50, and debits are 25 + 30 + 100 + 15 + 20 + 80 + 40 = 310.
    for (const char* t :
         {"Vouchers List", "User: All users", "Collecting slip", "MEMBER-SALEM", "Total 1,010.50 310.00"})
      EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    EXPECT_EQ(text.find("999"), std::string::npos) << "a cancelled voucher is not listed";
    // huda's day: cash 500 before, 150.50 in, 125 out; cheques 80 in and out; cards 40 in, 70 out.
    text = PdfText(book);
    // Cash closes at 500 + 150.50 - 125 = 525.50, where 125 is the outlay of 25 and the transfer
    // of 100. The adjustment of 10 and the insurance kinds 5 to 8 do not enter: with the
    // adjustment, cash in would read 160.50. Cards may close below zero: 40 - 30 - 40 = -30.
    for (const char* t :
         {"Cash Book", "User: huda", "Cash 500.00 150.50 125.00 525.50", "Cheques 0.00 80.00 80.00 0.00",
          "Credit cards 0.00 40.00 70.00 -30.00", "Total 500.00 270.50 275.00 495.50", "GUEST-NADA"})
      EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    text = PdfText(transfers);
    for (const char* t :
         {"Transfer Vouchers", "huda", "omar", "100.00", "HANDOVER", "From date : 17/12/2026"})
      EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    // The second transfer has the same date and users as the first and differs in being cancelled,
    // so its absence shows that the report leaves cancelled transfers out.
    EXPECT_EQ(text.find("CANCELLED-HANDOVER"), std::string::npos);
    text = PdfText(financial);
    // Unlike the voucher list, this report shows the cancelled voucher and counts it: 1,010.50 +
    // 999 = 2,009.50 in credits, with debits still at 310.
    for (const char* t :
         {"Financial transactions", "999.00 0.00 Cancelled", "Credit Card Draw", "Total 2,009.50 310.00"})
      EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  }
}

TEST_P(CashBoxPrintouts, TheTransferReportNeedsBothUsersAndBothDates) {
  auto d = Start(false);
  // The receiver alone is chosen, so the missing giver is what the dialog must refuse.
  EXPECT_EQ(RunDialog<TRep456_>(*d, [](TRep456_& r) { r.To_User_id->setItemIndex(2); }), "");
  EXPECT_EQ(d->boxes().front().text, "Incorrect user name.");
  // Closes the first message; otherwise front() below would still read the text about the user
  // name.
  d->answer(web::mrOk);
  EXPECT_EQ(RunDialog<TRep456_>(*d,
                                [](TRep456_& r) {
                                  r.From_User_id->setItemIndex(1);
                                  r.To_User_id->setItemIndex(2);
                                  // With both users chosen, the emptied date is the one thing left
                                  // to refuse, so the message must be about the date.
                                  r.DateTo_->setText("");
                                }),
            "");
  EXPECT_EQ(d->boxes().front().text, "Incorrect date.");
}

TEST_P(CashBoxPrintouts, AClinicReportAndTheCashBoxReportOfOneNumberLoadDifferentTemplates) {
  auto d = Start(false);
  // The file lookups run inside the session, like the printouts that depend on them.
  d->run([] {
    EXPECT_NE(core::FindReportFile("407e.fr3"), "");
    EXPECT_NE(core::FindReportFile("cashbox/407e.fr3"), core::FindReportFile("407e.fr3"));
    // The path would lead back to the clinic's 407e.fr3, which the first check found to exist, so
    // an empty answer means that the ".." itself was refused.
    EXPECT_EQ(core::FindReportFile("cashbox/../407e.fr3"), "") << "no way out of the subfolder";
  });
  // Number 407 is the clinic's deposit voucher and the cash box's cash book.
  std::string clinic = PdfText(Print(*d, [] { return PrintRep407(1); }));
  // User 0 stands for all users, which the heading checked below must say.
  std::string cashBox = PdfText(Print(*d, [] { return PrintRep407_(kDay, 0); }));
  EXPECT_NE(clinic.find("Cash Deposit Voucher"), std::string::npos) << clinic;
  // The absence counts as much as the presence: the clinic's voucher must not pick up the cash
  // box's template of the same number.
  EXPECT_EQ(clinic.find("Cash Book"), std::string::npos);
  EXPECT_NE(cashBox.find("Cash Book"), std::string::npos) << cashBox;
  EXPECT_NE(cashBox.find("User: All users"), std::string::npos) << cashBox;
}

// Parameterised tests need an instantiation to run; this one runs each test above on both engines.
SORVALDI_INSTANTIATE_BOTH_ENGINES(CashBoxPrintouts);

}  // namespace
}  // namespace report_screens
