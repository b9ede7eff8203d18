// Computed money compared in SQL on both engines, with amounts whose differences are not exact in binary:
// 14.38 - 10 is not 4.38 as SQLite's doubles subtract, and 0.1 + 0.2 - 0.3 is not 0.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/money_sql.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

class MoneySql : public testdb::BothEngines {
 protected:
  void SetUp() override {
    BothEngines::SetUp();
    if (IsSkipped()) return;
    conn().Execute("Create Table M (Id Integer, A Numeric(19,4), B Numeric(19,4), C Numeric(19,4))");
    conn().Execute(
        "Insert Into M Values (1, 14.38, 10, 4.38), (2, 0.1, 0.2, -0.3), (3, 4.3801, 0, 4.38), "
        "(4, 1.15, 0.01, 1.14), (5, 4.3799, 0, 4.38)");
  }

  // The ids of the rows for which the comparison holds, in order.
  std::string Matching(const std::string& left, const std::string& op, const std::string& right) {
    std::string ids;
    for (const auto& row :
         conn().Query("Select Id From M Where " + MoneyCompare(left, op, right) + " Order By Id").rows)
      ids += std::to_string(row[0].AsInt());
    return ids;
  }
};

TEST_P(MoneySql, DifferencesAreComparedToTheFourDecimalsOfMoney) {
  struct Case {
    const char *left, *op, *right, *ids;
  } cases[] = {
      // Rows 1 and 4 are equal to the ten-thousandth, not in binary.
      {"A - B", "=", "C", "14"},    {"A - B", ">", "C", "23"},    {"A - B", "<", "C", "5"},
      {"A - B", "<>", "C", "235"},  {"A - B", ">=", "C", "1234"}, {"A - B", "<=", "C", "145"},
      {"A + B + C", "=", "0", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " " + c.op + " " + c.right);
    EXPECT_EQ(Matching(c.left, c.op, c.right), c.ids);
  }
}

// Sums in a Having: 0.1 + 0.2 - 0.3 earns nothing; a bound double (float8 in PostgreSQL) is compared too.
TEST_P(MoneySql, SumsAndBoundValuesCompareExactly) {
  db::Result r =
      conn().Query("Select Count(*) From M Where Id = 2 Having " + MoneyCompare("Sum(A + B + C)", ">"));
  EXPECT_TRUE(r.rows.empty() || r.rows[0][0].AsInt() == 0);
  r = conn().Query("Select Id From M Where " + MoneyCompare("A - B", "=", "?") + " Order By Id",
                   db::Row{db::Variant(4.38)});
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].AsInt(), 1);
}

TEST(MoneySqlText, OnlyComparisonsAreWritten) {
  EXPECT_EQ(MoneyCompare("Total_cost - Co_disc", ">", "Amount"),
            "(Round(((Total_cost - Co_disc) - (Amount)) * 10000) > 0)");
  EXPECT_THROW(MoneyCompare("A", "; Drop Table M", "B"), std::invalid_argument);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(MoneySql);

}  // namespace
}  // namespace core
