// Tx11RaysForm ("X-rays"): the free-text report of one X-ray examination (XRays). Screen key "X_Rays".
// Opened by care::EdiTxRays (care/radiology/radiology_launchers.h); the form's behaviour is
// TRadiologyReportForm's.
#pragma once

#include "care/radiology/radiology_report_form.h"

namespace care {

const RadiologyScreen& XRaysScreen();

class Tx11RaysForm : public TRadiologyReportForm {
 public:
  explicit Tx11RaysForm(web::Session& session) : TRadiologyReportForm(session, XRaysScreen()) {}
};

}  // namespace care
