/*
 * Builds the SELECT statements behind two pickers and looks up the service group that narrows one
 * of them. Each query function gathers its conditions in one string and their values in q.Params,
 * then lets Finish join select, conditions and order into q.SQL. The statements use positional
 * markers, so a value must be added at the same moment as its condition.
 */
#include "billing/pickers/picker_records.h"

#include "core/criteria.h"
#include "core/data_access.h"
#include "core/field_values.h"
#include "core/shared_routines.h"

namespace billing {

namespace {

// Narrows to the names, in either language, that begin with what was typed; nothing for a blank box.
void AddNameCondition(core::TSqlQuery& q, std::string& where, std::string_view englishColumn,
                      std::string_view arabicColumn, std::string_view typed) {
  const core::TSqlCriteria c =
      core::TypedNameCriteria(englishColumn, arabicColumn, core::NameStartPattern(typed));
  if (c.Empty()) return;
  core::AddCondition(c.Text, where, true);
  q.Params.insert(q.Params.end(), c.Params.begin(), c.Params.end());
}

// Where is written unconditionally, so the caller must pass at least one condition; both pickers
// do, through their fixed tests on the number and Is_Active.
void Finish(core::TSqlQuery& q, std::string_view select, const std::string& where, std::string_view orderBy) {
  q.SQL = std::string(select) + " Where " + where + " Order By " + std::string(orderBy);
}

}  // namespace

core::TSqlQuery ServicePickerQuery(int Group_id, std::string_view Typed, bool Arabic,
                                   core::TPickerSort Sort) {
  core::TSqlQuery q;
  std::string where;
  if (Group_id > 0) {
    core::AddCondition("Group_id=?", where, true);
    q.Params.emplace_back(Group_id);
  }
  core::AddCondition("Proc_id>0", where, true);
  core::AddCondition("Is_Active<>0", where, true);
  const char* name = Arabic ? "Name_a" : "Name_e";
  AddNameCondition(q, where, "Name_e", "Name_a", Typed);
  // The number follows the name as a tie-breaker, so services that share a name keep one fixed
  // order.
  Finish(q, "Select Proc_id, Name_a, Name_e, Offer_cost From Proc_b", where,
         Sort == core::TPickerSort::Name ? std::string(name) + ", Proc_id" : "Proc_id");
  return q;
}

core::TSqlQuery TechnicianPickerQuery(int Clinic_id, std::string_view Typed, bool Arabic,
                                      core::TPickerSort Sort) {
  core::TSqlQuery q;
  std::string where;
  core::AddCondition("Tech_id>0", where, true);
  core::AddCondition("Is_Active<>0", where, true);
  core::AddCondition("Clinic_id=?", where, true);
  q.Params.emplace_back(Clinic_id);
  const char* name = Arabic ? "TechName_a" : "TechName_e";
  AddNameCondition(q, where, "TechName_e", "TechName_a", Typed);
  Finish(q, "Select Tech_id, Clinic_id, TechName_a, TechName_e, Job From technical_b", where,
         Sort == core::TPickerSort::Name ? std::string(name) + ", Tech_id" : "Tech_id");
  return q;
}

// A result of 0 passed on to ServicePickerQuery leaves out the group condition, so the list is not
// narrowed by group.
int ClinicServiceGroup(int Clinic_id) {
  const db::Variant clinic[] = {db::Variant(Clinic_id)};
  return static_cast<int>(core::VarAsInt(core::DLookup("Proc_a", "Item_id", "Clinic_id=?", clinic)));
}

}  // namespace billing
