// Tx60ADODataSet on both engines: posting back to the base table, optimistic conflicts, navigation and
// locate, persistent fields, events, the refusal switches and the data-source notifications.
#include "library/tx60_ado_dataset.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "library/tests/connection_fixture.h"
#include "library/tests/recording_sink.h"
#include "library/tx11_ado_connection.h"
#include "library/tx11_date_field.h"
#include "library/tx60_ado_query.h"
#include "library/tx60_security.h"
#include "platform/web/silent_abort.h"

namespace db {
// It lives in namespace db so that GoogleTest finds it by the argument's type when it prints a
// failed comparison. Empty and null are told apart, and the quotes keep a text of spaces visible.
inline void PrintTo(const Variant& v, std::ostream* os) {
  *os << (v.IsEmpty() ? "<empty>" : v.IsNull() ? "<null>" : "'" + v.AsText() + "'");
}
}  // namespace db

namespace lib {
namespace {

class DataSetTest : public test::ConnectionFixture {
 protected:
  void SetUp() override {
    test::ConnectionFixture::SetUp();
    // The base class may skip a test in its own SetUp, and a skip there does not stop this
    // function by itself. Without the return the tables would be created for a test that isn't
    // going to run.
    if (IsSkipped()) return;
    Run("CREATE TABLE Cust (Cust_id INTEGER PRIMARY KEY, Name_e VARCHAR(50), Amount NUMERIC(19,4), "
        "Posted SMALLINT DEFAULT 0, Reg_date INTEGER, Note VARCHAR(20) DEFAULT 'new')");
    // The rows cover the awkward cases: a lower-case name for the search options, null amount and
    // date, and one Gregorian and one Hijri date.
    Run("INSERT INTO Cust (Cust_id, Name_e, Amount, Reg_date) VALUES (1, 'Sara', 1.5, 20190405); "
        "INSERT INTO Cust (Cust_id, Name_e, Amount, Reg_date) VALUES (2, 'Omar', NULL, NULL); "
        "INSERT INTO Cust (Cust_id, Name_e, Amount, Reg_date) VALUES (3, 'sally', 2, 14400815)");
  }
  // The default statement is ordered, because many tests rely on row positions. The name set here
  // also turns up in the message about a check that has no statement.
  std::unique_ptr<Tx60ADODataSet> Open(Tx11AdoConnection& conn,
                                       const char* sql = "SELECT * FROM Cust ORDER BY Cust_id") {
    auto ds = std::make_unique<Tx60ADODataSet>(&conn);
    ds->Name = "db";
    ds->CommandText = sql;
    ds->Open();
    return ds;
  }
};

TEST_P(DataSetTest, InsertEditDeleteReachTheTable) {
  auto ds = Open(conn_);
  std::vector<std::string> events;
  // Each handler keeps a reference to the shared list and its own copy of the name pointer, so the
  // list records the order across different events.
  auto log = [&](const char* name) { return [&events, name](Tx60ADODataSet&) { events.push_back(name); }; };
  ds->BeforeInsert = log("BeforeInsert");
  ds->OnNewRecord = [&](Tx60ADODataSet& d) {
    events.push_back("OnNewRecord");
    // The key is taken as the new row is made, before the user types anything. The highest number
    // in the table is 3, so the row gets 4.
    d.FieldByName("Cust_id").SetAsInteger(conn_.GetNextID("Cust", "Cust_id", "").AsInt());
  };
  ds->AfterInsert = log("AfterInsert");
  ds->BeforePost = log("BeforePost");
  ds->AfterPost = log("AfterPost");
  ds->BeforeEdit = log("BeforeEdit");
  ds->AfterEdit = log("AfterEdit");
  ds->BeforeDelete = log("BeforeDelete");
  ds->AfterDelete = log("AfterDelete");

  ds->Append();
  EXPECT_EQ(ds->State(), DataSetState::Insert);
  ds->FieldByName("name_e").SetAsString("Layla");
  ds->FieldByName("Amount").SetAsString("12.3456");
  ds->Post();
  EXPECT_EQ(ds->State(), DataSetState::Browse);
  EXPECT_EQ(ds->RecordCount(), 4);
  EXPECT_EQ(ds->FieldByName("Cust_id").AsInteger(), 4);
  EXPECT_EQ(ds->FieldByName("Note").AsString(), "new") << "the table's default is read back";
  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 4"), db::Variant("Layla"));
  // Raw currency counts ten-thousandths, so 123456 is 12.3456.
  EXPECT_EQ(conn_.DLookup("Cust", "Amount", "Cust_id = 4").AsCurrency(), db::Currency::FromRaw(123456));

  // This row's amount is null before the edit, so the post also has to match a stored null with
  // the null that was read.
  ASSERT_TRUE(ds->Locate("Cust_id", db::Variant(2)));
  ds->Edit();
  ds->FieldByName("Amount").SetAsCurrency(db::Currency::FromUnits(7));
  ds->FieldByName("Name_e").SetAsString("Omar K.");
  ds->Post();
  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 2"), db::Variant("Omar K."));
  EXPECT_EQ(conn_.DLookup("Cust", "Amount", "Cust_id = 2").AsCurrency(), db::Currency::FromUnits(7));

  ds->Delete();
  EXPECT_EQ(conn_.DCount("Cust", "Cust_id = 2"), 0);
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(ds->FieldByName("Cust_id").AsInteger(), 3) << "the next row becomes current";

  // OnNewRecord runs between the two insert events. Locate adds no entry of its own because
  // nothing is waiting to be posted at that point.
  const std::vector<std::string> expected = {"BeforeInsert", "OnNewRecord",  "AfterInsert", "BeforePost",
                                             "AfterPost",    "BeforeEdit",   "AfterEdit",   "BeforePost",
                                             "AfterPost",    "BeforeDelete", "AfterDelete"};
  EXPECT_EQ(events, expected);
}

TEST_P(DataSetTest, ASecondEditOfTheSameRowIsAConflictAndLosesNothing) {
  // The second connection plays another user. Both datasets are opened before either writes, so
  // each holds the same first reading of row 1.
  Tx11AdoConnection other(database().params());
  other.Open();
  auto mine = Open(conn_);
  auto theirs = Open(other);

  theirs->Edit();
  theirs->FieldByName("Name_e").SetAsString("Theirs");
  theirs->Post();

  mine->Edit();
  mine->FieldByName("Name_e").SetAsString("Mine");
  try {
    mine->Post();
    FAIL() << "the stale post went through";
  } catch (const db::Error& e) {
    EXPECT_STREQ(e.what(), "The record was changed or deleted by another user.");
  }
  EXPECT_EQ(mine->State(), DataSetState::Edit) << "the user's change is still there to keep or cancel";
  EXPECT_EQ(mine->FieldByName("Name_e").AsString(), "Mine");
  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 1"), db::Variant("Theirs"));

  mine->Cancel();
  // The reread is what makes the next post possible: it replaces the old values that the post
  // compares with the table.
  mine->Requery();
  EXPECT_EQ(mine->FieldByName("Name_e").AsString(), "Theirs");
  mine->Edit();
  mine->FieldByName("Name_e").SetAsString("Mine");
  mine->Post();
  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 1"), db::Variant("Mine"));

  // A row deleted by another user cannot be deleted or saved again.
  theirs->Requery();
  theirs->Delete();
  // The refused delete leaves the dataset browsing, so the row can still be edited, and the post
  // is refused in its turn. The row also stays in this dataset until it is read again, hence the
  // count of 3.
  EXPECT_THROW(mine->Delete(), db::Error);
  mine->Edit();
  mine->FieldByName("Amount").SetAsFloat(3);
  EXPECT_THROW(mine->Post(), db::Error);
  EXPECT_EQ(mine->RecordCount(), 3);
}

TEST_P(DataSetTest, APostAndTheRowsItsBeforePostWroteStandOrFallTogether) {
  Run("CREATE TABLE Ledger (Line_id INTEGER PRIMARY KEY, Cust_id INTEGER)");
  Tx11AdoConnection other(database().params());
  other.Open();
  auto ds = Open(conn_);
  // The ledger line is written through the same connection as the post, so it belongs to the
  // transaction the failing post rolls back. Written through another connection, it would stay.
  ds->BeforePost = [&](Tx60ADODataSet& d) {
    db::Variant line = conn_.GetNextID("Ledger", "Line_id", "");
    ASSERT_TRUE(
        conn_.Exec("INSERT INTO Ledger VALUES (?, ?)", db::Row{line, d.FieldByName("Cust_id").AsVariant()}));
  };
  // The row is changed after ds has read it, which makes the coming post a conflict.
  ASSERT_TRUE(other.Exec("UPDATE Cust SET Name_e = 'changed' WHERE Cust_id = 1"));
  ds->Edit();
  ds->FieldByName("Name_e").SetAsString("x");
  EXPECT_THROW(ds->Post(), db::Error);
  EXPECT_EQ(conn_.DCount("Ledger", ""), 0) << "the ledger line went with the failed post";
  // The dataset is still editing, so Locate first posts. BeforePost runs a second time and writes
  // its line again, and that line must be undone too.
  EXPECT_THROW(ds->Locate("Cust_id", db::Variant(2)), db::Error) << "moving posts again: still a conflict";
  EXPECT_EQ(conn_.DCount("Ledger", ""), 0);
}

// Values the engines store in another form than they were read (a date-time written as a bare date, money
// with more than four decimals computed in SQL, a non-zero Boolean) must not look like another user's change.
TEST_P(DataSetTest, StoredFormsOfValuesDoNotLookLikeConflicts) {
  const char* stamp = engine() == db::Engine::SQLite ? "DATETIME" : "TIMESTAMP(3)";
  Run((std::string("CREATE TABLE Typed (Id INTEGER PRIMARY KEY, Stamp ") + stamp +
       ", Price NUMERIC(19,4), Ratio DOUBLE PRECISION, Flag SMALLINT, Memo TEXT)")
          .c_str());
  Run("INSERT INTO Typed VALUES (1, '2019-04-20', 10, 0.1, 1, 'long text')");
  // As a double, 0.1 * 3 is 0.30000000000000004, so a comparison through a shorter text form would
  // miss the stored row.
  Run("UPDATE Typed SET Price = Price / 3, Ratio = Ratio * 3");
  auto ds = Open(conn_, "SELECT * FROM Typed");
  // The second round starts from the values the first post left in memory, not from a fresh
  // reading, so those have to match the table as well.
  for (int round = 0; round < 2; ++round) {
    ds->Edit();
    ds->FieldByName("Memo").SetAsString("round " + std::to_string(round));
    ds->Post();
  }
  ds->Edit();
  ds->FieldByName("Flag").SetAsBoolean(true);
  ds->FieldByName("Stamp").SetAsDateTime(db::DateTime::FromParts(2020, 1, 2, 3, 4, 5));
  ds->Post();
  // No Requery in between: the Boolean and the date-time just posted are compared with the form
  // the engine gave them in the table.
  ds->Edit();
  ds->FieldByName("Memo").SetAsString("after");
  ds->Post();
  EXPECT_EQ(conn_.DLookup("Typed", "Memo", "Id = 1"), db::Variant("after"));
  ds->Delete();
  EXPECT_EQ(conn_.DCount("Typed", ""), 0);
}

TEST_P(DataSetTest, NavigationAndLocate) {
  auto ds = Open(conn_);
  EXPECT_TRUE(ds->Bof());
  EXPECT_FALSE(ds->Eof());
  EXPECT_EQ(ds->RecNo(), 1);
  std::vector<int64_t> ids;
  // The loop ends because Next on the last row sets Eof without moving, which is why RecNo is
  // still 3 afterwards. The upper-case name shows that field names ignore case.
  for (ds->First(); !ds->Eof(); ds->Next()) ids.push_back(ds->FieldByName("CUST_ID").AsInteger());
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(ds->RecNo(), 3) << "Eof stays on the last row";
  ds->Prior();
  EXPECT_EQ(ds->RecNo(), 2);
  // MoveBy returns the distance really moved. From row 2 there is one row to go, and from row 3
  // back to the first there are two, given as -2.
  EXPECT_EQ(ds->MoveBy(5), 1);
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->MoveBy(-9), -2);
  EXPECT_TRUE(ds->Bof());

