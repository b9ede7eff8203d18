#include "core/log_file.h"

#include <string>

#include "core/uni_main_module.h"
#include "library/trace_log.h"

namespace core {

std::string LogFileName(const std::string& dataFolder) {
  return dataFolder + "Sorvaldi.LOG";
}

void WriteLogIn(const std::string& dataFolder, std::string_view line) {
  try {
    std::string text(line);
    for (char& c : text) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    // AppendLogLine serialises appends process-wide and writes the line in one piece.
    lib::AppendLogLine(LogFileName(dataFolder), text);
  } catch (...) {
    // A log line must never break the action that writes it.
  }
}

void WriteLog(std::string_view line) {
  std::string folder;
  try {
    folder = CurrentDataFolder();
  } catch (...) {
    return;  // no session module to be had (one being built, say): the line is dropped, never the caller
  }
  WriteLogIn(folder, line);
}

}  // namespace core
