/*
 * Carries a report from the dialog to its PDF. The TReportDialog constructor builds the toolbar
 * and wires the buttons, showing the dialog checks the user, and Ok calls the derived class's
 * RunReport, which can open its data with OpenReportDataSet and hand it to PrintReport. DateRange_
 * stays null until AddDateRange has run, so a derived class calls that before it reads the edit.
 * Printouts without a dialog use the same functions, with CheckPrintRight for their right.
 */
#include "reports/report_screen.h"

#include <optional>

#include "core/calendar_form.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/messages.h"
#include "core/report_dataset.h"
#include "core/report_tools.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/panel.h"
#include "platform/web/speed_button.h"

namespace reports {

bool OpenReportDataSet(lib::Tx60ADODataSet& dataset, const std::string& sql,
                       std::vector<db::Variant> params) {
  return core::OpenDataSet(dataset, sql, true, params);
}

bool PrintReport(std::string_view templateName, const std::vector<TReportSource>& sources,
                 const TReportVariables& variables, int printerIndex) {
  std::optional<report::Report> rep;
  if (!core::LoadReport(rep, templateName, printerIndex)) return false;
  // Each source must point to a dataset, since the pointer is dereferenced unchecked. The screen's
  // variables follow the datasets, and both must be in place before MyFrxShow produces the report.
  for (const auto& s : sources) rep->Data().AddDataSet(s.name, core::DataSetRows(*s.dataset));
  if (variables) variables(rep->Data());
  return core::DataFrTools().MyFrxShow(*rep);
}

bool CheckPrintRight(std::string_view screenKey, bool silent) {
  if (core::CheckPermission(screenKey, "Open")) return true;
  // The message ends the event, so a caller sees false just in the silent case and must then stop
  // by itself.
  if (!silent) core::ShowMsgAndAbort(core::NoPermissionText());
  return false;
}

TReportDialog::TReportDialog(web::Session& session, std::string name, web::Text caption)
    : web::Form(session, std::move(name)) {
  setCaption(std::move(caption));
  setPlacement(Placement::Window);
  Toolbar = add<web::Panel>("Toolbar", web::Align::Bottom);
  Toolbar->setStyle(web::Panel::Style::Toolbar);
  btnOk = Toolbar->add<web::SpeedButton>("btnOk", web::Text{.en = "Ok", .ar = "موافق"});
  btnCancel = Toolbar->add<web::SpeedButton>("btnCancel", web::Text{.en = "Cancel", .ar = "إلغاء"});
  // The dialog stays open after a run, ready for the next one.
  btnOk->OnClick.connect([this](web::Button*) { RunReport(); });
  btnCancel->OnClick.connect([this](web::Button*) { Close(); });
  core::SetupForm(*this);
  OnShow.connect([this] { FormCreate(); });
}

// Reports are for logged-in users only: without one the dialog closes at once.
void TReportDialog::FormCreate() {
  auto* m = core::UniMainModule();
  // A missing main module counts as no user, like the id 0.
  if (!m || m->UserInfo.User_id == 0) Close();
}

int DateInBox(const web::Edit& Box) {
  const std::string& text = Box.Text();
  const size_t first = text.find_first_not_of(" \t");
  // A blank box returns before the validity check, so the caller has to treat 0 as "no date
  // entered".
  if (first == std::string::npos) return 0;
  const int date =
      core::StoredDate(core::DateTextToInt(text.substr(first, text.find_last_not_of(" \t") + 1 - first)));
  // The check follows the conversion, so a Hijri date is judged by its Gregorian day.
  if (!lib::IsValidIntDate(date))
    core::ShowMsgAndAbort(core::LangText("التاريخ غير صحيح.", "The date is not valid."));
  return date;
}

void TReportDialog::AddDateRange() {
  auto* fields = add<web::FieldGrid>("gDateRange", 2);
  fields->setAlign(web::Align::Top);
  DateRange_ = fields->addField<web::Edit>({.en = "Date", .ar = "التاريخ"}, "DateRange_");
  DateRange = fields->add<web::Button>("DateRange", web::Text::Same("..."));
  DateRange->OnClick.connect([this](web::Button*) { PickDate(); });
  // Starts with a single date, so Ok without further typing reports on today.
  DateRange_->setText(core::IntDateToStr(core::TodayInt()));
}

void TReportDialog::PickDate() {
  core::PickStoredDate(
      [this](int date) {
        std::string picked = core::IntDateToStr(date);
        // Read when the date is picked, not when the calendar opens, so the text in the edit at
        // that moment counts.
        std::string text = DateRange_->Text();
        size_t start = text.find_first_not_of(' ');
        if (start == std::string::npos) {
          DateRange_->setText(picked);
          return;
        }
        size_t end = text.find(' ', start);
        // Keeps the first date and replaces whatever followed it: "A B" with C picked becomes "A
        // C". With a single date no blank is found and end is npos; the length is then still large
        // enough for substr to take the rest of the text.
        DateRange_->setText(text.substr(start, end - start) + " " + picked);
      },
      DateRange);
}

}  // namespace reports
