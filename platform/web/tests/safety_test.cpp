// The server accepts an event only for a reachable control of a form shown in that session, with values
// of the control's type; sessions cannot reach each other's forms or files.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/web/protocol.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "platform/web/tests/test_config.h"

namespace {

using web::Json;

class Safety : public webtest::DemoSession {};

TEST_F(Safety, EventsForHiddenDisabledOrUnknownControlsAreRefused) {
  d.run([&] {
    main().btnDelete->setVisible(false);
    main().btnSave->setEnabled(false);
    main().pnlOptions->setVisible(false);
    main().pnlOptions->add<web::Button>("btnInsideHidden", web::Text::Same("x"));
  });
  std::string form = d.topFormId();
  struct Case {
    const char* control;
    const char* event;
    const char* reason;
  } cases[] = {
      {"btn_Del_db", "click", "the control is hidden or disabled"},
      {"btn_Save_db", "click", "the control is hidden or disabled"},
      {"btnInsideHidden", "click", "the control is hidden or disabled"},  // hidden through its parent
      {"btnNowhere", "click", "no such control"},
      {"btn_Add_db", "explode", "unknown event 'explode'"},
      {"lblStatus", "click", "unknown event 'click'"},
      {"btn_Add_db", "timer", "unknown event 'timer'"},  // a tick is no way around modality
  };
  for (auto& c : cases) {
    EXPECT_FALSE(d.send(form, c.control, c.event)) << c.control;
    EXPECT_EQ(d.lastRejection(), c.reason) << c.control;
  }
  EXPECT_EQ(main().saves, 0);
  EXPECT_EQ(main().patients.rowCount(), 120);
}

TEST_F(Safety, ARefusedEventChangesNothingEvenWithValidValuesBeforeTheBadOne) {
  Json values = Json::array();
  for (auto [c, v] :
       std::vector<std::pair<const char*, Json>>{{"edtName", Json("Sara")}, {"edtAge", Json("old")}}) {
    Json j = Json::object();
    j["control"] = c;
    j["value"] = v;
    values.push(j);
  }
  EXPECT_FALSE(d.send(d.topFormId(), "btn_Add_db", "click", Json(), values));
  EXPECT_EQ(main().findAs<web::Label>("lblStatus")->Caption().en, "Ready");
}

TEST_F(Safety, ValuesForUnusableControlsAreRefused) {
  d.run([&] { main().edtAmount->setVisible(false); });
  for (const char* control : {"edtAmount", "lblStatus", "btn_Add_db", "nothing"}) {
    Json values = Json::array();
    Json j = Json::object();
    j["control"] = control;
    j["value"] = "1";
    values.push(j);
    EXPECT_FALSE(d.send(d.topFormId(), "btn_Add_db", "click", Json(), values)) << control;
  }
}

TEST_F(Safety, WrongTokenOrProtocolVersionIsRefused) {
  Json r = Json::object();
  r["v"] = web::kProtocolVersion;
  r["token"] = std::string(32, '0');
  r["form"] = d.topFormId();
  r["control"] = "btn_Add_db";
  r["event"] = "click";
  std::lock_guard lock(d.session().mutex());
  EXPECT_EQ(d.session().handleEvent(r).get("reason").asString(), "bad token");
  r["token"] = d.session().token();
  r["v"] = 99;
  EXPECT_EQ(d.session().handleEvent(r).get("reason").asString(), "protocol version");
}

TEST_F(Safety, FormsThatAreNotShownTakeNoEvents) {
  d.click("btnPickClinic");
  std::string dialog = d.topFormId();
  d.click("btnCancel");
  EXPECT_FALSE(d.send(dialog, "btnOk", "click"));
  EXPECT_EQ(d.lastRejection(), "no such window is shown");
}

TEST(SessionIsolation, TwoSessionsCannotReachEachOthersFormsOrFiles) {
  web::TestDriver a(webtest::demoConfig());
  a.startSession();
  web::TestDriver b(a);
  b.startSession("10.0.0.2");
  ASSERT_NE(a.session().id(), b.session().id());
  EXPECT_NE(a.session().token(), b.session().token());
  EXPECT_GE(a.session().id().size(), 32u);  // 128 bits in hex

  // Form ids are per session; b's event names a's form and control, with a's token even.
  a.click("btnPickClinic");
  std::string aDialog = a.topFormId();
  Json r = Json::object();
  r["v"] = web::kProtocolVersion;
  r["token"] = a.session().token();
  r["form"] = aDialog;
  r["control"] = "btnCancel";
  r["event"] = "click";
  {
    std::lock_guard lock(b.session().mutex());
    EXPECT_FALSE(b.session().handleEvent(r).get("ok").asBool());
  }
  EXPECT_EQ(a.formIds().size(), 2u);

  // A file of a's folder is published only to a.
  std::string url;
  a.run([&] {
    auto path = a.session().newFile("R", "pdf");
    std::ofstream(path) << "%PDF-1.4";
    url = a.session().publish(path);
  });
  std::string name = url.substr(7);
  EXPECT_FALSE(a.session().publishedFile(name).empty());
  EXPECT_TRUE(b.session().publishedFile(name).empty());
  EXPECT_NE(a.session().folder(), b.session().folder());
  // The folder's name tells nothing of the session's cookie, and only the server's user may enter it.
  for (auto* s : {&a.session(), &b.session()}) {
    EXPECT_EQ(s->folder().filename().string().find(s->id().substr(0, 8)), std::string::npos);
    EXPECT_EQ(std::filesystem::status(s->folder()).permissions(), std::filesystem::perms::owner_all);
  }
  // Nothing outside the session's folder can be published.
  EXPECT_THROW(b.session().publish(a.session().publishedFile(name)), std::invalid_argument);
  EXPECT_THROW(b.session().publish("/etc/passwd"), std::invalid_argument);
  EXPECT_THROW(b.session().newFile("../x", "pdf"), std::invalid_argument);
  EXPECT_THROW(b.session().newFile("R", "p/df"), std::invalid_argument);
}

}  // namespace

namespace {

TEST(Retries, TheSameRequestSentTwiceRunsItsHandlerOnce) {
  web::TestDriver d(webtest::demoConfig());
  d.startSession();
  auto& s = d.session();
  web::Json r = web::Json::object();
  r["v"] = web::kProtocolVersion;
  r["token"] = s.token();
  r["seq"] = 7;
  r["form"] = d.topFormId();
  r["control"] = "btn_Add_db";
  r["event"] = "click";
  std::lock_guard lock(s.mutex());
  web::Json first = s.handleEvent(r);
  web::Json again = s.handleEvent(r);
  EXPECT_EQ(first, again);
  EXPECT_EQ(s.get<demo::TDemoMain>().pnlOptions->children().size(), 1u);
  r["seq"] = 8;
  s.handleEvent(r);
  EXPECT_EQ(s.get<demo::TDemoMain>().pnlOptions->children().size(), 2u);
  // An older number (a request copied and sent again later) runs nothing; nor does one without a number.
  r["seq"] = 7;
  EXPECT_EQ(s.handleEvent(r).get("reason").asString(), "sequence number already used");
  r.erase("seq");
  EXPECT_EQ(s.handleEvent(r).get("reason").asString(), "sequence number missing");
  EXPECT_EQ(s.get<demo::TDemoMain>().pnlOptions->children().size(), 2u);
}

}  // namespace
