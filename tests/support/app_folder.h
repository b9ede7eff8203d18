// A throwaway program folder for the form tests of every folder, and the web configuration that starts
// sessions on it the way the server does.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "core/start_form.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "platform/web/session.h"
#include "platform/web/web_config.h"

namespace coretest {

// The whole content of a file ("" when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppFolder {
 public:
  AppFolder() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("program-folder-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "files");
    std::filesystem::create_directories(dir_ / "imgs");
    std::filesystem::create_directories(dir_ / "temp");
  }
  ~AppFolder() {
    std::error_code ignored;  // a destructor that threw would end the test program
    std::filesystem::remove_all(dir_, ignored);
  }
  AppFolder(const AppFolder&) = delete;
  AppFolder& operator=(const AppFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::string path() const { return dir_.string() + "/"; }
  std::string dataFolder() const { return path() + "files/"; }

  // Picture files of imgs/, named as given (their content does not matter to the server side).
  void addImages(std::initializer_list<const char*> names) const {
    for (const char* name : names) std::ofstream(dir_ / "imgs" / name) << "<svg/>";
  }
  // The language a client machine keeps in Sorvaldinet.ini.
  void setLanguage(bool arabic, const std::string& address = "127.0.0.1") const {
    lib::WriteIniValue(path() + "Sorvaldinet.ini", "Lang", "RTL_" + address + "_0_0_0", arabic ? "1" : "0");
  }

  // The server's session hooks, except that a new session shows no first page: each test opens what it
  // tests.
  web::WebConfig config() const {
    web::WebConfig c;
    c.programFolder = dir_;
    c.sessionFilesRoot = dir_ / "temp";
    core::ConfigureSessions(c);
    c.onSessionStart = [](web::Session& session) { session.get<core::TUniMainModule>(); };
    return c;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace coretest
