/*
 * Exercises buttons that are tied to datasets by their names alone. Names are first parsed into an
 * operation and a dataset name; then a probe form sends clicks through one shared handler, which
 * runs the operation and recomputes the enabled states. Code that changes the dataset outside a
 * click has to call UpdateNavButtons itself before the states are read. The fixture keeps a
 * database connection apart from the form's and uses it to change and count rows behind the form's
 * back.
 */
#include "core/navigator_buttons.h"

#include <gtest/gtest.h>

#include "core/data_form.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/speed_button.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

// A name is parsed twice, for the click and for the state, and the answers may differ:
// "btnEdit_qry" is Edit on "qry" when clicked but None for the state. "BTNDEL_" shows that letter
// case does not matter.
TEST(NavButtonNames, PrefixesAndDatasets) {
  struct Case {
    const char* name;
    NavOperation click;
    NavOperation state;  // None: left alone by UpdateNavButtons
    const char* dataset;
  } cases[] = {
      {"btn_Save_db", NavOperation::Save, NavOperation::Save, "db"},
      {"btnSave_db", NavOperation::Save, NavOperation::Save, "db"},
      {"btnCancel_db1", NavOperation::Cancel, NavOperation::Cancel, "db1"},
      {"BTNDEL_dbTestItems", NavOperation::Delete, NavOperation::Delete, "dbTestItems"},
      {"btnAdd_db2", NavOperation::Add, NavOperation::Add, "db2"},
      {"btnEdit_qry", NavOperation::Edit, NavOperation::None, "qry"},  // no "_db": state left alone
      {"btnFirst_db", NavOperation::First, NavOperation::First, "db"},
      {"btnLast_dbX", NavOperation::Last, NavOperation::Last, "dbX"},
      {"btn_First_db", NavOperation::None, NavOperation::None, ""},  // not a movement button
      {"btnPrint", NavOperation::None, NavOperation::None, ""},
  };
  for (const auto& c : cases) {
    auto click = NavButtonClickTarget(c.name);
    EXPECT_EQ(click.operation, c.click) << c.name;
    if (c.click != NavOperation::None) {
      EXPECT_EQ(click.dataSetName, c.dataset) << c.name;
    }
    EXPECT_EQ(NavButtonStateTarget(c.name).operation, c.state) << c.name;
  }
}

class TNavProbe : public TDataForm {
 public:
  // The dataset's name must equal the suffix of the buttons, and its connection and command must
  // be set before Open. The states are computed once at the end because no click has happened yet.
  explicit TNavProbe(web::Session& s) : TDataForm(s, "TNavProbe") {
    db1.Name = "db1";
    db1.SetConnection(&UniMainModule()->Conn);
    db1.CommandText = "Select Id, Name From Items Order By Id";
    RegisterDataSet(db1);
    for (const char* name : {"btn_Add_db1", "btnEdit_db1", "btnSave_db1", "btnCancel_db1", "btn_Del_db1",
                             "btnFirst_db1", "btnNext_db1", "btnLast_db1", "btn_Save_dbMissing"}) {
      auto* b = add<web::SpeedButton>(name, web::Text::Same(name));
      // The operation runs before the states are computed. In the other order a click on Edit
      // would leave Save and Cancel disabled, since the dataset would still be browsing.
      b->OnClick.connect([this](web::Button* sender) {
        Button_BDClick(*this, sender);
        UpdateNavButtons(*this);
      });
    }
    db1.Open();
    UpdateNavButtons(*this);
  }
  lib::Tx60ADODataSet db1;
};

class NavigatorButtons : public testing::Test {
 protected:
  // The rows go in before the form opens, because the probe's constructor opens its query at once.
  void SetUp() override {
    database.conn().Execute("Create Table Items (Id Integer Primary Key, Name Text)");
    database.conn().Execute("Insert Into Items Values (1, 'one'), (2, 'two'), (3, 'three')");
    d.startSession();
    d.run([&] {
      auto* module = UniMainModule();
      module->Conn.ConnectionParams = database.params();
      module->Conn.Open();
    });
    form = &d.open<TNavProbe>();
  }
  int64_t Count() { return database.conn().Query("Select Count(*) From Items").rows[0][0].AsInt(); }

