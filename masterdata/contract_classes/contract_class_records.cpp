/*
 * Looks up a class number by counting its rows within one contract.
 */
#include "masterdata/contract_classes/contract_class_records.h"

#include "core/data_access.h"

namespace masterdata {

bool ContractClassExists(const db::Variant& Class_id, const db::Variant& Contract_id) {
  // Same order as the markers below.
  const db::Variant key[] = {Class_id, Contract_id};
  return core::DCount("Contract_Classes", "Class_id = ? And Contract_id = ?", key) > 0;
}

}  // namespace masterdata
