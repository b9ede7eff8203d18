// A SQLite file's log is copied into the file by the checkpointer's thread, not by the commit that fills
// it, and nothing written is lost on the way: what every commit wrote reads back, also once the last
// connection has closed and taken the log in.
#include "platform/db/sqlite_checkpointer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/db/connection.h"

namespace {

namespace fs = std::filesystem;
using db::detail::SqliteCheckpointer;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "sorvaldi-ckpt-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(SqliteCheckpointer, TheThreadTakesTheLogInAndEveryCommitStays) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string file = (folder.path() / "books.db").string();
  const db::ConnectionParams params{db::Engine::SQLite, file, true};
  // A page of its own for each commit, as a save's rows are.
  const std::string row(4000, 'x');
  constexpr int kCommits = 4 * SqliteCheckpointer::kDuePages;
  const uint64_t before = SqliteCheckpointer::Done();
  {
    auto writer = db::Connection::Open(params);
    auto reader = db::Connection::Open(params);  // a second connection to the file, as the pool keeps
    writer->Execute("CREATE TABLE Pages (Id INTEGER PRIMARY KEY, Body TEXT)");
    for (int i = 1; i <= kCommits; ++i) {
      writer->Begin();
      writer->Execute("INSERT INTO Pages (Id, Body) VALUES (?, ?)", db::Row{i, row});
      writer->Commit();
      if (i % SqliteCheckpointer::kDuePages == 0) {
        // The pause a clinic's saves leave between them: the thread's passes end once they stop.
        uint64_t seen = SqliteCheckpointer::Done();
        for (int wait = 0; wait < 20; ++wait) {
          std::this_thread::sleep_for(2 * SqliteCheckpointer::kPause);
          const uint64_t now = SqliteCheckpointer::Done();
          if (now == seen && now > before) break;
          seen = now;
        }
      }
    }
    EXPECT_GT(SqliteCheckpointer::Done(), before);
    // The log went back to its start after the checkpoints instead of holding every commit.
    EXPECT_LT(fs::file_size(file + "-wal"),
              static_cast<uintmax_t>(2 * SqliteCheckpointer::kDuePages) * 4 * 4096);
    EXPECT_EQ(reader->Query("SELECT Count(*), Sum(Length(Body)) FROM Pages").rows.at(0),
              (db::Row{kCommits, int64_t{kCommits} * 4000}));
  }
  // The file's last connection has taken the log in and removed it.
  EXPECT_FALSE(fs::exists(file + "-wal"));
  auto again = db::Connection::Open(params);
  EXPECT_EQ(again->Query("SELECT Count(*) FROM Pages").rows.at(0).at(0).AsInt(), kCommits);
}

}  // namespace
