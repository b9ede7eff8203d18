// The session's data folder: files/DatabasePath.ini, section "path", key "current" (default "files"),
// resolved against the server's start folder.
//
// The value was written for Windows paths; it is read here with these POSIX rules (backslashes count as
// slashes, the result always ends in "/"):
//   ""                      the start folder
//   ".\x" or "./x"          start folder + x
//   "..\x" or "../x"        one folder up per leading "..\" (never above "/"), then x
//   "/x" or "\x"            an absolute path, used as it stands (Windows gave it the start folder's drive)
//   "\\server\share\x"      an absolute path "/server/share/x" (a share is mounted somewhere; no UNC here)
//   "D:\x" or "D:/x"        the drive letter has no meaning here: dropped, "/x" as an absolute path
//   anything else           start folder + value
#pragma once

#include <string>
#include <string_view>

namespace core {

// startPath is a folder ending in "/".
std::string ResolveDataFolder(std::string_view value, const std::string& startPath);
// Reads startPath + "files/DatabasePath.ini" and resolves its value; a missing file or key gives
// startPath + "files/".
std::string ReadDataFolder(const std::string& startPath);

}  // namespace core
