/*
 * Checks the conversion between typed dates or times and the numbers kept for them: yyyymmdd for a
 * date, hhmm for a time. Text that cannot be read gives 0 as a date but -1 as a time, because 0 is
 * midnight.
 */
#include "platform/web/date_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DateText, ParsesAndFormatsBothOrders) {
  web::DateFormat dmy{false, '/'}, ymd{true, '-'};
  struct Case {
    const char* text;
    web::DateFormat format;
    int value;
  } cases[] = {
      {"17/12/2026", dmy, 20261217}, {"1/2/2024", dmy, 20240201},
      {"29/02/2024", dmy, 20240229}, {"29/02/2023", dmy, 0},
      {"31/04/2025", dmy, 0},        {"2026-12-17", ymd, 20261217},
      {"2026/12/17", dmy, 20261217}, {"30/09/1445", dmy, 14450930},
      {"31/09/1445", dmy, 0},        {"", dmy, 0},
      {"12/13/2020", dmy, 0},        {"1a/01/2020", dmy, 0},
      {"01/01/20201", dmy, 0},       {"//", dmy, 0},
  };
  // The format sets the usual order and separator, yet a text with the year first is read under
  // dmy too: "2026/12/17" gives 20261217.
  for (auto& c : cases) EXPECT_EQ(web::parseDateText(c.text, c.format), c.value) << c.text;
  EXPECT_EQ(web::formatDate(20261217, dmy), "17/12/2026");
  EXPECT_EQ(web::formatDate(20261217, ymd), "2026-12-17");
  EXPECT_EQ(web::formatDate(0, dmy), "");
}

TEST(DateText, Times) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"9:05", 905}, {"23:59", 2359}, {"00:00", 0},   {"24:00", -1}, {"12:60", -1},
               {"1230", -1},  {":30", -1},     {"123:00", -1}, {"1:5", -1}};
  for (auto& c : cases) EXPECT_EQ(web::parseTimeText(c.text), c.value) << c.text;
  EXPECT_EQ(web::formatTime(905), "09:05");
}

}  // namespace
