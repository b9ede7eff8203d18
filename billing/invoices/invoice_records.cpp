/*
 * Small look-ups of services, doctors and contracts. Those taking a Db read on the caller's
 * connection, and so within its open transaction; the others go through the core look-ups.
 */
#include "billing/invoices/invoice_records.h"

#include <string>

#include "core/data_access.h"
#include "platform/db/connection.h"

namespace billing {

int32_t ServiceGroupOf(db::Connection& Db, int32_t Proc_id) {
  db::Result r = Db.Query("Select Group_id From Proc_b Where Proc_id = ?", db::Row{Proc_id});
  return r.rows.empty() ? 0 : static_cast<int32_t>(r.rows[0][0].AsInt());
}

int64_t ServiceGroupOrMissing(db::Connection& Db, int32_t Proc_id) {
  // A Select without an outer From gives one row even for an unknown service, so at(0) holds and
  // the value is then -1.
  return Db.Query(std::string("Select ") + kServiceGroupOrMissing, db::Row{Proc_id}).rows.at(0).at(0).AsInt();
}

int32_t ServiceGroupOf(int32_t Proc_id) {
  return static_cast<int32_t>(core::DLookup("Proc_b", "Group_id", "Proc_id = ?", db::Row{Proc_id}).AsInt());
}

int64_t DoctorReturnDays(db::Connection& Db, int32_t Doctor_id) {
  db::Result r = Db.Query("Select Return_days From Doctors Where Doctor_id = ?", db::Row{Doctor_id});
  return r.rows.empty() ? 0 : r.rows[0][0].AsInt();
}

web::Text ContractInsurerName(int32_t Contract_id) {
  const db::Variant icId =
      core::DLookup("company_Contracts", "IC_id", "Contract_id = ?", db::Row{Contract_id});
  // An insurer id of 0 or below counts as none and skips the second look-up.
  if (icId.AsInt() <= 0) return {};
  return core::DLookupName("InsuranceCompany", "Name_e", "Name_a", "IC_id = ?", db::Row{icId});
}

}  // namespace billing
