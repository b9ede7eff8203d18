#include "tests/support/prepared_database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace testdb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemplatePrefix = "sorvaldi_tpl_";

// FNV-1a: stable across runs and processes, unlike std::hash, which is all the names need.
uint64_t Fnv1a(std::string_view text, uint64_t h = 14695981039346656037ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Hex(uint64_t v, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = kHex[v & 0xF];
  return s;
}

std::string CanonicalProgram(const std::string& program_path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(program_path, ec);
  return ec ? program_path : p.string();
}

std::string RunningProgram() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  if (ec) throw db::Error("Cannot tell which test program is running: " + ec.message());
  return p.string();
}

// The preparation's name as a piece of a database name: lower-case letters and digits, at most 12.
std::string NamePiece(const std::string& name) {
  std::string s;
  for (unsigned char c : name) {
    if (std::isalnum(c) && s.size() < 12) s += static_cast<char>(std::tolower(c));
  }
  return s.empty() ? "db" : s;
}

// Changes whenever the program is rebuilt or the preparation is another one.
std::string Version(const std::string& program, const Prepared& prepared) {
  struct stat st {};
  if (stat(program.c_str(), &st) != 0) throw db::Error("Cannot read the test program " + program + ".");
  std::string stamp = std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
                      std::to_string(st.st_mtim.tv_nsec) + "/" + prepared.name;
  return Hex(Fnv1a(stamp), 12);
}

// An exclusive lock on a file of the program's folder, held by this process until the object ends: the
// program's test processes take turns building.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = folder + "/lock";
    fd_ = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (fd_ < 0) throw db::Error("Cannot open the lock file " + path + ".");
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        throw db::Error("Cannot lock " + path + ".");
      }
    }
  }
  ~FolderLock() { ::close(fd_); }  // closing releases the lock
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

void RemoveSqliteFiles(const std::string& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file + suffix, ec);
}

bool DatabaseExists(db::Connection& admin, const std::string& name) {
  return !admin.Query("SELECT 1 FROM pg_database WHERE datname = ?", db::Row{db::Variant(name)}).rows.empty();
}

}  // namespace

std::string ClusterDatabaseTarget(const std::string& cluster, const std::string& name) {
  for (std::string_view scheme : {"postgresql://", "postgres://"}) {
    if (cluster.rfind(scheme, 0) != 0) continue;
    size_t start = scheme.size();
    size_t query = cluster.find('?', start);
    size_t slash = cluster.find('/', start);
    std::string head = cluster.substr(0, std::min(slash, query));
    std::string tail = query == std::string::npos ? "" : cluster.substr(query);
    return head + "/" + name + tail;
  }
  // libpq takes the last of repeated keywords.
  return cluster + " dbname=" + name;
}

std::string PreparedPrefix(const std::string& program_path) {
  return std::string(kTemplatePrefix) + Hex(Fnv1a(CanonicalProgram(program_path)), 16) + "_";
}

std::string PreparedFolder(const std::string& program_path) {
  return CanonicalProgram(program_path) + ".prepared";
}

void CopyPreparedSqlite(const Prepared& prepared, const std::string& target) {
  const std::string program = RunningProgram();
  const std::string folder = PreparedFolder(program);
  const std::string file = folder + "/" + NamePiece(prepared.name) + "-" + Version(program, prepared) + ".db";
  {
    FolderLock lock(folder);
    if (!fs::exists(file)) {
      // Built under another name and renamed when whole: a process that died half-way leaves no file that
      // looks prepared.
      const std::string building = file + ".building";
      RemoveSqliteFiles(building);
      {
        auto conn = db::Connection::Open({db::Engine::SQLite, building, true});
        prepared.build(*conn);
      }
      // The last connection's close moves the write-ahead log into the file: a copy of the file is whole.
      if (fs::exists(building + "-wal"))
        throw db::Error("The prepared database " + building + " kept its log.");
      fs::rename(building, file);
    }
  }
  fs::copy_file(file, target, fs::copy_options::overwrite_existing);
}

std::string PreparedPostgresTemplate(const Prepared& prepared, const std::string& cluster) {
  const std::string program = RunningProgram();
  const std::string name =
      PreparedPrefix(program) + NamePiece(prepared.name) + "_" + Version(program, prepared);
  FolderLock lock(PreparedFolder(program));
  auto admin = db::Connection::Open({db::Engine::PostgreSQL, cluster, false});
  if (DatabaseExists(*admin, name)) return name;
  const std::string building = name + "_b";
  admin->Execute("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
  admin->Execute("CREATE DATABASE " + building + " TEMPLATE template0 ENCODING 'UTF8'");
  {
    auto conn =
        db::Connection::Open({db::Engine::PostgreSQL, ClusterDatabaseTarget(cluster, building), false});
    prepared.build(*conn);
  }
  // A template must have no one connected; the server waits a moment for the closed connection to go.
  admin->Execute("ALTER DATABASE " + building + " RENAME TO " + name);
  return name;
}

void DropPrepared(const std::string& program_path, const std::string& cluster) {
  std::error_code ec;
  fs::remove_all(PreparedFolder(program_path), ec);
  if (cluster.empty()) return;
  auto admin = db::Connection::Open({db::Engine::PostgreSQL, cluster, false});
  const db::Result r = admin->Query("SELECT datname FROM pg_database WHERE starts_with(datname, ?)",
                                    db::Row{db::Variant(PreparedPrefix(program_path))});
  for (const auto& row : r.rows)
    admin->Execute("DROP DATABASE IF EXISTS " + row[0].AsText() + " WITH (FORCE)");
}

}  // namespace testdb
