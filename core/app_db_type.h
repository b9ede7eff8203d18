// The database type of the program, read from the program ini at every login: DBType 1 for a database file
// (SQLite, where the system had Access), 2 for a server database (PostgreSQL, where it had SQL Server), and
// IsAccess for the first. All sessions write the same values, taken from the one program ini.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace core {

extern std::atomic<uint8_t> DBType;
extern std::atomic<bool> IsAccess;

// The engine of the saved connection named by "Connection"/"DataSource" of the program ini: false when
// there is no name or the connection has no database name; otherwise IsFile is set for a database file,
// cleared for a server database and left alone for any other engine, and the result is true.
bool ReadConnectionEngine(bool& IsFile);
// The same on given files (the program ini and the data folder's Database.ini).
bool ReadConnectionEngine(bool& IsFile, const std::string& programIni, const std::string& databaseIni);

// Called by the login before it checks the account: reads "AppDBType" of the program ini, the engine of the
// saved connection, sets DBType and IsAccess and writes them back. Without a usable saved connection the
// login is refused: the user is told so (the server goes on serving) and the result is false.
bool ReadAppDBType();

}  // namespace core
