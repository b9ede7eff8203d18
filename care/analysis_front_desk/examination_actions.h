// What the laboratory's lists do with an examination row, the same on the analysis front desk, the analysis
// and radiology waiting list and the patient history file: new work of a kind, the row opened in its kind's
// screen, the row cancelled after a question. Rights are the kind's own ("Lab_Analysis", "Lab_Analysis_Sen",
// "X_Rays", "UltraSound"); a refused right does nothing and says nothing.
//
//   NewExaminationClick(1, custId);                              // a new analysis (0: picker first)
//   EditExaminationClick(ExamRow(db));
//   AskCancelExamination(*this, ExamRow(db), texts, [this] { RefreshKeepingRow(); });
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lib {
class Tx60ADODataSet;
}
namespace web {
class Form;
}

namespace care {

// The examination a row of the four-kind list stands for, read when an action starts.
struct TExamRow {
  int T_type = 0;
  int32_t Trans_ID = 0;
  int64_t Cust_id = 0;
  bool Deleted = false;
};
// The current row of a list over ExaminationsSql; all 0 when the list has none.
TExamRow ExamRow(const lib::Tx60ADODataSet& ds);

void NewExaminationClick(int T_type, int64_t Cust_id);
void EditExaminationClick(const TExamRow& Row);

// The screen's own texts of the cancel.
struct TExamCancelTexts {
  std::string AlreadyDeleted;  // "This record is already deleted."
  std::string Ask;             // "This record will be deleted"
};
// A cancelled row is refused with AlreadyDeleted; otherwise, with the kind's "Delete" right, Ask is asked
// and Yes cancels the asked-about row and runs Done.
void AskCancelExamination(web::Form& Form, const TExamRow& Row, const TExamCancelTexts& Texts,
                          std::function<void()> Done);

}  // namespace care
