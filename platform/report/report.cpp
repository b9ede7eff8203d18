/*
 * Ties a template to its data: loading parses the template, the caller fills the data, and Prepare
 * lays the two out with a BandPrinter. ExportPdf is Prepare followed by WritePdf.
 */
#include "platform/report/report.h"

#include <filesystem>

#include "platform/report/band_printer.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/report_error.h"
#include "platform/report/template_reader.h"
#include "platform/report/text_measurer.h"

namespace report {

Report::Report(std::unique_ptr<Template> t, std::string label)
    : template_(std::move(t)), label_(std::move(label)) {}
// The move operations and destructor are defaulted here because the header only forward-declares
// Template, and unique_ptr needs the full type to delete it.
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;
Report::~Report() = default;

Report Report::LoadFile(const std::string& path) {
  return Report(std::make_unique<Template>(ReadTemplateFile(path)),
                std::filesystem::path(path).filename().string());
}

Report Report::LoadString(std::string_view xml, const std::string& base_folder, const std::string& label) {
  return Report(std::make_unique<Template>(ReadTemplate(xml, base_folder, label)), label);
}

void Report::SetPaper(size_t page, double width_mm, double height_mm, bool landscape) {
  if (page >= template_->pages.size())
    throw ReportError("Report " + label_ + " has no page " + std::to_string(page + 1) + ".");
  // Written as a negated test so that NaN is refused too.
  if (!(width_mm > 0 && height_mm > 0))
    throw ReportError("Report " + label_ + ": the paper size must be above 0 mm.");
  Page& p = template_->pages[page];
  p.paper_width = width_mm;
  p.paper_height = height_mm;
  // Swaps only when shape and flag disagree: 80 x 200 with landscape becomes 200 x 80, and 200 x
  // 80 without it becomes 80 x 200.
  if (landscape == (width_mm < height_mm)) std::swap(p.paper_width, p.paper_height);
}

LayoutDocument Report::Prepare() const {
  TextMeasurer measurer;
  int total_pages = 0;
  if (template_->uses_total_pages)
    total_pages =
        static_cast<int>(BandPrinter(*template_, data_, label_, measurer, false, 0).Run().pages.size());
  return BandPrinter(*template_, data_, label_, measurer, true, total_pages).Run();
}

LayoutDocument Report::ExportPdf(const std::string& path) const {
  LayoutDocument document = Prepare();
  WritePdf(document, path);
  return document;
}

}  // namespace report
