/*
 * Answers with the calling thread's own direction source when one is installed, otherwise with the
 * process-wide mode. Each scope puts back the pointer it found, so nested scopes must end in
 * reverse order on the thread that opened them.
 */
#include "library/bidi_mode.h"

#include <atomic>
#include <utility>

namespace lib {

namespace {
std::atomic<BiDiMode> program_mode{BiDiMode::LeftToRight};
thread_local const std::function<bool()>* thread_direction = nullptr;
}  // namespace

BiDiMode ProgramBiDiMode() {
  if (thread_direction) return (*thread_direction)() ? BiDiMode::RightToLeft : BiDiMode::LeftToRight;
  return program_mode.load(std::memory_order_relaxed);
}
void SetProgramBiDiMode(BiDiMode mode) {
  program_mode.store(mode, std::memory_order_relaxed);
}

ScopedThreadDirection::ScopedThreadDirection(std::function<bool()> rightToLeft)
    : rightToLeft_(std::move(rightToLeft)), previous_(thread_direction) {
  thread_direction = &rightToLeft_;
}

ScopedThreadDirection::~ScopedThreadDirection() {
  thread_direction = previous_;
}

}  // namespace lib
