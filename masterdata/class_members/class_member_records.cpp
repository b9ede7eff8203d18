/*
 * Answers three short questions for enrolling patients, each by handing a data access helper a
 * condition with ? markers and a row of values in the same order as the markers.
 */
#include "masterdata/class_members/class_member_records.h"

#include "core/data_access.h"
#include "platform/db/connection.h"

namespace masterdata {

web::Text ContractClassNames(int ContractId, int ClassId) {
  return core::DLookupName("Contract_Classes", "name_e", "name_a", "Contract_id = ? And Class_id = ?",
                           db::Row{ContractId, ClassId});
}

web::Text FileTypeNames(const db::Variant& FileType) {
  return core::DLookupName("FileTypes", "Name_e", "Name_a", "Item_id = ?", db::Row{FileType});
}

bool FileNumberTaken(const db::Variant& File_id) {
  return core::DCount("Customers", "File_id = ?", db::Row{File_id}) > 0;
}

}  // namespace masterdata
