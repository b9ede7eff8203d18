/*
 * Answers yes-or-no questions about tests and items by counting rows, deletes a test's items and
 * builds two SELECT statements. Nothing is kept between calls. LabTestsQuery hands back its text
 * and bound values together, without running them.
 */
#include "masterdata/laboratory/laboratory_records.h"

#include "core/criteria.h"
#include "core/data_access.h"
#include "platform/db/connection.h"

namespace masterdata {

bool LabHasTests(int64_t Lab_id) {
  return core::DCount("Lab_Tests", "Lab_ID=?", db::Row{Lab_id}) > 0;
}

bool TestHasItems(int64_t Lab_id, int64_t Test_id) {
  // The test's marker comes first here, so the row is Test_id, Lab_id, the reverse of the
  // neighbouring checks.
  return core::DCount("Test_Items", "(Test_ID=?) and (Lab_Id=?)", db::Row{Test_id, Lab_id}) > 0;
}

bool TestInAnalyses(int64_t Lab_id, int64_t Test_id) {
  return core::DCount("Analysis_Test_Items", "(Lab_ID=?) And (Test_ID=?)", db::Row{Lab_id, Test_id}) > 0;
}

bool ItemInAnalyses(int64_t Lab_id, int64_t Test_id, int64_t Item_id) {
  return core::DCount("Analysis_Test_Items", "(Lab_ID=?) And (Test_ID=?) And (Item_ID=?)",
                      db::Row{Lab_id, Test_id, Item_id}) > 0;
}

bool ItemNameTaken(int64_t Lab_id, int64_t Test_id, std::string_view NameE, int64_t Item_id) {
  // Leaving out Item_id lets an item be saved under its own unchanged name. If item 3 is
  // "Glucose", then "glucose" is taken for item 5 but not for item 3.
  return core::DCount("Test_Items", "(Lab_ID=?) And (Test_ID=?) And (Lower(NameE)=Lower(?)) And (Item_ID<>?)",
                      db::Row{Lab_id, Test_id, std::string(NameE), Item_id}) > 0;
}

bool DeleteTestItems(int64_t Lab_id, int64_t Test_id) {
  return core::ExecSQL("Delete From Test_Items where Lab_Id = ? and Test_ID = ?", db::Row{Lab_id, Test_id});
}

core::TSqlQuery LabTestsQuery(int32_t LabId, int Mode, std::string_view Typed) {
  core::TSqlQuery q;
  q.SQL = "select Test_ID,NameE,NameA from Lab_Tests   Where (Lab_Id=?)";
  q.Params.emplace_back(LabId);
  // ltmAll matches neither test and adds no condition, so both kinds are listed.
  if (Mode == ltmCultureSensitivity) q.SQL += " and (CultureSenstivityTest=1)";
  if (Mode == ltmOrdinary) q.SQL += " and (CultureSenstivityTest=0)";
  std::string typed(Typed);
  // For text made up only of blanks, this first erase already empties the string, and the name
  // condition is then skipped.
  typed.erase(0, typed.find_first_not_of(" \t"));
  typed.erase(typed.find_last_not_of(" \t") + 1);
  if (!typed.empty()) {
    // The typed text is a value: its own "%" and "_" are matched as they stand. It may begin either name,
    // since the list shows a test without a name in the session's language by its other one.
    const core::TSqlCriteria names =
        core::TypedNameCriteria("NameE", "NameA", core::TypedLikePattern(typed) + "%");
    // The parentheses hold the choice between the two names together; without them an Or would let
    // in tests of other laboratories or the other mode.
    q.SQL += " and (" + names.Text + ")";
    // Values are bound by position, so these go after LabId, just as their markers follow its
    // marker.
    q.Params.insert(q.Params.end(), names.Params.begin(), names.Params.end());
  }
  q.SQL += " Order By Test_ID";
  return q;
}

std::string Rep425SQL() {
  // Items are joined on laboratory and test number together, since the number alone could also
  // match another laboratory's test. A laboratory with two tests, one with three items and one
  // with none, gives four rows.
  return "Select Labs.Lab_Id, Labs.NameA As LabNameA, Labs.NameE As LabNameE, Lab_Tests.Test_ID, "
         "Lab_Tests.NameA As TestNameA, Lab_Tests.NameE As TestNameE, Lab_Tests.Price, Test_Items.Item_ID, "
         "Test_Items.NameA As ItemNameA, Test_Items.NameE As ItemNameE, Test_Items.Normal, "
         "Test_Item_Type.NameA As TypeNameA, Test_Item_Type.NameE As TypeNameE "
         "From ((Labs Left Join Lab_Tests On Labs.Lab_Id = Lab_Tests.Lab_ID) "
         "Left Join Test_Items On (Lab_Tests.Lab_ID = Test_Items.Lab_ID) And (Lab_Tests.Test_ID = "
         "Test_Items.Test_ID)) "
         "Left Join Test_Item_Type On Test_Items.Item_Type = Test_Item_Type.Type_Id "
         "Order By Labs.Lab_Id, Lab_Tests.Test_ID, Test_Items.Item_ID";
}

}  // namespace masterdata
