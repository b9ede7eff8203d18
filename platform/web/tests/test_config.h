// The configuration the form tests share: the demo forms, a private folder for session files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/web/web_config.h"
#include "platform/web/tests/demo_forms.h"

namespace webtest {

inline web::WebConfig demoConfig() {
  web::WebConfig c;
  c.sessionFilesRoot = std::filesystem::temp_directory_path() / ("web-tests-" + std::to_string(::getpid()));
  c.onSessionStart = demo::startDemoSession;
  return c;
}

}  // namespace webtest
