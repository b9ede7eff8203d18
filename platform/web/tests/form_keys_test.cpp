// Form key maps: a bound key is a click of its button, checked on the server as a click is.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/form.h"
#include "platform/web/tests/test_config.h"

namespace {

class FormKeys : public webtest::DemoSession {};

TEST(KeyNames, SpellingsAreReadIntoOneName) {
  struct Case {
    const char* typed;
    const char* name;
  } cases[] = {
      {"F12", "F12"},
      {"f8", "F8"},
      {"Esc", "Escape"},
      {"ctrl+del", "Ctrl+Delete"},
      {"Shift+Ctrl+s", "Ctrl+Shift+S"},
      {"Alt+1", "Alt+1"},
      {"Insert", "Insert"},
      {"F13", ""},
      {"F0", ""},
      {"Ctrl+", ""},
      {"Super+F2", ""},
      {"Tab", ""},
      {"", ""},
      {"F012", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(web::KeyName(c.typed), c.name) << c.typed;
}

TEST_F(FormKeys, TheFormSendsItsKeyMapAndABoundKeyClicksItsButton) {
  const web::Json* form = d.form(d.topFormId());
  ASSERT_NE(form, nullptr);
  const web::Json& keys = form->get("props").get("keys");
  EXPECT_EQ(keys.get("F12").asString(), "btn_Save_db");
  EXPECT_EQ(keys.get("Ctrl+Delete").asString(), "btn_Del_db");

  // The typed value travels with the key, as with a click.
  d.type("edtName", "Layla");
  ASSERT_TRUE(d.pressShortcut("F12")) << d.lastRejection();
  EXPECT_EQ(main().saves, 1);
  EXPECT_EQ(d.caption("lblStatus"), "Saved Layla");
  // Any spelling the server knows reaches the same button.
  ASSERT_TRUE(d.pressShortcut("f12")) << d.lastRejection();
  EXPECT_EQ(main().saves, 2);
}

TEST_F(FormKeys, AKeyIsRefusedLikeAClickOfAHiddenOrDisabledButtonOrWhenNothingIsBound) {
  EXPECT_FALSE(d.pressShortcut("F5"));
  EXPECT_EQ(d.lastRejection(), "no action on this key");

  d.run([&] { main().btnSave->setEnabled(false); });
  EXPECT_FALSE(d.pressShortcut("F12"));
  EXPECT_EQ(d.lastRejection(), "the control is hidden or disabled");
  d.run([&] {
    main().btnSave->setEnabled(true);
    main().btnSave->parent()->setVisible(false);  // the toolbar it sits on
  });
  EXPECT_FALSE(d.pressShortcut("F12"));
  EXPECT_EQ(main().saves, 0);

  d.run([&] {
    main().btnSave->parent()->setVisible(true);
    main().unbindKey("F12");
  });
  EXPECT_FALSE(d.pressShortcut("F12"));
  EXPECT_EQ(main().saves, 0);
}

TEST_F(FormKeys, OnlyTheTopModalFormTakesKeys) {
  ASSERT_TRUE(d.pressShortcut("F8"));  // the discount dialog, modal
  ASSERT_EQ(d.formIds().size(), 2u);
  const std::string mainId = d.formIds().front();
  EXPECT_FALSE(d.pressShortcut("F12", mainId));
  EXPECT_EQ(d.lastRejection(), "another window is modal");
  EXPECT_EQ(main().saves, 0);
}

TEST_F(FormKeys, BindingAnUnknownKeyIsAProgrammingError) {
  d.run([&] { EXPECT_THROW(main().bindKey("Hyper+Q", *main().btnSave), std::invalid_argument); });
}

}  // namespace
