// The laboratories' statements: the catalogue of laboratories, their tests and the tests' items, the
// questions its saves and deletes ask of the analyses, the test picker's query and the printed catalogue.
// Values are bound to the markers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/kit/picker_query.h"

namespace masterdata {

inline constexpr const char* kLabsSql = "Select *  From Labs Order By  Lab_Id";
// The tests of one laboratory (Lab_ID bound), by number.
inline constexpr const char* kLabTestsSql = "Select * From Lab_Tests Where Lab_ID = ? Order By Test_ID";
// The items of one test (Lab_ID, Test_ID bound), by number.
inline constexpr const char* kTestItemsSql =
    "Select * From Test_Items Where Lab_ID = ? And Test_ID = ? Order By Item_ID";
// What an item copied from another test takes with it (Lab_ID, Test_ID of the source bound), by number.
inline constexpr const char* kTestItemsToCopySql =
    "Select NameA, NameE, Item_Type, Normal From Test_Items "
    "Where Lab_ID = ? And Test_ID = ? Order By Item_ID";
inline constexpr const char* kItemTypesByNumberSql = "Select * From Test_Item_Type Order By Type_Id";

// Whether the laboratory has any test.
bool LabHasTests(int64_t Lab_id);
// Whether the test has any item.
bool TestHasItems(int64_t Lab_id, int64_t Test_id);
// Whether any analysis recorded a result of the test (Item_id 0: of any of its items).
bool TestInAnalyses(int64_t Lab_id, int64_t Test_id);
bool ItemInAnalyses(int64_t Lab_id, int64_t Test_id, int64_t Item_id);
// Whether another item of the test (not Item_id) has the English name, letter case ignored.
bool ItemNameTaken(int64_t Lab_id, int64_t Test_id, std::string_view NameE, int64_t Item_id);
// Deletes every item of the test; false leaves the connection's error.
bool DeleteTestItems(int64_t Lab_id, int64_t Test_id);

// Which tests the picker lists.
enum TLabTestMode : int { ltmAll = -1, ltmOrdinary = 0, ltmCultureSensitivity = 1 };

// The picker's statement: the laboratory's tests of the mode whose English name starts with the typed text
// (letter case ignored; blank text: all of them), by number. The laboratory and the text are bound values.
core::TSqlQuery LabTestsQuery(int32_t LabId, int Mode, std::string_view Typed);

// The printed catalogue's rows in print order (laboratory, test, item); laboratories without tests and tests
// without items still print one line.
std::string Rep425SQL();

}  // namespace masterdata
