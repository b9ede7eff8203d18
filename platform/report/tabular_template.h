// Writes the templates of a tabular report from a column list: report title with the firm's name, the
// title and the period, a column header reprinted on every page, one row per record, optional group
// subtotals, report totals, and "page n of m". The Arabic template (Name.fr3) is the English one
// (Namee.fr3) mirrored: columns run right to left, texts align and read right to left.
#pragma once

#include <string>
#include <vector>

#include "platform/report/template_model.h"

namespace report {

struct TabularColumn {
  std::string title_ar, title_en;
  std::string field;            // field of the data set; a field named "NameA"/"NameE" pair: use field_en
  std::string field_en;         // the English sessions' field when it differs (Name_a / Name_e)
  double width = 80;            // pixels; the widths are scaled together to fill the page
  HAlign align = HAlign::Left;  // as in the English template; mirrored for Arabic
  std::string format;           // FormatFloat picture for numbers ("#,##0.00"); empty: the value as text
  bool total = false;           // summed in the group footers and the summary
};

struct TabularSpec {
  std::string dataset = "db";
  std::string title_ar, title_en;  // literal texts; [Variable] expressions are allowed
  std::string period_variable;     // a variable printed under the title (a date range title), or empty
  std::vector<TabularColumn> columns;
  std::string group_field;  // rows are grouped on this field when not empty (sorted by it)
  std::string group_label_field_ar, group_label_field_en;  // the group's caption; group_field when empty
  bool landscape = false;
};

// The template XML for one language.
std::string TabularTemplateXml(const TabularSpec& spec, bool arabic);
// Writes folder/name.fr3 (Arabic) and folder/namee.fr3 (English); throws ReportError when it cannot.
void WriteTabularTemplates(const TabularSpec& spec, const std::string& folder, const std::string& name);

}  // namespace report
