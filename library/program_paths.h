// Program-wide paths, shared by every session. At start they come from the program file (/proc/self/exe);
// the session module replaces them when a session starts. Folders are POSIX paths ending in "/".
//   AppPath      folder of the program file, "/opt/sorvaldi/"
//   ReportsPath  AppPath + "Reports/"
//   IniFile      program file with its extension (if any) replaced by ".ini"
//   AppName      program file name without folder and extension
//   LogFile      program file with its extension replaced by ".LOG"
// Reads and writes are guarded, so sessions may replace them while others read.
#pragma once

#include <string>

namespace lib {

std::string AppPath();
std::string ReportsPath();
std::string IniFile();
std::string AppName();
std::string LogFile();

void SetAppPath(std::string path);
void SetReportsPath(std::string path);
void SetIniFile(std::string path);
void SetAppName(std::string name);
void SetLogFile(std::string path);

// The start-up values, never replaced (the options connection keeps using them).
std::string StartupAppPath();
std::string StartupIniFile();
std::string StartupLogFile();

// Derives the five values from a program file name (what start-up does with /proc/self/exe).
void SetProgramPathsFrom(const std::string& programFile);

}  // namespace lib
