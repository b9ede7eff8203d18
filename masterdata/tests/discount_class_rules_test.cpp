/*
 * Runs the discount rules against a clinic database of each engine and reads the outcome back from
 * Classes_cost. FollowServices comes first in each database test, because it creates the rows of a
 * class, one per service in Proc_b. The tests then change services, discounts or customers and
 * look at what the next rule call leaves. A last test needs no database and covers how typed text
 * becomes a percentage from 0 to 100.
 */
#include "masterdata/discounts/discount_class_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/clinic_database_test.h"

namespace {

using db::Currency;

class DiscountClassRulesTest : public admintest::ClinicDatabaseTest {
 protected:
  void Run(const std::string& sql) { ASSERT_TRUE(Conn.Exec(sql)) << Conn.ErrorMessage << "\n" << sql; }
  int64_t Count(const std::string& criteria) { return Conn.DCount("Classes_cost", criteria); }
  std::string Discount(int classId, int procId) {
    return Conn.DLookup("Classes_cost", "Pat_disc", "Class_id=? And Proc_id=?", db::Row{classId, procId})
        .AsCurrency()
        .ToString();
  }
};

TEST_P(DiscountClassRulesTest, DiscountRowsFollowTheServices) {
  const int64_t services = Conn.DCount("Proc_b", "");
  ASSERT_GT(services, 10) << "the new database carries its seeded services";
  ASSERT_TRUE(masterdata::FollowServices(Conn, 3)) << Conn.ErrorMessage;
  EXPECT_EQ(Count("Class_id=3"), services);
  EXPECT_EQ(Count("Class_id=3 And Pat_disc<>0"), 0);
  // Each row carries its service's group.
  EXPECT_EQ(Conn.DCount("Classes_cost c",
                        "c.Class_id=3 And Not Exists (Select * From Proc_b b Where "
                        "b.Proc_id=c.Proc_id And b.Group_id=c.Group_id)"),
            0);

  // A discount given meanwhile stays; only the service created since is added.
  Run("Update Classes_cost Set Pat_disc=15 Where Class_id=3 And Proc_id=2");
  Run("Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost) Values (900, 2, 'خدمة', 'New service', "
      "40)");
  // Second call over existing rows: service 2 keeps its 15, and service 900 gets a row with
  // discount 0 and group 2, taken from its Proc_b record.
  ASSERT_TRUE(masterdata::FollowServices(Conn, 3)) << Conn.ErrorMessage;
  EXPECT_EQ(Count("Class_id=3"), services + 1);
  EXPECT_EQ(Discount(3, 2), "15");
  EXPECT_EQ(Discount(3, 900), "0");
  EXPECT_EQ(Conn.DLookup("Classes_cost", "Group_id", "Class_id=3 And Proc_id=900").AsInt(), 2);

  // A removed service leaves no discount row in any class, not only in the class being saved.
  ASSERT_TRUE(masterdata::FollowServices(Conn, 4));
  // Class 4 was filled while service 900 existed, so it holds services + 1 rows; the call for
  // class 3 has to bring it back to services as well.
  Run("Delete From Proc_b Where Proc_id=900");
  ASSERT_TRUE(masterdata::FollowServices(Conn, 3));
  EXPECT_EQ(Count("Proc_id=900"), 0);
  EXPECT_EQ(Count("Class_id=4"), services);
}

TEST_P(DiscountClassRulesTest, DeletingAClassTakesOnlyItsOwnRows) {
  ASSERT_TRUE(masterdata::FollowServices(Conn, 3));
  ASSERT_TRUE(masterdata::FollowServices(Conn, 4));
  ASSERT_TRUE(masterdata::DeleteClassDiscounts(Conn, 3)) << Conn.ErrorMessage;
  EXPECT_EQ(Count("Class_id=3"), 0);
  EXPECT_EQ(Count("Class_id=4"), Conn.DCount("Proc_b", ""));

  // Discount rows alone do not put a class in use: class 4 has one for each service here, and a
  // customer naming it is what turns the answer.
  EXPECT_FALSE(masterdata::IsClassInUse(Conn, 4));
  Run("Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Class_id) Values (1, 1, 1, 'Layla', "
      "4)");
  EXPECT_TRUE(masterdata::IsClassInUse(Conn, 4));
  EXPECT_FALSE(masterdata::IsClassInUse(Conn, 3));
}

TEST_P(DiscountClassRulesTest, OneDiscountForAGroupOrForEveryService) {
  ASSERT_TRUE(masterdata::FollowServices(Conn, 3));
  ASSERT_TRUE(masterdata::FollowServices(Conn, 4));
  const int64_t inGroup1 = Count("Class_id=3 And Group_id=1");
  ASSERT_GT(inGroup1, 0);

  // Raw currency counts ten-thousandths, so 125000 is 12.5. With false the discount stays within
  // group 1; with true, further down, the group number no longer limits it.
  ASSERT_TRUE(masterdata::ApplyClassDiscount(Conn, 3, 1, false, Currency::FromRaw(125000)))
      << Conn.ErrorMessage;
  // Counted without a class or group, so a row changed in class 4 or in another group would push
  // the total above inGroup1.
  EXPECT_EQ(Count("Pat_disc=12.5"), inGroup1) << "the group's services of this class only";
  EXPECT_EQ(Count("Class_id=3 And Group_id=1 And Pat_disc=12.5"), inGroup1);

  ASSERT_TRUE(masterdata::ApplyClassDiscount(Conn, 3, 1, true, Currency::FromUnits(30))) << Conn.ErrorMessage;
  EXPECT_EQ(Count("Class_id=3 And Pat_disc=30"), Count("Class_id=3"));
  EXPECT_EQ(Count("Class_id=4 And Pat_disc<>0"), 0) << "another class keeps its discounts";
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(DiscountClassRulesTest);

TEST(DiscountText, ReadAsAPercentWithinRange) {
  struct Case {
    const char* text;
    const char* percent;  // nullptr: refused
  } cases[] = {
      {"25", "25"}, {" 12.5 ", "12.5"}, {"0", "0"},      {"100", "100"},   {"120", "100"},
      {"-5", "0"},  {"", nullptr},      {"  ", nullptr}, {"ten", nullptr}, {"1o", nullptr},
  };
  // Outer spaces are dropped and numbers outside the range move to its nearest end, while text
  // that is not wholly a number is refused: "1o" does not become 1.
  for (const auto& c : cases) {
    auto value = masterdata::ReadDiscountText(c.text);
    if (!c.percent) {
      EXPECT_FALSE(value.has_value()) << "'" << c.text << "'";
    } else {
      ASSERT_TRUE(value.has_value()) << "'" << c.text << "'";
      EXPECT_EQ(value->ToString(), c.percent) << "'" << c.text << "'";
    }
  }
  EXPECT_EQ(masterdata::ClampPatientDiscount(Currency::FromUnits(-1)).ToString(), "0");
  // 1000001 raw is 100.0001, the smallest step above the limit, and 999999 is 99.9999, which stays
  // unrounded.
  EXPECT_EQ(masterdata::ClampPatientDiscount(Currency::FromRaw(1000001)).ToString(), "100");
  EXPECT_EQ(masterdata::ClampPatientDiscount(Currency::FromRaw(999999)).ToString(), "99.9999");
}

}  // namespace
