// Helpers for the tests of printed pages (the report engine's, the templates', the printouts'): row sets in
// one line, a temporary folder, running poppler and zbar tools on a rendered PDF.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/variant.h"
#include "platform/report/layout_document.h"
#include "platform/report/memory_row_set.h"

namespace report::test {

std::shared_ptr<MemoryRowSet> Rows(std::vector<std::string> columns,
                                   std::vector<std::vector<db::Variant>> rows);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs a shell command; returns its standard output and sets exit_code.
std::string Run(const std::string& command, int* exit_code = nullptr);
bool HaveTool(const std::string& name);
int PdfPageCount(const std::string& pdf);
std::string PdfText(const std::string& pdf);  // pdftotext -layout; Latin text only
// The words of a PDF's first page where they are drawn (pdftotext -bbox), in the text layer's order; digits
// and Latin letters come through whole, Arabic words do not (see PdfText).
struct PdfWord {
  std::string text;
  double left = 0, top = 0;
};
std::vector<PdfWord> PdfWords(const std::string& pdf);
// Whether the words `first` and `second` stand on one line of the first page with `first` left of `second`
// (each the first word of that text on the page): how a range such as "12 - 16" is seen to read left to
// right.
bool ReadsLeftToRight(const std::string& pdf, const std::string& first, const std::string& second);

// All texts of a page's memos, in placing order.
std::vector<std::string> Texts(const LayoutPage& page);
// The objects printed with a band, in placing order.
std::vector<const LayoutObject*> InBand(const LayoutPage& page, const std::string& band);

}  // namespace report::test
