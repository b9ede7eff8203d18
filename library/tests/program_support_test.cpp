// Program-wide paths, the trace log, starting programs and the string-list component.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "library/program_paths.h"
#include "library/run_and_wait.h"
#include "library/tests/recording_sink.h"
#include "library/tests/temp_folder.h"
#include "library/trace_log.h"
#include "library/tx11_strings.h"
#include "platform/web/silent_abort.h"

namespace {

using namespace lib;
namespace fs = std::filesystem;

// Two sets of paths are at work: the start-up ones stay with the test binary, while
// SetProgramPathsFrom moves the current ones.
TEST(ProgramPaths, DerivedFromTheProgramFile) {
  // At start they come from this test binary itself.
  const fs::path self = fs::canonical("/proc/self/exe");
  EXPECT_EQ(StartupAppPath(), self.parent_path().string() + "/");
  EXPECT_EQ(StartupIniFile(), (self.parent_path() / self.stem()).string() + ".ini");

  SetProgramPathsFrom("/opt/sorvaldi/Sorvaldinet.exe");
  EXPECT_EQ(AppPath(), "/opt/sorvaldi/");
  EXPECT_EQ(ReportsPath(), "/opt/sorvaldi/Reports/");
  EXPECT_EQ(IniFile(), "/opt/sorvaldi/Sorvaldinet.ini");
  EXPECT_EQ(AppName(), "Sorvaldinet");
  EXPECT_EQ(LogFile(), "/opt/sorvaldi/Sorvaldinet.LOG");
  // With or without an extension, the last part of the path gives the base name to which .ini is
  // added.
  SetProgramPathsFrom("/opt/sorvaldi/sorvaldinet");
  EXPECT_EQ(IniFile(), "/opt/sorvaldi/sorvaldinet.ini");
  SetReportsPath("/data/Reports/");
  EXPECT_EQ(ReportsPath(), "/data/Reports/");
  EXPECT_EQ(StartupIniFile(), (self.parent_path() / self.stem()).string() + ".ini");  // never replaced
  // Derives the current paths from the binary again, which also drops the reports path set above,
  // so later tests do not work with /opt/sorvaldi.
  SetProgramPathsFrom(self.string());
}

// getline drops the \n and adds no entry for the end of the file, so a log that ends in \n gives
// one entry per line.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TraceLog, WholeLinesFromManyThreads) {
  test::TempFolder folder;
  const fs::path& dir = folder.path();
  const fs::path file = dir / "lib.LOG";
  const std::string saved = LogFile();
  SetLogFile(file.string());
  TraceLog("ERROR: Conn.OpenSettingsTable سطر");
  // Lines this long make it likely that a write done in pieces, or mixed with another thread's,
  // shows up as a damaged line.
  const std::string longLine(5000, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) TraceLog(longLine);
    });
  }
  for (auto& th : threads) th.join();
  SetLogFile(saved);

  const auto lines = Lines(file);
  // One first line plus 4 threads * 50 lines makes 201.
  ASSERT_EQ(lines.size(), 201u);
  EXPECT_EQ(lines[0], "ERROR: Conn.OpenSettingsTable سطر");
  for (size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(lines[i], longLine) << i;
  EXPECT_THROW(AppendLogLine((dir / "no" / "x.LOG").string(), "x"), std::system_error);
}

// -1 stands for three outcomes that a caller cannot tell apart: the program did not start, it was
// ended by a signal, or nobody waited for it.
TEST(RunAndWait, ExitCodesAndArgumentsAsGiven) {
  EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "exit 3"}, true), 3);
  EXPECT_EQ(RunAndWait("true", {}, true), 0);
  EXPECT_EQ(RunAndWait("/no/such/program", {}, true), -1);
  EXPECT_EQ(RunAndWait("/no/such/program", {}, false), -1);
  EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "kill -9 $$"}, true), -1);  // ended by a signal

  // An argument reaches the program as one value: nothing in it is read as a command.
  test::TempFolder folder;
  const fs::path out = folder.path() / "run_and_wait.out";
  // If a shell read this text, its touch command would create the file out, and the check below
  // would find it.
  const std::string tricky = "a b; touch " + out.string() + " $(id)";
  // sh takes the argument after the script as $0, so the extra "sh" is needed to put the two
  // copies of tricky into $1 and $2.
  EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "test \"$1\" = \"$2\"", "sh", tricky, tricky}, true), 0);
  EXPECT_EQ(RunAndWait("/bin/echo", {tricky}, true), 0);
  EXPECT_FALSE(fs::exists(out));

  EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "exit 0"}, false), -1);  // no wait: no exit code
}

TEST(Tx11Strings, GetString) {
  test::RecordingSink sink;
  Tx11Strings script("CreateScript");
  script.SetStrings({"Create Table A (x int);", "Create Table B (y int);"});
  EXPECT_EQ(script.Count(), 2);
  EXPECT_EQ(script.GetString(1), "Create Table B (y int);");
  EXPECT_THROW(script.GetString(2), web::SilentAbort);
  EXPECT_THROW(script.GetString(-1), web::SilentAbort);
  ASSERT_EQ(sink.boxes.size(), 2u);
  EXPECT_EQ(sink.boxes[0].text, "CreateScript.GetString: Index out of range.");
  EXPECT_EQ(sink.boxes[0].caption, "Error");
}

}  // namespace
