// Checkpoints of a SQLite database's write-ahead log on a thread of their own (internal to platform/db).
//
// SQLite's own automatic checkpoint runs inside the commit that grows the log past its limit: that one
// save then copies the log into the database file and waits for two disk syncs, many times the time of the
// save itself. Here every connection of this process to one file hands that work to one thread, which runs
// a passive checkpoint (it never waits for a reader or a writer) with a connection of its own; saves go on
// meanwhile. Should the log still grow far past the limit (a checkpoint that keeps failing, readers that
// keep old pages in use), the committing connection checkpoints itself, as SQLite would have.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace db::detail {

class SqliteCheckpointer {
 public:
  // Pages in the log that make a checkpoint due (SQLite's own default), and the log's size at which a
  // committing connection no longer leaves it to the thread.
  static constexpr int kDuePages = 1000;
  static constexpr int kInlinePages = 10 * kDuePages;
  // The thread's rest after each pass while saves keep coming: each pass syncs the disk, and the pass that
  // follows the last save lets the next write start the log afresh.
  static constexpr std::chrono::milliseconds kPause{250};

  // The checkpointer of the database file at Path, shared by every connection of this process to it;
  // kept while one of them holds it.
  static std::shared_ptr<SqliteCheckpointer> For(const std::string& Path);

  explicit SqliteCheckpointer(std::string Path) : path_(std::move(Path)) {}
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // Takes over Db's automatic checkpoint. The hook holds this object's address: keep the shared pointer as
  // long as Db is open.
  void Watch(sqlite3* Db);

  // Checkpoints the thread has run, in the whole process (what tests look at).
  static uint64_t Done();

 private:
  static int OnCommit(void* Self, sqlite3* Db, const char* Schema, int Pages);
  void Due();
  void Run();
  void Checkpoint();

  const std::string path_;
  std::mutex mu_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stop_ = false;
  std::thread thread_;       // started at the first checkpoint due
  sqlite3* conn_ = nullptr;  // the thread's own connection, opened when first needed
};

}  // namespace db::detail
