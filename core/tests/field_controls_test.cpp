#include "core/field_controls.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/variant.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/silent_abort.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

// What the browser does when the user changes a control: the new value, then the change event.
void Type(web::Edit& edit, const std::string& text) {
  edit.setText(text);
  edit.OnChange.emit(&edit);
}
void Tick(web::CheckBox& box, bool checked) {
  box.setChecked(checked);
  box.OnChange.emit(&box);
}
void Pick(web::LookupCombo& combo, const std::string& key) {
  combo.setKeyValue(key);
  combo.OnChange.emit(&combo);
}

class FieldControlsTest : public testdb::BothEngines {
 protected:
  void SetUp() override {
    BothEngines::SetUp();
    if (IsSkipped()) return;
    // Bit columns as the schema makes them: BIT on SQLite, a small-integer domain on PostgreSQL.
    if (engine() == db::Engine::PostgreSQL) conn().Execute("Create Domain bit01 As Smallint");
    const std::string bit = engine() == db::Engine::PostgreSQL ? "Bit01" : "Bit";
    conn().Execute(
        "Create Table Doctors (Doctor_id Integer Primary Key, Name_e Varchar(50), Return_days Integer, "
        "Is_active " +
        bit + ", Has_res Integer, National_id Integer, Date_Start Integer, Limit_amount Numeric(19,4))");
    conn().Execute(
        "Insert Into Doctors Values (1, 'Samir', 30, 1, 0, 2, 20240305, 150), "
        "(2, 'Huda', Null, 0, 1, Null, Null, -1)");
    connection.ConnectionParams = database().params();
    connection.Open();
    dataset.SetConnection(&connection);
    dataset.CommandText = "Select * From Doctors Order By Doctor_id";
    dataset.Open();
  }
  void TearDown() override {
    links.reset();
    dataset.Close();
    connection.Close();
    BothEngines::TearDown();
  }
  // The stored value of a column of doctor 1, as the database has it.
  db::Variant Stored(const std::string& column) {
    return conn().Query("Select " + column + " From Doctors Where Doctor_id = 1").rows.at(0).at(0);
  }
  void BindAll() {
    links = std::make_unique<FieldControls>(dataset);
    links->Bind(name, "Name_e");
    links->Bind(days, "Return_days");
    links->Bind(limit, "Limit_amount", UnsetShown::EmptyAtZeroOrBelow);
    links->Bind(active, "Is_active");
    links->Bind(reservations, "Has_res");
    links->Bind(national, "National_id");
    links->BindDate(start, "Date_Start");
  }

  lib::Tx11AdoConnection connection;
  lib::Tx60ADODataSet dataset;
  web::Edit name{"edtName_e"}, days{"edtReturn_days", web::EditKind::Integer};
  web::Edit limit{"edtLimit", web::EditKind::Amount}, start{"edtDate_Start"};
  web::CheckBox active{"chIs_active"}, reservations{"chHas_res"};
  web::LookupCombo national{"cmNational"};
  std::unique_ptr<FieldControls> links;
};

TEST_P(FieldControlsTest, ControlsShowTheCurrentRecordAndFollowTheDataset) {
  BindAll();
  EXPECT_EQ(name.Text(), "Samir");
  EXPECT_EQ(days.Text(), "30");
  EXPECT_NE(limit.Text(), "");
  EXPECT_TRUE(active.Checked());
  EXPECT_FALSE(reservations.Checked());
  EXPECT_EQ(national.KeyValue(), "2");
  EXPECT_EQ(start.Text(), "05/03/2024");

  dataset.Next();  // nulls show empty; -1 in an "unset shown empty" edit too
  EXPECT_EQ(name.Text(), "Huda");
  EXPECT_EQ(days.Text(), "");
  EXPECT_EQ(limit.Text(), "");
  EXPECT_FALSE(active.Checked());
  EXPECT_TRUE(reservations.Checked());
  EXPECT_EQ(national.KeyValue(), "");
  EXPECT_EQ(start.Text(), "");

  dataset.Append();  // a new record shows empty, a cancel shows the row again
  EXPECT_EQ(name.Text(), "");
  dataset.Cancel();
  EXPECT_EQ(name.Text(), "Huda");

  dataset.First();  // a change made by code shows at once
  dataset.Edit();
  dataset.FieldByName("Name_e").SetAsString("Samira");
  dataset.FieldByName("Date_Start").SetAsInteger(20250101);
  EXPECT_EQ(name.Text(), "Samira");
  EXPECT_EQ(start.Text(), "01/01/2025");
  dataset.Cancel();
  EXPECT_EQ(name.Text(), "Samir");

  dataset.Close();
  EXPECT_EQ(name.Text(), "");
  EXPECT_FALSE(active.Checked());
}

