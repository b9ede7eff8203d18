#include "tests/support/report_test_support.h"

#include <sys/wait.h>
#include <array>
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
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Keep the folder when asked to, so rendered pages can be looked at.
  if (!std::getenv("REPORT_TEST_KEEP")) {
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
  return std::atoi(info.c_str() + at + 6);
}

std::string PdfText(const std::string& pdf) {
  return Run("pdftotext -layout '" + pdf + "' - 2>/dev/null");
}

std::vector<std::string> Texts(const LayoutPage& page) {
  std::vector<std::string> out;
  for (const auto& o : page.objects)
    if (o.kind == ViewKind::Memo || o.kind == ViewKind::SystemMemo) out.push_back(o.text);
  return out;
}

std::vector<const LayoutObject*> InBand(const LayoutPage& page, const std::string& band) {
  std::vector<const LayoutObject*> out;
  for (const auto& o : page.objects)
    if (o.band == band) out.push_back(&o);
  return out;
}

}  // namespace report::test
