// What the clinic and doctor reports share besides the report-screen mechanism: statements with several
// condition placeholders filled in text order with their bound values, datasets handed to a template with
// calculated columns, and the titles these reports print for their periods.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/criteria.h"
#include "platform/db/variant.h"
#include "reports/report_screen.h"

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class RowSet;
}

namespace report_screens {

// A statement with its values for the "?" markers, in order.
struct TBoundSql {
  std::string Text;
  std::vector<db::Variant> Params;
};

// Replaces every placeholder of the list ("@1", "@2" ...) by its condition text, walking the statement from
// the start so that the values of each occurrence land in the order of the markers. An empty condition
// stands as "1=1".
TBoundSql FillPlaceholders(std::string_view sql,
                           const std::vector<std::pair<std::string, core::TSqlCriteria>>& parts);

// A calculated column: its name and how it is computed from the values of the row (read by field name).
using TRowValue = std::function<db::Variant(std::string_view field)>;
struct TCalculatedField {
  std::string Name;
  std::function<db::Variant(const TRowValue& row)> Compute;
};

// The dataset's rows as the template sees them, with the calculated columns after the dataset's own.
std::shared_ptr<const report::RowSet> RowsWithCalculated(const lib::Tx60ADODataSet& dataset,
                                                         const std::vector<TCalculatedField>& calculated);

// Loads the template (report printer position), hands it the row sets, sets the screen's variables and
// shows the PDF; false when the template did not load or the report could not be produced (the user has
// been told).
bool PrintRowSets(std::string_view templateName,
                  const std::vector<std::pair<std::string, std::shared_ptr<const report::RowSet>>>& sources,
                  const reports::TReportVariables& variables = {});

// The period titles of these reports; "day" is the session's day text of a date.
// One day: " " + day; a range: "(" + first + "  --  " + last + ")".
std::string PeriodTitleSpaced(int from, int to);
// One day: day; a range as PeriodTitleSpaced.
std::string PeriodTitlePlain(int from, int to);
// One day: day; a range: " (" + first + "  --  " + last + ")".
std::string PeriodTitleLeadingBlank(int from, int to);
// One day: "(" + comboText + ") " + day; a range: rangeHead + CR LF + "(" + first + "  --  " + last + ")".
std::string PeriodTitleWithChoice(int from, int to, std::string_view comboText, std::string_view rangeHead);

}  // namespace report_screens
