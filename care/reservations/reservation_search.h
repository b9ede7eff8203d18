// The search page of the reservations screen: which reservations a set of boxes asks for, with the title
// the printout carries (the statement that lists them is in reservation_records.h). Every typed value is
// bound as a parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/criteria.h"

namespace care {

struct TReservationSearch {
  bool ByNumber = false;
  int64_t NumberFrom = 0, NumberTo = 0;
  bool ByDate = false;
  int DateFrom = 0, DateTo = 0;  // yyyymmdd; 0 when not picked
  bool ByTime = false;
  std::optional<int> TimeFrom, TimeTo;  // hhmm; empty when not typed
  int Clinic_id = 0;                    // 0: any clinic
  int Doctor_id = 0;                    // 0: any doctor
  int64_t Cust_id = 0;                  // 0: any patient
};

struct TReservationCondition {
  core::TSqlCriteria Where;
  std::string Title;
};

// The condition and title of the boxes; an empty Where when nothing is asked (the screen refuses that).
TReservationCondition ReservationSearchCondition(const TReservationSearch& Search, bool Arabic);

}  // namespace care
