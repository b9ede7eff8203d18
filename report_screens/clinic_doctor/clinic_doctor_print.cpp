/*
 * Turns a report's condition, rows and period into what its template needs. FillPlaceholders joins
 * conditions and bound values into one statement before a query runs. RowsWithCalculated then
 * copies an opened dataset into memory with extra columns, and PrintRowSets loads a template,
 * attaches such rows, sets the variables and shows the result. The title builders share Day and
 * Range, so their dates follow the session's date adjustment.
 */
#include "report_screens/clinic_doctor/clinic_doctor_print.h"

#include <optional>

#include "core/date_texts.h"
#include "core/report_dataset.h"
#include "core/report_tools.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"

namespace report_screens {

TBoundSql FillPlaceholders(std::string_view sql,
                           const std::vector<std::pair<std::string, core::TSqlCriteria>>& parts) {
  TBoundSql out;
  size_t at = 0;
  while (at < sql.size()) {
    size_t best = std::string_view::npos;
    const std::pair<std::string, core::TSqlCriteria>* found = nullptr;
    // The earliest placeholder in the statement wins, whatever its place in the list; on a tie the
    // strict comparison keeps the earlier entry. In "x @2 y @1", "@2" is filled first and its
    // values come first in Params.
    for (const auto& p : parts) {
      size_t pos = sql.find(p.first, at);
      if (pos < best) best = pos, found = &p;
    }
    if (!found) break;
    out.Text.append(sql.substr(at, best - at));
    out.Text += found->second.Empty() ? std::string("1=1") : found->second.Text;
    out.Params.insert(out.Params.end(), found->second.Params.begin(), found->second.Params.end());
    // Resumes behind the placeholder in the source text, so inserted condition text is not
    // searched for placeholders.
    at = best + found->first.size();
  }
  if (at < sql.size()) out.Text.append(sql.substr(at));
  return out;
}

std::shared_ptr<const report::RowSet> RowsWithCalculated(const lib::Tx60ADODataSet& dataset,
                                                         const std::vector<TCalculatedField>& calculated) {
  auto base = core::DataSetRows(dataset);
  std::vector<std::string> names;
  for (size_t c = 0; c < base->ColumnCount(); ++c) names.push_back(base->ColumnName(c));
  for (const auto& f : calculated) names.push_back(f.Name);
  auto rows = std::make_shared<report::MemoryRowSet>(names);
  for (size_t r = 0; r < base->RowCount(); ++r) {
    std::vector<db::Variant> values;
    for (size_t c = 0; c < base->ColumnCount(); ++c) values.push_back(base->Value(r, c));
    // Reads the dataset's own columns only, so one calculated column cannot use another. An
    // unknown field gives a default Variant, and of two matching columns the first wins.
    TRowValue value = [&](std::string_view field) -> db::Variant {
      for (size_t c = 0; c < base->ColumnCount(); ++c)
        if (lib::SameText(base->ColumnName(c), field)) return base->Value(r, c);
      return db::Variant();
    };
    for (const auto& f : calculated) values.push_back(f.Compute(value));
    rows->AddRow(std::move(values));
  }
  return rows;
}

bool PrintRowSets(std::string_view templateName,
                  const std::vector<std::pair<std::string, std::shared_ptr<const report::RowSet>>>& sources,
                  const reports::TReportVariables& variables) {
  auto* m = core::UniMainModule();
  int printer = m ? m->SetupData.Printer[2] : -1;
  std::optional<report::Report> rep;
  // Nothing is attached until the template has loaded, because rep holds no report before that.
  if (!core::LoadReport(rep, templateName, printer)) return false;
  for (const auto& s : sources) rep->Data().AddDataSet(s.first, s.second);
  if (variables) variables(rep->Data());
  return core::DataFrTools().MyFrxShow(*rep);
}

namespace {

std::string Day(int date) {
  auto* m = core::UniMainModule();
  return core::DayDateText(date, m ? m->SetupData.iHijriAdjust : 0, false);
}

std::string Range(int from, int to) {
  return "(" + Day(from) + "  --  " + Day(to) + ")";
}

}  // namespace

std::string PeriodTitleSpaced(int from, int to) {
  return from == to ? " " + Day(from) : Range(from, to);
}

std::string PeriodTitlePlain(int from, int to) {
  return from == to ? Day(from) : Range(from, to);
}

std::string PeriodTitleLeadingBlank(int from, int to) {
  return from == to ? Day(from) : " " + Range(from, to);
}

std::string PeriodTitleWithChoice(int from, int to, std::string_view comboText, std::string_view rangeHead) {
  if (from == to) return "(" + std::string(comboText) + ") " + Day(from);
  return std::string(rangeHead) + "\r\n" + Range(from, to);
}

}  // namespace report_screens
