/*
 * Checks a grid source laid over an open dataset, which addresses cells by row and column from 0
 * while the dataset keeps its own cursor, counted from 1. Edited cells go into the dataset's
 * fields and reach the table only when the record is posted, by Post or by moving to another row.
 * A record still being inserted already counts as a row. The source does not own the dataset and
 * has to notice when it is destroyed.
 */
#include "core/dataset_grid_source.h"

#include <gtest/gtest.h>

#include "library/tx11_ado_connection.h"
#include "library/tx11_date_field.h"
#include "library/tx11_time_field.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

class DataSetGrid : public testing::Test {
 protected:
  void SetUp() override {
    database.conn().Execute(
        "Create Table Visits (Id Integer Primary Key, Trans_date Integer, Trans_time Integer, "
        "Notes Text)");
    database.conn().Execute(
        "Insert Into Visits Values (1, 20240305, 930, 'first'), (2, 20241231, 1745, Null)");
    conn.ConnectionParams = database.params();
    conn.Open();
    dataset.SetConnection(&conn);
    // The columns hold plain integers. Declaring these fields before Open is what makes 20240305
    // read as a date text in the grid.
    dataset.AddField<lib::Tx11DateField>("Trans_date");
    dataset.AddField<lib::Tx11TimeField>("Trans_time");
    dataset.CommandText = "Select Id, Trans_date, Trans_time, Notes From Visits Order By Id";
    dataset.Open();
  }
  // The order matters on destruction: the dataset goes first, then the connection it uses, then
  // the database behind both.
  testdb::TestDatabase database{db::Engine::SQLite};
  lib::Tx11AdoConnection conn;
  lib::Tx60ADODataSet dataset;
};

TEST_F(DataSetGrid, RowsReadAlikeWhereverTheCursorIs) {
  DataSetGridSource source(dataset);
  ASSERT_EQ(source.rowCount(), 2);
  ASSERT_EQ(source.fieldCount(), 4);
  EXPECT_EQ(source.fieldIndex("trans_date"), 1);
  // Both rows are read with the cursor on the first record and compared again after it moves, so a
  // cell taken from the current record instead of the requested row would show.
  std::vector<std::string> first, second;
  for (int f = 0; f < 4; ++f) {
    first.push_back(source.cellText(0, f));
    second.push_back(source.cellText(1, f));
  }
  ASSERT_TRUE(source.setCurrentRow(1));
  EXPECT_EQ(dataset.RecNo(), 2);
  EXPECT_EQ(source.currentRow(), 1);
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(source.cellText(0, f), first[static_cast<size_t>(f)]) << f;
    EXPECT_EQ(source.cellText(1, f), second[static_cast<size_t>(f)]) << f;
  }
  EXPECT_EQ(first[1], lib::Tx11DateField::DateText(20240305));
  EXPECT_EQ(second[3], "");
  // A row past the end returns false and does not throw.
  EXPECT_FALSE(source.setCurrentRow(5));
}

TEST_F(DataSetGrid, CellEditsGoThroughTheFields) {
  DataSetGridSource source(dataset);
  // An empty return means the text was accepted; a refusal by the grid itself comes back as the
  // message to show.
  EXPECT_EQ(source.setCellText(0, 3, "changed"), "");
  EXPECT_EQ(dataset.State(), lib::DataSetState::Edit);
  EXPECT_EQ(source.cellText(0, 3), "changed");
  dataset.Post();
  EXPECT_EQ(database.conn().Query("Select Notes From Visits Where Id = 1").rows[0][0].AsText(), "changed");
  // The date field refuses it in its own words; the grid reports it as every failure is reported.
  try {
    source.setCellText(0, 1, "99-99-2024");
    ADD_FAILURE() << "the date field took 99-99-2024";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), failure::Kind::Refusal) << e.what();
  }
  dataset.Cancel();
  dataset.FieldByName("Notes").ReadOnly = true;
  // A read-only column is answered with a message, unlike the date field's refusal above, which is
  // thrown.
  EXPECT_EQ(source.setCellText(0, 3, "x"), "This column cannot be changed.");
}

TEST_F(DataSetGrid, ARecordBeingInsertedIsARowToTypeInto) {
  DataSetGridSource source(dataset);
  dataset.First();
  dataset.Insert();  // before the first row
  ASSERT_EQ(source.rowCount(), 3);
  EXPECT_EQ(source.currentRow(), 0);
  EXPECT_EQ(source.cellText(1, 3), "first");  // the stored rows move down one
  EXPECT_EQ(source.setCellText(0, 0, "7"), "");
  EXPECT_EQ(source.setCellText(0, 3, "typed"), "");
  EXPECT_EQ(source.cellText(0, 3), "typed");
  ASSERT_TRUE(source.setCurrentRow(2));  // moving away posts it; the row picked is the one that was shown
  EXPECT_EQ(dataset.State(), lib::DataSetState::Browse);
  EXPECT_EQ(source.rowCount(), 3);
  EXPECT_EQ(dataset.FieldByName("Id").AsInteger(), 2);
  // Id 7 would sort last under the query's Order By, yet the posted record keeps the place where
  // it was typed, so the rows on screen do not jump.
  EXPECT_EQ(source.cellText(0, 3), "typed");

  dataset.Append();
  // Append puts the new record after the three stored ones, at row 3. Cancel removes it and
  // returns to row 2, where the cursor stood before.
  EXPECT_EQ(source.rowCount(), 4);
  EXPECT_EQ(source.currentRow(), 3);
  dataset.Cancel();
  EXPECT_EQ(source.rowCount(), 3);
  EXPECT_EQ(source.currentRow(), 2);
}

TEST_F(DataSetGrid, ADatasetThatGoesFirstLeavesAnEmptySource) {
  auto owned = std::make_unique<lib::Tx60ADODataSet>(&conn);
  owned->CommandText = "Select Id From Visits";
  owned->Open();
  DataSetGridSource source(*owned);
  EXPECT_EQ(source.rowCount(), 2);
  // The source was built from a reference to this dataset, so it must drop its link here or the
  // next call would read freed memory.
  owned.reset();
  EXPECT_EQ(source.rowCount(), 0);
  EXPECT_EQ(source.DataSet(), nullptr);
}

}  // namespace
}  // namespace core
