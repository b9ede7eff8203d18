/*
 * Returns the date from core::GetNowDateTime and drops the time.
 */
#include "administration/today_day_no.h"

#include "core/uni_main_module.h"

namespace admin {

int32_t TodayDayNo() {
  int date = 0, time = 0;
  core::GetNowDateTime(date, time);
  return date;
}

}  // namespace admin
