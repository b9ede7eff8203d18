/*
 * Looks up the two names of a discount class by its number.
 */
#include "masterdata/discounts/discount_records.h"

#include "core/data_access.h"
#include "platform/db/connection.h"

namespace masterdata {

web::Text ClassNames(int ClassId) {
  return core::DLookupName("Classes", "Name_e", "Name_a", "Class_id=?", db::Row{ClassId});
}

}  // namespace masterdata
