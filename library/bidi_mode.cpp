#include "library/bidi_mode.h"

#include <atomic>

namespace lib {

namespace {
std::atomic<BiDiMode> program_mode{BiDiMode::LeftToRight};
}

BiDiMode ProgramBiDiMode() {
  return program_mode.load(std::memory_order_relaxed);
}
void SetProgramBiDiMode(BiDiMode mode) {
  program_mode.store(mode, std::memory_order_relaxed);
}

}  // namespace lib