  const std::vector<db::Variant> sal = {db::Variant("SAL")};
  // Neither option is enough alone: the case differs between SAL and sally, and the text is only
  // the start of the name.
  EXPECT_FALSE(ds->Locate("Name_e", sal, loCaseInsensitive));
  EXPECT_FALSE(ds->Locate("Name_e", sal, loPartialKey));
  EXPECT_TRUE(ds->Locate("Name_e", sal, loCaseInsensitive | loPartialKey));
  EXPECT_EQ(ds->FieldByName("Cust_id").AsInteger(), 3);
  // The search starts from the first row and not from the current one, so Sara is found although
  // row 3 is current.
  EXPECT_TRUE(ds->Locate("Name_e", db::Variant("s"), loCaseInsensitive | loPartialKey));
  EXPECT_EQ(ds->FieldByName("Cust_id").AsInteger(), 1) << "the first match";
  // Values pair up with the field names in order. The partial match applies to the text, while the
  // number is compared as a whole.
  const std::vector<db::Variant> two = {db::Variant("sal"), db::Variant(3)};
  EXPECT_TRUE(ds->Locate("Name_e;Cust_id", two, loPartialKey));
  EXPECT_EQ(ds->RecNo(), 3);
  // A null finds a null here, unlike an equals sign in SQL; Omar's row is the one without an
  // amount.
  EXPECT_TRUE(ds->Locate("Amount", db::Variant::Null()));
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_TRUE(ds->Locate("Cust_id", db::Variant("1"))) << "text against a number compares as text";

