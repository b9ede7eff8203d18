/*
 * Passes the patient and Open along a chain of callbacks: picker if needed, then last visit, then
 * Open. Each callback owns its copies, so nothing points back into LaunchInvoice's arguments once
 * it has returned. A step that ends without a patient ends the chain, and Open is not called.
 */
#include "billing/invoices/invoice_launcher.h"

#include <utility>

#include "care/pickers/patient_pickers.h"
#include "core/screen_rights.h"
#include "platform/web/modal_result.h"

namespace billing {
namespace {

void AfterLastVisit(InvoicePatient Patient, std::function<void(const InvoicePatient&)> Open) {
  // Taken before Patient moves into the callback, because the order in which call arguments are
  // evaluated is unspecified.
  const int64_t cust = Patient.Cust_id;
  care::ShowPatientLastVisit(
      [patient = std::move(Patient), open = std::move(Open)](care::TLastPatientInfo&, int) { open(patient); },
      cust);
}

}  // namespace

void LaunchInvoice(const InvoiceLaunch& Launch, InvoicePatient Patient,
                   std::function<void(const InvoicePatient&)> Open) {
  core::RequireRight({Launch.RightKey, "Open"});
  if (Patient.Cust_id < 0 || Launch.Bill_id < 0) return;
  if (Patient.Cust_id > 0) {
    AfterLastVisit(std::move(Patient), std::move(Open));
    return;
  }
  if (Launch.Payer == InvoicePayer::Cash) {
    care::SelectPatient([open = std::move(Open)](care::TCustSelecTUniForm& picker, int result) {
      if (result == web::mrOk && picker.Cust_id > 0)
        AfterLastVisit({.Cust_id = static_cast<int64_t>(picker.Cust_id)}, open);
    });
    return;
  }
  care::SelectContractedPatient(
      [open = std::move(Open)](care::TCompanyCustSelecTUniForm& picker, int result) {
        // The patient and membership come from the picker alone: contract fields passed in with
        // Cust_id 0 are dropped.
        if (result == web::mrOk && picker.Cust_id > 0)
          AfterLastVisit({static_cast<int64_t>(picker.Cust_id), picker.Contract_id, picker.Contract_class_ID,
                          picker.Contract_Card_ID},
                         open);
      });
}

}  // namespace billing
