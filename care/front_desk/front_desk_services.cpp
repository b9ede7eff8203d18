#include "care/front_desk/front_desk_services.h"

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

void OpenPeriodicFollowUp() {
  if (FrontDeskServices().ShowFollowUpPeriodicProcs)
    FrontDeskServices().ShowFollowUpPeriodicProcs();
  else
    core::ShowNotAvailableYet("Periodic procedures follow-up", "متابعة الإجراءات الدورية");
}

void PrintFrontDeskDayList(const std::string& Statement, const std::vector<db::Variant>& Params) {
  if (FrontDeskServices().PrintDayList)
    FrontDeskServices().PrintDayList(Statement, Params);
  else
    core::ShowNotAvailableYet("Front desk day list", "قائمة الاستقبال اليومية");
}

}  // namespace care
