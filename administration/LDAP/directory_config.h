// Where the program finds its directory: section "Directory" of Sorvaldinet.ini.
//   Uri, BaseDn, Domain, ServiceDn, ServicePasswordFile, AccountFilter, GroupFilter, AccountAttribute,
//   FullNameAttribute, DescriptionAttribute, GroupNameAttribute, MemberAttribute, GroupTypeAttribute,
//   DisabledFilter, LockedFilter, PasswordExpiredFilter, PasswordNeverExpiresFilter,
//   PasswordCannotChangeFilter, TimeoutSeconds
// The service account's password is a secret and is not kept in the ini file: ServicePasswordFile names a
// file readable by the server only (mode 0600), whose whole content is the password (a trailing newline
// is cut). A file that others may read is refused, so the secret is not used from an open place.
#pragma once

#include <string>

#include "platform/directory/directory_settings.h"

namespace admin {

directory::DirectorySettings ReadDirectorySettings(const std::string& iniFile);
// The settings of the session's Sorvaldinet.ini (the program's ini file outside a session).
directory::DirectorySettings ProgramDirectorySettings();

}  // namespace admin
