// The cash-box screens' printouts, which are built above this library: the report screens provide them at
// start (report_screens/register_printouts.h, core/service_registry.h); until then each print tells the user
// the printout is not available yet.
#pragma once

#include <cstdint>

#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace accounts {

struct CashBoxVoucherFilter;

// One voucher by its kind (Voucher_type) and number; the printout of each kind asks for its own report's
// right.
inline constexpr core::Service<bool(int Kind, int32_t Voucher_id)> PrintBoxVoucher{
    "PrintBoxVoucher", "Cash box printouts", "مطبوعات الصندوق", core::ServiceCheck::None};
// The preview's list of vouchers, as filtered, for one user.
inline constexpr core::Service<bool(const CashBoxVoucherFilter& Filter, int32_t User_id)> PrintBoxVoucherList{
    "PrintBoxVoucherList", "Cash box printouts", "مطبوعات الصندوق", core::ServiceCheck::OpenRight,
    core::rights::Rep_432};
// The cash book of a day for one user.
inline constexpr core::Service<bool(int32_t Date, int32_t User_id)> PrintCashBookDay{
    "PrintCashBookDay", "Cash box printouts", "مطبوعات الصندوق", core::ServiceCheck::Silent,
    core::rights::Rep_407};
// The transfer vouchers' list.
inline constexpr core::Service<void()> PrintTransferReport{"PrintTransferReport", "Cash box printouts",
                                                           "مطبوعات الصندوق", core::ServiceCheck::OpenRight,
                                                           core::rights::Rep_456};

}  // namespace accounts
