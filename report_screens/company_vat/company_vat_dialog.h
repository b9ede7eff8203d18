// What the company, user, technician and VAT report dialogs add to the common report dialog: two separate
// date edits, code combos with the check box that switches them on, the patient-kind choice, the refusals
// of their Ok checks and their titles.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_condition.h"
#include "reports/report_screen.h"

namespace report {
class ReportData;
}
namespace web {
class CheckBox;
class ComboBox;
class FieldGrid;
class RadioGroup;
}  // namespace web

namespace report_screens {

class TCompanyVatDialog : public reports::TReportDialog {
 public:
  web::Edit* DateFrom_ = nullptr;  // after AddTwoDates
  web::Edit* DateTo_ = nullptr;
  web::Button* DateFrom = nullptr;
  web::Button* DateTo = nullptr;
  web::RadioGroup* PatientKind = nullptr;  // after AddPatientKind: all, company, normal

 protected:
  TCompanyVatDialog(web::Session& session, std::string name, web::Text caption);

  // The grid under the date controls that holds the dialog's filters.
  web::FieldGrid& Filters();
  // Two dates, each with its calendar button, both today at first. The dates are read from the edits, so a
  // date typed without the calendar counts as much as a picked one.
  void AddTwoDates();
  web::ComboBox* AddCombo(web::Text caption, std::string name);
  // A check box that enables combo (which starts disabled when the box starts unticked).
  web::CheckBox* AddSwitch(web::Text caption, std::string name, web::ComboBox* combo, bool ticked = false);
  web::RadioGroup* AddChoice(web::Text caption, std::string name, std::vector<web::Text> items);
  void AddPatientKind();
  reports::TPatientKind ChosenPatientKind() const;
  // The bill-type part of the chosen patient kind on column ("Vouchers.Bill_type"); nothing for all bills.
  void AddPatientKindOn(reports::TReportCondition& where, std::string_view column) const;

  // Ok checks: ends the event with the message (Arabic, English) unless ok.
  static void Require(bool ok, std::string_view arabic, std::string_view english);
  static void RequireDateRange(bool ok);  // "Please enter date or date range."
  void RequireRange() const;              // the same when the range text is blank
  // Both date edits read; a blank edit gives 0, both blank are refused, a text that is no date is refused.
  void ReadTwoDates(int& from, int& to) const;
  // column Between from And to; only one end when the other is 0.
  static void AddDates(reports::TReportCondition& where, std::string_view column, int from, int to);
  // True when the combo shows an item.
  static bool Shows(const web::ComboBox& combo);

 private:
  void PickInto(web::Edit* edit, web::Button* button);
  web::FieldGrid* filters_ = nullptr;
};

// Sets the report's title variable "_Title".
void SetTitle(report::ReportData& data, const std::string& title);
// A period title in the session's language: one day's text, or "(first  --  last)".
std::string PeriodTitle(int from, int to);
// A title led by a picked name: one day "(name) day", a range "name" CR LF "(first  --  last)"; without a
// name the period title alone.
std::string NamedPeriodTitle(const std::string& name, int from, int to);

}  // namespace report_screens
