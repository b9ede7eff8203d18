#include "core/log_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/core_test_app.h"

namespace core {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CoreLogFile : public testing::Test {
 protected:
  void TearDown() override { fs::permissions(dir_, fs::perms::owner_all); }
  coretest::AppFolder app_;
  const fs::path& dir_ = app_.dir();
  std::string folder_ = app_.path();
};

TEST_F(CoreLogFile, AppendsWholeLinesToSorvaldiLog) {
  WriteLogIn(folder_, "Login: Emp ID: 7");
  WriteLogIn(folder_, "Exec:no such table: X\nSelect *\r\nFrom X");
  WriteLogIn(folder_, "سجل عربي");
  auto lines = Lines(dir_ / "Sorvaldi.LOG");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Login: Emp ID: 7");
  EXPECT_EQ(lines[1], "Exec:no such table: X Select *  From X");  // one entry stays one line
  EXPECT_EQ(lines[2], "سجل عربي");
}

TEST_F(CoreLogFile, ConcurrentWritersNeverInterleave) {
  constexpr int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::string line(100 + t * 50, static_cast<char>('a' + t));
      for (int i = 0; i < kLines; ++i) WriteLogIn(folder_, line);
    });
  }
  for (auto& th : threads) th.join();
  auto lines = Lines(dir_ / "Sorvaldi.LOG");
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  for (const auto& line : lines) {
    ASSERT_FALSE(line.empty());
    int t = line[0] - 'a';
    ASSERT_EQ(line, std::string(100 + t * 50, line[0]));
  }
}

TEST_F(CoreLogFile, UnwritableFolderDropsTheLineQuietly) {
  EXPECT_NO_THROW(WriteLogIn(folder_ + "missing/", "lost"));
  std::ofstream(dir_ / "plain") << "x";
  EXPECT_NO_THROW(WriteLogIn(folder_ + "plain/", "lost"));  // a file where the folder should be
  EXPECT_FALSE(fs::exists(dir_ / "Sorvaldi.LOG"));

  if (::geteuid() == 0) return;  // root writes into read-only folders anyway
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NO_THROW(WriteLogIn(folder_, "lost"));
  EXPECT_FALSE(fs::exists(dir_ / "Sorvaldi.LOG"));
}

}  // namespace
}  // namespace core
