// What the form tests share: the demo forms, a private folder for session files, a fresh session.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/web/test_driver.h"
#include "platform/web/tests/demo_forms.h"
#include "platform/web/web_config.h"

namespace webtest {

inline web::WebConfig demoConfig() {
  web::WebConfig c;
  c.sessionFilesRoot = std::filesystem::temp_directory_path() / ("web-tests-" + std::to_string(::getpid()));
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
