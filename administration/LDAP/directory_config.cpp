/*
 * Builds the settings for reaching the directory from the "Directory" section of an ini file. Each
 * field starts with the default of DirectorySettings, which serves as the fallback when its key is
 * read. The service password takes a separate path: the ini file gives only a file name, and
 * ReadSecretFile returns the content or an empty string.
 */
#include "administration/LDAP/directory_config.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/log_file.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "library/program_paths.h"

namespace admin {

namespace {

std::string ReadSecretFile(const std::string& path) {
  if (path.empty()) return {};
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    core::WriteLog("Directory: the service password file cannot be read: " + path);
    return {};
  }
  // Looks at the group and other permission bits only: 0600 gives 0 and passes, while 0640 leaves
  // 040 and is refused.
  if ((st.st_mode & 077) != 0) {
    core::WriteLog("Directory: the service password file may be read by others and is not used: " + path);
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  // Binary mode keeps the bytes as stored, and only line ends at the tail are cut, so a trailing
  // space stays part of the password. If the file cannot be opened, the result is empty.
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace

directory::DirectorySettings ReadDirectorySettings(const std::string& iniFile) {
  directory::DirectorySettings s;
  auto read = [&](const char* key, std::string& field) {
    field = lib::ReadIniValue(iniFile, "Directory", key, field);
  };
  read("Uri", s.uri);
  read("BaseDn", s.baseDn);
  read("Domain", s.domain);
  read("ServiceDn", s.serviceDn);
  read("AccountFilter", s.accountFilter);
  read("GroupFilter", s.groupFilter);
  read("AccountAttribute", s.accountAttribute);
  read("FullNameAttribute", s.fullNameAttribute);
  read("DescriptionAttribute", s.descriptionAttribute);
  read("GroupNameAttribute", s.groupNameAttribute);
  read("MemberAttribute", s.memberAttribute);
  read("GroupTypeAttribute", s.groupTypeAttribute);
  read("DisabledFilter", s.disabledFilter);
  read("LockedFilter", s.lockedFilter);
  read("PasswordExpiredFilter", s.passwordExpiredFilter);
  read("PasswordNeverExpiresFilter", s.passwordNeverExpiresFilter);
  read("PasswordCannotChangeFilter", s.passwordCannotChangeFilter);
  std::string timeout = std::to_string(s.timeoutSeconds);
  read("TimeoutSeconds", timeout);
  // Text that is no number gives 0 in atoi, and the lower bound turns it into 1, as it does with
  // "-5"; "30" stays 30.
  s.timeoutSeconds = std::max(1, std::atoi(timeout.c_str()));
  s.servicePassword = ReadSecretFile(lib::ReadIniValue(iniFile, "Directory", "ServicePasswordFile", ""));
  return s;
}

directory::DirectorySettings ProgramDirectorySettings() {
  core::TUniMainModule* m = core::UniMainModule();
  return ReadDirectorySettings(m ? m->IniFileName() : lib::IniFile());
}

}  // namespace admin
