// The file layer every SQLite connection of the program opens its files through (internal to platform/db).
//
// SQLite writes each page it adds to its write-ahead log as two writes: the frame's 24-byte header, then the
// page right after it. A save that changes ten pages thus makes twenty system calls at its commit, and on a
// busy server each call costs about as much as the copying. This layer holds a log's frame header until the
// page that follows it comes and writes both in one call. Nothing is held past the next operation on the
// file: any other write, read, sync, lock or close writes the held header first, so every other reader of
// the log (whose pages become visible only once the commit has written all of them) sees what it would
// have seen. Every other file, and every other operation, goes straight to SQLite's own layer.
#pragma once

namespace db::detail {

// The layer's name, to give sqlite3_open_v2; registered on the first call.
const char* SqliteFileLayer();

}  // namespace db::detail
