// What the program's file layer writes to a SQLite log is what SQLite's own layer would have written: a
// copy of the database and its log, taken before any checkpoint, opens with SQLite's own layer, whose
// recovery checks every frame's checksum and stops at the first that is wrong.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/db/connection.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "sorvaldi-layer-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

std::string OneValue(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return out;
}

TEST(SqliteFileLayer, ALogItWroteIsWholeToSqlitesOwnLayer) {
  Folder written, copied;
  ASSERT_FALSE(written.path.empty());
  ASSERT_FALSE(copied.path.empty());
  const std::string file = (written.path / "books.db").string();
  constexpr int kCommits = 300;  // far below a checkpoint: every commit stays in the log
  auto conn = db::Connection::Open({db::Engine::SQLite, file, true});
  conn->Execute("CREATE TABLE Lines (Id INTEGER PRIMARY KEY, Body TEXT)");
  conn->Execute("CREATE INDEX Lines_Body ON Lines (Body)");
  for (int i = 1; i <= kCommits; ++i) {
    conn->Begin();
    conn->Execute("INSERT INTO Lines (Id, Body) VALUES (?, ?)",
                  db::Row{i, std::string(100 + i % 900, static_cast<char>('a' + i % 26))});
    if (i % 7 == 0) conn->Execute("UPDATE Lines SET Body = Body || 'x' WHERE Id = ?", db::Row{i / 2});
    conn->Commit();
  }
  ASSERT_GT(fs::file_size(file + "-wal"), static_cast<uintmax_t>(kCommits) * 4096);
  // The files as a crash would leave them, while the connection that wrote them is still open.
  const std::string copy = (copied.path / "books.db").string();
  fs::copy_file(file, copy);
  fs::copy_file(file + "-wal", copy + "-wal");

  sqlite3* plain = nullptr;
  ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  EXPECT_EQ(OneValue(plain, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(OneValue(plain, "SELECT Count(*) FROM Lines"), std::to_string(kCommits));
  EXPECT_EQ(OneValue(plain, "SELECT Body FROM Lines WHERE Id = 7"), std::string(107, 'h') + "x");
  sqlite3_close(plain);
}

}  // namespace
