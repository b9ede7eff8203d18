// The price and terms of a service for an invoice line: a cash patient's price, class discount and VAT
// ratios (GetProcInfo), and an insured patient's terms under the contract class (GetContractedProcInfo).
// Both records are caches kept by the invoice screens, one per service: a record that already holds the
// asked service is not read again (clear its Proc_id for fresh terms).
#pragma once

#include <cstdint>

#include "core/contracted_cust_info_rec.h"
#include "core/contracted_proc_info_rec.h"
#include "core/cust_info_rec.h"
#include "core/proc_info_rec.h"

namespace core {

struct TAppSetupDataRec;

// The service's Offer_cost (UseOfferCost) or Cost, DefaultCost when that is 0; VAT ratios by the tax
// settings; the class discount of the patient's class, or, without a class, Price = Cost and an editable
// discount. A service that does not exist leaves the Proc_id, DefaultCost and zeros.
void GetProcInfo(const CustInfoRec& Patient, int32_t Proc_id, ProcInfoRec& Info, db::Currency DefaultCost,
                 bool UseOfferCost);

// The service's terms in the patient's contract class. True when the class has terms for the service. When
// it has none the record is cleared and marked not covered (IsCovered false) for that Proc_id, so the terms
// of a service asked before are never taken for this one.
bool GetContractedProcInfo(const ContractedCustInfoRec& Patient, int32_t Proc_id,
                           ContractedProcInfoRec& Info);
// False for a record cleared because its service has no terms in the class (Group_id -1).
bool IsCovered(const ContractedProcInfoRec& Info);

// The two VAT ratios of a service by the tax settings (0 when UseTax is off or a Saudi patient is exempt).
void ServiceVatRatios(const TAppSetupDataRec& Settings, bool IsSaudi, db::Currency ServiceVat,
                      db::Currency GroupVat, db::Currency& Vat_Ratio, db::Currency& Vat_GrRatio);

}  // namespace core