  EXPECT_EQ(ds->FindField("nope"), nullptr);
  EXPECT_THROW(ds->FieldByName("nope"), db::Error);
  // The number of names and values must agree, or Locate throws.
  EXPECT_THROW(ds->Locate("Cust_id;Name_e", db::Variant(1)), db::Error);

  // An empty result still has its fields. They read as null, the position is 0, and both ends are
  // reported at once.
  auto empty = Open(conn_, "SELECT * FROM Cust WHERE Cust_id < 0");
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_TRUE(empty->Bof() && empty->Eof());
  EXPECT_EQ(empty->RecNo(), 0);
  EXPECT_TRUE(empty->FieldByName("Name_e").IsNull());
  EXPECT_THROW(empty->Delete(), db::Error);
}

TEST_P(DataSetTest, InsertGoesBeforeTheCurrentRowAndCancelGoesBack) {
  auto ds = Open(conn_);
  ds->SetRecNo(2);
  ds->Insert();
  // A row that has not been posted has no position, so RecNo gives 0.
  EXPECT_EQ(ds->RecNo(), 0);
  EXPECT_TRUE(ds->FieldByName("Name_e").IsNull());
  ds->Cancel();
  EXPECT_EQ(ds->FieldByName("Cust_id").AsInteger(), 2);
  EXPECT_EQ(ds->RecordCount(), 3);

  ds->Insert();
  ds->FieldByName("Cust_id").SetAsInteger(10);
  ds->Next();  // moving posts the new row
  EXPECT_EQ(conn_.DCount("Cust", "Cust_id = 10"), 1);
  // The posted row keeps the place where it was inserted, position 2, even though key 10 sorts
  // last. The old row 2 moves to position 3, and Next then lands on it.
  EXPECT_EQ(ds->Row(2).Value("Cust_id"), db::Variant(10));
  EXPECT_EQ(ds->FieldByName("Cust_id").AsInteger(), 2) << "the row after the new one";

  // A failed insert (a key already taken) keeps the typed row for the user to correct.
  ds->Append();
  ds->FieldByName("Cust_id").SetAsInteger(1);
  ds->FieldByName("Name_e").SetAsString("Duplicate");
  EXPECT_THROW(ds->Post(), db::Error);
  EXPECT_EQ(ds->State(), DataSetState::Insert);
  // Only the key is corrected before the second post, and the name typed earlier must still be
  // there to be saved.
  ds->FieldByName("Cust_id").SetAsInteger(11);
  ds->Post();
  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 11"), db::Variant("Duplicate"));

  // Going to the first row beforehand shows that Append puts its row at the end whatever the
  // current position is.
  ds->First();
  ds->Append();
  ds->FieldByName("Cust_id").SetAsInteger(12);
  ds->Next();  // from the appended row, which is the last
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->FieldByName("Cust_id").AsInteger(), 12);
}

