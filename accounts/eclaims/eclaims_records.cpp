/*
 * Finds which of the given bill numbers have a header row in wsl_geninfo, asking in batches of
 * bound values.
 */
#include "accounts/eclaims/eclaims_records.h"

#include <vector>

#include "platform/db/connection.h"

namespace accounts {

std::set<std::string> StagedClaimNumbers(db::Connection& Db, const std::set<std::string>& Bills) {
  std::set<std::string> staged;
  std::vector<db::Variant> chunk;
  auto look = [&] {
    std::string markers;
    for (size_t i = 0; i < chunk.size(); ++i) markers += i ? ", ?" : "?";
    for (const db::Row& r :
         Db.Query("Select PROVCLAIMNO From wsl_geninfo Where PROVCLAIMNO In (" + markers + ")", chunk).rows)
      staged.insert(r[0].AsText());
    chunk.clear();
  };
  for (const std::string& bill : Bills) {
    chunk.emplace_back(bill);
    if (chunk.size() == 500) look();
  }
  // Sends the last, partly filled batch: 1200 numbers go as 500, 500 and 200. Without the check an
  // empty set would produce "In ()".
  if (!chunk.empty()) look();
  return staged;
}

}  // namespace accounts
