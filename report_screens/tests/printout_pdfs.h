// What the printout tests read back from the PDFs the session showed: their Latin text, and a first page
// kept as PNG in <build>/test-artifacts/report_screens for looking at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/report_test_support.h"

namespace report_screens::test {

// Latin text of a PDF, its lines' runs of blanks squeezed to one.
inline std::string PdfText(const std::string& pdf) {
  std::string text = report::test::Run("pdftotext -layout '" + pdf + "' -");
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// <build>/test-artifacts/report_screens: the test binary lives in <build>/report_screens/tests.
inline std::filesystem::path ArtifactsFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() /
         "test-artifacts" / "report_screens";
}

// The PDF and its first page as PNG under the artifacts folder, named Base.
inline void KeepFirstPage(const std::string& pdf, const std::string& base) {
  namespace fs = std::filesystem;
  fs::path dir = ArtifactsFolder();
  fs::create_directories(dir);
  fs::copy_file(pdf, dir / (base + ".pdf"), fs::copy_options::overwrite_existing);
  int rc = -1;
  report::test::Run("pdftoppm -png -r 80 -f 1 -l 1 -singlefile '" + pdf + "' '" + (dir / base).string() + "'",
                    &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(fs::is_regular_file(dir / (base + ".png")));
}

}  // namespace report_screens::test
