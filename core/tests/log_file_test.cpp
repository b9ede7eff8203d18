/*
 * Checks that log entries reach Sorvaldi.LOG whole, in order and without ever throwing at the
 * caller. WriteLogIn is expected to have its line in the file on return, while lib::QueueLogLine
 * may hold lines until a flush, a later WriteLogIn to the same file or a normal program exit. The
 * tests mix both routes into one file and read it back line by line.
 */
#include "core/log_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "library/log_writer.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list. Only "\n" ends a line, so a stray "\r" would
// remain in the text and fail a comparison.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CoreLogFile : public testing::Test {
 protected:
  // One test makes the folder read-only. Members are destroyed after TearDown, so app_ finds it
  // writable again.
  void TearDown() override { fs::permissions(dir_, fs::perms::owner_all); }
  coretest::AppFolder app_;
  // A reference into app_, which must therefore stay declared above it.
  const fs::path& dir_ = app_.dir();
  std::string folder_ = app_.path();
};

TEST_F(CoreLogFile, AppendsWholeLinesToSorvaldiLog) {
  WriteLogIn(folder_, "Login: Emp ID: 7");
  // Each line break character becomes one space, so "\r\n" leaves two.
  WriteLogIn(folder_, "Exec:no such table: X\nSelect *\r\nFrom X");
  WriteLogIn(folder_, "سجل عربي");
  auto lines = Lines(dir_ / "Sorvaldi.LOG");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Login: Emp ID: 7");
  EXPECT_EQ(lines[1], "Exec:no such table: X Select *  From X");  // one entry stays one line
  EXPECT_EQ(lines[2], "سجل عربي");
}

TEST_F(CoreLogFile, ConcurrentWritersNeverInterleaveAndKeepTheirOrder) {
  // Half the writers queue their lines (as the ledger postings do), half wait for theirs.
  constexpr int kThreads = 8, kLines = 200;
  const std::string file = LogFileName(folder_);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Every thread has its own letter and length, from 100 times "a" to 450 times "h", so a line
      // mixed from two writers cannot match.
      const std::string filler(100 + t * 50, static_cast<char>('a' + t));
      for (int i = 0; i < kLines; ++i) {
        const std::string line = filler + " " + std::to_string(i);
        if (t % 2 == 0)
          lib::QueueLogLine(file, line);
        else
          WriteLogIn(folder_, line);
      }
    });
  }
  for (auto& th : threads) th.join();
  // Flushing after the joins means no thread can still add to the queue when the file is read.
  lib::FlushLogs();
  auto lines = Lines(dir_ / "Sorvaldi.LOG");
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  // Order is promised only within a thread, hence one counter per thread.
  std::vector<int> next(kThreads, 0);
  for (const auto& line : lines) {
    ASSERT_FALSE(line.empty());
    const int t = line[0] - 'a';
    ASSERT_EQ(line, std::string(100 + t * 50, line[0]) + " " + std::to_string(next[t]++));
  }
}

TEST_F(CoreLogFile, QueuedLinesGoOutInTheirPlaceAndAtAStop) {
  const std::string file = LogFileName(folder_);
  lib::QueueLogLine(file, "posting 1");
  lib::QueueLogLine(file, "posting 2");
  WriteLogIn(folder_, "error after the postings");  // written with everything queued before it
  EXPECT_EQ(Lines(dir_ / "Sorvaldi.LOG"),
            (std::vector<std::string>{"posting 1", "posting 2", "error after the postings"}));

  // A program that ends normally writes what it queued, however many lines and files (the child is a fork
  // of this process, so it writes into the same folders).
  const std::string other = folder_ + "files/Sorvaldi.LOG";
  // WriteLogIn has already emptied the queue, so the child inherits no pending lines that would be
  // written twice.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Odd numbers go to the main log and even ones to the other: 2500 each, with 4999 last in the
    // main log.
    for (int i = 0; i < 5000; ++i) lib::QueueLogLine(i % 2 ? file : other, "queued " + std::to_string(i));
    // std::exit runs the exit handlers and static destructors that _exit would skip, and keeps the
    // child from running on into the test's checks.
    std::exit(0);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  auto lines = Lines(dir_ / "Sorvaldi.LOG");
  ASSERT_EQ(lines.size(), 3u + 2500u);
  EXPECT_EQ(lines.back(), "queued 4999");
  EXPECT_EQ(Lines(dir_ / "files" / "Sorvaldi.LOG").size(), 2500u);
}

TEST_F(CoreLogFile, UnwritableFolderDropsTheLineQuietly) {
  EXPECT_NO_THROW(WriteLogIn(folder_ + "missing/", "lost"));
  std::ofstream(dir_ / "plain") << "x";
  EXPECT_NO_THROW(WriteLogIn(folder_ + "plain/", "lost"));  // a file where the folder should be
  EXPECT_FALSE(fs::exists(dir_ / "Sorvaldi.LOG"));

  if (::geteuid() == 0) return;  // root writes into read-only folders anyway
  // Read and execute still allow looking up names, so the exists check works while creating a file
  // fails.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NO_THROW(WriteLogIn(folder_, "lost"));
  EXPECT_FALSE(fs::exists(dir_ / "Sorvaldi.LOG"));
}

}  // namespace
}  // namespace core
