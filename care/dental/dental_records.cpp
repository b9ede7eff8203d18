/*
 * Builds the select text of a dental master list and counts the other teeth that use a picture
 * file.
 */
#include "care/dental/dental_records.h"

#include "core/data_access.h"

namespace care {

std::string DentalMasterListSql(const std::string& Table, const std::string& KeyField) {
  return "Select * From " + Table + " Order By " + KeyField;
}

bool ToothPictureSharedByAnother(const std::string& imagePath, int Tooth_id) {
  const db::Variant values[] = {db::Variant(imagePath), db::Variant(Tooth_id)};
  // If teeth 11 and 12 both name a.png, asking for 11 counts 1 and gives true.
  return core::DCount("DentalTeeth", "Image_Path = ? And Tooth_id <> ?", values) > 0;
}

}  // namespace care
