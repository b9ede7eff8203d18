// Dates and times as edits show them: dates are yyyymmdd integers (a year 1300-1499 is a Hijri date),
// times are hhmm integers, as the rest of the system keeps them.
#pragma once

#include <string>

namespace web {

struct DateFormat {
  bool yearFirst = false;  // "yyyy/mm/dd" instead of "dd/mm/yyyy"
  char separator = '/';
};

// 0 when the text is no valid date; accepts "/", "-" and "." as separators whatever the format's own.
int parseDateText(const std::string& text, const DateFormat& format);
std::string formatDate(int yyyymmdd, const DateFormat& format);  // empty for 0
// -1 when the text is no valid time ("h:mm" or "hh:mm", 24 hours).
int parseTimeText(const std::string& text);
std::string formatTime(int hhmm);

}  // namespace web
