// What a template asks of its data: the data sets and fields it reads and the variables it prints, and
// a check of those names against the data a report screen supplies. Used by the test that every
// template in the repository matches its screen, before any user meets a missing field.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/report_data.h"
#include "platform/report/template_model.h"

namespace report {

struct UsedNames {
  std::set<std::string> datasets;                        // as written
  std::set<std::pair<std::string, std::string>> fields;  // (data set, field) as written
  std::set<std::string> variables;                       // without system names ([Page#], [Date] ...)
};

UsedNames CollectUsedNames(const Template& t);

// One message per data set, field or variable the template uses but the data does not have. Variables
// listed in `provided_later` (computed through a value callback) count as supplied.
std::vector<std::string> CheckTemplateNames(const Template& t, const ReportData& data,
                                            const std::set<std::string>& provided_later = {});

}  // namespace report