TEST_P(DataSetTest, RowsAreReadWithoutMovingTheCursor) {
  auto ds = Open(conn_);
  ds->SetRecNo(2);
  std::vector<std::string> names;
  ds->ForEachRow([&](const DataSetRow& row) { names.push_back(row.Value("name_e").AsText()); });
  EXPECT_EQ(names, (std::vector<std::string>{"Sara", "Omar", "sally"}));
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_DOUBLE_EQ(ds->CalcFieldSum("Amount"), 3.5) << "1.5, null and 2";
  // Here an unknown column adds up to 0, whereas FieldByName throws for one.
  EXPECT_EQ(ds->CalcFieldSum("NoSuchColumn"), 0);
  // Row counts from 1, in step with RecNo.
  EXPECT_EQ(ds->Row(3).Value("Cust_id"), db::Variant(3));
}

TEST_P(DataSetTest, RequeryKeepsTheRowByItsKey) {
  auto ds = Open(conn_);
  ASSERT_TRUE(ds->Locate("Cust_id", db::Variant(2)));
  // Key 0 sorts to the front and pushes Cust_id 2 from position 2 to 3. After that row is deleted
  // the keys are 0, 1 and 3, so position 3 holds key 3.
  Run("INSERT INTO Cust (Cust_id, Name_e) VALUES (0, 'First')");
  ds->Requery();
  EXPECT_EQ(ds->RecordCount(), 4);
  EXPECT_EQ(ds->FieldByName("Cust_id").AsInteger(), 2);
  EXPECT_EQ(ds->RecNo(), 3);
  Run("DELETE FROM Cust WHERE Cust_id = 2");
  ds->Requery();
  EXPECT_EQ(ds->RecNo(), 3) << "the row has gone: the same position";
}

