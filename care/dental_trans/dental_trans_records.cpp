/*
 * Answers two questions with single parameterised queries: whether a transaction number is in use,
 * and which picture name a tooth has stored.
 */
#include "care/dental_trans/dental_trans_records.h"

#include "core/data_access.h"
#include "core/field_values.h"

namespace care {

bool DentalTransNumberTaken(int64_t Number, const db::Variant& OldNumber) {
  // In SQL "Trans_Id <> null" is true for no row, so a new transaction compares with -1 instead.
  const db::Variant values[] = {db::Variant(Number),
                                OldNumber.IsNull() ? db::Variant(int64_t{-1}) : OldNumber};
  return core::DCount("DentalLabTrans", "Trans_Id = ? And Trans_Id <> ?", values) > 0;
}

std::string ToothPicturePath(int64_t Tooth_id) {
  const db::Variant key[] = {db::Variant(Tooth_id)};
  return core::VarAsTextOr0(core::DLookup("DentalTeeth", "Image_Path", "Tooth_id = ?", key));
}

}  // namespace care
