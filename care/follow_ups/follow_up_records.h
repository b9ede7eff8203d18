// The follow-ups' statements: the list of follow-up visits due from a day, and the mark of one visit done.
#pragma once

#include <string>
#include <vector>

#include "platform/db/variant.h"

namespace care {

// The list statement for a day (yyyymmdd): lines of cash and insured invoices that are not cancelled, of
// services of the consultation group (1), follow-up on or after the day and not done; with Doctor_id other
// than 0 only that doctor's invoices. Bill_datestr is the invoice date as the session shows dates with
// dashes.
struct TFollowupQuery {
  std::string Sql;
  std::vector<db::Variant> Params;
};
TFollowupQuery FollowupQuery(int Day, int Doctor_id, bool Arabic);

// Marks one invoice line's follow-up done on Day; false (the connection's error kept) when the update fails.
bool EndFollowup(int Bill_type, int Bill_id, int Row_id, int Day);

}  // namespace care
