/*
 * Builds a page on which each button opens one shared dialog and most answers end up as label text
 * that a browser test can read. The constructor creates the controls and connects the clicks. A
 * click handler only opens its dialog; the callback it passes writes the label later, when the
 * user has answered. StartSession gives the session its user and then shows the page.
 */
#include "core/tests/core_demo_form.h"

#include <string>

#include "core/ask_for_form.h"
#include "core/ask_for_range_form.h"
#include "core/calendar_form.h"
#include "core/form_setup.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace core_demo {
namespace {

// Results are shown the same way in both languages so that the tests compare plain text.
std::string DayText(int date) {
  return core::TAskForRangeF::DateText(date, false);
}

}  // namespace

TCoreDemoForm::TCoreDemoForm(web::Session& session) : web::Form(session, "TCoreDemoForm") {
  setPlacement(Placement::Page);
  setCaption({.en = "Shared dialogs", .ar = "النوافذ المشتركة"});
  auto* header = add<web::Panel>("FormCap", web::Align::Top,
                                 web::Text{.en = "Shared dialogs", .ar = "النوافذ المشتركة"});
  header->setStyle(web::Panel::Style::Title);

  auto* body = add<web::Panel>("pnlBody", web::Align::Client);
  body->setVertical(true);
  body->setStyle(web::Panel::Style::Card);
  // Makes one line of the page and returns its button and its still empty label. The panel's name
  // comes from the button's, so "btnValue" sits in "pnl_btnValue" and button names must stay
  // distinct.
  auto row = [&](const char* button, web::Text caption, const char* label) {
    auto* line = body->add<web::Panel>(std::string("pnl_") + button);
    auto* b = line->add<web::Button>(button, std::move(caption));
    b->setWidth(200);
    return std::make_pair(b, line->add<web::Label>(label));
  };
  auto [calendar, date] = row("btnCalendar", {.en = "Calendar", .ar = "التقويم"}, "lblDate");
  // Both calendar buttons report in lblDate; this second label exists only because row() makes one
  // for each line.
  auto [hijri, unused] =
      row("btnHijriCalendar", {.en = "Hijri calendar", .ar = "التقويم الهجري"}, "lblHijriNote");
  auto [value, valueLabel] = row("btnValue", {.en = "Discount", .ar = "الخصم"}, "lblValue");
  auto [range, rangeLabel] = row("btnRange", {.en = "Period", .ar = "الفترة"}, "lblRange");
  auto [question, answer] = row("btnYesNo", {.en = "Delete visit", .ar = "حذف الزيارة"}, "lblAnswer");
  auto [error, errorLabel] = row("btnError", {.en = "Error message", .ar = "رسالة خطأ"}, "lblError");
  (void)unused;
  (void)errorLabel;
  // The callbacks run long after the constructor has returned, so they reach the labels through
  // these members, not through the locals.
  lblDate = date;
  lblValue = valueLabel;
  lblRange = rangeLabel;
  lblAnswer = answer;
  calendar->OnClick.connect([this](web::Button*) { OpenCalendar(false); });
  hijri->OnClick.connect([this](web::Button*) { OpenCalendar(true); });
  value->OnClick.connect([this](web::Button*) { AskValue(); });
  range->OnClick.connect([this](web::Button*) { AskRange(); });
  question->OnClick.connect([this](web::Button*) { AskYesNo(); });
  // The box asks nothing, so there is no callback and no label to write.
  error->OnClick.connect([this](web::Button*) {
    core::ShowMsg(this, core::LangText("لا يمكن حفظ الزيارة", "The visit cannot be saved"));
  });

  auto* languages = add<web::Panel>("pnlLanguage", web::Align::Bottom);
  auto* english = languages->add<web::Button>("btnEnglish", web::Text::Same("English"));
  auto* arabic = languages->add<web::Button>("btnArabic", web::Text::Same("عربي"));
  english->OnClick.connect([this](web::Button*) { LanguageClick(false); });
  arabic->OnClick.connect([this](web::Button*) { LanguageClick(true); });
  // Comes last, when the whole control tree exists and the shared set-up can reach each control.
  core::SetupForm(*this);
}

void TCoreDemoForm::OpenCalendar(bool hijri) {
  // The session's setting decides the calendar, as it does for the system's date fields.
  core::UniMainModule()->SetupData.UseHijri = hijri;
  core::ShowCalendar(
      [this](core::TTUniFormCalendar& form, int result) {
        // The user can change the calendar inside the dialog, which converts Date, so the suffix
        // follows the form and not the button pressed. Opened as Hijri and switched to Gregorian,
        // the label shows the Gregorian day without " H".
        lblDate->setCaption(result == web::mrOk
                                ? web::Text::Same(DayText(form.Date) + (form.IsHijri ? " H" : ""))
                                : web::Text{.en = "Cancelled", .ar = "أُلغي"});
      },
      core::UniMainModule()->SetupData.UseHijri);
}

void TCoreDemoForm::AskValue() {
  core::AskForInteger(
      [this](core::TUniFormAskFor& form, int result) {
        // Cancelling leaves the earlier answer in place, unlike the calendar, which writes
        // "Cancelled".
        if (result == web::mrOk) lblValue->setCaption(web::Text::Same(form.F1->Text() + "%"));
      },
      core::LangText("الخصم", "Discount"), core::LangText("نسبة الخصم", "Discount percent"), 10, 1, 100);
}

void TCoreDemoForm::AskRange() {
  core::ShowAskForRange([this](core::TAskForRangeF& form, int result) {
    // FromDate and ToDate are read only after OK; a cancelled dialog keeps the last period shown.
    if (result == web::mrOk)
      lblRange->setCaption(web::Text::Same(DayText(form.FromDate) + " - " + DayText(form.ToDate)));
  });
}

void TCoreDemoForm::AskYesNo() {
  // Each answer has its own callback, so the label shows a "No" as clearly as a "Yes". The default
  // is No because the question announces a deletion.
  owner().Confirm(
      {.en = "This visit will be deleted", .ar = "سيتم حذف هذه الزيارة"},
      [this] { lblAnswer->setCaption({.en = "Deleted", .ar = "تم الحذف"}); },
      [this] { lblAnswer->setCaption({.en = "Kept", .ar = "لم يحذف"}); },
      /*defaultYes=*/false);
}

void TCoreDemoForm::LanguageClick(bool arabic) {
  core::TUniMainModule* module = core::UniMainModule();
  // Pressing the button of the current language changes nothing and saves nothing.
  if (module->IsArabic == arabic) return;
  module->IsArabic = arabic;
  module->SaveLanguage(arabic);
}

void StartSession(web::Session& session) {
  // Taken by reference: a copy would leave the session's own module without the user set below.
  auto& module = session.get<core::TUniMainModule>();
  // Set before the page is shown, so the user is in place before any button can open a prompt.
  module.UserInfo.User_id = 1;
  session.get<TCoreDemoForm>().Show();
}

}  // namespace core_demo
