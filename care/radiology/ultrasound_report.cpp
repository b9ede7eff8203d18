#include "care/radiology/ultrasound_report.h"

#include "core/rights_keys.h"

namespace care {

const RadiologyScreen& UltraSoundScreen() {
  static const RadiologyScreen screen{RadiologyKind::UltraSound,
                                      core::rights::UltraSound,
                                      "UltraSoundForm",
                                      {"UltraSound", "الموجات فوق الصوتية"},
                                      "UltraSoundTrans",
                                      "Ref_Doctor_Id",
                                      "Trans_time",
                                      "DBUltra",
                                      "btn_Save_DBUltra",
                                      "btn_Cancel_DBUltra",
                                      "btnDel_DBUltra",
                                      /*editRightFirst=*/false,
                                      {{"Liver", {"Liver :", "الكبد :"}},
                                       {"Gall_bladder", {"Gall Bladder :", "المرارة :"}},
                                       {"Lf_Kidney", {"LF.Kidney :", "الكلية اليسرى :"}},
                                       {"Rt_Kindney", {"Rt.Kidney :", "الكلية اليمنى :"}},
                                       {"Pancereas", {"Pancreas :", "البنكرياس :"}},
                                       {"Spleen", {"Spleen :", "الطحال :"}},
                                       {"Otheres", {"Others :", "أخرى :"}},
                                       {"Conclutions", {"Conclusion :", "الخلاصة :"}}},
                                      2};
  return screen;
}

}  // namespace care
