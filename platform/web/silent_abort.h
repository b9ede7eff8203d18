// The silent abort: ends the current event handler with no further message.
// The event dispatcher catches it; whatever the handler queued before (a message box, say) is still sent.
#pragma once

namespace web {

struct SilentAbort {};

[[noreturn]] inline void Abort() {
  throw SilentAbort{};
}

}  // namespace web
