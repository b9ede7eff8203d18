#include "core/log_file.h"

#include <optional>
#include <string>

#include "core/uni_main_module.h"
#include "library/log_writer.h"

namespace core {
namespace {

// One entry is one line: line breaks inside the text become spaces, so a logged value cannot forge
// another entry.
std::string OneLine(std::string_view line) {
  std::string text(line);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

// The session's data folder; none when there is no session module to be had (one being built, say): the
// line is then dropped, never the caller.
std::optional<std::string> DataFolderOrNone() {
  try {
    return CurrentDataFolder();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::string LogFileName(const std::string& dataFolder) {
  return dataFolder + "Sorvaldi.LOG";
}

void WriteLogIn(const std::string& dataFolder, std::string_view line) {
  try {
    lib::WriteLogLineNow(LogFileName(dataFolder), OneLine(line));
  } catch (...) {
    // A log line must never break the action that writes it.
  }
}

void WriteLog(std::string_view line) {
  if (auto folder = DataFolderOrNone()) WriteLogIn(*folder, line);
}

void WriteLogQueued(std::string_view line) {
  auto folder = DataFolderOrNone();
  if (!folder) return;
  try {
    lib::QueueLogLine(LogFileName(*folder), OneLine(line));
  } catch (...) {
    // As above.
  }
}

}  // namespace core