TEST_P(FieldControlsTest, WhatTheUserGivesGoesThroughTheFields) {
  BindAll();
  Type(name, "Samir Adel");
  EXPECT_EQ(dataset.State(), lib::DataSetState::Edit);  // typing started the edit
  Type(days, "45");
  Type(limit, "");           // empty stores null
  Tick(active, false);       // a Boolean column
  Tick(reservations, true);  // a 0/1 integer flag
  Pick(national, "");        // no choice stores null
  Type(start, "6-4-2024");
  EXPECT_EQ(start.Text(), "06/04/2024");  // shown again as the record holds it
  dataset.Post();

  EXPECT_EQ(Stored("Name_e").AsText(), "Samir Adel");
  EXPECT_EQ(Stored("Return_days").AsInt(), 45);
  EXPECT_TRUE(Stored("Limit_amount").IsEmptyOrNull());
  EXPECT_FALSE(Stored("Is_active").AsBool());
  EXPECT_EQ(Stored("Has_res").AsInt(), 1);
  EXPECT_TRUE(Stored("National_id").IsEmptyOrNull());
  EXPECT_EQ(Stored("Date_Start").AsInt(), 20240406);

  Pick(national, "3");
  dataset.Post();
  EXPECT_EQ(Stored("National_id").AsInt(), 3);
}

// The first keystroke in a bound box (the browser's "typing") starts the edit, so the screen's Save is there
// while the user is still in the box; the half-typed text is neither written nor taken back, and a refused
// edit shows the record again.
TEST_P(FieldControlsTest, TheFirstKeystrokeStartsTheEdit) {
  BindAll();
  start.setText("6-4");  // half a date: as it stands in the browser
  start.OnTyping.emit(&start);
  EXPECT_EQ(dataset.State(), lib::DataSetState::Edit);
  EXPECT_EQ(start.Text(), "6-4");
  EXPECT_EQ(dataset.FieldByName("Date_Start").AsInteger(), 20240305);
  Type(start, "6-4-2024");  // then the box is left
  dataset.Post();
  EXPECT_EQ(Stored("Date_Start").AsInt(), 20240406);

  dataset.BeforeEdit = [](lib::Tx60ADODataSet&) { throw web::SilentAbort{}; };  // no "Edit" right
  name.setText("S");
  EXPECT_THROW(name.OnTyping.emit(&name), web::SilentAbort);
  EXPECT_EQ(dataset.State(), lib::DataSetState::Browse);
  EXPECT_EQ(name.Text(), "Samir");
}

TEST_P(FieldControlsTest, ARefusedEditShowsTheRecordAgain) {
  BindAll();
  dataset.BeforeEdit = [](lib::Tx60ADODataSet&) { throw web::SilentAbort{}; };  // no "Edit" right
  EXPECT_THROW(Type(name, "Someone else"), web::SilentAbort);
  EXPECT_THROW(Tick(active, false), web::SilentAbort);
  EXPECT_EQ(dataset.State(), lib::DataSetState::Browse);
  EXPECT_EQ(name.Text(), "Samir");
  EXPECT_TRUE(active.Checked());
  EXPECT_FALSE(links->Refused(name));
}

