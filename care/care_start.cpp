/*
 * Registers the patient care screens group by group, then fills the PickPatient service that
 * accounts declares with a wrapper around SelectPatient. Accounts thus needs no include from
 * patient care.
 */
#include "care/care_start.h"

#include "accounts/register_patient_vouchers.h"
#include "care/pickers/patient_pickers.h"
#include "care/register_analysis_lists.h"
#include "care/register_dental.h"
#include "care/register_dental_trans.h"
#include "care/register_front_desk.h"
#include "care/register_lab_analysis.h"
#include "care/register_patient_list.h"
#include "care/register_patients.h"
#include "care/register_radiology.h"
#include "care/register_reservations.h"
#include "care/register_sensitivity.h"

namespace care {

void RegisterCare() {
  RegisterPatientListScreens();
  RegisterPatientScreens();
  RegisterDentalScreens();
  RegisterDentalTransScreens();
  RegisterLabAnalysisScreens();
  RegisterReservationScreens();
  RegisterRadiologyScreens();
  RegisterSensitivityScreens();
  RegisterFrontDeskScreen();
  RegisterAnalysisListScreens();
  // The voucher screens sit below patient care and reach the patient picker through this service.
  core::Provide(accounts::PickPatient, [](std::function<void(int ModalResult, int64_t Cust_id)> Done) {
    // Done is moved into the inner function so that it lives until the dialog answers. The patient
    // number is passed on whatever ModalResult is, so the receiver must test the result before
    // using it.
    SelectPatient([Done = std::move(Done)](TCustSelecTUniForm& Dialog, int ModalResult) {
      if (Done) Done(ModalResult, Dialog.Cust_id);
    });
  });
}

}  // namespace care
