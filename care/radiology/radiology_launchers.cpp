/*
 * Opens the X-ray or ultrasound report screen for a patient, asking for the patient when none is
 * given. The two named launchers only fix the kind; OpenRadiologyReport checks the right, settles
 * the patient and hands both numbers to the screen's Prepare.
 */
#include "care/radiology/radiology_launchers.h"

#include "care/pickers/patient_pickers.h"
#include "care/radiology/ultrasound_report.h"
#include "care/radiology/xray_report.h"
#include "core/screen_rights.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"

namespace care {

void OpenRadiologyReport(RadiologyKind Kind, int32_t Trans_Id, int64_t Cust_id) {
  const RadiologyScreen& screen = Kind == RadiologyKind::XRay ? XRaysScreen() : UltraSoundScreen();
  core::RequireRight({screen.screenKey, "Open"});
  if (Cust_id < 0) return;
  if (Cust_id == 0) {
    // The second call carries a Cust_id above 0, so it cannot ask again, and it repeats the right
    // check. Kind and Trans_Id are captured by value because the outer call has returned before
    // the user picks.
    SelectPatient([Kind, Trans_Id](TCustSelecTUniForm& picker, int result) {
      if (result == web::mrOk && picker.Cust_id > 0) OpenRadiologyReport(Kind, Trans_Id, picker.Cust_id);
    });
    return;
  }
  web::Session& session = web::CurrentSession();
  if (Kind == RadiologyKind::XRay)
    session.get<Tx11RaysForm>().Prepare(Trans_Id, Cust_id);
  else
    session.get<TUltraSoundForm>().Prepare(Trans_Id, Cust_id);
}

void EditUltraSound(int32_t Trans_Id, int64_t Cust_id) {
  OpenRadiologyReport(RadiologyKind::UltraSound, Trans_Id, Cust_id);
}

void EdiTxRays(int32_t Trans_Id, int64_t Cust_id) {
  OpenRadiologyReport(RadiologyKind::XRay, Trans_Id, Cust_id);
}

}  // namespace care
