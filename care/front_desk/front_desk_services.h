// What the front desk reaches in the screens above patient care: the invoice editors it opens by the kind of
// bill, the periodic-sessions follow-up and the printout of the day's bills. The billing and report
// subsystems set these at start; until then the front desk tells the user the screen is not available yet.
// The front desk checks each editor's "Open" right before it calls one (a refusal does nothing).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/variant.h"

namespace care {

struct TFrontDeskServices {
  // The cash invoice; (0, 0, 0) is a new bill with the patient picked there.
  std::function<void(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id)> EditNormalInvoice;
  // The insured invoice; all 0 and an empty card is a new bill with the insured patient picked there.
  std::function<void(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                     const std::string& Card_id, int64_t Cust_id)>
      EditInvoice;
  // The periodic variants of the two, called the same way.
  std::function<void(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id)> EditNormalPeriodicProcs;
  std::function<void(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                     const std::string& Card_id, int64_t Cust_id)>
      EditInsurPeriodicInvoice;
  std::function<void()> ShowFollowUpPeriodicProcs;
  // The same, for one doctor's patients.
  std::function<void(int32_t Doctor_id)> ShowDoctorFollowUpPeriodicProcs;
  // Prints the day's bills: the front desk's statement with its bound values.
  std::function<void(const std::string& Statement, const std::vector<db::Variant>& Params)> PrintDayList;
};
// Process-wide; set at start, before the first session.
TFrontDeskServices& FrontDeskServices();

void OpenNormalInvoice(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id);
void OpenInsuredInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                        const std::string& Card_id, int64_t Cust_id);
void OpenNormalPeriodicInvoice(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id);
void OpenInsuredPeriodicInvoice(int32_t Bill_id, int32_t Contract_id, int32_t Contract_class_id,
                                const std::string& Card_id, int64_t Cust_id);
// Doctor_id 0: every doctor's.
void OpenPeriodicFollowUp(int32_t Doctor_id = 0);

// An existing bill in the editor of its kind (cash or insured, plain or periodic), when the user has that
// editor's "Open" right; another kind of bill opens nothing.
struct TBillOfKind {
  int Bill_type = 0;
  bool IsPeriodic = false;
  int32_t Bill_id = 0, Doctor_id = 0, Contract_id = 0, Contract_class_id = 0;
  int64_t Cust_id = 0;
};
void EditBillOfKind(const TBillOfKind& Bill);
void PrintFrontDeskDayList(const std::string& Statement, const std::vector<db::Variant>& Params);

}  // namespace care
