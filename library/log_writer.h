// Log lines appended by a writer thread of their own, so that whoever logs never opens, writes or closes
// a file and never waits for another writer: a line is queued in memory, and the thread appends what has
// gathered for each file in one write, in the order the lines were queued. Queued lines go out within a
// tenth of a second, at once when a caller waits for its own line or for all of them, and when the
// program ends normally (nothing queued is lost on a clean stop). Each line is written whole; lines that
// cannot be written (a missing folder, no permission) are dropped, never raised.
//
//   lib::QueueLogLine("/srv/clinic/files/Sorvaldi.LOG", "DoUpdateCashLedger (...)");  // returns at once
//   lib::WriteLogLineNow(file, "Login: Emp ID: 7");  // returns once written, with all queued before it
//   lib::FlushLogs();                                // every line queued so far is written
#pragma once

#include <string>
#include <string_view>

namespace lib {

// Appends Line and a line break to File later. Line must hold no line break of its own.
void QueueLogLine(const std::string& File, std::string_view Line);
// The same, returning once the line and every line queued before it are written (or dropped).
void WriteLogLineNow(const std::string& File, std::string_view Line);
// Returns once every line queued so far is written (or dropped).
void FlushLogs();

}  // namespace lib
