/*
 * Builds the filters of clinic and doctor reports and turns what the user chose into SQL
 * conditions with bound values. A report's constructor calls the Add methods it needs; a control
 * that was not added stays null, which some readers take as no restriction and others need to be
 * present. On Ok the Require methods and ReadTwoDates come first, as they end the event on a
 * refusal, and the condition parts are built after them. Each of the two dates lives in three
 * places, the number, the text last shown and the edit box, and ShowKeptDate sets them together.
 */
#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

#include <charconv>

#include "core/bill_kinds.h"
#include "core/calendar_form.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/panel.h"
#include "platform/web/radio_group.h"
#include "report_screens/clinic_doctor/clinic_doctor_records.h"

namespace report_screens {

// Created on first use, so clinic and doctor filters share one two-column grid, in the order they
// are added.
web::FieldGrid* TClinicDoctorDialog::Filters() {
  if (!filters_) {
    filters_ = add<web::FieldGrid>("gFilters", 2);
    filters_->setAlign(web::Align::Top);
  }
  return filters_;
}

// Without a switch ClinicCheckbox stays null and enabledAtStart has no effect. With one,
// enabledAtStart sets the combo only, and later changes of the box carry over to it.
void TClinicDoctorDialog::AddClinicFilter(bool withSwitch, bool enabledAtStart) {
  auto* g = Filters();
  if (withSwitch) {
    ClinicCheckbox = g->add<web::CheckBox>("ClinicCheckbox", web::Text{.en = "Clinic :", .ar = "العيادة :"});
    Clinic_id = g->add<web::ComboBox>("Clinic_id");
    Clinic_id->setEnabled(enabledAtStart);
    ClinicCheckbox->OnChange.connect([this](web::CheckBox* b) { Clinic_id->setEnabled(b->Checked()); });
  } else {
    Clinic_id = g->addField<web::ComboBox>(web::Text{.en = "Clinic :", .ar = "العيادة :"}, "Clinic_id");
  }
  core::FillCodeComboLang(*Clinic_id, kClinicNamesSql, "Item_id", "Name_a", "Name_e");
}

// Works as AddClinicFilter does, but the codes come from Doctor_id, and the caller may pass a
// query that lists fewer doctors.
void TClinicDoctorDialog::AddDoctorFilter(bool withSwitch, bool enabledAtStart, std::string_view sql) {
  auto* g = Filters();
  if (withSwitch) {
    DoctorCheckbox = g->add<web::CheckBox>("DoctorCheckbox", web::Text{.en = "Doctor:", .ar = "الطبيب:"});
    Doctor_id = g->add<web::ComboBox>("Doctor_id");
    Doctor_id->setEnabled(enabledAtStart);
    DoctorCheckbox->OnChange.connect([this](web::CheckBox* b) { Doctor_id->setEnabled(b->Checked()); });
  } else {
    Doctor_id = g->addField<web::ComboBox>(web::Text{.en = "Doctor:", .ar = "الطبيب:"}, "Doctor_id");
  }
  core::FillCodeComboLang(*Doctor_id, sql, "Doctor_id", "Name_a", "Name_e");
}

// The edits must exist before ShowKeptDate writes today's date into them. ReadTwoDates uses both
// without a null check, so it is only for dialogs that called this method.
void TClinicDoctorDialog::AddTwoDates() {
  auto* g = add<web::FieldGrid>("gDates", 3);
  g->setAlign(web::Align::Top);
  DateFrom_ = g->addField<web::Edit>(web::Text{.en = "From", .ar = "من"}, "DateFrom_");
  DateFrom = g->add<web::Button>("DateFrom", web::Text::Same("..."));
  DateTo_ = g->addField<web::Edit>(web::Text{.en = "To", .ar = "إلى"}, "DateTo_");
  DateTo = g->add<web::Button>("DateTo", web::Text::Same("..."));
  ShowKeptDate(true, core::TodayInt());
  ShowKeptDate(false, core::TodayInt());
  DateFrom->OnClick.connect([this](web::Button*) { PickKeptDate(true); });
  DateTo->OnClick.connect([this](web::Button*) { PickKeptDate(false); });
}

// Stores the number and its text along with filling the box; ReadTwoDates later compares the box
// with that text to tell whether the user typed over it.
void TClinicDoctorDialog::ShowKeptDate(bool from, int date) {
  (from ? KeptDateFrom : KeptDateTo) = date;
  // A reference, so the assignment below changes the member and not a local copy.
  std::string& shown = from ? keptFromText_ : keptToText_;
  shown = core::IntDateToStr(date);
  (from ? DateFrom_ : DateTo_)->setText(shown);
}

// The callback captures from and button by value, so it does not depend on this method's locals
// still existing when a date is picked.
void TClinicDoctorDialog::PickKeptDate(bool from) {
  web::Button* button = from ? DateFrom : DateTo;
  core::PickStoredDate(
      [this, from, button](int date) {
        ShowKeptDate(from, date);
        button->setHint(web::Text::Same(core::IntDateToStr(date)));
        button->SetFocus();
      },
      button);
}

// ChosenPatientKind reads the choice by position, so the order of these captions must match its
// cases: 1 is company, 2 is normal patients.
void TClinicDoctorDialog::AddPatientKind() {
  PatientKind = add<web::RadioGroup>(
      "PatientKind", web::Text(),
      std::vector<web::Text>{
          web::Text{.en = "Company and normal  patient", .ar = "مرضى الشركات والمرضى العاديين"},
          web::Text{.en = "Company patient", .ar = "مرضى الشركات"},
          web::Text{.en = "Normal Patient", .ar = "المرضى العاديين"}});
  PatientKind->setAlign(web::Align::Top);
  PatientKind->setColumns(3);
  PatientKind->setItemIndex(0);
}

// The panel is made before the query runs, so PickList is set even when false is returned;
// HasPickChoices tells whether there are rows. Captions must keep the code in front, because
// TickedCodes reads it back from there.
bool TClinicDoctorDialog::FillPickList(std::string_view sql) {
  PickList = add<web::Panel>("PickList", web::Align::Client);
  lib::Tx60ADODataSet list;
  list.SetConnection(core::UniMainModule() ? &core::UniMainModule()->Conn : nullptr);
  if (!core::OpenDataSet(list, sql, true)) return false;
  if (list.IsEmpty()) return false;
  pickChoices_ = true;
  int n = 0;
  for (list.First(); !list.Eof(); list.Next()) {
    std::string caption = list.Fields(0).AsString() + ": " + core::FieldAsName(list, "Name_e", "Name_a");
    PickList->add<web::CheckBox>("Pick" + std::to_string(++n), web::Text::Same(caption));
  }
  return true;
}

// A dialog without the group, or one with no item chosen, counts as both kinds.
reports::TPatientKind TClinicDoctorDialog::ChosenPatientKind() const {
  if (!PatientKind) return reports::TPatientKind::All;
  switch (PatientKind->ItemIndex()) {
    case 1:
      return reports::TPatientKind::Company;
    case 2:
      return reports::TPatientKind::Cash;
    default:
      return reports::TPatientKind::All;
  }
}

// Builds the part through the other overload, so the mapping from patient kind to bill type stays
// in one place.
void TClinicDoctorDialog::AddPatientKindPart(reports::TReportCondition& where,
                                             std::string_view column) const {
  core::TSqlCriteria part;
  AddPatientKindPart(part, column);
  where.Add(part);
}

// Company binds kInsuredBill and normal patients kCashBill; for both kinds where is left as it
// was.
void TClinicDoctorDialog::AddPatientKindPart(core::TSqlCriteria& where, std::string_view column) const {
  switch (ChosenPatientKind()) {
    case reports::TPatientKind::Company:
      where.Add({std::string(column) + " = ?", {db::Variant(core::kInsuredBill)}}, true);
      break;
    case reports::TPatientKind::Cash:
      where.Add({std::string(column) + " = ?", {db::Variant(core::kCashBill)}}, true);
      break;
    default:
      break;
  }
}

// Gives the codes in the order of the boxes, which is the order of the query's rows. Without a
// pick list the result is empty.
std::vector<int64_t> TClinicDoctorDialog::TickedCodes() const {
  std::vector<int64_t> codes;
  if (!PickList) return codes;
  for (const auto& child : PickList->children()) {
    auto* box = dynamic_cast<const web::CheckBox*>(child.get());
    if (!box || !box->Checked()) continue;
    // The caption was set with Text::Same, so its English text is right in an Arabic session too.
    std::string code = core::ItemCode(box->Caption().en);
    int64_t value = 0;
    auto [p, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
    // The number must take up the whole code: "12" gives 12, while "12a" or a value too large for
    // 64 bits is skipped.
    if (ec == std::errc() && p == code.data() + code.size()) codes.push_back(value);
  }
  return codes;
}

// Adds one placeholder per code and binds the values in the same order: codes 3, 7 and 9 on
// Doctor_id give "Doctor_id In (?, ?, ?)". The caller must make sure that codes is not empty,
// since none would leave "In ()".
core::TSqlCriteria TClinicDoctorDialog::InList(std::string_view column, const std::vector<int64_t>& codes) {
  core::TSqlCriteria out;
  out.Text = std::string(column) + " In (";
  for (size_t i = 0; i < codes.size(); ++i) {
    out.Text += i ? ", ?" : "?";
    out.Params.push_back(db::Variant(codes[i]));
  }
  out.Text += ")";
  return out;
}

// LangText is given the Arabic text first, the reverse of this method's own parameters.
void TClinicDoctorDialog::RequireDateRange(std::string_view englishMsg, std::string_view arabicMsg) const {
  if (!DateRange_ || lib::IsBlank(DateRange_->Text()))
    core::ShowMsgAndAbort(core::LangText(arabicMsg, englishMsg));
}

// A date typed into a box counts as much as a picked one: the report is never printed for a date other than
// the one the box shows.
void TClinicDoctorDialog::ReadTwoDates(std::string_view englishMsg, std::string_view arabicMsg) {
  // One blank box is allowed and leaves that end open; only two blank ones are refused.
  if (lib::IsBlank(DateFrom_->Text()) && lib::IsBlank(DateTo_->Text()))
    core::ShowMsgAndAbort(core::LangText(arabicMsg, englishMsg));
  // Both dates are read into locals before either is stored, so a refusal of the second box leaves
  // the kept dates and texts as they were. An unchanged box reuses its kept number instead of
  // having its text parsed again.
  const int from = DateFrom_->Text() == keptFromText_ ? KeptDateFrom : reports::DateInBox(*DateFrom_);
  const int to = DateTo_->Text() == keptToText_ ? KeptDateTo : reports::DateInBox(*DateTo_);
  KeptDateFrom = from;
  KeptDateTo = to;
  // Keeping the new texts lets a second Ok with untouched boxes find the same dates.
  keptFromText_ = DateFrom_->Text();
  keptToText_ = DateTo_->Text();
}

// Zero means an open end. With no first day and a last day set, the part is "column <= ?" with one
// value; with both at zero it is empty. Both ends are included.
core::TSqlCriteria TClinicDoctorDialog::KeptDatesPart(std::string_view column) const {
  std::string c(column);
  if (KeptDateFrom > 0 && KeptDateTo > 0)
    return {c + " Between ? And ?", {db::Variant(KeptDateFrom), db::Variant(KeptDateTo)}};
  if (KeptDateFrom > 0) return {c + " >= ?", {db::Variant(KeptDateFrom)}};
  if (KeptDateTo > 0) return {c + " <= ?", {db::Variant(KeptDateTo)}};
  return {};
}

// Looks only at the text, not at whether the combo is enabled, so a dialog with a switch has to
// consult the switch itself.
bool TClinicDoctorDialog::ShowsChoice(const web::ComboBox& combo) {
  return !lib::IsBlank(combo.Text());
}

void TClinicDoctorDialog::RequireChoice(const web::ComboBox& combo, std::string_view englishMsg,
                                        std::string_view arabicMsg) {
  if (!ShowsChoice(combo)) core::ShowMsgAndAbort(core::LangText(arabicMsg, englishMsg));
}

// Does nothing in a dialog that has no range button.
void TClinicDoctorDialog::FocusDateButton() {
  if (DateRange) DateRange->SetFocus();
}

}  // namespace report_screens
