// Picking a day for a claim's dates: claims and e-claims compare with bill dates, which are Gregorian.
#pragma once

namespace web {
class Edit;
class Form;
}  // namespace web

namespace accounts {

// Opens the calendar (the Hijri one when the session's UseHijri setting is on) for the date edit of the
// form; a picked day is written into the edit as its Gregorian day. The form and the edit are found again
// by id and name when the calendar closes, so a form closed meanwhile is left alone.
void PickGregorianDay(web::Form& Form, const web::Edit& Target);

}  // namespace accounts
