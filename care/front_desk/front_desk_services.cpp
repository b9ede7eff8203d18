#include "care/front_desk/front_desk_services.h"

#include "core/screen_rights.h"
#include "core/service_openers.h"

namespace care {

TFrontDeskServices& FrontDeskServices() {
  static TFrontDeskServices services;
  return services;
}

void OpenNormalInvoice(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id) {
  if (FrontDeskServices().EditNormalInvoice)
    FrontDeskServices().EditNormalInvoice(Bill_id, Doctor_id, Cust_id);
  else
    core::ShowNotAvailableYet("Normal Patient Invoice", "فاتورة مريض نقدي");
}

void OpenInsuredInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                        const std::string& Card_id, int64_t Cust_id) {
  if (FrontDeskServices().EditInvoice)
    FrontDeskServices().EditInvoice(Bill_id, Contract_id, Contract_class_id, Card_id, Cust_id);
  else
    core::ShowNotAvailableYet("Invoice", "فاتورة مريض شركة");
}

void OpenNormalPeriodicInvoice(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id) {
  if (FrontDeskServices().EditNormalPeriodicProcs)
    FrontDeskServices().EditNormalPeriodicProcs(Bill_id, Doctor_id, Cust_id);
  else
    core::ShowNotAvailableYet("Periodic procedures", "الإجراءات الدورية");
}

void OpenInsuredPeriodicInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                                const std::string& Card_id, int64_t Cust_id) {
  if (FrontDeskServices().EditInsurPeriodicInvoice)
    FrontDeskServices().EditInsurPeriodicInvoice(Bill_id, Contract_id, Contract_class_id, Card_id, Cust_id);
  else
    core::ShowNotAvailableYet("Insured periodic invoice", "فاتورة دورية لمريض شركة");
}

void OpenPeriodicFollowUp(int32_t Doctor_id) {
  const auto& s = FrontDeskServices();
  if (Doctor_id == 0 && s.ShowFollowUpPeriodicProcs)
    s.ShowFollowUpPeriodicProcs();
  else if (Doctor_id != 0 && s.ShowDoctorFollowUpPeriodicProcs)
    s.ShowDoctorFollowUpPeriodicProcs(Doctor_id);
  else
    core::ShowNotAvailableYet("Periodic procedures follow-up", "متابعة الإجراءات الدورية");
}

void PrintFrontDeskDayList(const std::string& Statement, const std::vector<db::Variant>& Params) {
  if (FrontDeskServices().PrintDayList)
    FrontDeskServices().PrintDayList(Statement, Params);
  else
    core::ShowNotAvailableYet("Front desk day list", "قائمة الاستقبال اليومية");
}

void EditBillOfKind(const TBillOfKind& b) {
  if (b.Bill_type == 1 && !b.IsPeriodic) {
    if (core::CheckPermission("Edit_Normal_Invoice", "Open"))
      OpenNormalInvoice(b.Bill_id, b.Doctor_id, b.Cust_id);
  } else if (b.Bill_type == 1) {
    if (core::CheckPermission("Edit_Normal_PeriodicProcs", "Open"))
      OpenNormalPeriodicInvoice(b.Bill_id, b.Doctor_id, b.Cust_id);
  } else if (b.Bill_type == 2 && !b.IsPeriodic) {
    if (core::CheckPermission("Edit_Invoice", "Open"))
      OpenInsuredInvoice(b.Bill_id, b.Contract_id, b.Contract_class_id, "", b.Cust_id);
  } else if (b.Bill_type == 2) {
    if (core::CheckPermission("Edit_InsurPeriodic_Invoice", "Open"))
      OpenInsuredPeriodicInvoice(b.Bill_id, b.Contract_id, b.Contract_class_id, "", b.Cust_id);
  }
}

}  // namespace care