TEST_P(DataSetTest, DeclaredFieldsTakeOverTheirColumns) {
  Tx60ADODataSet ds(&conn_);
  ds.CommandText = "SELECT Cust_id, Reg_date FROM Cust ORDER BY Cust_id";
  // The field is declared before Open, which ties it to the column of that name, ignoring case,
  // instead of making a plain field. The dataset owns the field, and the reference stays good
  // after Close.
  auto& reg = ds.AddField<Tx11DateField>("REG_DATE");
  ds.Open();
  EXPECT_EQ(&ds.FieldByName("reg_date"), &reg);
  EXPECT_EQ(reg.GetText(), "5-4-2019");
  ds.Edit();
  // The date field parses the typed text, so the column receives the integer 20190420.
  reg.SetText("20/4/2019");
  ds.Post();
  EXPECT_EQ(conn_.DLookup("Cust", "Reg_date", "Cust_id = 1"), db::Variant(20190420));
  ds.Close();
  // The field for Cust_id was made by Open and goes with Close; the declared one is left.
  EXPECT_EQ(ds.FieldCount(), 1) << "declared fields outlive Close";

  Tx60ADODataSet missing(&conn_);
  missing.CommandText = "SELECT Cust_id FROM Cust";
  // The statement returns no such column, so Open throws and must leave the dataset closed, not
  // half open.
  missing.AddField<Tx11DateField>("Reg_date");
  EXPECT_THROW(missing.Open(), db::Error);
  EXPECT_FALSE(missing.Active());
}

TEST_P(DataSetTest, ASilentAbortFromABeforeEventCancelsTheOperation) {
  auto ds = Open(conn_);
  // web::Abort throws SilentAbort, which passes through Append to the caller after the dataset has
  // gone back to browsing.
  ds->BeforeInsert = [](Tx60ADODataSet&) { web::Abort(); };
  EXPECT_THROW(ds->Append(), web::SilentAbort);
  EXPECT_EQ(ds->State(), DataSetState::Browse);

  // An abort in BeforePost keeps the edit and the typed text, so the user can go on from there,
  // and nothing reaches the table.
  ds->BeforePost = [](Tx60ADODataSet&) { web::Abort(); };
  ds->Edit();
  ds->FieldByName("Name_e").SetAsString("never");
  EXPECT_THROW(ds->Post(), web::SilentAbort);
  EXPECT_EQ(ds->State(), DataSetState::Edit);
  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 1"), db::Variant("Sara"));
  ds->Cancel();
  EXPECT_EQ(ds->FieldByName("Name_e").AsString(), "Sara");

  // Post must notice that the handler has ended the edit: it returns normally and writes nothing,
  // where an abort would have thrown.
  ds->BeforePost = [](Tx60ADODataSet& d) { d.Cancel(); };  // a handler may also drop the change itself
  ds->Edit();
  ds->FieldByName("Name_e").SetAsString("dropped");
  ds->Post();
  EXPECT_EQ(ds->State(), DataSetState::Browse);
  EXPECT_EQ(ds->FieldByName("Name_e").AsString(), "Sara");
  EXPECT_EQ(ds->RecordCount(), 3);

  bool deleted = false;
  ds->BeforeDelete = [](Tx60ADODataSet&) { web::Abort(); };
  ds->AfterDelete = [&](Tx60ADODataSet&) { deleted = true; };
  EXPECT_THROW(ds->Delete(), web::SilentAbort);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(conn_.DCount("Cust", ""), 3);
}

