#include "accounts/claims/gregorian_day_picker.h"

#include <string>

#include "core/calendar_form.h"
#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "platform/web/edit.h"
#include "platform/web/form.h"
#include "platform/web/session.h"

namespace accounts {

void PickGregorianDay(web::Form& Form, const web::Edit& Target) {
  web::Session& session = Form.owner();
  const std::string formId = Form.id();
  const std::string edit = Target.name();
  core::ShowCalendar(
      [&session, formId, edit](core::TTUniFormCalendar& f, int result) {
        if (result != web::mrOk || f.Date == 0) return;
        web::Form* form = session.formById(formId);
        web::Edit* target = form ? form->findAs<web::Edit>(edit) : nullptr;
        if (!target) return;
        target->setDateValue(lib::IsHijriDate(f.Date) ? core::SwapCalendarDate(f.Date) : f.Date);
      },
      core::UniMainModule()->SetupData.UseHijri);
}

}  // namespace accounts
