/*
 * Describes the ultrasound screen as data: its table, columns, button names and eight texts, from
 * which TRadiologyReportForm builds the boxes and bindings.
 */
#include "care/radiology/ultrasound_report.h"

#include "core/rights_keys.h"

namespace care {

const RadiologyScreen& UltraSoundScreen() {
  // Built at the first call and shared afterwards; a form takes its own copy by value. The values
  // are positional, so they must follow the field order of RadiologyScreen. Each text pairs a
  // column name, spelled as the code binds it ("Rt_Kindney", "Pancereas"), with the caption the
  // user reads, so a corrected spelling belongs in the caption alone.
  static const RadiologyScreen screen{RadiologyKind::UltraSound,
                                      core::rights::UltraSound,
                                      "UltraSoundForm",
                                      {.en = "UltraSound", .ar = "الموجات فوق الصوتية"},
                                      "UltraSoundTrans",
                                      "Ref_Doctor_Id",
                                      "Trans_time",
                                      "DBUltra",
                                      "btn_Save_DBUltra",
                                      "btn_Cancel_DBUltra",
                                      "btnDel_DBUltra",
                                      /*editRightFirst=*/false,
                                      {{"Liver", {.en = "Liver :", .ar = "الكبد :"}},
                                       {"Gall_bladder", {.en = "Gall Bladder :", .ar = "المرارة :"}},
                                       {"Lf_Kidney", {.en = "LF.Kidney :", .ar = "الكلية اليسرى :"}},
                                       {"Rt_Kindney", {.en = "Rt.Kidney :", .ar = "الكلية اليمنى :"}},
                                       {"Pancereas", {.en = "Pancreas :", .ar = "البنكرياس :"}},
                                       {"Spleen", {.en = "Spleen :", .ar = "الطحال :"}},
                                       {"Otheres", {.en = "Others :", .ar = "أخرى :"}},
                                       {"Conclutions", {.en = "Conclusion :", .ar = "الخلاصة :"}}},
                                      2};
  return screen;
}

}  // namespace care
