/*
 * Fills a patient's billing record from the patient file and works out the balance as an amount or
 * as text. LoadPatient reads the part common to both record types, and each public reader then
 * adds the class or the contract enrolment. The record's Cust_id tells whether it is already
 * loaded, so it is tested before anything is read. The record's balance text comes from the same
 * CustBalance that other callers use.
 */
#include "core/patient_records.h"

#include <memory>
#include <type_traits>

#include "core/data_access.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"

namespace core {
namespace {

// The patient file's fields both records share. False after the missing-patient message.
template <class Rec>
bool LoadPatient(Rec& Info, int64_t Cust_id) {
  // Clearing first keeps a failed load from leaving the previous patient's data under the new
  // request.
  Info = Rec{};
  std::unique_ptr<lib::Tx60ADODataSet> ds;
  if (!OpenDataSet(ds, "Select * From Customers Where Cust_id = ?", true, db::Row{Cust_id})) return false;
  if (ds->IsEmpty()) {
    ShowMsg(nullptr, LangText("سجل المريض غير موجود.", "The required record doesnt exists."));
    return false;
  }
  const lib::Tx60ADODataSet& row = *ds;
  // Set only after the row is found, so a missing patient is not taken for a loaded one at the
  // next call.
  Info.Cust_id = Cust_id;
  Info.File_type = static_cast<int32_t>(FieldAsInt(row, "File_type"));
  Info.FileTypeName = DLookupName("FileTypes", "Name_e", "Name_a", "Item_id = ?", db::Row{Info.File_type})
                          .pick(CurrentIsArabic());
  Info.File_id = static_cast<int32_t>(FieldAsInt(row, "File_id"));
  Info.Cust_name = FieldAsTrimmedText(row, "Cust_name");
  Info.Cust_name_e = FieldAsTrimmedText(row, "Cust_name_e");
  Info.Phones = FieldAsTrimmedText(row, "Phone");
  Info.Debits = FieldAsCurr(row, "Debits");
  Info.Credits = FieldAsCurr(row, "Credits");
  // Year 0 and month 0 ask for the whole file's balance. It is a query of its own, not computed
  // from the Debits and Credits just read.
  Info.BalanceStr = BalanceText(0, 0, Cust_id);
  Info.Active = FieldAsBool(row, "Is_active");
  Info.IS_Saudian = static_cast<int32_t>(FieldAsInt(row, "National_id")) == 1;
  // Decided at compile time for each record type; GetContractedCustomerInfo fills Class_id and
  // Card_id from the enrolment row.
  if constexpr (std::is_same_v<Rec, CustInfoRec>) {
    // An insured patient's class and card come from the contract instead.
    Info.Class_id = static_cast<int32_t>(FieldAsInt(row, "Class_id"));
    Info.Card_id = FieldAsTrimmedText(row, "Card_id");
  }
  // Only a warning: the record is complete by now and the result is still true, so a caller that
  // must stop for such a patient has to look at Active.
  if (!Info.Active) {
    ShowMsg(nullptr, LangText("التعامل مع هذا المريض ممنوع.", "Dealing with this patient is prohibited."));
  }
  return true;
}

}  // namespace

bool GetCustomerInfo(CustInfoRec& Info, int64_t Cust_id) {
  // A record already loaded returns before LoadPatient, so the message about an inactive patient
  // appears when the record is loaded and not at each call.
  if (Info.Cust_id == Cust_id) return true;
  if (!LoadPatient(Info, Cust_id)) return false;
  // A patient without a class has Class_id 0 and keeps an empty ClassName, with no lookup made.
  if (Info.Class_id > 0) {
    Info.ClassName = DLookupName("Classes", "Name_e", "Name_a", "Class_id = ?", db::Row{Info.Class_id})
                         .pick(CurrentIsArabic());
  }
  return true;
}

bool GetCustomerInfo(CustInfoRec& Info, int, int64_t Cust_id) {
  return GetCustomerInfo(Info, Cust_id);
}

bool GetContractedCustomerInfo(int Contract_id, ContractedCustInfoRec& Info, int64_t Cust_id) {
  if (Info.Cust_id == Cust_id) return true;
  if (!LoadPatient(Info, Cust_id)) return false;
  std::unique_ptr<lib::Tx60ADODataSet> ds;
  // The outer joins keep the enrolment row even when its contract or class row is missing. A class
  // is matched by contract and class number together, as the same class number can occur under
  // different contracts.
  OpenDataSet(ds,
              "Select c2.Contract_id, c2.Contract_Card_id, c2.Contract_Class_id, c3.Contract_Name_a, "
              "c3.Contract_Name_e, c3.Is_active, c3.Date_Start, c3.Date_End, c3.Date_Stop, c3.Payment_type, "
              "c3.Bear_Type, c3.HasSpecialCost, c1.Name_a, c1.Name_e, c1.Day_Coverage, c1.Year_Coverage, "
              "c1.Chronic_Year_Coverage, c1.Max_Day_Bear, c1.Must_pay, c1.IsMaxDayBear, c3.Company_id "
              "From Customer_Contracts As c2 "
              "Left Outer Join company_Contracts As c3 On (c2.Contract_id = c3.Contract_id) "
              "Left Outer Join Contract_Classes As c1 On (c2.Contract_id = c1.Contract_id) "
              "And (c2.Contract_Class_id = c1.Class_id) "
              "Where (c2.Cust_id = ?) And (c2.Contract_id = ?)",
              true, db::Row{Cust_id, Contract_id});
  // The patient's own fields are already filled here, so having no enrolment does not turn the
  // result into a failure.
  if (!ds || ds->IsEmpty()) return true;
  const lib::Tx60ADODataSet& row = *ds;
  Info.Company_id = static_cast<int32_t>(FieldAsInt(row, "Company_id"));
  Info.Contract_Id = static_cast<int32_t>(FieldAsInt(row, "Contract_id"));
  Info.ContractName = FieldAsTrimmedText(row, "Contract_Name_a");
  Info.ContractNameE = FieldAsTrimmedText(row, "Contract_Name_e");
  Info.Contract_HasSpecialCost = FieldAsBool(row, "HasSpecialCost");
  Info.Contract_Payment_Type = static_cast<int32_t>(FieldAsInt(row, "Payment_type"));
  Info.Contract_Bear_Type = static_cast<int32_t>(FieldAsInt(row, "Bear_Type"));
  Info.Class_id = static_cast<int32_t>(FieldAsInt(row, "Contract_Class_id"));
  // Name_a and Name_e are the class's names, from Contract_Classes; the contract's names have
  // columns of their own above.
  Info.ClassName = FieldAsTrimmedText(row, "Name_a");
  Info.ClassNameE = FieldAsTrimmedText(row, "Name_e");
  Info.Card_id = FieldAsTrimmedText(row, "Contract_Card_id");
  Info.Day_Coverage = FieldAsCurr(row, "Day_Coverage");
  Info.Year_Coverage = FieldAsCurr(row, "Year_Coverage");
  Info.Chronic_Year_Coverage = FieldAsCurr(row, "Chronic_Year_Coverage");
  Info.Max_Day_Bear = FieldAsCurr(row, "Max_Day_Bear");
  Info.IsMaxDayBear = FieldAsBool(row, "IsMaxDayBear");
  return true;
}

db::Currency CustBalance(int Year, int Month, int64_t Cust_id) {
  // True when exactly one of the two is 0: year 2024 with month 0 is refused, while 2024 with 3,
  // or 0 with 0, goes on.
  if ((Year == 0) != (Month == 0)) {
    ShowMsg(nullptr,
            "[CustBalance]\r\n" + LangText("يمكنك تجاهل السنة والشهر معاً أو تحديدهما معاً.",
                                           "You can ignore both year and month or specify both of them."));
    return {};
  }
  // Past the check above both are given or both are 0, so testing the year is enough.
  if (Year != 0) {
    return VarAsCurr(DLookup("Cust_ledger", "End_debits - End_credits",
                             "(Cust_id = ?) And (Year_id = ?) And (Month_id = ?)",
                             db::Row{Cust_id, Year, Month}));
  }
  return VarAsCurr(DLookup("Customers", "Debits - Credits", "Cust_id = ?", db::Row{Cust_id}));
}

std::string BalanceText(int Year, int Month, int64_t Cust_id) {
  const db::Currency b = CustBalance(Year, Month, Cust_id);
  // The word carries the direction and the amount is printed without a sign: 150.5 gives "150.5
  // Debitor" and -150.5 is negated to give "150.5 Creditor" in English.
  if (b > db::Currency()) return b.ToString() + " " + LangText("مدين", "Debitor");
  if (b < db::Currency()) return (-b).ToString() + " " + LangText("دائن", "Creditor");
  return {};
}

std::string BalanceLabel(int64_t Cust_id) {
  std::string text = BalanceText(0, 0, Cust_id);
  // Only a zero balance yields an empty text, so the empty string can stand for "settled" here.
  return text.empty() ? "0" : text;
}

}  // namespace core
