// The dialog of a clinic or doctor report: the report-screen dialog with the filters these reports combine
// (clinic and doctor combos, each alone or behind a switch, two separate dates kept as numbers, the patient
// kind, a pick list of check boxes for comparisons). Each report adds what it needs in its constructor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/web/session.h"
#include "reports/report_condition.h"
#include "reports/report_screen.h"

namespace web {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class FieldGrid;
class Panel;
class RadioGroup;
}  // namespace web

namespace report_screens {

class TClinicDoctorDialog : public reports::TReportDialog {
 public:
  using reports::TReportDialog::TReportDialog;

  web::CheckBox* ClinicCheckbox = nullptr;
  web::ComboBox* Clinic_id = nullptr;
  web::CheckBox* DoctorCheckbox = nullptr;
  web::ComboBox* Doctor_id = nullptr;
  web::Edit* DateFrom_ = nullptr;
  web::Button* DateFrom = nullptr;
  web::Edit* DateTo_ = nullptr;
  web::Button* DateTo = nullptr;
  web::RadioGroup* PatientKind = nullptr;  // 0 company and normal, 1 company, 2 normal patients
  web::Panel* PickList = nullptr;

  // Whether the pick list found any row to offer.
  bool HasPickChoices() const { return pickChoices_; }

  // The kept dates of the two-date dialogs (yyyymmdd): today at first, then the last picked date; on Ok the
  // date each box shows (ReadTwoDates).
  int KeptDateFrom = 0;
  int KeptDateTo = 0;

 protected:
  // The clinic combo ("code: name" from LClinic); with a switch, the box enables the combo.
  void AddClinicFilter(bool withSwitch, bool enabledAtStart);
  // The doctor combo; sql lists the doctors (Doctor_id, Name_a, Name_e in any column order).
  void AddDoctorFilter(bool withSwitch, bool enabledAtStart,
                       std::string_view sql = masterdata::kDoctorNamesSql);
  void AddTwoDates();
  void AddPatientKind();
  // One check box per row of sql (code in the first column, the names in Name_e and Name_a), captioned
  // "code: name" with the name as the session shows it (core::FieldAsName). False when the query gives no
  // row.
  bool FillPickList(std::string_view sql);

  reports::TPatientKind ChosenPatientKind() const;
  // column=1 for normal patients, column=2 for company patients, nothing for both.
  void AddPatientKindPart(reports::TReportCondition& where, std::string_view column) const;
  void AddPatientKindPart(core::TSqlCriteria& where, std::string_view column) const;
  // The codes of the ticked boxes of the pick list.
  std::vector<int64_t> TickedCodes() const;
  // "column In (?, ?, ...)" for the codes.
  static core::TSqlCriteria InList(std::string_view column, const std::vector<int64_t>& codes);

  // The date range edit must hold text: message otherwise (ends the event).
  void RequireDateRange(std::string_view englishMsg, std::string_view arabicMsg) const;
  // The two dates of Ok: both date edits empty is refused with the message; otherwise each box's date becomes
  // its kept date: the picked date while the box still shows it, else the date typed into the box (0 for a
  // blank box, an open end). A box that holds no date is refused ("The date is not valid."). Ends the event
  // on a refusal.
  void ReadTwoDates(std::string_view englishMsg, std::string_view arabicMsg);
  // The kept dates on column: Between, >= or <= as the dates are set.
  core::TSqlCriteria KeptDatesPart(std::string_view column) const;
  // A combo that shows no clinic or doctor: message (ends the event).
  static void RequireChoice(const web::ComboBox& combo, std::string_view englishMsg,
                            std::string_view arabicMsg);
  static bool ShowsChoice(const web::ComboBox& combo);

  // After a run of a range-text dialog the date button takes the focus again.
  void FocusDateButton();

 private:
  web::FieldGrid* Filters();
  void PickKeptDate(bool from);
  void ShowKeptDate(bool from, int date);
  web::FieldGrid* filters_ = nullptr;
  // What each box showed when its date was last kept (today's or the picked date's text).
  std::string keptFromText_, keptToText_;
  bool pickChoices_ = false;
};

// The opener of a comparison report: without the key's "Open" right nothing happens; with nothing to pick
// from, the message is shown and the dialog is not opened.
template <class T>
void OpenPickListReport(std::string_view screenKey, std::string_view englishMsg, std::string_view arabicMsg) {
  if (!core::CheckPermission(screenKey, "Open")) return;
  auto& session = web::CurrentSession();
  auto& dialog = session.get<T>();
  if (!dialog.HasPickChoices()) {
    core::ShowMsg(nullptr, core::LangText(arabicMsg, englishMsg));
    session.release(&dialog);
    return;
  }
  dialog.Show();
}

}  // namespace report_screens
