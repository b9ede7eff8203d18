// The program-wide reading direction. The web server never changes it, so it stays left-to-right unless a
// caller sets it; the library's Q11 boxes and holders without a per-screen language follow it.
#pragma once

namespace lib {

enum class BiDiMode { LeftToRight, RightToLeft };

BiDiMode ProgramBiDiMode();
void SetProgramBiDiMode(BiDiMode mode);
inline bool IsProgramRightToLeft() {
  return ProgramBiDiMode() == BiDiMode::RightToLeft;
}

}  // namespace lib
