// The Options table: values per user and name, a missing one stored with its default.
#include <gtest/gtest.h>

#include "core/options_table.h"
#include "core/tests/business_fixture.h"
#include "library/tx11_ado_connection.h"

namespace core {
namespace {

class OptionsTable : public coretest::BusinessSession {};

TEST_P(OptionsTable, AMissingOptionIsStoredWithItsDefaultAndNamesIgnoreLetterCase) {
  db::Variant first, second, other, differentCase, otherUser;
  run([&] {
    lib::Tx11AdoConnection& conn = UniMainModule()->Conn;
    // The row does not exist yet, so this call inserts it and hands back the default with its own
    // type, the number 5.
    first = ReadOption(conn, "Version", db::Variant(5), 0);
    // Changing the stored text directly lets the next read prove that the table is consulted and
    // the default 5 is ignored.
    db().Execute("Update Options Set Option_data = '5.0.22' Where User_id = 0");
    second = ReadOption(conn, "Version", db::Variant(5), 0);
    // The default "x" would come back if the other spelling counted as a new option.
    differentCase = ReadOption(conn, "VERSION", db::Variant("x"), 0);
    other = ReadOption(conn, "AppName", db::Variant(""), 0);
    otherUser = ReadOption(conn, "Version", db::Variant("0"), 3);
  });
  EXPECT_EQ(first, db::Variant(5));  // the default itself the first time
  EXPECT_EQ(second.AsText(), "5.0.22");
  EXPECT_EQ(differentCase.AsText(), "5.0.22");
  EXPECT_EQ(other.AsText(), "");
  EXPECT_EQ(otherUser.AsText(), "0");
  // Five reads leave three rows: AppName and Version for user 0, then Version for user 3. A fourth
  // would mean that "VERSION" had been stored separately.
  auto rows =
      db().Query("Select User_id, Option_name, Option_data From Options Order By User_id, Option_name");
  ASSERT_EQ(rows.rows.size(), 3u);
  EXPECT_EQ(rows.rows[0][1].AsText(), "AppName");
  EXPECT_EQ(rows.rows[1][2].AsText(), "5.0.22");
  EXPECT_EQ(rows.rows[2][0].AsInt(), 3);
  EXPECT_TRUE(takeBoxes().empty());
}

TEST_P(OptionsTable, AClosedConnectionOrAMissingTableGiveAnEmptyValue) {
  db::Variant closed, noTable;
  run([&] {
    lib::Tx11AdoConnection& conn = UniMainModule()->Conn;
    // A closed connection yields the empty value silently, while the dropped table below also
    // raises a message. The single box expected at the end therefore belongs to the second case
    // alone.
    conn.Close();
    closed = ReadOption(conn, "Version", db::Variant("0"), 0);
    conn.Open();
  });
  db().Execute("Drop Table Options");
  run([&] { noTable = ReadOption(UniMainModule()->Conn, "Version", db::Variant("0"), 0); });
  EXPECT_TRUE(closed.IsEmpty());
  EXPECT_TRUE(noTable.IsEmpty());
  std::vector<std::string> boxes = takeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // Told plainly, never in the engine's words (which name the missing table).
  EXPECT_EQ(
      boxes[0].rfind("The action could not be completed because of an unexpected error. Reference: ", 0), 0u)
      << boxes[0];
  EXPECT_EQ(boxes[0].find("Options"), std::string::npos) << boxes[0];
}

// Registers each TEST_P above for both database engines; without it they would not run.
SORVALDI_INSTANTIATE_BOTH_ENGINES(OptionsTable);

}  // namespace
}  // namespace core
