/*
 * Builds the SQL for analysis lines, their existence checks and the item picker's lists. Values
 * are bound as parameters, while column names, aliases and sort orders are joined in as text and
 * so must come from the program. The picker statements are only built here and run by their
 * callers; the checks run at once as counts compared with zero.
 */
#include "care/laboratory/laboratory_records.h"

#include <vector>

#include "core/data_access.h"
#include "library/text_routines.h"
#include "platform/db/connection.h"

namespace care {

// The Lab_Tests condition of the screen's kind of test.
std::string TestKindCondition(bool cultureSensitivity) {
  // The text must begin with the bare column name and stay a single comparison, because the lines
  // query puts the alias "t." directly in front of it.
  return cultureSensitivity ? "CultureSenstivityTest <> 0" : "CultureSenstivityTest = 0";
}

// itemOfLine_ is built from testOfLine_, so testOfLine_ must stay declared first in the class:
// members are initialised in declaration order, not in the order written here.
AnalysisLinesQuery::AnalysisLinesQuery(bool CultureSensitivity)
    : testOfLine_("t.Lab_ID = Analysis_Test_Items.Lab_ID And t.Test_ID = Analysis_Test_Items.Test_ID And t." +
                  TestKindCondition(CultureSensitivity)),
      itemOfLine_(
          testOfLine_ +
          " And i.Lab_ID = t.Lab_ID And i.Test_ID = t.Test_ID And i.Item_ID = Analysis_Test_Items.Item_ID") {}

std::string AnalysisLinesQuery::Test(const char* Column, const char* As) const {
  return std::string("(Select t.") + Column + " From Lab_Tests t Where " + testOfLine_ + ") As " + As;
}

std::string AnalysisLinesQuery::Item(const char* Column, const char* As) const {
  return std::string("(Select i.") + Column + " From Test_Items i, Lab_Tests t Where " + itemOfLine_ +
         ") As " + As;
}

// ExtraColumns follows a comma, so it must hold at least one column; an empty string would leave
// ", From" and an invalid statement. The single parameter is the analysis number.
std::string AnalysisLinesQuery::Select(const std::string& ExtraColumns) const {
  return "Select Analysis_Test_Items.*, " + Test("NameA", "TestNameA") + ", " + Test("NameE", "TestNameE") +
         ", " + Item("NameA", "ItemNameA") + ", " + Item("NameE", "ItemNameE") + ", " + ExtraColumns +
         " From Analysis_Test_Items Where Trans_Id = ? Order By Item_ID";
}

bool AnalysisHasLines(int64_t Trans_ID) {
  return core::DCount("Analysis_Test_Items", "Trans_Id = ?", db::Row{Trans_ID}) > 0;
}

// The comparison is strict, so an analysis never counts itself: for 12, number 13 counts and 12
// does not. Cancelled analyses count too, since Deleted is not tested.
bool LaterAnalysisExists(int64_t Trans_ID) {
  return core::DCount("Analysis_a", "Trans_ID > ?", db::Row{Trans_ID}) > 0;
}

// A number that is not in Analysis_a gives false, just like an analysis that is not cancelled.
bool AnalysisIsCancelled(int64_t Trans_ID) {
  return core::DCount("Analysis_a", "Trans_ID = ? And Deleted <> 0", db::Row{Trans_ID}) > 0;
}

bool AnalysisHasItem(int64_t Trans_ID, int64_t Lab_ID, int64_t Test_ID, int64_t Item_ID) {
  return core::DCount("Analysis_Test_Items",
                      "(Trans_Id = ?) And (Lab_Id = ?) And (Test_ID = ?) And (Item_Id = ?)",
                      db::Row{Trans_ID, Lab_ID, Test_ID, Item_ID}) > 0;
}

// The test comes before the laboratory here, the reverse of AnalysisHasItem. All are int64_t, so
// swapped arguments would compile and quietly check the wrong pair.
bool IsTestOfKind(int64_t Test_ID, int64_t Lab_ID, bool cultureSensitivity) {
  return core::DCount("Lab_Tests",
                      "(Test_ID = ?) And (Lab_Id = ?) And (" + TestKindCondition(cultureSensitivity) + ")",
                      db::Row{Test_ID, Lab_ID}) > 0;
}

bool IsItemOfTest(int64_t Item_ID, int64_t Test_ID, int64_t Lab_ID) {
  return core::DCount("Test_Items", "(Item_ID = ?) And (Test_ID = ?) And (Lab_Id = ?)",
                      db::Row{Item_ID, Test_ID, Lab_ID}) > 0;
}

bool DeleteAnalysisLines(int64_t Trans_ID) {
  return core::ExecSQL("Delete From Analysis_Test_Items Where Trans_Id = ?", db::Row{Trans_ID});
}

std::string TestItemNumbersSql(std::string_view Order) {
  return std::string(
             "Select Item_ID From Test_Items Where Lab_Id = ? And Test_Id = ? "
             "Order By ") +
         std::string(Order);
}

// The two conditions exclude each other, and a Mode matching neither, such as -1, leaves just the
// laboratory condition.
std::string LabTestsOfModeSql(int Mode) {
  std::string sql = "Select Test_ID, NameE, NameA From Lab_Tests Where (Lab_Id = ?)";
  if (Mode == 1) sql += " And (CultureSenstivityTest = 1)";
  if (Mode == 0) sql += " And (CultureSenstivityTest = 0)";
  return sql + " Order By Test_ID";
}

core::TSqlQuery TestItemsQuery(int64_t Lab_ID, int64_t Test_ID, const std::string& Typed,
                               const char* OrderName) {
  std::string sql = "Select Item_ID, NameE, NameA From Test_Items Where Lab_Id = ? And Test_Id = ?";
  std::vector<db::Variant> params{db::Variant(Lab_ID), db::Variant(Test_ID)};
  if (!lib::IsBlank(Typed)) {
    sql +=
        " And (Lower(Substr(NameE, 1, Length(?))) = Lower(?) Or Lower(Substr(NameA, 1, Length(?))) = "
        "Lower(?))";
    // The placeholders are positional, and the name condition uses the typed text four times.
    // Laboratory 3, test 7 and "Glu" bind 3, 7, Glu, Glu, Glu, Glu; the first three characters of
    // either name are then compared with it. Blank text adds neither the condition nor the
    // parameters, leaving two.
    params.insert(params.end(), 4, db::Variant(Typed));
  }
  sql += std::string(" Order By ") + OrderName;
  return {sql, params};
}

}  // namespace care
