#include "platform/db/sqlite_checkpointer.h"

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>

#include "platform/db/sqlite_file_layer.h"

namespace db::detail {
namespace {

std::atomic<uint64_t> done{0};

// The file's one name, so that two spellings of its path share a checkpointer.
std::string Canonical(const std::string& path) {
  std::error_code ignored;
  std::filesystem::path p = std::filesystem::weakly_canonical(path, ignored);
  return p.empty() ? path : p.string();
}

// The file itself: a file put in the place of one still open is another database.
std::string FileKey(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return path;
  return path + "\n" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

}  // namespace

std::shared_ptr<SqliteCheckpointer> SqliteCheckpointer::For(const std::string& Path) {
  static std::mutex mu;
  static std::map<std::string, std::weak_ptr<SqliteCheckpointer>> byFile;
  const std::string path = Canonical(Path);
  std::lock_guard<std::mutex> lock(mu);
  std::weak_ptr<SqliteCheckpointer>& slot = byFile[FileKey(path)];
  std::shared_ptr<SqliteCheckpointer> kept = slot.lock();
  if (!kept) {
    kept = std::make_shared<SqliteCheckpointer>(path);
    slot = kept;
  }
  // Files no longer open leave no entries behind.
  std::erase_if(byFile, [](const auto& entry) { return entry.second.expired(); });
  return kept;
}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  // The last connection to close checkpoints the whole log and removes it, as SQLite does.
  if (conn_ != nullptr) sqlite3_close_v2(conn_);
}

void SqliteCheckpointer::Watch(sqlite3* Db) {
  sqlite3_wal_hook(Db, &SqliteCheckpointer::OnCommit, this);
}

uint64_t SqliteCheckpointer::Done() {
  return done.load();
}

// Called by SQLite after each commit, on the committing thread, with the pages now in the log.
int SqliteCheckpointer::OnCommit(void* Self, sqlite3* Db, const char* Schema, int Pages) {
  auto* self = static_cast<SqliteCheckpointer*>(Self);
  if (Pages >= kInlinePages)
    sqlite3_wal_checkpoint_v2(Db, Schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  else if (Pages >= kDuePages)
    self->Due();
  return SQLITE_OK;
}

// Every commit past the limit says so; only the first since the last pass wakes the thread.
void SqliteCheckpointer::Due() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (stop_ || due_) return;
    due_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void SqliteCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mu_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || due_; });
    if (stop_) return;
    due_ = false;
    lock.unlock();
    Checkpoint();
    lock.lock();
    wake_.wait_for(lock, kPause, [this] { return stop_; });
  }
}

// A failed checkpoint is left for the next commit to ask again (or, past the inline limit, to run itself).
void SqliteCheckpointer::Checkpoint() {
  if (conn_ == nullptr) {
    // A connection learns that its file keeps a log at its first read.
    if (sqlite3_open_v2(path_.c_str(), &conn_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        SqliteFileLayer()) != SQLITE_OK ||
        sqlite3_exec(conn_, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_close(conn_);
      conn_ = nullptr;
      return;
    }
  }
  if (sqlite3_wal_checkpoint_v2(conn_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
    ++done;
}

}  // namespace db::detail