TEST_P(DataSetTest, SwitchesRefuseBeforeTheEventsRun) {
  test::RecordingSink sink;
  auto ds = Open(conn_);
  bool beforeDelete = false;
  ds->BeforeDelete = [&](Tx60ADODataSet&) { beforeDelete = true; };

  // The switch is looked at before BeforeDelete runs and refuses without a message, unlike the
  // rights holder further down.
  ds->_AllowDel = false;
  EXPECT_THROW(ds->Delete(), web::SilentAbort);
  EXPECT_FALSE(beforeDelete);
  EXPECT_TRUE(sink.boxes.empty()) << "no message";
  ds->_AllowDel = true;
  ds->_AllowAdd = false;
  EXPECT_THROW(ds->Append(), web::SilentAbort);
  ds->_AllowAdd = true;

  auto rights = std::make_shared<Tx60Security>();
  rights->ShowError = true;
  // The third flag is the edit right, as the message shows; the others stay granted so that only
  // Edit is refused.
  rights->SetRights(true, true, false, true);
  ds->_Security = rights;
  EXPECT_THROW(ds->Edit(), web::SilentAbort);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Sorry, you don't have Edit permission.");
  // The dataset does not keep the holder alive, so dropping the last pointer ends the checks.
  rights.reset();  // the rights holder went away: nothing is checked any more
  ds->Edit();
  ds->Cancel();

  Run("UPDATE Cust SET Posted = 1 WHERE Cust_id = 1");
  // The update went past the dataset, so the row is read again to bring in the new Posted value
  // before the field is named for the check.
  ds->Requery();
  ds->_PostedField = "Posted";
  EXPECT_THROW(ds->Edit(), web::SilentAbort);
  EXPECT_EQ(sink.boxes.back().text, "Can't edit or delete record because it is posted.");
  EXPECT_THROW(ds->Delete(), web::SilentAbort);
  EXPECT_EQ(ds->State(), DataSetState::Browse);
  EXPECT_EQ(conn_.DCount("Cust", ""), 3);
}

TEST_P(DataSetTest, RelatedDataIsCheckedWithBoundValues) {
  Run("CREATE TABLE Bills (Bill_id INTEGER, Bill_type INTEGER, Cust_id INTEGER, PRIMARY KEY (Bill_id, "
      "Bill_type))");
  Run("INSERT INTO Bills VALUES (12, 1, 1); INSERT INTO Bills VALUES (13, 1, NULL)");
  test::RecordingSink sink;
  auto ds = Open(conn_, "SELECT * FROM Bills ORDER BY Bill_id");
  bool beforeDelete = false;
  ds->BeforeDelete = [&](Tx60ADODataSet&) { beforeDelete = true; };
  // In this mode the check covers both Edit and Delete, and both are refused below.
  ds->_CheckMode = Tx60CheckModeType::cm_All;
  // The part after the dot and the empty entry before the semicolon do not get in the way: the
  // check still recognises Cust.Cust_id in the statement.
  ds->_CheckTable = "Cust.x";
  ds->_CheckFields = ";Cust_id";
  // Cust.Cust_id stands for the current row's own value. For bill 12 it is 1, and Bills has a row
  // with that value, so related data is found. For bill 13 it is null, and the delete goes ahead.
  ds->_CheckSQL = "SELECT 1 FROM Bills B WHERE B.Cust_id = Cust.Cust_id";

  EXPECT_THROW(ds->Delete(), web::SilentAbort);
  EXPECT_EQ(sink.boxes.back().text,
            "Can't edit or delete current record because there is related data exists.");
  EXPECT_FALSE(beforeDelete);
  EXPECT_THROW(ds->Edit(), web::SilentAbort);

  // A row whose key is null refuses nothing, and the screen's own BeforeDelete still runs.
  ds->Next();
  ds->Delete();
  EXPECT_TRUE(beforeDelete);
  EXPECT_EQ(conn_.DCount("Bills", ""), 1);

  // With the check on but no statement to run, the message names the owner, the dataset and the
  // property, and the edit still begins. That is why it has to be cancelled.
  ds->_CheckSQL = "";
  ds->OwnerName = "Frm";
  ds->Edit();
  EXPECT_EQ(sink.boxes.back().text, "Frm.db.CheckSQL : not specified !.");
  ds->Cancel();
}

