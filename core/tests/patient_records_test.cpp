// Patient records for billing and the patient's balance.
#include <gtest/gtest.h>

#include "core/patient_records.h"
#include "core/tests/business_fixture.h"
#include "tests/support/currency_values.h"

namespace core {
namespace {

using testdb::C;

// Two patients cover the branches: 1001 is active, has a class and is enrolled under contract 2;
// 1002 is barred, has class 0 and no contract.
class PatientRecords : public coretest::BusinessSession {
 protected:
  void SetUp() override {
    BusinessSession::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop as well
    // before it touches the database.
    if (IsSkipped()) return;
    db().Execute("Insert Into FileTypes (Item_id, Name_a, Name_e) Values (1, 'عام', 'General')");
    db().Execute("Insert Into Classes (Class_id, Name_a, Name_e) Values (3, 'ذهبي', 'Gold')");
    db().Execute(
        "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, National_id, Phone, "
        "Class_id, Card_id, Debits, Credits, Is_active) Values "
        "(1001, 1, 55, 'سارة', 'Sara', 1, '0501', 3, 'C-9', 100, 250.5, 1), "
        "(1002, 1, 56, 'ليلى', 'Layla', 2, '0502', 0, '', 80, 0, 0)");
    db().Execute(
        "Insert Into company_Contracts (Contract_id, Company_id, Contract_Name_a, Contract_Name_e, "
        "Payment_type, HasSpecialCost, Bear_Type) Values (2, 5, 'عقد', 'Contract B', 1, 1, 2)");
    db().Execute(
        "Insert Into Contract_Classes (Class_id, Contract_id, Name_a, Name_e, Day_Coverage, Year_Coverage, "
        "Chronic_Year_Coverage, Max_Day_Bear, IsMaxdayBear) Values (4, 2, 'أ', 'Class A', 500, 9000, 3000, "
        "-1, 1)");
    // The enrolment's class 4 and card "INS-77" differ on purpose from the file's class 3 and card
    // "C-9", so a test can tell which source filled a field.
    db().Execute(
        "Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) "
        "Values (1001, 2, 4, 'INS-77')");
  }
};

TEST_P(PatientRecords, CashPatientIsLoadedOnceAndMessagesTellMissingAndBarredPatients) {
  CustInfoRec info;
  bool ok = false;
  run([&] { ok = GetCustomerInfo(info, 1001); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(info.Cust_id, 1001);
  EXPECT_EQ(info.File_id, 55);
  EXPECT_EQ(info.FileTypeName, "General");
  EXPECT_EQ(info.Cust_name_e, "Sara");
  EXPECT_EQ(info.Phones, "0501");
  EXPECT_EQ(info.Card_id, "C-9");
  EXPECT_EQ(info.Class_id, 3);
  EXPECT_EQ(info.ClassName, "Gold");
  EXPECT_EQ(info.Credits, C("250.5"));
  // Credits less debits: 250.5 - 100 = 150.5, in the patient's favour. Patient 1002 has 80 against
  // 0 and so reads "80 Debitor".
  EXPECT_EQ(info.BalanceStr, "150.5 Creditor");
  EXPECT_TRUE(info.Active);
  EXPECT_TRUE(info.IS_Saudian);
  EXPECT_TRUE(takeBoxes().empty());

  // The record is a cache: a second call does not read the file again.
  db().Execute("Update Customers Set Cust_name_e = 'Changed' Where Cust_id = 1001");
  // The record already holds id 1001, which is what makes the call return without reading.
  run([&] { ok = GetCustomerInfo(info, 1001); });
  EXPECT_EQ(info.Cust_name_e, "Sara");

  // Another id forces a read into the same record. A barred patient still loads and the call
  // returns true; only Active and the message tell the caller. Class 0 has to clear the previous
  // "Gold".
  run([&] { ok = GetCustomerInfo(info, 1002); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(info.Cust_name_e, "Layla");
  EXPECT_FALSE(info.Active);
  EXPECT_EQ(info.ClassName, "");
  EXPECT_EQ(info.BalanceStr, "80 Debitor");
  EXPECT_EQ(takeBoxes(), std::vector<std::string>{"Dealing with this patient is prohibited."});

  // A failed lookup resets Cust_id to 0, so the record no longer passes for the patient it held
  // before.
  run([&] { ok = GetCustomerInfo(info, 4040); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(info.Cust_id, 0);
  EXPECT_EQ(takeBoxes(), std::vector<std::string>{"The required record doesnt exists."});

  run([&] {
    UniMainModule()->IsArabic = true;
    // An emptied id does not match 1001, so the file is read again and the names and the balance
    // word are chosen for the Arabic session.
    info.Cust_id = {};
    ok = GetCustomerInfo(info, 1001);
  });
  EXPECT_EQ(info.FileTypeName, "عام");
  EXPECT_EQ(info.ClassName, "ذهبي");
  EXPECT_EQ(info.BalanceStr, "150.5 دائن");
}

TEST_P(PatientRecords, ContractedPatientCarriesTheContractAndClassTerms) {
  ContractedCustInfoRec info;
  bool ok = false;
  // The contract comes first and the patient last. The enrolment's class and card take the place
  // of those on the patient's file.
  run([&] { ok = GetContractedCustomerInfo(2, info, 1001); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(info.Cust_name_e, "Sara");
  EXPECT_EQ(info.Company_id, 5);
  EXPECT_EQ(info.Contract_Id, 2);
  EXPECT_EQ(info.ContractNameE, "Contract B");
  EXPECT_TRUE(info.Contract_HasSpecialCost);
  EXPECT_EQ(info.Contract_Payment_Type, 1);
  EXPECT_EQ(info.Contract_Bear_Type, 2);
  EXPECT_EQ(info.Class_id, 4);
  EXPECT_EQ(info.ClassNameE, "Class A");
  EXPECT_EQ(info.Card_id, "INS-77");
  EXPECT_EQ(info.Day_Coverage, C("500"));
  EXPECT_EQ(info.Year_Coverage, C("9000"));
  EXPECT_EQ(info.Chronic_Year_Coverage, C("3000"));
  EXPECT_EQ(info.Max_Day_Bear, C("-1"));
  EXPECT_TRUE(info.IsMaxDayBear);

  // Not enrolled under that contract: the patient's own fields, the contract's left empty.
  ContractedCustInfoRec other;
  // Contract 9 has no enrolment, yet the call succeeds. Class and card stay empty and do not fall
  // back to the file's 3 and "C-9".
  run([&] { ok = GetContractedCustomerInfo(9, other, 1001); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(other.Cust_name_e, "Sara");
  EXPECT_EQ(other.Contract_Id, 0);
  EXPECT_EQ(other.Class_id, 0);
  EXPECT_EQ(other.Card_id, "");
}

TEST_P(PatientRecords, BalancesOfTheFileAndOfALedgerMonth) {
  // Only March 2024 has a ledger row, worth 300 - 100 = 200 on the debit side. April has none and
  // gives an empty text without a message.
  db().Execute(
      "Insert Into Cust_ledger (Cust_id, Year_id, Month_id, End_debits, End_credits) Values (1001, 2024, 3, "
      "300, 100)");
  std::string month, file, none;
  db::Currency partial;
  run([&] {
    month = BalanceText(2024, 3, 1001);
    // Zero for both year and month selects the totals on the patient's file instead of the ledger.
    file = BalanceText(0, 0, 1001);
    none = BalanceText(2024, 4, 1001);
    // A year without a month is refused: the result is zero and the one message checked below is
    // shown.
    partial = CustBalance(2024, 0, 1001);
  });
  EXPECT_EQ(month, "200 Debitor");
  EXPECT_EQ(file, "150.5 Creditor");
  EXPECT_EQ(none, "");
  EXPECT_EQ(partial, db::Currency());
  EXPECT_EQ(takeBoxes(), std::vector<std::string>{
                             "[CustBalance]\r\nYou can ignore both year and month or specify both of them."});
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(PatientRecords);

}  // namespace
}  // namespace core
