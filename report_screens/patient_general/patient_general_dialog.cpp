/*
 * Builds the shared filter entries on demand and turns what they hold into report conditions. A
 * report's constructor calls the Add methods it needs, which place their controls in a grid
 * created at first use; controls not added stay null. At run time the report reads the entries
 * back through PatientNumber, ShowsChoice and AddChosenCode. Combos keep a blank item at index 0,
 * and the reading methods rely on that position to tell "all" from a choice.
 */
#include "report_screens/patient_general/patient_general_dialog.h"

#include <charconv>

#include "care/pickers/patient_pickers.h"
#include "core/calendar_form.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/kit/clinical_record_form.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/db/ascii_text.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "report_screens/company_vat/company_vat_records.h"
#include "report_screens/patient_general/patient_general_records.h"

namespace report_screens {

namespace {

// The whole trimmed text must be a number: "12a" stops early and fails, as do an empty text, a
// leading "+" and a value too large for 64 bits. For "12a" value is still set to 12, so it is
// meaningful only on true.
bool ParseWholeNumber(std::string_view text, int64_t& value) {
  text = db::detail::Trim(text);
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && p == text.data() + text.size();
}

// Puts the blank item ("all") first and shows it chosen: a list showing no item at all would get a blank
// entry of the page's making beside it, two blanks of which one is no item of the list.
void WithBlankChosen(web::ComboBox& combo) {
  // The blank item moves the real ones up by one, so the first real choice has index 1.
  auto items = combo.items();
  items.insert(items.begin(), web::Text::Same(""));
  combo.setItems(std::move(items));
  combo.setItemIndex(0);
}

}  // namespace

std::string PatientName(int64_t custId) {
  return core::PatientName(custId).pick(core::CurrentIsArabic());
}

// The first Add method to run creates the grid, and later ones append to it, so the order of calls
// in a report's constructor is the order of the fields.
web::FieldGrid* TPatientGeneralDialog::Filters() {
  if (!filters_) {
    filters_ = add<web::FieldGrid>("gFilters", 3);
    filters_->setAlign(web::Align::Top);
  }
  return filters_;
}

void TPatientGeneralDialog::AddPatientPicker(bool nameTyped) {
  auto* g = Filters();
  Cust_name_ = g->addField<web::Edit>(web::Text{.en = "Patient", .ar = "المريض"}, "Cust_name_");
  Cust_name_->setReadOnly(!nameTyped);
  Cust_name = g->add<web::Button>("Cust_name", web::Text::Same("..."));
  Cust_id = g->addField<web::Edit>(web::Text{.en = "Patient No.", .ar = "رقم المريض"}, "Cust_id");
  Cust_name->OnClick.connect([this](web::Button*) { PickPatient(); });
}

// The edits change only when the search was confirmed with a real patient; cancelling keeps the
// earlier number and name. The callback uses this dialog's edits, so the dialog must still exist
// when the search ends.
void TPatientGeneralDialog::PickPatient() {
  care::SelectPatient([this](care::TCustSelecTUniForm& picker, int result) {
    if (result != web::mrOk || picker.Cust_id <= 0) return;
    Cust_id->setText(std::to_string(picker.Cust_id));
    Cust_name_->setText(PatientName(picker.Cust_id));
  });
}

web::ComboBox* TPatientGeneralDialog::AddCodeCombo(web::Text caption, std::string name, std::string_view sql,
                                                   std::string_view codeField, std::string_view nameFieldA,
                                                   std::string_view nameFieldE) {
  auto* combo = Filters()->addField<web::ComboBox>(std::move(caption), std::move(name));
  core::FillCodeComboLang(*combo, sql, codeField, nameFieldA, nameFieldE);
  WithBlankChosen(*combo);
  return combo;
}

// The class combo must exist before RefillClasses runs, as it is dereferenced there. The call at
// the end gives it its blank item before any contract is picked.
void TPatientGeneralDialog::AddContractAndClass() {
  Contractid = AddCodeCombo(web::Text{.en = "Contract", .ar = "العقد"}, "Contractid", kContractsSql,
                            "Contract_id", "Contract_Name_a", "Contract_Name_e");
  Classid = Filters()->addField<web::ComboBox>(web::Text{.en = "Class", .ar = "الفئة"}, "Classid");
  Contractid->OnChange.connect([this](web::ComboBox*) { RefillClasses(); });
  RefillClasses();
}

// The classes of the picked contract, bound as a number; none while no contract is picked.
void TPatientGeneralDialog::RefillClasses() {
  int64_t contract = 0;
  if (ShowsChoice(*Contractid)) ParseWholeNumber(core::ComboCode(*Contractid), contract);
  // With the blank contract the statement still runs, with 0 bound, which replaces the classes of
  // the contract shown before. Each refill also sets the class back to blank, so a class of
  // another contract cannot stay chosen.
  std::vector<db::Variant> params{db::Variant(contract)};
  core::FillCodeComboLang(*Classid, kContractClassesSql, "Class_id", "Name_a", "Name_e", params);
  WithBlankChosen(*Classid);
}

void TPatientGeneralDialog::AddShowDeleted() {
  ShowDeleted = Filters()->add<web::CheckBox>(
      "ShowDeleted", web::Text{.en = "Show deleted records", .ar = "إظهار السجلات الملغاة"});
}

// The grid is a parameter, so a report may place the dates outside the shared filter grid.
void TPatientGeneralDialog::AddDateEdits(web::FieldGrid* grid, web::Text fromCaption, web::Text toCaption) {
  DateFrom_ = grid->addField<web::Edit>(std::move(fromCaption), "DateFrom_", web::EditKind::Date);
  DateFrom = grid->add<web::Button>("DateFrom", web::Text::Same("..."));
  DateTo_ = grid->addField<web::Edit>(std::move(toCaption), "DateTo_", web::EditKind::Date);
  DateTo = grid->add<web::Button>("DateTo", web::Text::Same("..."));
  DateFrom->OnClick.connect([this](web::Button* b) { PickDate(DateFrom_, b); });
  DateTo->OnClick.connect([this](web::Button* b) { PickDate(DateTo_, b); });
}

void TPatientGeneralDialog::PickDate(web::Edit* edit, web::Button* button) {
  core::PickStoredDate(
      [edit, button](int date) {
        edit->setDateValue(date);
        // The focus goes back to the button that opened the calendar.
        button->SetFocus();
      },
      button);
}

// A dialog without the patient picker also gives 0, so callers can read 0 as "no patient filter".
// " 15 " gives 15, while "0", "-3" and "12a" are refused. The message call ends the event, so a
// refused number does not reach the return.
int64_t TPatientGeneralDialog::PatientNumber() const {
  if (!Cust_id || lib::IsBlank(Cust_id->Text())) return 0;
  int64_t id = 0;
  if (!ParseWholeNumber(Cust_id->Text(), id) || id <= 0)
    core::ShowMsgAndAbort(
        core::LangText("رقم المريض يجب أن يكون رقما صحيحا.", "The patient number must be a whole number."));
  return id;
}

bool TPatientGeneralDialog::ShowsChoice(const web::ComboBox& combo) {
  // Index 0 is the blank item and a negative index means nothing is selected; neither counts as a
  // choice.
  return !lib::IsBlank(core::ComboCode(combo)) && combo.ItemIndex() > 0;
}

void TPatientGeneralDialog::AddChosenCode(reports::TReportCondition& where, std::string_view column,
                                          const web::ComboBox& combo) {
  if (ShowsChoice(combo)) where.AddCode(column, combo);
}

// A dialog that has no date range edit is refused like one whose edit is blank.
void TPatientGeneralDialog::RequireDateRange() const {
  if (!DateRange_ || lib::IsBlank(DateRange_->Text()))
    core::ShowMsgAndAbort(core::LangText("يجب إدخال مجال التاريخ.", "Please enter date range."));
}

void TPatientGeneralDialog::FocusDateButton() {
  if (DateRange) DateRange->SetFocus();
}

}  // namespace report_screens