  coretest::AppFolder app;
  testdb::TestDatabase database{db::Engine::SQLite};
  web::TestDriver d{app.config()};
  TNavProbe* form = nullptr;
};

TEST_F(NavigatorButtons, StatesFollowTheDataset) {
  auto enabled = [&](const char* name) { return d.enabled(name); };
  EXPECT_TRUE(enabled("btn_Add_db1"));
  EXPECT_TRUE(enabled("btnEdit_db1"));
  EXPECT_FALSE(enabled("btnSave_db1"));
  EXPECT_FALSE(enabled("btnCancel_db1"));
  EXPECT_TRUE(enabled("btn_Del_db1"));
  EXPECT_TRUE(enabled("btnNext_db1"));
  EXPECT_FALSE(enabled("btn_Save_dbMissing"));  // no such dataset

  ASSERT_TRUE(d.click("btnEdit_db1"));
  EXPECT_EQ(form->db1.State(), lib::DataSetState::Edit);
  EXPECT_TRUE(enabled("btnSave_db1"));
  EXPECT_TRUE(enabled("btnCancel_db1"));
  EXPECT_FALSE(enabled("btn_Add_db1"));
  EXPECT_FALSE(enabled("btnNext_db1"));

  d.run([&] { form->db1.FieldByName("Name").SetAsString("changed"); });
  ASSERT_TRUE(d.click("btnCancel_db1"));
  EXPECT_EQ(form->db1.State(), lib::DataSetState::Browse);
  EXPECT_EQ(form->db1.FieldByName("Name").AsString(), "one");

  ASSERT_TRUE(d.click("btnLast_db1"));
  EXPECT_EQ(form->db1.RecNo(), 3);
  ASSERT_TRUE(d.click("btnFirst_db1"));
  ASSERT_TRUE(d.click("btnNext_db1"));
  EXPECT_EQ(form->db1.RecNo(), 2);

  // The rows vanish through the other connection, so the form notices only after Requery, and its
  // buttons only after UpdateNavButtons.
  database.conn().Execute("Delete From Items");
  d.run([&] {
    form->db1.Requery();
    UpdateNavButtons(*form);
  });
  EXPECT_FALSE(enabled("btn_Del_db1"));  // browse state, but nothing to delete
  EXPECT_FALSE(enabled("btnFirst_db1"));
  EXPECT_TRUE(enabled("btn_Add_db1"));
}

TEST_F(NavigatorButtons, DeleteAsksAndNoKeepsTheRecord) {
  ASSERT_TRUE(d.click("btn_Del_db1"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].text, "This record will be deleted ");
  EXPECT_EQ(d.boxes()[0].buttons, (std::vector<int>{web::mrYes, web::mrNo}));
  ASSERT_TRUE(d.answer(web::mrNo));
  EXPECT_EQ(Count(), 3);
}

TEST_F(NavigatorButtons, YesDeletesTheRecordChosenWhenAsked) {
  ASSERT_TRUE(d.click("btnNext_db1"));  // "two"
  ASSERT_TRUE(d.click("btn_Del_db1"));
  d.run([&] { form->db1.Last(); });  // the cursor moves before the answer (a screen's refresh timer, say)
  ASSERT_TRUE(d.answer(web::mrYes));
  // The cursor stood on Id 3 when Yes was given. The count alone would also fit a wrong delete of
  // that row, so the next query checks that Id 2 is the one gone.
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(database.conn().Query("Select Count(*) From Items Where Id = 2").rows[0][0].AsInt(), 0);
}

TEST_F(NavigatorButtons, ARecordChangedMeanwhileIsNotDeleted) {
  ASSERT_TRUE(d.click("btn_Del_db1"));  // "one"
  // The key still matches after this update and the form has even requeried, yet the row must
  // survive: the answer was given for the contents shown when the question was asked.
  database.conn().Execute("Update Items Set Name = 'uno' Where Id = 1");
  d.run([&] { form->db1.Requery(); });
  ASSERT_TRUE(d.answer(web::mrYes));
  EXPECT_EQ(Count(), 3);
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].kind, "error");
}

}  // namespace
}  // namespace core
