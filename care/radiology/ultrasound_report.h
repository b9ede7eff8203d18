// TUltraSoundForm ("UltraSound"): the report of one ultrasound examination, one text per organ, other
// findings and the conclusion (UltraSoundTrans). Screen key "UltraSound". Opened by care::EditUltraSound
// (care/radiology/radiology_launchers.h); the form's behaviour is TRadiologyReportForm's.
#pragma once

#include "care/radiology/radiology_report_form.h"

namespace care {

const RadiologyScreen& UltraSoundScreen();

class TUltraSoundForm : public TRadiologyReportForm {
 public:
  explicit TUltraSoundForm(web::Session& session) : TRadiologyReportForm(session, UltraSoundScreen()) {}
};

}  // namespace care
