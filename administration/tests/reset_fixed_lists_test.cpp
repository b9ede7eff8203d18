// Resetting the fixed lists restores the shipped payment methods and voucher kinds and leaves the clinic's
// own lists alone.
#include "administration/reset_fixed_lists.h"

#include <gtest/gtest.h>

#include "tests/support/clinic_database.h"
#include "tests/support/test_database.h"

namespace {

// Damages the shipped rows, gives the clinic a list of its own, runs the reset once and counts
// what is left. Each engine runs the same case on the prepared clinic database, and the checks
// rely on the numbers of shipped rows, 11 voucher kinds and 3 payment methods.
class ResetFixedLists : public testdb::BothEngines {
 protected:
  const testdb::Prepared* Preparation() const override { return &testdb::ClinicDatabase(); }
  int64_t Count(const std::string& sql) { return conn().Query(sql).rows.at(0).at(0).AsInt(); }
};

TEST_P(ResetFixedLists, RestoresTheShippedRowsAndKeepsUserLists) {
  conn().Execute("UPDATE VoucherTypes SET Name_e = 'changed' WHERE Item_id = 3");
  conn().Execute("DELETE FROM VoucherTypes WHERE Item_id > 4");
  conn().Execute("DELETE FROM PayMethods WHERE Item_id = 2");
  // Item 9 is no shipped row, so the reset has to remove it as well as put item 2 back; merely
  // adding what is missing would leave four rows.
  conn().Execute("INSERT INTO PayMethods (Item_id, Name_a, Name_e) VALUES (9, 'x', 'Barter')");
  conn().Execute("INSERT INTO List_Names (List_Id, Name_a, Name_e) VALUES (1, 'a', 'Job titles')");
  conn().Execute("INSERT INTO Lists (List_Id, Item_Id, Name_a, Name_e) VALUES (1, 1, 'a', 'Nurse')");

  admin::ResetFixedLists(conn());

  EXPECT_EQ(Count("SELECT COUNT(*) FROM VoucherTypes"), 11);
  EXPECT_EQ(conn().Query("SELECT Name_e FROM VoucherTypes WHERE Item_id = 3").rows.at(0).at(0).AsText(),
            "Deposit");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PayMethods"), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PayMethods WHERE Item_id = 9"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Lists"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM List_Names"), 1);
  // The date routine must still answer after the reset.
  EXPECT_EQ(conn().Query("SELECT dbo.IntToDateStr(20190420, 1)").rows.at(0).at(0).AsText(), "2019/04/20");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ResetFixedLists);

}  // namespace
