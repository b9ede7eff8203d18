// The printouts the invoice screens ask for: the receipt of a bill, the bill itself, the refund voucher and
// the visit card. They live in the report screens, which stand above billing and provide these at start
// (core/service_registry.h); until then each call tells the user that printing is not available and gives
// false.
//
//   core::Provide(billing::PrintReceipt, report_screens::PrintRep503Voucher);
#pragma once

#include <cstdint>

#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace billing {

// A receipt voucher of a bill: the bill's voucher count, the receipt's number, the contract (0 for cash).
inline constexpr core::Service<bool(int VoucherCount, int32_t Trans_id, int32_t Contract_id)> PrintReceipt{
    "PrintReceipt", "Invoice printouts", "طباعة الفواتير", core::ServiceCheck::OpenRight,
    core::rights::Rep_503};
// A cash bill without a receipt.
inline constexpr core::Service<bool(int VoucherCount, int32_t Bill_id)> PrintCashBill{
    "PrintCashBill", "Invoice printouts", "طباعة الفواتير", core::ServiceCheck::OpenRight,
    core::rights::Rep_503};
// An insured bill without a receipt.
inline constexpr core::Service<bool(int VoucherCount, int32_t Bill_id, int32_t Contract_id)> PrintInsuredBill{
    "PrintInsuredBill", "Invoice printouts", "طباعة الفواتير", core::ServiceCheck::OpenRight,
    core::rights::Rep_503};
// The refund (payment voucher) made when an emptied bill is closed.
inline constexpr core::Service<bool(int32_t Trans_id)> PrintRefund{
    "PrintRefund", "Invoice printouts", "طباعة الفواتير", core::ServiceCheck::Silent, core::rights::Rep_405};
// The patient's visit card.
inline constexpr core::Service<bool(int32_t Doctor_id, int32_t Clinic_id, int64_t Cust_id)> PrintVisitCard{
    "PrintVisitCard", "Invoice printouts", "طباعة الفواتير", core::ServiceCheck::OpenRight,
    core::rights::Rep_418b};

}  // namespace billing