TEST_P(FieldControlsTest, ARefusedValueStaysInTheControlMarkedWithTheFieldsMessage) {
  BindAll();
  days.setHint(web::Text::Same("Days until a return visit is free"));
  struct Case {
    web::Edit* edit;
    const char* typed;
  };
  for (const Case& c : {Case{&days, "abc"}, Case{&start, "31-2-2024"}, Case{&start, "not a date"}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_ANY_THROW(Type(*c.edit, c.typed));
    EXPECT_EQ(c.edit->Text(), c.typed);
    EXPECT_TRUE(links->Refused(*c.edit));
    EXPECT_FALSE(c.edit->Hint().en.empty());
  }
  EXPECT_NE(days.Hint().en, "Days until a return visit is free");
  EXPECT_EQ(dataset.FieldByName("Return_days").AsInteger(), 30);  // the record kept its values
  EXPECT_EQ(dataset.FieldByName("Date_Start").AsInteger(), 20240305);

  Type(days, "31");  // a good value takes the mark away
  EXPECT_FALSE(links->Refused(days));
  EXPECT_EQ(days.Hint().en, "Days until a return visit is free");
  dataset.Cancel();  // showing the record again does too
  EXPECT_FALSE(links->Refused(start));
  EXPECT_EQ(start.Text(), "05/03/2024");
}

TEST_P(FieldControlsTest, DatesShowAndAreTypedInTheSessionsCalendar) {
  coretest::AppFolder app;
  TUniMainModule module{app.path(), "127.0.0.1"};
  MainModuleScope scope{&module};
  module.SetupData.UseHijri = true;
  BindAll();
  const int hijri = SwapCalendarDate(20240305);
  EXPECT_EQ(start.Text(), IntDateToStr(hijri));
  const int nextDay = SwapCalendarDate(20240306);
  Type(start, IntDateToStr(nextDay));  // typed in Hijri, kept Gregorian
  EXPECT_EQ(dataset.FieldByName("Date_Start").AsInteger(), 20240306);
  EXPECT_EQ(start.Text(), IntDateToStr(nextDay));
}

TEST_P(FieldControlsTest, LockedFieldsAndDatasetsMakeTheControlsReadOnly) {
  dataset.FieldByName("Name_e").ReadOnly = true;
  BindAll();
  EXPECT_TRUE(name.ReadOnly());
  EXPECT_FALSE(days.ReadOnly());
  Type(name, "Changed");  // a value the browser sent anyway is not written
  EXPECT_EQ(dataset.State(), lib::DataSetState::Browse);
  EXPECT_EQ(name.Text(), "Samir");

  dataset.FieldByName("Name_e").ReadOnly = false;
  links->Refresh();
  EXPECT_FALSE(name.ReadOnly());

  dataset.ReadOnly = true;
  links->Refresh();
  EXPECT_TRUE(days.ReadOnly());
  EXPECT_FALSE(national.Enabled());
  dataset.ReadOnly = false;
  links->Refresh();
  EXPECT_FALSE(days.ReadOnly());
  EXPECT_TRUE(national.Enabled());

  start.setReadOnly(true);  // the screen's own read-only stays when a lock is lifted
  dataset.ReadOnly = true;
  links->Refresh();
  dataset.ReadOnly = false;
  links->Refresh();
  EXPECT_TRUE(start.ReadOnly());
}

TEST_P(FieldControlsTest, AnEmptyListStartsARecordWhenTheUserTypes) {
  conn().Execute("Delete From Doctors");
  dataset.Requery();
  BindAll();
  EXPECT_EQ(name.Text(), "");
  Type(name, "First doctor");  // the dataset's Edit inserts into an empty list
  EXPECT_EQ(dataset.State(), lib::DataSetState::Insert);
  EXPECT_EQ(dataset.FieldByName("Name_e").AsString(), "First doctor");
}

TEST_P(FieldControlsTest, ControlsOutlivingTheirBindingDoNothing) {
  BindAll();
  links.reset();
  Type(name, "Nobody");
  EXPECT_EQ(dataset.State(), lib::DataSetState::Browse);
  dataset.Next();
  EXPECT_EQ(name.Text(), "Nobody");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(FieldControlsTest);

}  // namespace
}  // namespace core
