// What the front desk calls in the screens above patient care: the invoice editors it opens by the kind of
// bill, the periodic-sessions follow-up and the printout of the day's bills. The billing and report
// subsystems provide these at start (core/service_registry.h); until then the front desk tells the user the
// screen is not available yet. The front desk checks each editor's "Open" right before it calls one (a
// refusal does nothing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rights_keys.h"
#include "core/service_registry.h"
#include "platform/db/variant.h"

namespace care {

// The cash invoice; (0, 0, 0) is a new bill with the patient picked there.
inline constexpr core::Service<void(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id)> OpenNormalInvoice{
    "OpenNormalInvoice", "Normal Patient Invoice", "فاتورة مريض نقدي", core::ServiceCheck::OpenRight,
    core::rights::Edit_Normal_Invoice};
// The insured invoice; all 0 and an empty card is a new bill with the insured patient picked there.
inline constexpr core::Service<void(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                                    const std::string& Card_id, int64_t Cust_id)>
    OpenInsuredInvoice{"OpenInsuredInvoice", "Invoice", "فاتورة مريض شركة", core::ServiceCheck::OpenRight,
                       core::rights::Edit_Invoice};
// The periodic variants of the two, called the same way.
inline constexpr core::Service<void(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id)>
    OpenNormalPeriodicInvoice{"OpenNormalPeriodicInvoice", "Periodic procedures", "الإجراءات الدورية",
                              core::ServiceCheck::OpenRight, core::rights::Edit_Normal_PeriodicProcs};
inline constexpr core::Service<void(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                                    const std::string& Card_id, int64_t Cust_id)>
    OpenInsuredPeriodicInvoice{"OpenInsuredPeriodicInvoice", "Insured periodic invoice",
                               "فاتورة دورية لمريض شركة", core::ServiceCheck::OpenRight,
                               core::rights::Edit_InsurPeriodic_Invoice};
// The periodic follow-up of every doctor's patients, and of one doctor's.
inline constexpr core::Service<void()> OpenPeriodicFollowUp{
    "OpenPeriodicFollowUp", "Periodic procedures follow-up", "متابعة الإجراءات الدورية",
    core::ServiceCheck::OpenRight, core::rights::FollowUp_PeriodicProcs};
inline constexpr core::Service<void(int32_t Doctor_id)> OpenDoctorPeriodicFollowUp{
    "OpenDoctorPeriodicFollowUp", "Periodic procedures follow-up", "متابعة الإجراءات الدورية",
    core::ServiceCheck::OpenRight, core::rights::FollowUp_PeriodicProcs};
// Prints the day's bills: the front desk's statement with its bound values.
inline constexpr core::Service<void(const std::string& Statement, const std::vector<db::Variant>& Params)>
    PrintFrontDeskDayList{"PrintFrontDeskDayList", "Front desk day list", "قائمة الاستقبال اليومية",
                          core::ServiceCheck::Silent, core::rights::Rep_402};

// An existing bill in the editor of its kind (cash or insured, plain or periodic), when the user has that
// editor's "Open" right; another kind of bill opens nothing.
struct TBillOfKind {
  int Bill_type = 0;
  bool IsPeriodic = false;
  int32_t Bill_id = 0, Doctor_id = 0, Contract_id = 0, Contract_class_id = 0;
  int64_t Cust_id = 0;
};
void EditBillOfKind(const TBillOfKind& Bill);

}  // namespace care
