/*
 * Lets the user choose two dates, kept as yyyymmdd numbers in FromDate and ToDate. The edits only
 * display them: a row's button opens the calendar, whose callback stores the picked date and
 * redraws both texts. Callers read the two numbers, not the edits.
 */
#include "core/ask_for_range_form.h"

#include <string>

#include "core/ask_for_form.h"
#include "core/calendar_form.h"
#include "core/date_texts.h"
#include "core/dialog_buttons.h"
#include "core/form_setup.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace core {

TAskForRangeF::TAskForRangeF(web::Session& session) : web::Form(session, "TAskForRangeF") {
  setCaption({.en = "Date range", .ar = "الفترة"});
  setClosable(true);  // Esc closes it
  setWidth(380);
  FormCap = add<web::Panel>("FormCap", web::Align::Top, web::Text{.en = "Date range", .ar = "الفترة"});
  // The window's title bar already says "Date range"; a caller that wants a heading of its own shows it.
  FormCap->setVisible(false);

  // One row per date: caption, the date, and the button that opens the calendar.
  auto* body = add<web::Panel>("pnlDates", web::Align::Client);
  body->setVertical(true);  // a plain body: the window's margins keep the rows off its edges
  // Builds one row and hands the edit and button back through the references, so the members are
  // set before the handlers below are connected.
  auto row = [&](const char* panel, const char* edit, const char* button, web::Text caption,
                 web::Edit*& outEdit, web::Button*& outButton) {
    auto* line = body->add<web::Panel>(panel);
    line->add<web::Label>(std::string("lbl_") + edit, std::move(caption))->setWidth(60);
    outEdit = line->add<web::Edit>(edit);
    outEdit->setWidth(140);
    outButton = line->add<web::Button>(button, web::Text::Same("..."));
  };
  row("pnlFrom", "xDateFrom", "btnDateFrom", {.en = "From", .ar = "من"}, xDateFrom, btnDateFrom);
  row("pnlTo", "xDateTo", "BtnDateTo", {.en = "To", .ar = "إلى"}, xDateTo, BtnDateTo);
  // Typing is blocked because the edit text is never parsed back; a typed date would show but not
  // reach FromDate or ToDate.
  xDateFrom->setReadOnly(true);
  xDateTo->setReadOnly(true);
  btnDateFrom->OnClick.connect([this](web::Button*) { PickDate(true); });
  BtnDateTo->OnClick.connect([this](web::Button*) { PickDate(false); });

  auto buttons = AddDialogButtons(*this, web::Text{.en = "OK", .ar = "موافق"});
  btnOk = buttons.btnOk;
  btnCancel = buttons.btnCancel;

  SetupForm(*this);
  int today = 0, time = 0;
  GetNowDateTime(today, time);
  // Set before ShowDates, which would otherwise print the initial zeros as a date.
  FromDate = ToDate = today;
  ShowDates();
}

std::string TAskForRangeF::DateText(int date, bool rightToLeft) {
  auto part = [](int v, int width) { return lib::IntToStrZero(static_cast<uint64_t>(v), width); };
  // The parts are cut out by division: 20240307 gives 2024, then 202403 % 100 = 3, then 7, shown
  // as "07/03/2024" or "2024/03/07".
  int y = date / 10000, m = date / 100 % 100, d = date % 100;
  return rightToLeft ? part(y, 4) + "/" + part(m, 2) + "/" + part(d, 2)
                     : part(d, 2) + "/" + part(m, 2) + "/" + part(y, 4);
}

void TAskForRangeF::ShowDates() {
  bool rtl = owner().isArabic();
  xDateFrom->setText(DateText(FromDate, rtl));
  xDateTo->setText(DateText(ToDate, rtl));
}

void TAskForRangeF::PickDate(bool from) {
  // The calendar opens on today, not on the date already in the row. The callback runs after this
  // method has returned and uses this form, which must still exist then.
  ShowCalendar(
      [this, from](TTUniFormCalendar& calendar, int result) {
        // Cancel or an empty date leaves the row as it was. Otherwise the picked date goes through
        // StoredDate, since the user may have switched the calendar to Hijri.
        if (result != web::mrOk || calendar.Date == 0) return;
        (from ? FromDate : ToDate) = StoredDate(calendar.Date);
        ShowDates();
      },
      /*Hijri=*/false);
}

void ShowAskForRange(RangeCallback Callback) {
  auto& form = web::CurrentSession().get<TAskForRangeF>();
  // Without a login the callback gets Cancel at once and no window appears.
  ShowPromptModal(form, std::move(Callback));
}

}  // namespace core
