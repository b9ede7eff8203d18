/*
 * Turns the user's date settings into the formats of the current browser session.
 * ApplyDateTimeFormats builds them and stores them in the session; AppFormatSettings hands out a
 * copy, or the defaults when there is no session or nothing stored yet.
 */
#include "core/app_format_settings.h"

#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/web/date_text.h"
#include "platform/web/session.h"
#include "platform/web/session_object.h"

namespace core {
namespace {

// The formats of one browser session, kept with the session's other objects.
struct SessionFormats : web::SessionObject {
  explicit SessionFormats(web::Session&) {}
  TAppFormatSettings formats;
};

TAppFormatSettings FromSettings(const TAppSetupDataRec& s) {
  TAppFormatSettings f;
  if (!s.DateSeparator.empty()) f.DateSeparator = s.DateSeparator[0];
  if (!lib::IsBlank(s.DateFormat)) f.ShortDateFormat = s.DateFormat;
  return f;
}

}  // namespace

void ApplyDateTimeFormats() {
  TUniMainModule* m = UniMainModule();
  if (!m || !m->session()) return;
  TAppFormatSettings f = FromSettings(m->SetupData);
  web::DateFormat edits;
  edits.separator = f.DateSeparator;
  // Only the first letter decides: "yyyy/mm/dd" puts the year first, "dd/mm/yyyy" does not.
  edits.yearFirst =
      !f.ShortDateFormat.empty() && (f.ShortDateFormat[0] == 'y' || f.ShortDateFormat[0] == 'Y');
  m->session()->setDateFormat(edits);
  // The move leaves f without its text, so it must stay after the lines that read f.
  m->session()->get<SessionFormats>().formats = std::move(f);
}

TAppFormatSettings AppFormatSettings() {
  TUniMainModule* m = UniMainModule();
  if (!m || !m->session()) return {};
  if (const SessionFormats* kept = m->session()->find<SessionFormats>()) return kept->formats;
  return {};
}

}  // namespace core
