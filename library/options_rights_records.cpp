/*
 * Builds SQL text and runs nothing itself. Table and column names are spliced in as given, since a
 * placeholder can stand for a value but not for a name. User numbers held as int32_t are written
 * as digits, while each ? is left for the caller to bind in order.
 */
#include "library/options_rights_records.h"

namespace lib {

std::string AllOptionsSql(std::string_view Options) {
  return "Select * From " + std::string(Options);
}

// The destination number is selected as a constant, so each source row is inserted under the new
// user: copying 3 to 7 selects "7, Option_name, Option_data" where User_id=3. Nothing is deleted
// first, unlike in CopyUserRightsSql.
std::string CopyUserOptionsSql(std::string_view Options, int32_t SourceUser, int32_t DestUser) {
  const std::string options(Options);
  return "Insert Into " + options + " (User_id, Option_name, Option_data) Select " +
         std::to_string(DestUser) + ", Option_name, Option_data From " + options +
         " Where User_id=" + std::to_string(SourceUser);
}

std::string UserNumbersSql(std::string_view Users) {
  return "Select User_id From " + std::string(Users) + " Where User_id>0";
}

std::string FunctionCountSql(std::string_view Functions, std::string_view IdColumn) {
  return "Select Count(*) From " + std::string(Functions) + " Where " + std::string(IdColumn) + " = ?";
}

// Names must list exactly five columns to match the five placeholders.
std::string InsertFunctionSql(std::string_view Functions, std::string_view Names) {
  return "Insert Into " + std::string(Functions) + " (" + std::string(Names) + ") Values (?, ?, ?, ?, ?)";
}

std::string InsertFullRightsSql(std::string_view Perm) {
  return "Insert Into " + std::string(Perm) +
         " (User_id, Func_id, Can_open, Can_add, Can_edit, Can_del) Values (?, ?, 1, 1, 1, 1)";
}

std::string UserRightsSql(std::string_view Perm, int32_t User) {
  return "Select Func_id, Can_open, Can_add, Can_edit, Can_del From " + std::string(Perm) +
         " Where User_id=" + std::to_string(User);
}

std::string DeleteFunctionSql(std::string_view Functions, std::string_view Func_id) {
  return "Delete From " + std::string(Functions) + " Where Func_id=" + std::string(Func_id);
}

std::string DeleteFunctionRightsSql(std::string_view Perm, std::string_view Func_id) {
  return "Delete From " + std::string(Perm) + " Where Func_id=" + std::string(Func_id);
}

// The delete comes first so that none of the destination's old rights remain beside the copied
// ones. The two users must differ, because the insert reads the same table after the delete.
std::string CopyUserRightsSql(std::string_view Perm, int32_t SourceUser, int32_t DestUser) {
  const std::string perm(Perm);
  const std::string dest = std::to_string(DestUser);
  return "Delete From " + perm + " Where User_id=" + dest + ";Insert Into " + perm +
         " (User_id, Func_id, Can_open, Can_add, Can_edit, Can_del) Select " + dest +
         ", Func_id, Can_open, Can_add, Can_edit, Can_del From " + perm +
         " Where User_id=" + std::to_string(SourceUser);
}

}  // namespace lib
