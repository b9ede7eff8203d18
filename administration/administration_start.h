// How the administration subsystem plugs into program start and session start.
//
//   RegisterAdministration()        once at program start, before any connection: the SQL routines for every
//                                   SQLite connection, the schema upgrade the session module runs, the
//                                   core's services for connecting a session and resetting the fixed lists,
//                                   and the named command "OpenConnectionWizard" (administrators only).
//   EnsureDefaultDatabase(folder)   at program start: a fresh installation gets its SQLite database in the
//                                   data folder, through the same creation code as the wizard's.
//   IssueSetupToken()               (connection_wizard_access.h) the one-time token to print at start, only
//                                   while DatabaseConfigured() is false.
//   ConnectSessionDatabase()        from the main form's and the login form's show handlers: connects the
//                                   session (opening the wizard when there is no usable definition) and
//                                   upgrades the schema; the caller then loads the settings.
#pragma once

#include <string>

namespace admin {

void RegisterAdministration();

struct DefaultDatabase {
  bool created = false;  // false: a connection was already configured (or creation failed: see error)
  std::string file;      // the new SQLite file
  std::string userName;  // the first administrator
  std::string error;
};
// Does nothing when [Connection] already names a connection or a server. programFolder ends in "/".
DefaultDatabase EnsureDefaultDatabase(const std::string& programFolder);

// True when the session's Conn is open (and its schema current) afterwards.
bool ConnectSessionDatabase();

// True when the program's ini names a connection that has a saved definition: the database every session
// connects to, whether or not it can be reached now. Outside a session the program folder's data folder
// is read.
bool DatabaseConfigured();

class TTovinAdoConnection;
// The session's connection object (created on first use), its messages in the session's language.
TTovinAdoConnection& SessionConnection();

}  // namespace admin
