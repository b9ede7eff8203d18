// Every kind of control, driven through the event protocol as the browser would.
#include <gtest/gtest.h>

#include "platform/web/test_driver.h"
#include "platform/web/tests/test_config.h"

namespace {

using web::Json;

// Adds nothing to its base, which supplies the driver d and main(), the form behind it. GoogleTest
// builds a new fixture object for each test, so what one test edits does not reach the next.
class Controls : public webtest::DemoSession {};

TEST_F(Controls, TheMainFormArrivesWholeWithItsCaptionsAndLayout) {
  ASSERT_EQ(d.formIds().size(), 1u);
  EXPECT_EQ(d.formCaption(), "Reception desk");
  EXPECT_EQ(d.dir(), "ltr");
  // The form never creates a control of this name itself: addField of the field grid makes the
  // label and derives its name from the edit's.
  EXPECT_EQ(d.caption("lbl_edtName"), "Name");
  EXPECT_EQ(d.prop("FormCap", "align").asString(), "top");
  EXPECT_EQ(d.prop("Pages", "align").asString(), "client");
  // The form sets only "save.svg"; the path in front is added on the way to the browser.
  EXPECT_EQ(d.prop("btn_Save_db", "glyph").asString(), "/imgs/save.svg");
  EXPECT_EQ(d.prop("gFields", "columns").asInt(), 2);
  EXPECT_EQ(d.prop("edtAge", "type").asString(), "integer");
  EXPECT_EQ(d.prop("edtPhone", "filter").asString(), "digits");
  EXPECT_EQ(d.prop("edtDate", "pattern").asString(), "dd/mm/yyyy");
}

// Each row types a text and then clicks Save, and it is the click that tells whether the server
// took the value. An event that carries one bad value is refused as a whole.
TEST_F(Controls, EditsTakeValuesOfTheirKindAndRefuseOthers) {
  struct Case {
    const char* control;
    std::string text;
    bool accepted;
  } cases[] = {
      {"edtName", "ليلى حسن", true},
      {"edtName", "two\nlines", false},
      {"edtName", std::string(61, 'x'), false},
      // No control character reaches a handler, whatever a browser sends: not NUL (PostgreSQL takes such
      // text for binary data), not a tab, bell, DEL or C1 code; nor text that is not UTF-8.
      {"edtName", std::string("Lay\0la Hasan", 12), false},
      {"edtName", "Layla\tHasan", false},
      {"edtName", "Layla\x07", false},
      {"edtName", "Layla\x7f", false},
      {"edtName", "Layla\xc2\x85", false},
      {"edtName", "\xed\xa0\x80", false},  // a surrogate
      {"edtName", "\xc0\xaf", false},      // an overlong "/"
      {"memRemarks", "First line\nsecond\tline", true},
      {"memRemarks", std::string("a\0b", 3), false},
      {"edtAge", "42", true},
      {"edtAge", "-7", true},
      {"edtAge", "4.2", false},
      {"edtAge", "12a", false},
      {"edtAmount", "1250.75", true},
      {"edtAmount", "1.23456", false},
      {"edtAmount", "1,000", false},
      {"edtDate", "17/12/2026", true},
      {"edtDate", "31/02/2026", false},
      {"edtTime", "08:30", true},
      {"edtTime", "8.30", false},
      {"edtPhone", "0501234567", true},
      {"edtPhone", "+966", false},
      {"edtAge", "", true},
  };
  // The rows share one session, so their order counts. The first leaves a valid name behind,
  // without which btnSaveClick stops at its empty-name message, and 1250.75 in edtAmount makes the
  // saves after it ask a question. That is why open boxes are answered before the next row.
  for (auto& c : cases) {
    const std::string& text = c.text;
    d.type(c.control, text);
    // Values travel with the next event; the save button carries them.
    bool ok = d.click("btn_Save_db");
    while (!d.boxes().empty()) d.answer(d.boxes().front().buttons.back());
    EXPECT_EQ(ok, c.accepted) << c.control << " <- " << text << " : " << d.lastRejection();
    if (c.accepted) {
      // Number, date and time edits give back the text exactly as typed, so "-7" and "08:30" are
      // compared as strings here, not as values.
      auto* edit = main().findAs<web::Edit>(c.control);
      EXPECT_EQ(edit->Text(), text) << c.control;
    } else {
      // The server keeps its value; the browser is told which field and why.
      EXPECT_NE(main().findAs<web::Edit>(c.control)->Text(), text) << c.control;
      // A refusal names the control at fault, which matters because the event itself was sent for
      // the button.
      EXPECT_EQ(d.lastResponse().get("control").asString(), c.control);
      EXPECT_NE(d.lastResponse().get("message").asString(), "");
    }
  }
  // The last row emptied edtAge, and an empty integer edit reads as 0 instead of throwing.
  EXPECT_EQ(main().edtAge->AsInteger(), 0);
  d.type("edtDate", "01/03/2024");
  d.click("btn_Save_db");
  // Dates are kept as yyyymmdd numbers. With the day first, 01/03/2024 is 1 March and gives
  // 20240301; read month first it would be 20240103.
  EXPECT_EQ(main().edtDate->dateValue(), 20240301);
}

TEST_F(Controls, ReadOnlyEditsRefuseChanges) {
  d.run([&] { main().edtAmount->setReadOnly(true); });
  EXPECT_TRUE(d.prop("edtAmount", "readOnly").asBool());
  d.type("edtAmount", "5");
  // Typing alone proves nothing, since the value waits for an event to carry it. The click is
  // refused because of the value, and the edit keeps its empty text.
  EXPECT_FALSE(d.click("btn_Add_db"));
  EXPECT_EQ(main().edtAmount->Text(), "");
}

TEST_F(Controls, ChoicesAreCheckedAgainstTheirLists) {
  // Radio groups and combo boxes are chosen by an index from 0, so 1 is the second gender and 2
  // the third city. The lookup takes a key instead: "3" is Radiology, although that row has index
  // 2.
  EXPECT_TRUE(d.choose("rgGender", 1));
  EXPECT_TRUE(d.choose("cbCity", 2));
  EXPECT_TRUE(d.pick("lkClinic", "3"));
  EXPECT_TRUE(d.click("btn_Add_db"));
  EXPECT_EQ(main().rgGender->ItemIndex(), 1);
  EXPECT_EQ(main().cbCity->Text(), "Dammam");
  EXPECT_EQ(main().lkClinic->ListText(), "Radiology");

  // One bad value for each way to fail: an index one past the two genders, a negative index, a key
  // missing from the clinics, typed text for a combo box that is not editable, and a number where
  // a check box expects true or false. They are built by hand to control exactly what is sent.
  for (auto [control, value] : std::vector<std::pair<const char*, Json>>{{"rgGender", Json(2)},
                                                                         {"cbCity", Json(-2)},
                                                                         {"lkClinic", Json("99")},
                                                                         {"cbCity", Json("Paris")},
                                                                         {"chkActive", Json(1)}}) {
    Json values = Json::array();
    Json v = Json::object();
    v["control"] = control;
    v["value"] = value;
    values.push(v);
    EXPECT_FALSE(d.send(d.topFormId(), "btn_Add_db", "click", Json(), values)) << control;
  }
  // The key picked at the start of the test is still there, so a refused value does not clear the
  // one before it.
  EXPECT_EQ(main().lkClinic->KeyValue(), "3");

  // A combo box that takes typed text takes it as an edit does.
  d.run([&] { main().cbCity->setEditable(true); });
  // "Madinah" is not among the three cities, so only setEditable lets it in. The explicit length 8
  // keeps the NUL and the letters after it in the string; without it the text would end at "Mad"
  // and test nothing.
  for (auto [text, accepted] : std::vector<std::pair<std::string, bool>>{
           {"Madinah", true}, {std::string("Mad\0inah", 8), false}, {"Mad\tinah", false}}) {
    Json values = Json::array();
    Json v = Json::object();
    v["control"] = "cbCity";
    v["value"] = text;
    values.push(v);
    EXPECT_EQ(d.send(d.topFormId(), "btn_Add_db", "click", Json(), values), accepted) << text;
  }
  EXPECT_EQ(main().cbCity->Text(), "Madinah");
}

TEST_F(Controls, ACheckBoxReportsAtOnceWhenAHandlerListens) {
  // chkActive starts checked and its OnChange handler enables or disables edtName, so the effect
  // is visible without any further click.
  EXPECT_TRUE(d.check("chkActive", false));
  EXPECT_FALSE(d.enabled("edtName"));
  // The refusal may come at either step, from the typing or from the click that would carry the
  // text. The && accepts both, and skips the click when the typing has already failed.
  EXPECT_FALSE(d.type("edtName", "x") && d.click("btn_Add_db"));
  d.check("chkActive", true);
  EXPECT_TRUE(d.enabled("edtName"));
}

// Each click on Add makes one more check box in a panel that starts empty, so two clicks give
// chkOption1 and chkOption2.
TEST_F(Controls, CheckBoxesMadeAtRunTimeArriveAndWork) {
  d.click("btn_Add_db");
  d.click("btn_Add_db");
  const Json* panel = d.props("pnlOptions");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(d.caption("chkOption2"), "Option 2");
  EXPECT_EQ(d.caption("lblStatus"), "Option added");
  EXPECT_TRUE(d.check("chkOption1", true));
  // Nothing listens to chkOption1, so its tick waits in the browser's pending values until this
  // click takes it along. The click also adds a third option, which does no harm here.
  EXPECT_TRUE(d.click("btn_Add_db"));
  EXPECT_TRUE(main().findAs<web::CheckBox>("chkOption1")->Checked());
}

TEST_F(Controls, TheGridPagesFollowsTheCursorAndEditsCells) {
  EXPECT_EQ(d.prop("GPatients", "total").asInt(), 120);
  EXPECT_EQ(d.prop("GPatients", "rows").size(), 25u);
  // Row 0 holds class key "1"; the browser gets the caption that the column's lookup gives for it,
  // not the key.
  EXPECT_EQ(d.prop("GPatients", "rows").at(0).at(3).asString(), "Cash");  // lookup column
  EXPECT_TRUE(d.selectRow("GPatients", 7));
  EXPECT_EQ(main().patients.currentRow(), 7);
  // Row 7 is the eighth record: its name is entry 7 % 5 = 2 of the name list, followed by the
  // number 7 + 1.
  EXPECT_EQ(d.caption("lblPatientName"), "Omar Faris 8");  // the data-bound label follows
  EXPECT_TRUE(d.showPage("GPatients", 100));
  EXPECT_EQ(d.prop("GPatients", "first").asInt(), 100);
  // The page size is 25, but only 20 of the 120 rows are left from row 100 on.
  EXPECT_EQ(d.prop("GPatients", "rows").size(), 20u);
  // The cursor moved by code brings its page along.
  d.run([&] { main().patients.setCurrentRow(60); });
  // Pages start at multiples of 25, so row 60 lies on the page of rows 50 to 74.
  EXPECT_EQ(d.prop("GPatients", "first").asInt(), 50);
  EXPECT_EQ(d.prop("GPatients", "current").asInt(), 60);

  EXPECT_TRUE(d.editCell("GPatients", 61, "Cust_name_e", "Renamed"));
  // cellText counts the fields of the source, not the columns of the grid: 1 is Cust_name_e.
  // Editing a cell has also moved the cursor from row 60 to its row, 61.
  EXPECT_EQ(main().patients.cellText(61, 1), "Renamed");
  EXPECT_EQ(main().patients.currentRow(), 61);
  EXPECT_FALSE(d.editCell("GPatients", 61, "Cust_id", "1"));   // read-only column
  EXPECT_FALSE(d.editCell("GPatients", 61, "Class_id", "9"));  // not one of the lookup's keys
  EXPECT_TRUE(d.editCell("GPatients", 61, "Class_id", "2"));
  // The source has rows 0 to 119, so a row past the end is refused like a bad value.
  EXPECT_FALSE(d.editCell("GPatients", 500, "Balance", "1"));
  EXPECT_FALSE(d.editCell("GPatients", 61, "Cust_name_e", std::string("Re\0named", 8)));
  EXPECT_EQ(main().patients.cellText(61, 1), "Renamed");
  EXPECT_FALSE(d.selectRow("GPatients", -1));

  // A column of codes tells the browser so and takes digits only, whatever a browser sends.
  d.run([&] {
    main().GPatients->column("Cust_name_e")->digitsOnly = true;
    // Setting a member of a column tells nobody, so columnsChanged() is needed for the browser to
    // get the new description.
    main().GPatients->columnsChanged();
  });
  EXPECT_TRUE(d.prop("GPatients", "columns").at(1).get("digits").asBool(false));
  EXPECT_FALSE(d.prop("GPatients", "columns").at(0).get("digits").asBool(false));
  EXPECT_FALSE(d.editCell("GPatients", 61, "Cust_name_e", "12a"));
  EXPECT_EQ(main().patients.cellText(61, 1), "Renamed");
  // The column still holds text, so the leading zero of a code survives.
  EXPECT_TRUE(d.editCell("GPatients", 61, "Cust_name_e", "042"));
  EXPECT_EQ(main().patients.cellText(61, 1), "042");
}

TEST_F(Controls, GridColumnsChangeAtRunTimeAndKeepReportedWidths) {
  d.run([&] { main().GPatients->setColumnVisible("Balance", false); });
  // Three of the four columns remain: a hidden column is left out of the list instead of being
  // sent with a flag.
  EXPECT_EQ(d.prop("GPatients", "columns").size(), 3u);
  Json a = Json::object();
  // Widths are reported by field name, so they still find their column when others are hidden.
  // Here 140 replaces the 80 the form gave it.
  a["widths"]["Cust_id"] = 140;
  EXPECT_TRUE(d.send(d.topFormId(), "GPatients", "widths", a));
  EXPECT_EQ(main().GPatients->column("Cust_id")->width, 140);
}

TEST_F(Controls, GridKeysDoubleClicksAndThePopupMenu) {
  EXPECT_TRUE(d.pressKey("GPatients", "Enter", 2));
  // The key arrives with its row, and the cursor is moved there before the handler reads Cust_id:
  // row 2 is 1001 + 2 = 1003.
  EXPECT_EQ(d.caption("lblStatus"), "Opened 1003");
  EXPECT_FALSE(d.pressKey("GPatients", "ScrollLock", 2));
  EXPECT_EQ(d.prop("GPatients", "popup").asString(), "pmGrid");
  EXPECT_TRUE(d.menuItem("pmGrid", "history"));
  EXPECT_EQ(d.caption("lblStatus"), "Menu: history for 1003");
  EXPECT_FALSE(d.menuItem("pmGrid", "nothing"));
  // Disabling an item is enforced by the server too, since the event is sent even though a browser
  // would not offer the item.
  d.run([&] { main().pmGrid->setItemEnabled("card", false); });
  EXPECT_FALSE(d.menuItem("pmGrid", "card"));

  // Space selects its row and names the column it was pressed in; a column the grid lacks is refused.
  std::string spaced = "none";
  // The handler refers to the local string, so it must not fire after this test body ends.
  d.run([&] { main().GPatients->OnSpace.connect([&](web::DbGrid*, const std::string& f) { spaced = f; }); });
  Json at = Json::object();
  at["row"] = 4;
  at["field"] = "Balance";
  EXPECT_TRUE(d.send(d.topFormId(), "GPatients", "space", at));
  EXPECT_EQ(spaced, "Balance");
  EXPECT_EQ(main().patients.currentRow(), 4);
  at["field"] = "Password";
  EXPECT_FALSE(d.send(d.topFormId(), "GPatients", "space", at));
  EXPECT_EQ(spaced, "Balance");

  // Entering a column is reported only where someone listens, on the row the cursor stands on; a column
  // not shown is refused.
  const auto events = [&] { return d.prop("GPatients", "events").dump(); };
  EXPECT_EQ(events().find("colenter"), std::string::npos);
  std::string entered = "none";
  d.run([&] {
    main().GPatients->OnColEnter.connect([&](web::DbGrid*, const std::string& f) { entered = f; });
    main().GPatients->columnsChanged();  // described again, with the event it now reports
  });
  EXPECT_NE(events().find("colenter"), std::string::npos);
  Json into = Json::object();
  into["field"] = "Cust_name_e";
  EXPECT_TRUE(d.send(d.topFormId(), "GPatients", "colenter", into));
  EXPECT_EQ(entered, "Cust_name_e");
  // A "colenter" event carries a field but no row, so the cursor stays on row 4, where the space
  // key put it.
  EXPECT_EQ(main().patients.currentRow(), 4);
  d.run([&] { main().GPatients->setColumnVisible("Balance", false); });
  into["field"] = "Balance";
  EXPECT_FALSE(d.send(d.topFormId(), "GPatients", "colenter", into));
  EXPECT_EQ(entered, "Cust_name_e");
}

TEST_F(Controls, TreeTabsTimerImageAndFrame) {
  EXPECT_TRUE(d.selectNode("tvGroups", "u2"));
  EXPECT_EQ(d.caption("lblTreeChoice"), "layla");
  EXPECT_FALSE(d.selectNode("tvGroups", "u9"));
  // Tabs count from 0, so 3 is the fourth page, the one that holds btnShowDoc, frmDoc and the
  // uploads.
  EXPECT_TRUE(d.selectTab("Pages", 3));
  EXPECT_TRUE(d.click("btnShowDoc"));
  EXPECT_EQ(main().Pages->ActivePageIndex(), 3);
  std::string url = d.prop("frmDoc", "url").asString();
  EXPECT_EQ(url.rfind("/files/R-", 0), 0u);
  // Dropping the 7 characters of "/files/" leaves the name under which the session must know the
  // file; a URL alone would not prove that it was published.
  EXPECT_FALSE(d.session().publishedFile(url.substr(7)).empty());
  EXPECT_TRUE(d.tick("tmrRefresh"));
  EXPECT_EQ(main().ticks, 1);
  EXPECT_EQ(d.prop("imgPhoto", "src").asString(), "/imgs/logo.svg");
  // The eight bytes are the PNG signature. The name sent along tries to climb out of the directory
  // and has no extension, so the prefix and the ".png" checked below cannot come from it.
  EXPECT_TRUE(d.upload("imgPhoto", std::string("\x89PNG\r\n\x1a\n", 8) + "rest", "../../etc/passwd"));
  std::string src = d.prop("imgPhoto", "src").asString();
  EXPECT_EQ(src.rfind("/files/upload-", 0), 0u);
  EXPECT_EQ(src.substr(src.size() - 4), ".png");
  EXPECT_FALSE(d.upload("imgPhoto", "#!/bin/sh\necho hi", "photo.png"));  // not a picture
  // The length 16 keeps the NUL that ends the SQLite header.
  EXPECT_TRUE(d.upload("fuDatabase", std::string("SQLite format 3\0", 16) + "pages", "clinic.db"));
  EXPECT_EQ(d.caption("lblStatus"), "Received clinic.db");
  EXPECT_FALSE(d.upload("fuDatabase", "%PDF-1.4", "clinic.db"));  // the content decides, not the name
  EXPECT_EQ(d.prop("fuDatabase", "accept").at(0).asString(), ".sqlite");
}

TEST_F(Controls, ChangingTheLanguageMirrorsAndTranslatesEveryShownForm) {
  d.click("btnLanguage");
  EXPECT_EQ(d.dir(), "rtl");
  EXPECT_EQ(d.formCaption(), "الاستقبال");
  EXPECT_EQ(d.caption("lbl_edtName"), "الاسم");
  // The lookup captions inside the rows change language as well, so the grid has to send its rows
  // again, not just its column titles.
  EXPECT_EQ(d.prop("GPatients", "rows").at(0).at(3).asString(), "نقدي");
  EXPECT_TRUE(d.prop("edtName", "rtl").asBool());
}

TEST_F(Controls, PressedButtonsAndGridPanelsReachTheBrowser) {
  d.run([&] {
    main().btnSave->setDown(true);
    main().pnlOptions->setGridColumns(7);
  });
  EXPECT_TRUE(d.prop("btn_Save_db", "down").asBool());
  EXPECT_EQ(d.prop("pnlOptions", "gridColumns").asInt(), 7);
  // Released again as well, because a property that is only ever sent when true would leave the
  // button pressed in the browser.
  d.run([&] { main().btnSave->setDown(false); });
  EXPECT_FALSE(d.prop("btn_Save_db", "down").asBool());
}

TEST_F(Controls, AMenuPanelListensForItsDismissalAndHidesOnIt) {
  const std::string form = d.topFormId();
  // A panel of another style takes no dismissal.
  EXPECT_FALSE(d.send(form, "pnlOptions", "close"));
  EXPECT_TRUE(d.visible("pnlOptions"));
  d.run([&] { main().pnlOptions->setStyle(web::Panel::Style::Menu); });
  EXPECT_EQ(d.prop("pnlOptions", "style").asString(), "menu");
  // The panel asks for "close" only in the Menu style, and the browser reports only events listed
  // here.
  EXPECT_EQ(d.prop("pnlOptions", "events").at(0).asString(), "close");
  ASSERT_TRUE(d.send(form, "pnlOptions", "close")) << d.lastRejection();
  EXPECT_FALSE(d.visible("pnlOptions"));
  // Gone already: a second dismissal (a stale page) is refused like any event of a hidden control.
  EXPECT_FALSE(d.send(form, "pnlOptions", "close"));
}

TEST_F(Controls, FormsFindTheirControlsByNameInCreationOrder) {
  auto& f = main();
  EXPECT_EQ(f.find("edtName"), f.edtName);
  // A control of another type gives null, just as a missing one would, so callers must test the
  // result of findAs.
  EXPECT_EQ(f.findAs<web::Button>("edtName"), nullptr);
  EXPECT_EQ(f.components().front()->name(), "FormCap");
  // Names are unique within a form, because events address their controls by name.
  EXPECT_THROW(f.add<web::Label>("edtName"), std::logic_error);
  // An edit cannot hold children. The name "x" is free, so it is the parent that is refused.
  EXPECT_THROW(f.edtName->add<web::Label>("x"), std::logic_error);
}

}  // namespace
