// The program's log: plain lines appended to Sorvaldi.LOG in the session's data folder (logins, ledger
// updates, failed statements, SMS answers, database creation and migration steps). No time stamps: what a
// line says is its writer's choice. Lines go through the library's log writer (library/log_writer.h): one
// queue in the order they were logged, no file opened per line and no lock held while a file is written.
#pragma once

#include <string>
#include <string_view>

namespace core {

// The log file of a data folder (a folder ending in "/").
std::string LogFileName(const std::string& dataFolder);

// Appends one whole UTF-8 line to the log of the current session's data folder. Never throws: a line that
// cannot be written is dropped. Line breaks inside the text become spaces, so one entry is one line and a
// logged value cannot forge another entry.
void WriteLog(std::string_view line);
// The same into the log of a given data folder.
void WriteLogIn(const std::string& dataFolder, std::string_view line);
// Like WriteLog, but returns at once: the line is written within a tenth of a second, or at a clean stop.
// For the lines of busy roads, such as the trace of every ledger posting.
void WriteLogQueued(std::string_view line);

}  // namespace core
