// The program-wide reading direction. The web server never changes it, so it stays left-to-right unless a
// caller sets it; the library's Q11 boxes and holders without a per-screen language follow it.
// While a browser session's request runs, its thread follows that session's language instead
// (ScopedThreadDirection), so one Arabic session does not turn every other session's boxes around.
#pragma once

#include <functional>

namespace lib {

enum class BiDiMode { LeftToRight, RightToLeft };

BiDiMode ProgramBiDiMode();
void SetProgramBiDiMode(BiDiMode mode);
inline bool IsProgramRightToLeft() {
  return ProgramBiDiMode() == BiDiMode::RightToLeft;
}

// For its lifetime the calling thread reads its direction from `rightToLeft` (asked each time, so a
// language changed in the middle of a request is followed at once).
class ScopedThreadDirection {
 public:
  explicit ScopedThreadDirection(std::function<bool()> rightToLeft);
  ~ScopedThreadDirection();
  ScopedThreadDirection(const ScopedThreadDirection&) = delete;
  ScopedThreadDirection& operator=(const ScopedThreadDirection&) = delete;

 private:
  std::function<bool()> rightToLeft_;
  const std::function<bool()>* previous_;
};

}  // namespace lib
