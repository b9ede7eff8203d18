// A patient's record for billing (cash or under a contract) and the patient's balance. The records are
// caches kept by the screens: one that already holds the asked patient is not read again (clear its
// Cust_id to reload).
#pragma once

#include <string>

#include "core/contracted_cust_info_rec.h"
#include "core/cust_info_rec.h"
#include "platform/db/currency.h"

namespace core {

// True when Info holds the patient. A missing patient: "The required record doesnt exists." and false (Info
// cleared). An inactive one: "Dealing with this patient is prohibited." but the record is filled and true.
bool GetCustomerInfo(CustInfoRec& Info, int64_t Cust_id);
// The form some screens call it in; Reload has no effect (clear Info.Cust_id to reload).
bool GetCustomerInfo(CustInfoRec& Info, int Reload, int64_t Cust_id);
// The same plus the patient's enrolment under Contract_id (contract, class, card and coverage); a patient
// not enrolled under it keeps those fields 0 or empty and the result is true.
bool GetContractedCustomerInfo(int Contract_id, ContractedCustInfoRec& Info, int64_t Cust_id);

// Debits minus credits: of the ledger month when Year and Month are given, of the whole file when both are
// 0. Only one of them given: a message and 0. A missing row or null amount counts 0.
db::Currency CustBalance(int Year, int Month, int64_t Cust_id);
// "150.5 Debitor" / "150.5 Creditor" (Arabic "مدين" / "دائن"); "" for a zero balance.
std::string BalanceText(int Year, int Month, int64_t Cust_id);
// The whole file's balance as the screens' balance labels show it: BalanceText, and "0" for a settled
// balance, so a label just emptied by a payment does not read as a fault.
std::string BalanceLabel(int64_t Cust_id);

}  // namespace core
