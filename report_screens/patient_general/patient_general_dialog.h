// The dialog the patient and general reports share: the report-screen dialog with the entries these reports
// combine (a patient picked with the patient search or typed by number, code combos with a blank first item
// meaning "all", the contract combo that refills its class combo, "Show deleted records"). Each report adds
// what it needs in its constructor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reports/report_condition.h"
#include "reports/report_screen.h"

namespace web {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class FieldGrid;
}  // namespace web

namespace report_screens {

class TPatientGeneralDialog : public reports::TReportDialog {
 public:
  using reports::TReportDialog::TReportDialog;

  web::Button* Cust_name = nullptr;  // opens the patient search
  web::Edit* Cust_name_ = nullptr;   // the picked patient's name, or a name pattern where one may be typed
  web::Edit* Cust_id = nullptr;      // the patient number, picked or typed
  web::ComboBox* Contractid = nullptr;
  web::ComboBox* Classid = nullptr;
  web::CheckBox* ShowDeleted = nullptr;
  web::Edit* DateFrom_ = nullptr;  // after AddDateEdits
  web::Button* DateFrom = nullptr;
  web::Edit* DateTo_ = nullptr;
  web::Button* DateTo = nullptr;

 protected:
  web::FieldGrid* Filters();
  // The patient button with the name edit, and the number edit. nameTyped: the name edit takes a pattern
  // ("*" for any run of characters); otherwise it only shows the picked patient's name.
  void AddPatientPicker(bool nameTyped);
  // A combo of "code: name" items from sql, the first item blank ("all").
  web::ComboBox* AddCodeCombo(web::Text caption, std::string name, std::string_view sql,
                              std::string_view codeField, std::string_view nameFieldA,
                              std::string_view nameFieldE);
  // The contract combo and its class combo: picking a contract refills the classes of that contract.
  void AddContractAndClass();
  void AddShowDeleted();
  // Two date edits (empty at start), each with its calendar button writing the picked date into it.
  void AddDateEdits(web::FieldGrid* grid, web::Text fromCaption, web::Text toCaption);

  // The patient number of the number edit: 0 when it is blank; text that is not a whole number above 0
  // is refused with a message (ends the event).
  int64_t PatientNumber() const;
  // Whether a combo shows a choice (not the blank item).
  static bool ShowsChoice(const web::ComboBox& combo);
  // column=code of a combo that shows a choice; nothing for the blank item.
  static void AddChosenCode(reports::TReportCondition& where, std::string_view column,
                            const web::ComboBox& combo);
  // A blank date range is refused with the dialog's message (ends the event).
  void RequireDateRange() const;
  void FocusDateButton();

 private:
  void PickPatient();
  void PickDate(web::Edit* edit, web::Button* button);
  void RefillClasses();
  web::FieldGrid* filters_ = nullptr;
};

// The patient's name in the session's language ("" for no such patient).
std::string PatientName(int64_t custId);

}  // namespace report_screens
