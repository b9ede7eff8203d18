#include "core/ask_for_range_form.h"

#include <string>

#include "core/ask_for_form.h"
#include "core/calendar_form.h"
#include "core/dialog_buttons.h"
#include "core/form_setup.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace core {

TAskForRangeF::TAskForRangeF(web::Session& session) : web::Form(session, "TAskForRangeF") {
  setCaption({"Date range", "الفترة"});
  setClosable(true);  // Esc closes it
  FormCap = add<web::Panel>("FormCap", web::Align::Top, web::Text("Date range", "الفترة"));

  auto* fields = add<web::FieldGrid>("gDates", 2);
  fields->setAlign(web::Align::Client);
  xDateFrom = fields->addField<web::Edit>({"From", "من"}, "xDateFrom");
  btnDateFrom = fields->add<web::Button>("btnDateFrom", web::Text("..."));
  xDateTo = fields->addField<web::Edit>({"To", "إلى"}, "xDateTo");
  BtnDateTo = fields->add<web::Button>("BtnDateTo", web::Text("..."));
  xDateFrom->setReadOnly(true);
  xDateTo->setReadOnly(true);
  btnDateFrom->OnClick.connect([this](web::Button*) { PickDate(true); });
  BtnDateTo->OnClick.connect([this](web::Button*) { PickDate(false); });

  auto buttons = AddDialogButtons(*this, web::Text("OK", "موافق"));
  btnOk = buttons.btnOk;
  btnCancel = buttons.btnCancel;

  SetupForm(*this);
  int today = 0, time = 0;
  GetNowDateTime(today, time);
  FromDate = ToDate = today;
  ShowDates();
}

std::string TAskForRangeF::DateText(int date, bool rightToLeft) {
  auto part = [](int v, int width) { return lib::IntToStrZero(static_cast<uint64_t>(v), width); };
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
  ShowCalendar(
      [this, from](TTUniFormCalendar& calendar, int result) {
        if (result != web::mrOk || calendar.Date == 0) return;
        (from ? FromDate : ToDate) = calendar.Date;
        ShowDates();
      },
      /*Hijri=*/false);
}

void ShowAskForRange(RangeCallback Callback) {
  auto& form = web::CurrentSession().get<TAskForRangeF>();
  ShowPromptModal(form, [&form, callback = std::move(Callback)](int result) {
    if (callback) callback(form, result);
  });
}

}  // namespace core
