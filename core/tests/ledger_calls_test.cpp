// Postings to the patient and cash ledgers and the calls made from a voucher's fields.
#include <gtest/gtest.h>

#include <memory>

#include "core/data_access.h"
#include "core/ledger_calls.h"
#include "core/tests/business_fixture.h"
#include "library/tx60_ado_dataset.h"
#include "tests/support/currency_values.h"

namespace core {
namespace {

using testdb::C;

class Ledgers : public coretest::BusinessSession {
 protected:
  void SetUp() override {
    BusinessSession::SetUp();
    if (IsSkipped()) return;
    db().Execute(
        "Insert Into Customers (Cust_id, File_type, File_id, Debits, Credits) Values (1001, 1, 1, 0, 0), "
        "(1002, 1, 2, 0, 0)");
  }
  // Start, Trans and End debits and credits of a patient's month; empty when the month has no row.
  std::vector<db::Currency> month(const char* cust, int year, int m) {
    auto r = db().Query(
        "Select Start_debits, Start_credits, Trans_debits, Trans_credits, End_debits, End_credits "
        "From Cust_ledger Where Cust_id = ? And Year_id = ? And Month_id = ?",
        db::Row{C(cust), year, m});
    std::vector<db::Currency> v;
    if (!r.rows.empty())
      for (const auto& x : r.rows[0]) v.push_back(x.AsCurrency());
    return v;
  }
  std::pair<db::Currency, db::Currency> balance(const char* cust) {
    auto r = db().Query("Select Debits, Credits From Customers Where Cust_id = ?", db::Row{C(cust)});
    return {r.rows[0][0].AsCurrency(), r.rows[0][1].AsCurrency()};
  }
  bool cust(int oldDate, int newDate, const char* newCust, const char* oldCust, const char* debit,
            const char* credit, bool useOld) {
    bool ok = false;
    run([&] {
      ok = UpdateCustLedger(oldDate, newDate, std::stoll(newCust), std::stoll(oldCust), C(debit), C(credit),
                            useOld);
    });
    return ok;
  }
  bool cash(int date, const char* debit, const char* credit) {
    bool ok = false;
    run([&] { ok = UpdateCashLedger(date, date, false, C(debit), C(credit)); });
    return ok;
  }
  using V = std::vector<db::Currency>;
};

TEST_P(Ledgers, PatientPostingsCarryIntoLaterMonthsAndTheBalanceCopy) {
  EXPECT_TRUE(cust(0, 20240310, "1001", "1001", "300", "0", false));  // a bill in March
  EXPECT_TRUE(cust(0, 20240512, "1001", "1001", "0", "120", false));  // a receipt in May
  // February is posted later: March and May open with it. Opening and closing balances are netted (one side
  // is zero), so a settled patient reads 0 and 0.
  EXPECT_TRUE(cust(0, 20240205, "1001", "1001", "50", "10", false));
  EXPECT_EQ(month("1001", 2024, 2), (V{C("0"), C("0"), C("50"), C("10"), C("40"), C("0")}));
  EXPECT_EQ(month("1001", 2024, 3), (V{C("40"), C("0"), C("300"), C("0"), C("340"), C("0")}));
  EXPECT_EQ(month("1001", 2024, 5), (V{C("340"), C("0"), C("0"), C("120"), C("220"), C("0")}));
  EXPECT_EQ(balance("1001"), std::pair(C("220"), C("0")));

  // The March bill moves to the other patient in April: the old posting is reversed, the new one made.
  EXPECT_TRUE(cust(20240310, 20240402, "1002", "1001", "-300", "0", true));
  EXPECT_TRUE(cust(20240310, 20240402, "1002", "1001", "300", "0", false));
  EXPECT_EQ(month("1001", 2024, 3), (V{C("40"), C("0"), C("0"), C("0"), C("40"), C("0")}));
  EXPECT_EQ(balance("1001"), std::pair(C("0"), C("80")));
  EXPECT_EQ(month("1002", 2024, 4), (V{C("0"), C("0"), C("300"), C("0"), C("300"), C("0")}));
  EXPECT_EQ(balance("1002"), std::pair(C("300"), C("0")));

  // A date that is none posts nothing.
  EXPECT_FALSE(cust(0, 0, "1001", "1001", "5", "0", false));
  EXPECT_EQ(balance("1001"), std::pair(C("0"), C("80")));
  std::string error;
  run([&] { error = UniMainModule()->LastError; });
  EXPECT_NE(error, "");
}

TEST_P(Ledgers, CashCannotGoBelowWhatTheBoxHolds) {
  EXPECT_TRUE(cash(20240301, "500", "0"));
  EXPECT_TRUE(cash(20240302, "0", "200"));
  EXPECT_FALSE(cash(20240303, "0", "301"));  // more than the 300 left
  auto r =
      db().Query("Select End_debits, End_credits From Cash_ledger Where Year_id = 2024 And Month_id = 3");
  EXPECT_EQ(r.rows[0][0].AsCurrency(), C("300"));  // 500 in, 200 out: netted
  EXPECT_EQ(r.rows[0][1].AsCurrency(), C("0"));
  EXPECT_TRUE(cash(20240415, "0", "300"));  // April opens with March's 300
  r = db().Query(
      "Select Start_debits, Start_credits, End_debits, End_credits From Cash_ledger Where Month_id = 4");
  EXPECT_EQ(r.rows[0][2].AsCurrency() - r.rows[0][3].AsCurrency(), C("0"));
}

TEST_P(Ledgers, CashInTheBoxAndTheCallsFromAVouchersFields) {
  db().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Cust_id, Debits, Credits, Pay_method, "
      "Deleted) Values "
      "(0, 1, 20240301, 1001, 0, 100, 0, 0), (3, 1, 20240302, 0, 0, 50, 0, 0), "
      "(1, 1, 20240303, 1001, 30, 0, 0, 0), (4, 1, 20240304, 0, 20, 0, 0, 0), "
      "(0, 2, 20240303, 1001, 0, 999, 1, 0), (0, 3, 20240303, 1001, 0, 999, 0, 1), "
      "(0, 4, 20240310, 1001, 0, 7, 0, 0)");
  db::Currency upTo4, upTo9, atField;
  bool posted = false;
  run([&] {
    upTo4 = CashAmountDate(20240304);
    upTo9 = CashAmountDate(20240309);
    std::unique_ptr<lib::Tx60ADODataSet> ds;
    ASSERT_TRUE(OpenDataSet(ds, "Select * From Vouchers Where Trans_type = 0 And Trans_id = 1"));
    atField = CashAmountAtFieldDate(ds->FindField("Trans_date"));
    // Editing the receipt's date: the stored values are the old ones.
    ds->Edit();
    ds->FieldByName("Trans_date").SetAsInteger(20240402);
    posted = UpdateCustLedgerFromFields(ds->FindField("Cust_id"), ds->FindField("Trans_date"), true, C("0"),
                                        C("-100"));
    posted = posted && UpdateCustLedgerFromFields(ds->FindField("Cust_id"), ds->FindField("Trans_date"),
                                                  false, C("0"), C("100"));
    ds->Cancel();
  });
  EXPECT_EQ(upTo4, C("100"));
  EXPECT_EQ(upTo9, C("100"));
  EXPECT_EQ(atField, C("100"));
  EXPECT_TRUE(posted);
  // Balances are kept netted: the month that lost its receipt closes owing 100, and the month that took it
  // over opens owing 100 and closes settled.
  EXPECT_EQ(month("1001", 2024, 3), (V{C("0"), C("0"), C("0"), C("-100"), C("100"), C("0")}));
  EXPECT_EQ(month("1001", 2024, 4), (V{C("100"), C("0"), C("0"), C("100"), C("0"), C("0")}));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(Ledgers);

}  // namespace
}  // namespace core
