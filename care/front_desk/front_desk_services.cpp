/*
 * Picks one of four invoice editors from two facts about a bill, cash or insured and periodic or
 * plain, and calls it once the user's right to open that editor has been checked.
 */
#include "care/front_desk/front_desk_services.h"

#include "core/bill_kinds.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"

namespace care {

void EditBillOfKind(const TBillOfKind& b) {
  namespace rights = core::rights;
  // The right is tested inside the branch, not in its condition, so a refusal cannot fall through
  // to another editor.
  if (b.Bill_type == core::kCashBill && !b.IsPeriodic) {
    if (core::CheckPermission(rights::Edit_Normal_Invoice, "Open"))
      OpenNormalInvoice(b.Bill_id, b.Doctor_id, b.Cust_id);
  } else if (b.Bill_type == core::kCashBill) {
    if (core::CheckPermission(rights::Edit_Normal_PeriodicProcs, "Open"))
      OpenNormalPeriodicInvoice(b.Bill_id, b.Doctor_id, b.Cust_id);
  } else if (b.Bill_type == core::kInsuredBill && !b.IsPeriodic) {
    if (core::CheckPermission(rights::Edit_Invoice, "Open"))
      OpenInsuredInvoice(b.Bill_id, b.Contract_id, b.Contract_class_id, "", b.Cust_id);
  } else if (b.Bill_type == core::kInsuredBill) {
    if (core::CheckPermission(rights::Edit_InsurPeriodic_Invoice, "Open"))
      OpenInsuredPeriodicInvoice(b.Bill_id, b.Contract_id, b.Contract_class_id, "", b.Cust_id);
  }
}

}  // namespace care
