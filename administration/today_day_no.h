// Today's date as a day number, read from the server's clock.
#pragma once

#include <cstdint>

namespace admin {

int32_t TodayDayNo();

}  // namespace admin
