// Starting another program. The program and its arguments are passed as a list straight to the new process,
// never through a shell, so no argument is ever read as a command.
#pragma once

#include <string>
#include <vector>

namespace lib {

// Starts fileName (searched on PATH when it has no "/") with args. wait: waits for it to end and returns its
// exit code (-1 when it ended by a signal or the wait failed). No wait: returns -1 at once; the child is
// reaped in the background so no zombie is left. -1 when it cannot be started.
int RunAndWait(const std::string& fileName, const std::vector<std::string>& args, bool wait);

}  // namespace lib
