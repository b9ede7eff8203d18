/*
 * Overwrites the stored VAT copies, in one transaction per call, for a whole group or a single
 * service. No statement looks at the old ratio, so one that differed on a single contract is
 * replaced too.
 */
#include "masterdata/services/service_vat.h"

#include "masterdata/services/run_statements.h"
#include "masterdata/services/service_usage.h"

namespace masterdata {

bool ApplyGroupVat(lib::Tx11AdoConnection& Conn, int32_t GroupId, db::Currency Vat) {
  const std::string services = kServicesOfGroup;
  // The subquery's group key is the last question mark, so {Vat, GroupId, GroupId} fills the new
  // ratio, the table's own Group_id and then the subquery.
  return RunStatements(Conn,
                       {{"Update Proc_b Set VAT = ? Where Group_id = ?", {Vat, GroupId}},
                        {"Update Classes_cost Set VAT = ? Where " + services, {Vat, GroupId}},
                        {"Update Classes_Service_Info Set VAT = ? Where (Group_id = ?) And " + services,
                         {Vat, GroupId, GroupId}},
                        {"Update Contract_Service_Cost Set VAT = ? Where (Group_id = ?) And " + services,
                         {Vat, GroupId, GroupId}},
                        {"Update Classes_Group_Info Set VAT = ? Where Group_id = ?", {Vat, GroupId}}});
}

// Classes_Group_Info is left alone, since its ratio belongs to the group and not to one service.
bool ApplyServiceVat(lib::Tx11AdoConnection& Conn, int32_t ProcId, db::Currency Vat) {
  return RunStatements(Conn, {{"Update Classes_cost Set VAT = ? Where Proc_id = ?", {Vat, ProcId}},
                              {"Update Classes_Service_Info Set VAT = ? Where Proc_id = ?", {Vat, ProcId}},
                              {"Update Contract_Service_Cost Set VAT = ? Where Proc_id = ?", {Vat, ProcId}}});
}

}  // namespace masterdata
