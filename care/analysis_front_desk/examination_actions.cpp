/*
 * Opens, edits and cancels examinations of any kind from a list row. ExamRow copies the current
 * row out of the dataset, and each action turns its T_type into a screen key, checks the right
 * under that key and only then goes on. A kind without a key does nothing.
 */
#include "care/analysis_front_desk/examination_actions.h"

#include "care/analysis_front_desk/examinations.h"
#include "core/messages.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/message_boxes.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/form.h"

namespace care {

TExamRow ExamRow(const lib::Tx60ADODataSet& ds) {
  // With no current row a blank one is returned; Edit and Delete test Trans_ID before acting on
  // it.
  if (!ds.Active() || ds.RecNo() < 1) return {};
  return {static_cast<int>(ds.FieldByName("T_type").AsInteger()),
          static_cast<int32_t>(ds.FieldByName("Trans_ID").AsInteger()), ds.FieldByName("Cust_ID").AsInteger(),
          ds.FieldByName("Deleted").AsVariant().AsInt() != 0};
}

void NewExaminationClick(int T_type, int64_t Cust_id) {
  const std::string_view key = ExamScreenKey(T_type);
  if (!key.empty() && core::CheckPermission(key, "Open")) OpenExamination(T_type, 0, Cust_id);
}

void EditExaminationClick(const TExamRow& Row) {
  const std::string_view key = ExamScreenKey(Row.T_type);
  if (Row.Trans_ID > 0 && !key.empty() && core::CheckPermission(key, "Edit"))
    OpenExamination(Row.T_type, Row.Trans_ID, Row.Cust_id);
}

void AskCancelExamination(web::Form& Form, const TExamRow& Row, const TExamCancelTexts& Texts,
                          std::function<void()> Done) {
  if (Row.Trans_ID < 1) return;
  if (Row.Deleted) {
    core::ShowMsg(&Form, Texts.AlreadyDeleted);
    return;
  }
  const std::string_view key = ExamScreenKey(Row.T_type);
  if (key.empty() || !core::CheckPermission(key, "Delete")) return;
  // Row is copied, so the examination asked about is the one cancelled even if the list moves
  // before the answer. Form is held by reference and must outlive the question.
  lib::SelectYes(Texts.Ask, false, [&Form, Row, Texts, Done = std::move(Done)](bool yes) {
    if (!yes) return;
    switch (CancelExamination(Row.T_type, Row.Trans_ID)) {
      case TExamCancel::AlreadyCancelled:
        core::ShowMsg(&Form, Texts.AlreadyDeleted);
        break;
      case TExamCancel::Failed:
        core::ShowFailure(&Form, core::UniMainModule()->Conn.LastError(), "Cancel examination");
        break;
      // Done and Missing show no message; the caller's refresh shows the result.
      default:
        break;
    }
    if (Done) Done();
  });
}

}  // namespace care