TEST_P(DataSetTest, ConfirmedDeleteAsksAndDeletesOnYes) {
  test::RecordingSink sink;
  auto ds = Open(conn_);
  ds->_ConfirmDel = true;
  ds->_ConfirmFieldE = "Name_e";

  // Delete shows the question and aborts at once. The deletion itself happens later, when the
  // answer arrives, so the caller must not take the abort as a final refusal.
  EXPECT_THROW(ds->Delete(), web::SilentAbort);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(sink.boxes[0].text.find("Current record will be deleted: Sara"), std::string::npos);
  EXPECT_EQ(sink.boxes[0].defaultButton, MessageButton::No);
  sink.Answer(false);
  EXPECT_EQ(conn_.DCount("Cust", ""), 3);

  EXPECT_THROW(ds->Delete(), web::SilentAbort);
  ds->Last();  // the user moves on before answering: the row asked about is still the one deleted
  sink.Answer(true);
  EXPECT_EQ(conn_.DCount("Cust", "Cust_id = 1"), 0);
  EXPECT_EQ(conn_.DCount("Cust", ""), 2);
  EXPECT_EQ(ds->RecordCount(), 2);

  EXPECT_THROW(ds->Delete(), web::SilentAbort);
  // The question is still open when the dataset is destroyed, so the answer has to find out that
  // the dataset is gone before touching it.
  ds.reset();  // the screen closed before the answer
  sink.Answer(true);
  EXPECT_EQ(conn_.DCount("Cust", ""), 2);
}

TEST_P(DataSetTest, OnlySimpleSelectsCanBeChanged) {
  auto joined = Open(conn_, "SELECT C.Cust_id, C.Name_e FROM Cust C JOIN Cust D ON D.Cust_id = C.Cust_id");
  // A joined statement can be edited in memory; the refusal comes at Post, when there is no single
  // base table to write to.
  joined->Edit();
  joined->FieldByName("Name_e").SetAsString("x");
  EXPECT_THROW(joined->Post(), db::Error);

  auto readOnly = Open(conn_);
  readOnly->ReadOnly = true;
  // A read-only dataset refuses already at Edit. It therefore stays outside edit mode, and the
  // attempt to set a field fails for that reason.
  EXPECT_THROW(readOnly->Edit(), db::Error);
  EXPECT_THROW(readOnly->FieldByName("Name_e").SetAsString("x"), db::Error) << "not in edit mode";
}

// A value looked up beside the record (here the length of the name, as a statement computes it) is shown
// while the record is edited and never written: the table has no such column.
TEST_P(DataSetTest, AShownValueIsShownWithTheRecordAndNeverWritten) {
  // The column Shown is computed in the statement and has no counterpart in the table, so a post
  // that tried to write it would fail.
  auto ds = Open(conn_, "SELECT Cust.*, (SELECT 'x') AS Shown FROM Cust ORDER BY Cust_id");
  EXPECT_THROW(ds->SetShownValue("Shown", db::Variant("y")), db::Error) << "not in edit mode";
  ds->Edit();
  ds->FieldByName("Name_e").SetAsString("Sara B.");
  ds->SetShownValue("Shown", db::Variant("looked up"));
  EXPECT_EQ(ds->FieldByName("Shown").AsString(), "looked up");
  ds->Post();
  EXPECT_EQ(conn_.DLookup("Cust", "Name_e", "Cust_id = 1"), db::Variant("Sara B."));
  EXPECT_EQ(ds->FieldByName("Shown").AsString(), "looked up") << "still shown after the post";

  ds->Edit();
  ds->SetShownValue("Shown", db::Variant("other"));
  ds->Cancel();
  // Cancel goes back to the value kept at the last post, not to the x that the statement would
  // compute on a new reading.
  EXPECT_EQ(ds->FieldByName("Shown").AsString(), "looked up") << "a cancel shows the stored row again";

  ds->Append();
  ds->FieldByName("Cust_id").SetAsInteger(9);
  ds->SetShownValue("Shown", db::Variant("new"));
  ds->Post();
  EXPECT_EQ(conn_.DCount("Cust", "Cust_id = 9"), 1);
  EXPECT_EQ(ds->FieldByName("Shown").AsString(), "new");
}

