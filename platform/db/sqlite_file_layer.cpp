/*
 * Wraps SQLite's default VFS in a second one that passes calls through, but joins a write-ahead
 * log's frame header with the page written after it. Registration runs once, fills the method
 * tables and records the wrapped VFS in a global that every later call reads. Opening a file
 * builds this layer's state and SQLite's own file in one block and picks a method table to match
 * the inner file. From then on a log's writes go through a small state machine (nothing held, or
 * one header held), and the operations that depend on the file's content empty it first.
 */
#include "platform/db/sqlite_file_layer.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace db::detail {
namespace {

constexpr int kFrameHeader = 24;

// Set in Register and only read afterwards. Null also means that the layer could not be
// registered.
sqlite3_vfs* base = nullptr;  // SQLite's own layer
// SQLite keeps this object's address and links it into its own list, so it must live as long as
// the process.
sqlite3_vfs layer;

// A file of this layer: SQLite's own file follows it in the same allocation. SQLite allocates it raw, so it
// holds plain data only.
struct LayerFile {
  // Must stay the first member: SQLite's pointer to the file and the pointer to this struct are
  // the same address, which Of relies on.
  sqlite3_file self;    // its methods are this layer's
  sqlite3_file* inner;  // SQLite's own file
  bool log;             // a write-ahead log: frame headers are held
  int held;             // bytes held (0 or a frame header)
  // Where in the file the held header belongs; it has meaning only while held is above 0.
  sqlite3_int64 heldAt;
  unsigned char header[kFrameHeader];
  // Owned by this file: allocated at the first join, reused for later frames and freed in Close.
  unsigned char* joined;  // a header and its page, written as one
  // The buffer's capacity, not the bytes in use; it only grows.
  int joinedSize;
};

// Rounds the size up to a multiple of 8 so that SQLite's own file starts aligned: 68 would give
// 72, and 72 stays 72.
constexpr int kInnerOffset = (sizeof(LayerFile) + 7) / 8 * 8;

LayerFile* Of(sqlite3_file* f) {
  return reinterpret_cast<LayerFile*>(f);
}
sqlite3_file* Inner(sqlite3_file* f) {
  return Of(f)->inner;
}

// Writes the held header where it belongs.
int WriteHeld(LayerFile* f) {
  if (f->held == 0) return SQLITE_OK;
  const int n = f->held;
  // Cleared before the write, so a header that fails is reported once, by the operation that
  // flushed it, and is not tried again.
  f->held = 0;
  return f->inner->pMethods->xWrite(f->inner, f->header, n, f->heldAt);
}

// For a log, a 24-byte write at offset 32 is only held. A 4096-byte page at 56 (32 + 24) then
// follows it exactly, and 4120 bytes go out at 32 in one call. A write at another offset sends the
// header out first and is then treated as if nothing had been held.
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  LayerFile* f = Of(file);
  sqlite3_file* inner = f->inner;
  if (!f->log) return inner->pMethods->xWrite(inner, data, amount, offset);
  if (f->held > 0) {
    if (offset == f->heldAt + f->held) {
      const int total = f->held + amount;
      if (f->joinedSize < total) {
        auto* bigger = static_cast<unsigned char*>(sqlite3_realloc(f->joined, total));
        // A failed sqlite3_realloc leaves the old buffer valid, so f->joined stays as it is and
        // the header and page go out as two writes, in order.
        if (bigger == nullptr) {
          const int rc = WriteHeld(f);
          return rc != SQLITE_OK ? rc : inner->pMethods->xWrite(inner, data, amount, offset);
        }
        f->joined = bigger;
        f->joinedSize = total;
      }
      std::memcpy(f->joined, f->header, static_cast<size_t>(f->held));
      std::memcpy(f->joined + f->held, data, static_cast<size_t>(amount));
      const sqlite3_int64 at = f->heldAt;
      // The header is now part of the joined buffer; left held, it would be written a second time
      // by the next operation.
      f->held = 0;
      return inner->pMethods->xWrite(inner, f->joined, total, at);
    }
    const int rc = WriteHeld(f);
    if (rc != SQLITE_OK) return rc;
  }
  // Only the size marks a header. SQLITE_OK here means held, not written: a failure to write it
  // comes from the later call that sends it out.
  if (amount == kFrameHeader) {
    std::memcpy(f->header, data, kFrameHeader);
    f->heldAt = offset;
    f->held = kFrameHeader;
    return SQLITE_OK;
  }
  return inner->pMethods->xWrite(inner, data, amount, offset);
}

