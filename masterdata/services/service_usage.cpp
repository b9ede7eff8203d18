/*
 * Answers the in-use questions by counting rows: a group's services in Proc_b, and invoice lines
 * in Bills_b for one service or a whole group.
 */
#include "masterdata/services/service_usage.h"

#include "library/tx11_ado_connection.h"

namespace masterdata {

bool GroupInUse(lib::Tx11AdoConnection& Conn, int32_t GroupId) {
  return Conn.DCount("Proc_b", "Group_id = ?", db::Row{GroupId}) > 0;
}

bool ServiceInUse(lib::Tx11AdoConnection& Conn, int32_t ProcId) {
  // A number of 0 or less gives false without a query.
  return ProcId > 0 && Conn.DCount("Bills_b", "Proc_id = ?", db::Row{ProcId}) > 0;
}

bool GroupHasInvoicedServices(lib::Tx11AdoConnection& Conn, int32_t GroupId) {
  return Conn.DCount("Bills_b", kServicesOfGroup, db::Row{GroupId}) > 0;
}

}  // namespace masterdata
