#include "platform/report/report.h"

#include <filesystem>

#include "platform/report/band_printer.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/template_reader.h"
#include "platform/report/text_measurer.h"

namespace report {

Report::Report(std::unique_ptr<Template> t, std::string label) : template_(std::move(t)), label_(std::move(label)) {}
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;
Report::~Report() = default;

Report Report::LoadFile(const std::string& path) {
  return Report(std::make_unique<Template>(ReadTemplateFile(path)), std::filesystem::path(path).filename().string());
}

Report Report::LoadString(std::string_view xml, const std::string& base_folder, const std::string& label) {
  return Report(std::make_unique<Template>(ReadTemplate(xml, base_folder, label)), label);
}

LayoutDocument Report::Prepare() const {
  TextMeasurer measurer;
  int total_pages = 0;
  if (template_->uses_total_pages)
    total_pages = static_cast<int>(BandPrinter(*template_, data_, label_, measurer, false, 0).Run().pages.size());
  return BandPrinter(*template_, data_, label_, measurer, true, total_pages).Run();
}

LayoutDocument Report::ExportPdf(const std::string& path) const {
  LayoutDocument document = Prepare();
  WritePdf(document, path);
  return document;
}

}  // namespace report
