/*
 * Turns typed dates and times into integers and back, by splitting the text into digit groups and
 * checking their ranges. Failure is 0 for a date but -1 for a time, because 0 is midnight. The
 * formatters give an empty text for those same values.
 */
#include "platform/web/date_text.h"
#include "platform/calendar/hijri_year.h"

#include <cstdio>
#include <vector>

namespace web {

namespace {

bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table directly, so it must be checked to be 1 to 12 before the call.
int daysInMonth(int y, int m) {
  if (calendar::IsHijriYear(y)) return 30;  // Hijri months have 29 or 30 days; the calendar code knows which
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// A value of -1 marks a group without digits, so "1//2024" and a trailing separator fail. Four
// digits at most keep the number small; "05/3/2024" gives 5, 3, 2024 with widths 2, 1, 4.
bool splitNumbers(const std::string& text, std::vector<int>& parts, std::vector<std::size_t>& widths) {
  int value = -1;
  std::size_t width = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (width >= 4) return false;
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      ++width;
    } else if (c == '/' || c == '-' || c == '.') {
      if (value < 0) return false;
      parts.push_back(value);
      widths.push_back(width);
      value = -1;
      width = 0;
    } else {
      return false;
    }
  }
  if (value < 0) return false;
  parts.push_back(value);
  widths.push_back(width);
  return true;
}

}  // namespace

int parseDateText(const std::string& text, const DateFormat& format) {
  std::vector<int> p;
  std::vector<std::size_t> w;
  if (!splitNumbers(text, p, w) || p.size() != 3) return 0;
  int y, m, d;
  // A first group of four digits is a year even in a day-first format: "2024-03-05" becomes
  // 20240305.
  if (format.yearFirst || w[0] == 4) {
    y = p[0], m = p[1], d = p[2];
  } else {
    d = p[0], m = p[1], y = p[2];
  }
  // Short years are refused, not completed: "5/3/24" gives year 24 and so 0. The month test must
  // stand before daysInMonth().
  if (y < calendar::kFirstHijriYear || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
    return 0;
  return y * 10000 + m * 100 + d;
}

std::string formatDate(int v, const DateFormat& format) {
  if (v <= 0) return {};
  char buf[16];
  int y = v / 10000, m = v / 100 % 100, d = v % 100;
  char s = format.separator;
  if (format.yearFirst)
    std::snprintf(buf, sizeof buf, "%04d%c%02d%c%02d", y, s, m, s, d);
  else
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", d, s, m, s, y);
  return buf;
}

int parseTimeText(const std::string& text) {
  auto colon = text.find(':');
  // One or two digits before the colon and exactly two after it: "9:05" gives 905, "9:5" fails. A
  // second colon fails the digit test below.
  if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() - colon - 1 != 2) return -1;
  int h = 0, mi = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == colon) continue;
    if (text[i] < '0' || text[i] > '9') return -1;
    if (i < colon)
      h = h * 10 + (text[i] - '0');
    else
      mi = mi * 10 + (text[i] - '0');
  }
  if (h > 23 || mi > 59) return -1;
  return h * 100 + mi;
}

std::string formatTime(int hhmm) {
  if (hhmm < 0) return {};
  char buf[8];
  // The hour is cut to two digits, so the text always fits the buffer.
  std::snprintf(buf, sizeof buf, "%02d:%02d", hhmm / 100 % 100, hhmm % 100);
  return buf;
}

}  // namespace web
