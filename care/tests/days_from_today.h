// A date as the clinic database keeps it (yyyymmdd), a number of days from today, for fixtures that need
// rows dated around the day the tests run.
#pragma once

#include <chrono>

namespace caretest {

inline int DaysFromToday(int days) {
  using namespace std::chrono;
  const year_month_day d{floor<std::chrono::days>(system_clock::now()) + std::chrono::days(days)};
  return static_cast<int>(d.year()) * 10000 + static_cast<int>(static_cast<unsigned>(d.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(d.day()));
}

}  // namespace caretest
