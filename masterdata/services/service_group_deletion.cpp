/*
 * Removes a service group and the rows that hang on it as one ordered batch for RunStatements.
 */
#include "masterdata/services/service_group_deletion.h"

#include <string>

#include "masterdata/services/run_statements.h"
#include "masterdata/services/service_usage.h"

namespace masterdata {

bool DeleteGroupWithServices(lib::Tx11AdoConnection& Conn, int32_t GroupId) {
  const std::string services = kServicesOfGroup;
  // The first three statements find the services through a subquery on Proc_b, so Proc_b may only
  // be emptied after them. Where GroupId is bound twice, the first fills the table's own column
  // and the second the subquery.
  return RunStatements(
      Conn, {{"Delete From Classes_cost Where " + services, {GroupId}},
             {"Delete From Classes_Service_Info Where (Group_id = ?) And " + services, {GroupId, GroupId}},
             {"Delete From Contract_Service_Cost Where (Group_id = ?) And " + services, {GroupId, GroupId}},
             {"Delete From Classes_Group_Info Where Group_id = ?", {GroupId}},
             {"Delete From Proc_b Where Group_id = ?", {GroupId}},
             {"Delete From Proc_a Where Item_id = ?", {GroupId}}});
}

}  // namespace masterdata
