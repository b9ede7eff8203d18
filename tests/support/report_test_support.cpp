/*
 * Builds row sets and temporary folders for tests of printed pages, and reads results back from a
 * rendered PDF or a laid-out page. The PDF readers pass a command to Run and parse its output; a
 * missing tool leaves that empty, which becomes -1, an empty string or no words, not an exception.
 * ReadsLeftToRight builds on PdfWords, so it covers the first page only.
 */
#include "tests/support/report_test_support.h"

#include <sys/wait.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace report::test {

std::shared_ptr<MemoryRowSet> Rows(std::vector<std::string> columns,
                                   std::vector<std::vector<db::Variant>> rows) {
  auto set = std::make_shared<MemoryRowSet>(std::move(columns));
  for (auto& r : rows) set->AddRow(std::move(r));
  return set;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "report-test-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern, which then holds the real folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Keep the folder when asked to, so rendered pages can be looked at.
  if (!std::getenv("REPORT_TEST_KEEP")) {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
}

std::string Run(const std::string& command, int* exit_code) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  int status = pclose(pipe);
  // pclose returns a wait status, not the exit code: a shell ending with exit 3 gives 3 here, one
  // killed by a signal gives -1.
  if (exit_code) *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

bool HaveTool(const std::string& name) {
  int code = 0;
  Run("command -v " + name + " >/dev/null 2>&1", &code);
  return code == 0;
}

int PdfPageCount(const std::string& pdf) {
  std::string info = Run("pdfinfo '" + pdf + "' 2>/dev/null");
  auto at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  // The 6 skips "Pages:" itself and atoi passes over the blanks, so "Pages:   3" gives 3.
  return std::atoi(info.c_str() + at + 6);
}

std::string PdfText(const std::string& pdf) {
  return Run("pdftotext -layout '" + pdf + "' - 2>/dev/null");
}

std::vector<PdfWord> PdfWords(const std::string& pdf) {
  std::vector<PdfWord> words;
  const std::string xml = Run("pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>/dev/null");
  const auto attribute = [](const std::string& tag, const char* name) {
    // With the opening quote in the key, atof starts at the number and stops at the closing quote:
    // xMin="72.5" gives 72.5.
    const std::string key = std::string(name) + "=\"";
    const size_t at = tag.find(key);
    return at == std::string::npos ? 0.0 : std::atof(tag.c_str() + at + key.size());
  };
  for (size_t at = xml.find("<word "); at != std::string::npos; at = xml.find("<word ", at + 1)) {
    const size_t close = xml.find('>', at), end = xml.find("</word>", at);
    if (close == std::string::npos || end == std::string::npos) break;
    const std::string tag = xml.substr(at, close - at);
    words.push_back({xml.substr(close + 1, end - close - 1), attribute(tag, "xMin"), attribute(tag, "yMin")});
  }
  return words;
}

bool ReadsLeftToRight(const std::string& pdf, const std::string& first, const std::string& second) {
  const std::vector<PdfWord> words = PdfWords(pdf);
  const auto find = [&](const std::string& text) {
    for (const auto& w : words)
      if (w.text == text) return &w;
    return static_cast<const PdfWord*>(nullptr);
  };
  const PdfWord *a = find(first), *b = find(second);
  // Tops less than 2 apart count as one line: 100 and 101.5 do, 100 and 102 do not. A word not
  // found gives false.
  return a && b && std::abs(a->top - b->top) < 2 && a->left < b->left;
}

std::vector<std::string> Texts(const LayoutPage& page) {
  std::vector<std::string> out;
  for (const auto& o : page.objects)
    if (o.kind == ViewKind::Memo || o.kind == ViewKind::SystemMemo) out.push_back(o.text);
  return out;
}

// The pointers lead into page.objects, so the page must outlive the result.
std::vector<const LayoutObject*> InBand(const LayoutPage& page, const std::string& band) {
  std::vector<const LayoutObject*> out;
  for (const auto& o : page.objects)
    if (o.band == band) out.push_back(&o);
  return out;
}

}  // namespace report::test
