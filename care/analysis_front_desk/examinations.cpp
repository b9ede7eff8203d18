/*
 * Turns the kind number of an examination, 1 to 4, into its rights key, its displayed name and the
 * launcher of its screen. The three switches are independent, so a new kind needs a case in each
 * of them. Another number falls to the default, which gives an empty text or opens nothing.
 */
#include "care/analysis_front_desk/examinations.h"

#include "care/laboratory/lab_analysis.h"
#include "care/radiology/radiology_launchers.h"
#include "care/sensitivity/lab_analysis_sensitivity.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"

namespace care {

std::string_view ExamScreenKey(int T_type) {
  switch (T_type) {
    case 1:
      return core::rights::Lab_Analysis;
    case 2:
      return core::rights::Lab_Analysis_Sen;
    case 3:
      return core::rights::X_Rays;
    case 4:
      return core::rights::UltraSound;
    default:
      return "";
  }
}

std::string ExamKindName(int T_type, bool Arabic) {
  switch (T_type) {
    case 1:
      return Arabic ? "تحليل" : "Analysis";
    case 2:
      return Arabic ? "تحليل- حساسية" : "Senstivity";
    case 3:
      return Arabic ? "أشعة" : "X-Ray";
    case 4:
      return Arabic ? "رنين مغناطيسى" : "Ultrasound";
    default:
      return "";
  }
}

// Number and patient pass on unchanged and no right is tested here: kind 3, number 0, patient 57
// becomes EdiTxRays(0, 57).
void OpenExamination(int T_type, int32_t Trans_ID, int64_t Cust_id) {
  switch (T_type) {
    case 1:
      OpenAnalysis(Trans_ID, Cust_id);
      break;
    case 2:
      OpenAnalysisSenstivity(Trans_ID, Cust_id);
      break;
    case 3:
      EdiTxRays(Trans_ID, Cust_id);
      break;
    case 4:
      EditUltraSound(Trans_ID, Cust_id);
      break;
    default:
      break;
  }
}

}  // namespace care
