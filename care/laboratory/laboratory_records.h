// The laboratory's statements: an analysis's lines and the checks made on them, the lists the screens choose
// from, the test item picker's lists and the column widths each user keeps per screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/kit/picker_query.h"

namespace care {

// The Lab_Tests condition of a screen's kind of test (program text).
std::string TestKindCondition(bool cultureSensitivity);

// Builds the lines query: the line's test and item names, read only for tests of the screen's kind in the
// line's laboratory (other lines show no names), plus the columns a screen adds. The extra columns are not
// written back (they are no columns of the table).
class AnalysisLinesQuery {
 public:
  explicit AnalysisLinesQuery(bool CultureSensitivity);
  // A column of the line's test / of its item, as a sub-select named As.
  std::string Test(const char* Column, const char* As) const;
  std::string Item(const char* Column, const char* As) const;
  // "Lab_Tests t, Test_Items i" joined to the line (the tables are listed by the caller's From).
  const std::string& ItemOfLine() const { return itemOfLine_; }
  std::string Select(const std::string& ExtraColumns) const;

 private:
  std::string testOfLine_, itemOfLine_;
};

// True when the analysis has lines.
bool AnalysisHasLines(int64_t Trans_ID);
// True when a later analysis (a higher number, of either kind) exists.
bool LaterAnalysisExists(int64_t Trans_ID);
// True when the analysis is cancelled.
bool AnalysisIsCancelled(int64_t Trans_ID);
// True when the analysis already holds the item of the test of the laboratory.
bool AnalysisHasItem(int64_t Trans_ID, int64_t Lab_ID, int64_t Test_ID, int64_t Item_ID);
// True when the test of the laboratory is of the kind (culture-sensitivity or ordinary).
bool IsTestOfKind(int64_t Test_ID, int64_t Lab_ID, bool cultureSensitivity);
// True when the item belongs to the test of the laboratory.
bool IsItemOfTest(int64_t Item_ID, int64_t Test_ID, int64_t Lab_ID);
// Deletes every line of the analysis; false with the connection's error kept when the delete fails.
bool DeleteAnalysisLines(int64_t Trans_ID);
// The item numbers of a test (Lab_Id, Test_Id bound) in Order (program text).
std::string TestItemNumbersSql(std::string_view Order);

// The analysis screens' doctors and laboratories, by number.
inline constexpr const char* kAnalysisDoctorsSql =
    "Select Doctor_id, Name_a, Name_E From Doctors Order By Doctor_id";
inline constexpr const char* kLabNamesSql = "Select Lab_Id, NameA, NameE From Labs Order By Lab_Id";

// The test item picker's tests of a laboratory (Lab_Id bound): Mode 1 culture-sensitivity tests, 0 ordinary
// ones, any other every test; by number.
std::string LabTestsOfModeSql(int Mode);
// The items of a test whose name in either language begins with Typed (all when it is blank), by OrderName.
// The typed text is compared as a value, so "%" or "_" in it are only themselves. It may begin either name,
// since the list shows an item without a name in the session's language by its other one.
core::TSqlQuery TestItemsQuery(int64_t Lab_ID, int64_t Test_ID, const std::string& Typed,
                               const char* OrderName);

// A user's column widths of one screen (User_ID, Form_name bound), and their replacement.
inline constexpr const char* kGridSettingsSql =
    "Select Grid_name, Col_Index, Col_Width From GridSettings "
    "Where (User_ID = ?) And (Form_name = ?) Order By Grid_name, Col_Index";
inline constexpr const char* kDeleteGridSettingsSql =
    "Delete From GridSettings Where (User_ID = ?) And (Form_name = ?)";
inline constexpr const char* kInsertGridSettingSql =
    "Insert Into GridSettings (User_ID, Form_name, Grid_name, Col_Index, Col_Width) "
    "Values (?, ?, ?, ?, ?)";

}  // namespace care
