// Report: a template with its data, prepared in two passes into a LayoutDocument and written as PDF.
//
//   auto rep = report::Report::LoadFile(folder + "/443e.fr3");
//   rep.Data().AddDataSet("db", rows);
//   rep.Data().SetVariable("_Title", db::Variant("1 May 2026"));
//   rep.ExportPdf(session_folder + "/R-1.pdf");   // or rep.Prepare() to inspect the pages
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/report/layout_document.h"
#include "platform/report/report_data.h"

namespace report {

struct Template;

class Report {
 public:
  // Both throw ReportError for an unreadable template; the message names the file, not its folder.
  static Report LoadFile(const std::string& path);
  static Report LoadString(std::string_view xml, const std::string& base_folder = ".",
                           const std::string& label = "(text)");
  Report(Report&&) noexcept;
  Report& operator=(Report&&) noexcept;
  ~Report();

  ReportData& Data() { return data_; }
  // Overrides a page's sheet (receipts printed on the clinic's own paper size): sizes in millimetres as
  // the sheet stands; landscape turns it so the long side is the width. Throws for a page that does not
  // exist or a size that is not positive.
  void SetPaper(size_t page, double width_mm, double height_mm, bool landscape);
  const Template& GetTemplate() const { return *template_; }

  // Lays the report out (twice when it prints [TotalPages#]); throws ReportError naming the band and
  // object of a missing field or variable or a failing expression.
  LayoutDocument Prepare() const;
  // Prepares and writes the PDF; returns the prepared pages.
  LayoutDocument ExportPdf(const std::string& path) const;

 private:
  Report(std::unique_ptr<Template> t, std::string label);
  std::unique_ptr<Template> template_;
  std::string label_;
  ReportData data_;
};

}  // namespace report
