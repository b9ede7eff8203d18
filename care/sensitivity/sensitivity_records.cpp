/*
 * Looks up facts about lab tests and their items with bound keys: whether an item takes a
 * sensitivity result, and the names to show. A test is identified by Lab_ID and Test_ID together,
 * and an item by those two plus Item_ID.
 */
#include "care/sensitivity/sensitivity_records.h"

#include "core/data_access.h"
#include "platform/db/connection.h"

namespace care {

bool IsSensitivityItem(int64_t Lab_ID, int64_t Test_ID, int64_t Item_ID) {
  // The count is 0, and the answer false, also for an unknown item or a marked item whose test
  // lacks its own mark.
  return core::DCount("Test_Items i, Lab_Tests t",
                      "i.Lab_ID = ? And i.Test_ID = ? And i.Item_ID = ? And i.SenstivityItem <> 0 And "
                      "t.Lab_ID = i.Lab_ID And t.Test_ID = i.Test_ID And t.CultureSenstivityTest <> 0",
                      db::Row{Lab_ID, Test_ID, Item_ID}) > 0;
}

web::Text LabTestName(int64_t Lab_ID, int64_t Test_ID) {
  return core::DLookupName("Lab_Tests", "NameE", "NameA", "Lab_ID = ? And Test_ID = ?",
                           db::Row{Lab_ID, Test_ID});
}

web::Text TestItemName(int64_t Lab_ID, int64_t Test_ID, int64_t Item_ID) {
  return core::DLookupName("Test_Items", "NameE", "NameA", "Lab_ID = ? And Test_ID = ? And Item_ID = ?",
                           db::Row{Lab_ID, Test_ID, Item_ID});
}

}  // namespace care
