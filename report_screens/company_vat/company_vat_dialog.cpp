/*
 * Builds the filter controls of a report dialog and turns what the user entered into query
 * conditions, refusals and titles. A derived dialog adds its controls in its constructor, and its
 * RunReport then checks them, reads the dates and fills a TReportCondition. Control pointers stay
 * null until the matching Add method has run, so ReadTwoDates needs AddTwoDates first. Dates
 * travel as yyyymmdd integers, with 0 for an end that was left blank.
 */
#include "report_screens/company_vat/company_vat_dialog.h"

#include <tuple>
#include <utility>

#include "core/bill_kinds.h"
#include "core/calendar_form.h"
#include "core/code_combos.h"
#include "core/date_texts.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/report/report_data.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/radio_group.h"
#include "reports/date_title.h"

namespace report_screens {

TCompanyVatDialog::TCompanyVatDialog(web::Session& session, std::string name, web::Text caption)
    : TReportDialog(session, std::move(name), std::move(caption)) {}

web::FieldGrid& TCompanyVatDialog::Filters() {
  // Made on first use, so a dialog without filters gets no empty grid, and one with dates calls
  // AddTwoDates before adding its first filter.
  if (!filters_) {
    filters_ = add<web::FieldGrid>("gFilters", 1);
    filters_->setAlign(web::Align::Top);
  }
  return *filters_;
}

void TCompanyVatDialog::AddTwoDates() {
  // Each date in its own row, its calendar button beside it, as the date range of the common dialog.
  auto row = [this](const char* grid, web::Text caption, const char* edit, const char* button) {
    auto* g = add<web::FieldGrid>(grid, 2);
    g->setAlign(web::Align::Top);
    auto* e = g->addField<web::Edit>(std::move(caption), edit);
    auto* b = g->add<web::Button>(button, web::Text::Same("..."));
    e->setText(core::IntDateToStr(core::TodayInt()));
    return std::make_pair(e, b);
  };
  // The names differ by one underscore: DateFrom_ is the edit whose text is read, DateFrom the
  // calendar button beside it.
  std::tie(DateFrom_, DateFrom) =
      row("gDateFrom", {.en = "From date", .ar = "من تاريخ"}, "DateFrom_", "DateFrom");
  std::tie(DateTo_, DateTo) = row("gDateTo", {.en = "To date", .ar = "إلى تاريخ"}, "DateTo_", "DateTo");
  DateFrom->OnClick.connect([this](web::Button*) { PickInto(DateFrom_, DateFrom); });
  DateTo->OnClick.connect([this](web::Button*) { PickInto(DateTo_, DateTo); });
}

void TCompanyVatDialog::PickInto(web::Edit* edit, web::Button* button) {
  core::PickStoredDate(
      [edit, button](int date) {
        // The same text goes to the edit and the button's hint; only the edit is read for the
        // report, so typing a date leaves the hint as it was.
        std::string picked = core::IntDateToStr(date);
        edit->setText(picked);
        button->setHint(web::Text::Same(picked));
        button->SetFocus();
      },
      button);
}

web::ComboBox* TCompanyVatDialog::AddCombo(web::Text caption, std::string name) {
  return Filters().addField<web::ComboBox>(std::move(caption), std::move(name));
}

web::CheckBox* TCompanyVatDialog::AddSwitch(web::Text caption, std::string name, web::ComboBox* combo,
                                            bool ticked) {
  auto* box = Filters().addWide<web::CheckBox>({}, std::move(name), std::move(caption), ticked);
  // Sets the starting state by hand, since the handler below acts only on later changes. Unticking
  // disables the combo without clearing it here, and Shows looks at the text alone.
  combo->setEnabled(ticked);
  box->OnChange.connect([combo](web::CheckBox* b) { combo->setEnabled(b->Checked()); });
  return box;
}

web::RadioGroup* TCompanyVatDialog::AddChoice(web::Text caption, std::string name,
                                              std::vector<web::Text> items) {
  auto* group = Filters().addWide<web::RadioGroup>({}, std::move(name), std::move(caption), std::move(items));
  group->setItemIndex(0);
  return group;
}

void TCompanyVatDialog::AddPatientKind() {
  // The item order is tied to the indexes in ChosenPatientKind: 0 all, 1 company, 2 normal.
  PatientKind = AddChoice({.en = "Patient", .ar = "المرضى"}, "PatientKind",
                          {{.en = "Company and normal  patient", .ar = "مرضى الشركات والمرضى العاديين"},
                           {.en = "Company patient", .ar = "مريض شركة"},
                           {.en = "Normal Patient", .ar = "مريض عادي"}});
}

reports::TPatientKind TCompanyVatDialog::ChosenPatientKind() const {
  // A dialog that never called AddPatientKind has a null group and counts as index 0, which gives
  // All, as does no selection.
  switch (PatientKind ? PatientKind->ItemIndex() : 0) {
    case 1:
      return reports::TPatientKind::Company;
    case 2:
      return reports::TPatientKind::Cash;
    default:
      return reports::TPatientKind::All;
  }
}

void TCompanyVatDialog::AddPatientKindOn(reports::TReportCondition& where, std::string_view column) const {
  switch (ChosenPatientKind()) {
    case reports::TPatientKind::Company:
      where.AddBillKind(column, core::kInsuredBill);
      break;
    case reports::TPatientKind::Cash:
      where.AddBillKind(column, core::kCashBill);
      break;
    case reports::TPatientKind::All:
      break;
  }
}

void TCompanyVatDialog::Require(bool ok, std::string_view arabic, std::string_view english) {
  // ShowMsgAndAbort ends the event, so callers go on without testing a result.
  if (!ok) core::ShowMsgAndAbort(core::LangText(arabic, english));
}

void TCompanyVatDialog::RequireDateRange(bool ok) {
  Require(ok, "من فضلك أدخل تاريخ اليوم أو مجال التاريخ.", "Please enter date or date range.");
}

void TCompanyVatDialog::RequireRange() const {
  RequireDateRange(!lib::IsBlank(DateRange_->Text()));
}

void TCompanyVatDialog::ReadTwoDates(int& from, int& to) const {
  // One filled end is enough here; a report that needs a closed period, such as TRep458, demands
  // both before calling this.
  RequireDateRange(!lib::IsBlank(DateFrom_->Text()) || !lib::IsBlank(DateTo_->Text()));
  from = reports::DateInBox(*DateFrom_);
  to = reports::DateInBox(*DateTo_);
}

void TCompanyVatDialog::AddDates(reports::TReportCondition& where, std::string_view column, int from,
                                 int to) {
  std::string c(column);
  // The column name becomes part of the SQL text while the dates are bound as parameters. Between
  // includes both end days, and two zeros add no condition.
  if (from > 0 && to > 0)
    where.Add(c + " Between ? And ?", {db::Variant(from), db::Variant(to)});
  else if (from > 0)
    where.Add(c + " >= ?", {db::Variant(from)});
  else if (to > 0)
    where.Add(c + " <= ?", {db::Variant(to)});
}

bool TCompanyVatDialog::Shows(const web::ComboBox& combo) {
  return !lib::IsBlank(combo.Text());
}

void SetTitle(report::ReportData& data, const std::string& title) {
  data.SetVariable("_Title", db::Variant(title));
}

std::string PeriodTitle(int from, int to) {
  // A missing end takes the other's value, so DateTitle gets two equal dates instead of a 0.
  if (from == 0) from = to;
  if (to == 0) to = from;
  return reports::DateTitle(from, to);
}

std::string NamedPeriodTitle(const std::string& name, int from, int to) {
  if (lib::IsBlank(name)) return PeriodTitle(from, to);
  if (from == 0) from = to;
  if (to == 0) to = from;
  auto* m = core::UniMainModule();
  // Without a main module the Hijri adjustment falls back to 0.
  int adjust = m ? m->SetupData.iHijriAdjust : 0;
  if (from == to) return "(" + name + ") " + core::DayDateText(from, adjust, false);
  return name + "\r\n" + reports::DateTitle(from, to);
}

}  // namespace report_screens
