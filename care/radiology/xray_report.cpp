/*
 * Describes the X-ray screen as data for TRadiologyReportForm, with a single report text and the
 * "Edit" right asked before a cancelled row is refused.
 */
#include "care/radiology/xray_report.h"

#include "core/rights_keys.h"

namespace care {

const RadiologyScreen& XRaysScreen() {
  // The values follow the field order of RadiologyScreen. Having exactly one text makes
  // BuildControls name the memo "xReport"; a second entry would change that name.
  static const RadiologyScreen screen{RadiologyKind::XRay,
                                      core::rights::X_Rays,
                                      "RaysForm",
                                      {.en = "X-rays", .ar = "الأشعة السينية"},
                                      "XRays",
                                      "Ref_doctor_ID",
                                      "Trans_Time",
                                      "DBRays",
                                      "btn_Save_DBRays",
                                      "btn_cancel_DBRays",
                                      "btnDel_DBRays",
                                      /*editRightFirst=*/true,
                                      {{"Report", {.en = "X-RAY REPORT", .ar = "تقرير الأشعة السينية"}}},
                                      14};
  return screen;
}

}  // namespace care
