/*
 * Checks which pictures a button's name selects and how a form is dressed during its construction.
 * The probe form builds its controls, registers a message holder and then calls SetupForm, so
 * opening it in a driver session is enough to run the whole setup. The fixture's image files
 * decide which candidate pictures can be found, and the session's language decides their direction
 * and the holder's text. The tests then read the properties through the driver, as the browser
 * would see them.
 */
#include "core/form_setup.h"

#include <gtest/gtest.h>

#include "core/data_form.h"
#include "core/uni_main_module.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/speed_button.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

using Names = std::vector<std::string>;

// Only names are worked out here, with no image folder involved. The result is a list because
// several rules can match one name, and repeats are kept: "btnEditAddress" yields Edit.svg twice.
// With rtl true the movement pictures swap, so "btnNext_db" yields Prev.svg, and a name no rule
// matches yields an empty list.
TEST(ButtonGlyphs, RulesMatchNamesAsSubstringsWithoutCase) {
  struct Case {
    const char* name;
    bool rtl;
    Names pictures;
  } cases[] = {
      {"btn_Save_db", false, {"save.svg"}},
      {"btn_Del_db2", false, {"Delete2.svg"}},
      {"btnCancel_db1", false, {"cancel.svg"}},
      {"btn_Add_db", false, {"add.svg"}},
      {"BTN_UP_x", false, {"Up.svg"}},
      {"btnEditAddress", false, {"Edit.svg", "Edit.svg"}},  // rule 1 tests "edit" before "add"; rule 8 again
      {"btn_PostAdd", false, {}},                           // kept out of rule 1, no later rule
      {"btnAdditionType", false, {}},
      {"btnCloseForm", false, {"Exit.svg"}},
      {"btnExitNow", false, {"Exit.svg"}},
      {"btnFirst", false, {"First.svg"}},
      {"btnFirst", true, {"Last.svg"}},
      {"btnNext_db", true, {"Prev.svg"}},
      {"btn_Prev", true, {"Next.svg"}},
      {"btnLast_db", true, {"First.svg"}},
      {"btn_Jump", false, {"select.svg"}},
      {"btnOk", false, {"OK2.svg"}},
      {"btnEmptyList", false, {"Stop.svg"}},
      {"lblNothing", false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ButtonGlyphCandidates(c.name, c.rtl), c.pictures) << c.name;
}

class TSetupProbe : public TDataForm {
 public:
  // SetupForm comes last, when the controls, their starting pictures and the message holder are
  // all in place for it to work on.
  explicit TSetupProbe(web::Session& s) : TDataForm(s, "TSetupProbe"), Fx("Fx", "TSetupProbe") {
    for (const char* name : {"btnFirst_db", "btnNext_db", "btn_Save_db", "btnCloseForm", "btn_PostIt"}) {
      add<web::SpeedButton>(name, web::Text::Same(name));
    }
    // Both buttons start with a picture of their own, so the tests can tell a glyph that was kept
    // from one that setup replaced.
    findAs<web::SpeedButton>("btn_PostIt")->setGlyph("mine.svg");
    findAs<web::SpeedButton>("btnCloseForm")->setGlyph("mine.svg");
    // The placeholder caption must be blanked by setup, while the real caption of the next panel
    // must survive it.
    add<web::Panel>("pnlHint", web::Align::Top, web::Text::Same("Please TYPE THE CAPTION here"));
    add<web::Panel>("FormCap", web::Align::Top, web::Text::Same("Patients"));
    edtName = add<web::Edit>("edtName");
    lblName = add<web::Label>("lblName", web::Text::Same("Name"));
    // The Arabic text comes before the English one; GetItem(1) later returns the one for the
    // session's language.
    Fx.Add(1, "مرحبا", "Hello");
    RegisterMsgHolder(Fx);
    SetupForm(*this);
  }
  lib::Tx60MsgHolder Fx;
  web::Edit* edtName;
  web::Label* lblName;
};

class FormSetup : public testing::Test {
 protected:
  // The letter case differs from the rules' spelling on purpose: the candidate "First.svg" must
  // find "first.svg", and "Last.svg" must find "LAST.SVG". Exit.svg is left out to exercise the
  // fallback.
  void SetUp() override { app.addImages({"first.svg", "LAST.SVG", "prev.svg", "Next.svg", "save.svg"}); }
  coretest::AppFolder app;
};

TEST_F(FormSetup, EnglishSessionDressesButtonsPanelsAndHolders) {
  web::TestDriver d(app.config());
  d.startSession();
  auto& form = d.open<TSetupProbe>();
  // The address carries the file's own spelling, not the rule's.
  EXPECT_EQ(d.prop("btnFirst_db", "glyph").asString(), "/imgs/first.svg");
  EXPECT_EQ(d.prop("btnNext_db", "glyph").asString(), "/imgs/Next.svg");  // found whatever the letter case
  EXPECT_EQ(d.prop("btn_Save_db", "glyph").asString(), "/imgs/save.svg");
  EXPECT_EQ(d.prop("btnCloseForm", "glyph").asString(), "/imgs/mine.svg");  // Exit.svg missing: kept
  EXPECT_EQ(d.prop("btn_PostIt", "glyph").asString(), "/imgs/mine.svg");
  EXPECT_EQ(d.caption("pnlHint"), "");
  EXPECT_EQ(d.caption("FormCap"), "Patients");
  EXPECT_TRUE(form.Fx.ISintraweb);
  EXPECT_EQ(form.Fx.GetItem(1), "Hello");
  // The record's Save is the form's default button (Enter after the last box, Ctrl+Enter), nothing else.
  EXPECT_TRUE(d.prop("btn_Save_db", "default").asBool());
  EXPECT_FALSE(d.prop("btnNext_db", "default").asBool());
}

TEST_F(FormSetup, ArabicSessionMirrorsMovementPictures) {
  // Set before the driver is built from the configuration, so that the session starts in Arabic.
  app.setLanguage(true);
  web::TestDriver d(app.config());
  d.startSession();
  auto& form = d.open<TSetupProbe>();
  EXPECT_EQ(d.dir(), "rtl");
  // Mirrored: the First button asks for Last.svg, which the folder holds as LAST.SVG.
  EXPECT_EQ(d.prop("btnFirst_db", "glyph").asString(), "/imgs/LAST.SVG");
  EXPECT_EQ(d.prop("btnNext_db", "glyph").asString(), "/imgs/prev.svg");
  EXPECT_EQ(form.Fx.GetItem(1), "مرحبا");
}

TEST_F(FormSetup, ControlsEditableKeepsEditsEnabledButReadOnly) {
  web::TestDriver d(app.config());
  d.startSession();
  auto& form = d.open<TSetupProbe>();
  // The null entry must be skipped, so a caller may pass a control that does not exist.
  d.run([&] { SetControlsEditable({form.edtName, form.lblName, nullptr}, false); });
  // An edit is locked through ReadOnly and stays enabled, whereas a label is simply disabled. Code
  // that tests Enabled() alone would take the locked edit for an editable one.
  EXPECT_TRUE(form.edtName->Enabled());
  EXPECT_TRUE(form.edtName->ReadOnly());
  EXPECT_FALSE(form.lblName->Enabled());
  d.run([&] { SetControlsEditable({form.edtName, form.lblName}, true); });
  EXPECT_FALSE(form.edtName->ReadOnly());
  EXPECT_TRUE(form.lblName->Enabled());
}

// No driver is started, so there is no session and no main module to return. A search in a folder
// that does not exist gives an empty path instead of an exception.
TEST(FormSetupOutsideASession, DoesNothing) {
  EXPECT_EQ(UniMainModule(), nullptr);
  EXPECT_EQ(FindImageFile("/no/such/folder", "x.svg"), "");
}

}  // namespace
}  // namespace core
