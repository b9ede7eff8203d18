// The date and time formats the mail, cash and report screens format dates with. They come from the
// logged-in user's settings (DateSeparator, DateFormat), so each session keeps its own: two users with
// different settings never see each other's formats.
#pragma once

#include <string>

namespace core {

struct TAppFormatSettings {
  char DateSeparator = '/';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string ShortTimeFormat = "HH:mm";
  std::string LongDateFormat = "hh:mm tt";
};

// Rebuilds the current session's formats from its settings: the first character of DateSeparator (the
// default "/" when blank), DateFormat (the default when blank), "HH:mm" and "hh:mm tt". Called after login
// and after the options are saved; also tells the session's date edits the new order and separator.
void ApplyDateTimeFormats();
// The current session's formats (the defaults before ApplyDateTimeFormats, and outside a session).
TAppFormatSettings AppFormatSettings();

}  // namespace core
