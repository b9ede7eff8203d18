/*
 * Opens the calendar for a date edit. The callback carries the form's id and the edit's name
 * instead of pointers, because either object may be gone by the time a day is picked.
 */
#include "accounts/claims/gregorian_day_picker.h"

#include <string>

#include "core/calendar_form.h"
#include "platform/web/edit.h"
#include "platform/web/form.h"
#include "platform/web/session.h"

namespace accounts {

void PickGregorianDay(web::Form& Form, const web::Edit& Target) {
  web::Session& session = Form.owner();
  const std::string formId = Form.id();
  const std::string edit = Target.name();
  core::PickStoredDate([&session, formId, edit](int day) {
    web::Form* form = session.formById(formId);
    web::Edit* target = form ? form->findAs<web::Edit>(edit) : nullptr;
    if (target) target->setDateValue(day);
  });
}

}  // namespace accounts
