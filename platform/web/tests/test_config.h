// What the form tests share: the demo forms, a private folder for session files, a fresh session.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/web/test_driver.h"
#include "platform/web/tests/demo_forms.h"
#include "platform/web/web_config.h"

namespace webtest {

// Where the demo sessions keep their files: one folder for the whole test program.
inline std::filesystem::path sessionFilesRoot() {
  return std::filesystem::temp_directory_path() / ("web-tests-" + std::to_string(::getpid()));
}

// Each session removes its own folder when it ends; the folder they share goes when the tests are done.
class RemoveSessionFilesRoot : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(sessionFilesRoot(), ec);
  }
};
inline ::testing::Environment* const kRemoveSessionFilesRoot =
    ::testing::AddGlobalTestEnvironment(new RemoveSessionFilesRoot);

inline web::WebConfig demoConfig() {
  web::WebConfig c;
  c.sessionFilesRoot = sessionFilesRoot();
  c.onSessionStart = demo::startDemoSession;
  return c;
}

// A browser on a fresh session of the demo forms.
class DemoSession : public ::testing::Test {
 protected:
  void SetUp() override { d.startSession(); }
  demo::TDemoMain& main() { return d.session().get<demo::TDemoMain>(); }
  web::TestDriver d{demoConfig()};
};

}  // namespace webtest
