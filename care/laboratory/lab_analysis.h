// TLabAnalysis ("Clinic analysis"): one laboratory analysis of one patient, its lines items of ordinary tests
// with each item's name, type and normal range shown beside the result typed in the grid. Screen key
// "Lab_Analysis". What it shares with the culture-sensitivity screen (numbering, cancelling, Test Copy, the
// item picker, the removal of an empty newest analysis) is described in analysis_screen.h.
//
//   care::OpenAnalysis(0, custId);       // a new analysis for the patient
//   care::OpenAnalysis(transId, custId); // an existing one
//   care::OpenAnalysis(0, 0);            // the patient picker first
//
// The lines grid keeps the column widths each user leaves it with (GridSettings).
//
// Printing is the service PrintAnalysisSheet, which the report screens provide (the result sheet lives above
// this library); until they do the user is told printing is not available yet.
#pragma once

#include <cstdint>

#include "care/laboratory/analysis_screen.h"
#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace web {
class CheckBox;
}

namespace care {

// Prints the result sheet of analysis Trans_id; HasNormal prints the normal-range column, NoTable the results
// without a table. True when the sheet was shown.
inline constexpr core::Service<bool(int32_t Trans_id, bool HasNormal, bool NoTable)> PrintAnalysisSheet{
    "PrintAnalysisSheet", "Analysis test", "نتيجة تحليل", core::ServiceCheck::OpenRight,
    core::rights::Rep_431};

// Opens the session's analysis screen on analysis Trans_ID (> 0) or on a new analysis (0) for patient
// Cust_id. Without the "Open" right of "Lab_Analysis" the user is told so and nothing opens. Cust_id 0 shows
// the patient picker first (nothing opens unless a patient is picked); a negative Cust_id opens nothing. An
// analysis screen already shown is re-targeted, after its pending header is saved.
void OpenAnalysis(int32_t Trans_ID, int64_t Cust_id);

class TLabAnalysis : public TAnalysisScreen {
 public:
  explicit TLabAnalysis(web::Session& session);

  web::CheckBox* cbNoTable = nullptr;

 protected:
  void AddHeaderExtras(web::FieldGrid& Header) override;
  void AddResultColumns(web::DbGrid& Grid) override;
  void PrintRecord(int32_t Trans_id) override;
};

}  // namespace care
