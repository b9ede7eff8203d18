// A browser session of the core whose connection is open on a fresh database (on each engine) holding the
// clinic tables the business look-ups use. Code under test runs inside the session with run(); setUp and
// checks use db() (a second connection to the same database).
#pragma once

#include <functional>

#include "core/tests/business_tables.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_database.h"

namespace coretest {

class BusinessSession : public testdb::BothEngines {
 protected:
  static constexpr int kUser = 7;

  const testdb::Prepared* Preparation() const override {
    static const testdb::Prepared tables{"business", CreateBusinessTables};
    return &tables;
  }
  void SetUp() override {
    testdb::BothEngines::SetUp();
    if (IsSkipped()) return;
    d.startSession();
    run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->Conn.ConnectionParams = database().params();
      m->Conn.Open();
      m->UserInfo.User_id = kUser;
    });
  }
  void TearDown() override {
    if (!IsSkipped()) run([] { core::UniMainModule()->Conn.Close(); });
    testdb::BothEngines::TearDown();
  }

  void run(const std::function<void()>& fn) { d.run(fn); }
  db::Connection& db() { return conn(); }
  // The boxes shown so far, answered (so the next check sees only new ones); their texts.
  std::vector<std::string> takeBoxes() {
    std::vector<std::string> texts;
    for (const auto& b : d.boxes()) texts.push_back(b.text);
    for (size_t i = 0; i < texts.size(); ++i) d.answer(web::mrOk);
    return texts;
  }

  AppFolder app;
  web::TestDriver d{app.config()};
};

}  // namespace coretest
