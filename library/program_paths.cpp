/*
 * Keeps the program's paths in one process-wide store, derived from the executable's name on first
 * use. Getters copy a value out under a shared lock and setters replace it under an exclusive one.
 * The Startup functions read a second copy that is written only during construction, so they need
 * no lock. Each single setter changes one value: SetAppPath leaves the reports, ini and log paths
 * as they were.
 */
#include "library/program_paths.h"

#include <unistd.h>
#include <mutex>
#include <shared_mutex>
#include <system_error>

namespace lib {

namespace {

struct Paths {
  std::string appPath, reportsPath, iniFile, appName, logFile;
};

// Only the last extension is cut: "/opt/app/tool.v2.bin" gives the folder "/opt/app/", the name
// "tool.v2" and "/opt/app/tool.v2.ini". A bare "tool" gets the folder "./".
Paths Derive(const std::string& programFile) {
  const size_t slash = programFile.rfind('/');
  const std::string folder = slash == std::string::npos ? "./" : programFile.substr(0, slash + 1);
  const std::string fileName = slash == std::string::npos ? programFile : programFile.substr(slash + 1);
  const size_t dot = fileName.rfind('.');
  // A leading dot starts a hidden file's name, not an extension.
  const std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  return {folder, folder + "Reports/", folder + stem + ".ini", stem, folder + stem + ".LOG"};
}

std::string ProgramFile() {
  std::string buffer(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return "./sorvaldinet";
  // readlink writes no terminating zero, so the returned length must trim the buffer.
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}

struct Store {
  std::shared_mutex mutex;
  Paths current;
  Paths startup;
  // Members are initialised in declaration order, so current must stay declared before startup,
  // which copies it.
  Store() : current(Derive(ProgramFile())), startup(current) {}
};

Store& store() {
  static Store instance;
  return instance;
}

// Returned by value: the copy is made while the lock is held, so a later Set cannot change it.
std::string Get(std::string Paths::*member) {
  Store& s = store();
  std::shared_lock lock(s.mutex);
  return s.current.*member;
}

void Set(std::string Paths::*member, std::string value) {
  Store& s = store();
  std::unique_lock lock(s.mutex);
  s.current.*member = std::move(value);
}

}  // namespace

std::string AppPath() {
  return Get(&Paths::appPath);
}
std::string ReportsPath() {
  return Get(&Paths::reportsPath);
}
std::string IniFile() {
  return Get(&Paths::iniFile);
}
std::string AppName() {
  return Get(&Paths::appName);
}
std::string LogFile() {
  return Get(&Paths::logFile);
}

void SetAppPath(std::string path) {
  Set(&Paths::appPath, std::move(path));
}
void SetReportsPath(std::string path) {
  Set(&Paths::reportsPath, std::move(path));
}
void SetIniFile(std::string path) {
  Set(&Paths::iniFile, std::move(path));
}
void SetAppName(std::string name) {
  Set(&Paths::appName, std::move(name));
}
void SetLogFile(std::string path) {
  Set(&Paths::logFile, std::move(path));
}

std::string StartupAppPath() {
  return store().startup.appPath;
}
std::string StartupIniFile() {
  return store().startup.iniFile;
}
std::string StartupLogFile() {
  return store().startup.logFile;
}

void SetProgramPathsFrom(const std::string& programFile) {
  // Derived before locking, so the lock is held only for the move.
  Paths derived = Derive(programFile);
  Store& s = store();
  std::unique_lock lock(s.mutex);
  s.current = std::move(derived);
}

}  // namespace lib