// The inner file is closed and the buffer freed even when the held header cannot be written; that
// earlier error is the one returned.
int Close(sqlite3_file* file) {
  LayerFile* f = Of(file);
  const int held = WriteHeld(f);
  const int rc = f->inner->pMethods->xClose(f->inner);
  sqlite3_free(f->joined);
  f->joined = nullptr;
  f->joinedSize = 0;
  return held != SQLITE_OK ? held : rc;
}

// Every other operation writes the held header first, then is SQLite's own.
#define LAYER_FORWARD(Method, ...)                                    \
  {                                                                   \
    const int rc = WriteHeld(Of(file));                               \
    if (rc != SQLITE_OK) return rc;                                   \
    return Inner(file)->pMethods->Method(Inner(file), ##__VA_ARGS__); \
  }

// If the held header cannot be written, its error is returned and the operation itself is not
// carried out. Without the flush, FileSize could come out 24 bytes short and Read could miss the
// header. Files that are not logs hold nothing, so they pay only for the check.
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
    LAYER_FORWARD(xRead, data, amount, offset) int Truncate(sqlite3_file* file, sqlite3_int64 size)
        LAYER_FORWARD(xTruncate, size) int Sync(sqlite3_file* file, int flags)
            LAYER_FORWARD(xSync, flags) int FileSize(sqlite3_file* file, sqlite3_int64* size)
                LAYER_FORWARD(xFileSize, size) int Lock(sqlite3_file* file, int level)
                    LAYER_FORWARD(xLock, level) int Unlock(sqlite3_file* file, int level)
                        LAYER_FORWARD(xUnlock, level) int CheckReservedLock(sqlite3_file* file, int* out)
                            LAYER_FORWARD(xCheckReservedLock, out) int FileControl(sqlite3_file* file, int op,
                                                                                   void* arg)
                                LAYER_FORWARD(xFileControl, op,
                                              arg) int ShmMap(sqlite3_file* file, int region, int size,
                                                              int extend, void volatile** out)
                                    LAYER_FORWARD(xShmMap, region, size, extend,
                                                  out) int ShmLock(sqlite3_file* file, int offset, int n,
                                                                   int flags)
                                        LAYER_FORWARD(xShmLock, offset, n,
                                                      flags) int ShmUnmap(sqlite3_file* file, int remove)
                                            LAYER_FORWARD(xShmUnmap, remove) int Fetch(sqlite3_file* file,
                                                                                       sqlite3_int64 offset,
                                                                                       int amount, void** out)
                                                LAYER_FORWARD(xFetch, offset, amount,
                                                              out) int Unfetch(sqlite3_file* file,
                                                                               sqlite3_int64 offset,
                                                                               void* page)
                                                    LAYER_FORWARD(xUnfetch, offset, page)
#undef LAYER_FORWARD

                                                        int SectorSize(sqlite3_file* file) {
  // This method and the next two leave a held header alone: none returns a result code that could
  // carry a write error, and none depends on the file's content.
  return Inner(file)->pMethods->xSectorSize(Inner(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
  return Inner(file)->pMethods->xDeviceCharacteristics(Inner(file));
}
void ShmBarrier(sqlite3_file* file) {
  Inner(file)->pMethods->xShmBarrier(Inner(file));
}

// One set of methods per version SQLite's own files may have, so that SQLite asks this layer for no more
// than the file beneath can do.
sqlite3_io_methods methods[3];

// Must run before the first Open, which points files at these tables. Version v sits at index v -
// 1.
void MakeMethods() {
  for (int v = 1; v <= 3; ++v) {
    sqlite3_io_methods& m = methods[v - 1];
    m = sqlite3_io_methods{};
    m.iVersion = v;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    // Version 1 has no shared-memory methods and version 2 no memory-mapped ones; those pointers
    // stay null, and iVersion tells SQLite not to call them.
    if (v >= 2) {
      m.xShmMap = ShmMap;
      m.xShmLock = ShmLock;
      m.xShmBarrier = ShmBarrier;
      m.xShmUnmap = ShmUnmap;
    }
    if (v >= 3) {
      m.xFetch = Fetch;
      m.xUnfetch = Unfetch;
    }
  }
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  LayerFile* f = Of(file);
  // The block arrives uninitialised. Zeroing gives "nothing held", a null buffer that
  // sqlite3_realloc and sqlite3_free both accept, and null methods, which tell SQLite there is
  // nothing to close if the inner open sets none.
  std::memset(f, 0, sizeof(LayerFile));
  f->inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kInnerOffset);
  f->log = (flags & SQLITE_OPEN_WAL) != 0;
  // The wrapped VFS gets itself as first argument, not this layer, since its functions may read
  // their own data from it; the calls below do the same.
  const int rc = base->xOpen(base, name, f->inner, flags, outFlags);
  // SQLite closes a file whose methods are set, even after a failed open; so these follow the inner ones.
  if (f->inner->pMethods != nullptr) {
    // Clamped to the tables that exist: an inner version of 4 uses methods[2], and 0 uses
    // methods[0].
    const int v = f->inner->pMethods->iVersion;
    f->self.pMethods = &methods[(v < 1 ? 1 : v > 3 ? 3 : v) - 1];
  }
  return rc;
}

// The rest of the layer is SQLite's own.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return base->xDelete(base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return base->xAccess(base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return base->xFullPathname(base, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
  return base->xDlOpen(base, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
  base->xDlError(base, size, out);
}
// Takes a library handle and a symbol name, and returns a pointer to a function.
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return base->xDlSym(base, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
  base->xDlClose(base, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
  return base->xRandomness(base, size, out);
}
int Sleep(sqlite3_vfs*, int micro) {
  return base->xSleep(base, micro);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return base->xCurrentTime(base, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
  return base->xGetLastError(base, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return base->xCurrentTimeInt64(base, out);
}
int SetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
  return base->xSetSystemCall(base, name, call);
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs*, const char* name) {
  return base->xGetSystemCall(base, name);
}
const char* NextSystemCall(sqlite3_vfs*, const char* name) {
  return base->xNextSystemCall(base, name);
}

// SQLite keeps this pointer as the layer's name, so it has to be a string that is never freed.
constexpr const char* kName = "sorvaldi-files";

void Register() {
  base = sqlite3_vfs_find(nullptr);
  if (base == nullptr) return;
  MakeMethods();
  layer = sqlite3_vfs{};
  // Capped at 3, the newest version whose methods are filled in here, and never above what the
  // wrapped VFS offers, so no call is forwarded to a method it lacks.
  layer.iVersion = base->iVersion < 3 ? base->iVersion : 3;
  // SQLite allocates this many bytes per file, enough for this layer's part and the inner file
  // behind it: 72 + 120 would give 192.
  layer.szOsFile = kInnerOffset + base->szOsFile;
  layer.mxPathname = base->mxPathname;
  layer.zName = kName;
  layer.xOpen = Open;
  layer.xDelete = Delete;
  layer.xAccess = Access;
  layer.xFullPathname = FullPathname;
  layer.xDlOpen = DlOpen;
  layer.xDlError = DlError;
  layer.xDlSym = DlSym;
  layer.xDlClose = DlClose;
  layer.xRandomness = Randomness;
  layer.xSleep = Sleep;
  layer.xCurrentTime = CurrentTime;
  layer.xGetLastError = GetLastError;
  if (layer.iVersion >= 2) layer.xCurrentTimeInt64 = CurrentTimeInt64;
  if (layer.iVersion >= 3) {
    layer.xSetSystemCall = SetSystemCall;
    layer.xGetSystemCall = GetSystemCall;
    layer.xNextSystemCall = NextSystemCall;
  }
  // The 0 keeps SQLite's default VFS as it is, so only connections that name this layer use it. On
  // failure base goes back to null, which SqliteFileLayer reports as no layer.
  if (sqlite3_vfs_register(&layer, 0) != SQLITE_OK) base = nullptr;
}

}  // namespace

const char* SqliteFileLayer() {
  // Threads that arrive during the first call wait until Register has finished, so they see base
  // and the tables complete. A failed registration is not tried again.
  static std::once_flag once;
  std::call_once(once, Register);
  // Without SQLite's own layer to stand on, SQLite's default serves.
  return base != nullptr ? kName : nullptr;
}

}  // namespace db::detail
