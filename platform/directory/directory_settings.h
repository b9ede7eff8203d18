// Where the directory is and how its entries are read. Every attribute name and filter is a setting, so
// the client fits an OpenLDAP tree as well as another directory's layout. The service account's password
// is a secret: whoever fills this keeps it out of logs and answers to the browser.
#pragma once

#include <string>

namespace directory {

struct DirectorySettings {
  std::string uri;        // "ldap://host:port/"; empty: no directory configured
  std::string baseDn;     // where accounts and groups are searched
  std::string domain;     // the label imported users carry after "@" ("clinic" for "layla@clinic")
  std::string serviceDn;  // the account that searches; empty: search anonymously
  std::string servicePassword;
  // Filters select the classes; the account name is matched on accountAttribute.
  std::string accountFilter = "(objectClass=inetOrgPerson)";
  std::string groupFilter = "(objectClass=groupOfNames)";
  std::string accountAttribute = "uid";
  std::string fullNameAttribute = "cn";
  std::string descriptionAttribute = "description";
  std::string groupNameAttribute = "cn";
  std::string memberAttribute = "member";               // holds the members' DNs
  std::string groupTypeAttribute = "businessCategory";  // "2" global, "4" local, else unknown
  // An account matching one of these (checked on the account's own entry) is disabled, locked out or has
  // an expired password. Empty: never.
  std::string disabledFilter = "(employeeType=disabled)";
  std::string lockedFilter = "(pwdAccountLockedTime=*)";
  std::string passwordExpiredFilter;
  std::string passwordNeverExpiresFilter;
  std::string passwordCannotChangeFilter;
  int timeoutSeconds = 10;

  bool configured() const { return !uri.empty() && !baseDn.empty(); }
};

}  // namespace directory
