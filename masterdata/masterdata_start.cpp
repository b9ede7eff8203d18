/*
 * Runs the registration step of each master-data area in turn. The last two calls currently
 * register nothing, but they keep a place for those areas should they need an opener called by
 * name.
 */
#include "masterdata/masterdata_start.h"

#include "masterdata/register_class_members.h"
#include "masterdata/register_contract_classes.h"
#include "masterdata/register_contracts.h"
#include "masterdata/register_discounts.h"
#include "masterdata/register_doctors.h"
#include "masterdata/register_laboratory.h"
#include "masterdata/register_lists.h"
#include "masterdata/register_services.h"

namespace masterdata {

void RegisterMasterData() {
  RegisterListScreens();
  RegisterDoctorScreens();
  RegisterServiceScreens();
  RegisterLaboratoryScreens();
  RegisterDiscountScreens();
  RegisterContractScreens();
  RegisterContractClassScreens();
  RegisterClassMemberScreens();
}

}  // namespace masterdata