// It writes each notification as a short text, so one comparison checks kind, detail and order. A
// null field means the whole record and is noted as a star.
struct Recorder : DataSetObserver {
  std::vector<std::string> calls;
  void StateChanged(Tx60ADODataSet& ds) override {
    calls.push_back("state:" + std::to_string(int(ds.State())));
  }
  void DataSetChanged(Tx60ADODataSet&) override { calls.push_back("data"); }
  void DataSetScrolled(Tx60ADODataSet& ds) override {
    calls.push_back("scroll:" + std::to_string(ds.RecNo()));
  }
  void RecordChanged(Tx60ADODataSet&, TField* f) override {
    std::string name = f ? f->FieldName() : "*";
    // Lower case keeps the expected list the same whatever case the column name comes in. The cast
    // matters because tolower is undefined for negative char values.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    calls.push_back("record:" + name);
  }
};

TEST_P(DataSetTest, ObserversHearOfEveryChange) {
  Recorder r;
  Tx60ADODataSet ds(&conn_);
  ds.CommandText = "SELECT Cust_id, Name_e FROM Cust ORDER BY Cust_id";
  // The observer is added before Open to hear of it and removed before Close, so closing leaves no
  // entry. It is declared before the dataset and so outlives it.
  ds.AddObserver(&r);
  ds.Open();
  ds.Next();
  ds.Edit();
  ds.FieldByName("Name_e").SetAsString("Z");
  ds.Post();
  ds.RemoveObserver(&r);
  ds.Close();
  // State 1 is browsing and 2 is editing. Open gives the first two entries, Next the scroll, Edit
  // the change of state and the whole record, the typed name its field, and Post the last two.
  const std::vector<std::string> expected = {"state:1",  "data",          "scroll:2", "state:2",
                                             "record:*", "record:name_e", "state:1",  "data"};
  EXPECT_EQ(r.calls, expected);
}

TEST_P(DataSetTest, BuildSqlAndTheQueryForm) {
  Tx60AdoQuery q(&conn_);
  q._SQLSelect = "SELECT * FROM Cust";
  q._SQLWhere = "Cust_id > 1";
  q._SQLOrder = "Cust_id DESC";
  q.BuildSQL();
  // The query form puts the joined statement into SQL as a single line, whereas the dataset puts
  // it into CommandText.
  ASSERT_EQ(q.SQL.size(), 1u);
  EXPECT_EQ(q.SQL[0], "SELECT * FROM Cust Where Cust_id > 1 Order By Cust_id DESC");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName("Cust_id").AsInteger(), 3);

  Tx60ADODataSet ds(&conn_);
  ds.CommandText = "kept";
  // A blank select part means there is nothing to build from, so the existing command is left
  // alone.
  ds._SQLSelect = "  ";
  ds.BuildSQL();
  EXPECT_EQ(ds.CommandText, "kept");
  ds._SQLSelect = "Select * From T";
  ds._SQLWhere = "A=1";
  ds._SQLOrder = "B";
  ds.BuildSQL();
  EXPECT_EQ(ds.CommandText, "Select * From T Where A=1 Order By B");
}

TEST_P(DataSetTest, RefreshRequeriesBrowsingDatasets) {
  auto ds = Open(conn_);
  auto editing = Open(conn_);
  editing->Edit();
  Run("INSERT INTO Cust (Cust_id, Name_e) VALUES (9, 'Late')");
  // Refresh reads browsing datasets again and passes over the one being edited, since rereading it
  // would lose the user's change. So ds sees the fourth row and editing still has three.
  conn_.Refresh();
  EXPECT_EQ(ds->RecordCount(), 4);
  EXPECT_EQ(editing->RecordCount(), 3);
  EXPECT_EQ(editing->State(), DataSetState::Edit);
}

// The TEST_P bodies above are only patterns; this line makes them run, once for each engine.
SORVALDI_INSTANTIATE_BOTH_ENGINES(DataSetTest);

}  // namespace
}  // namespace lib
