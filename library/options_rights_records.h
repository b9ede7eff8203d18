// The statements the connections run on the tables they own: the second database's options, functions,
// users and permissions (their table names are the connection's settings, Tx60AdoConnection::_Table*), and
// the main database's Settings row. Table and column names come from the connection, never from a user;
// user and function numbers are whole numbers written as digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lib {

// The main database's settings, every column (one row).
inline constexpr const char* kSettingsSql = "Select * From Settings";

// Every option of every user.
std::string AllOptionsSql(std::string_view Options);
// A copy of one user's options made the other's.
std::string CopyUserOptionsSql(std::string_view Options, int32_t SourceUser, int32_t DestUser);

// The numbers of the real users (above 0).
std::string UserNumbersSql(std::string_view Users);
// Whether a function is registered: its number (in IdColumn) bound.
std::string FunctionCountSql(std::string_view Functions, std::string_view IdColumn);
// A function registered: the five columns Names lists, bound in their order.
std::string InsertFunctionSql(std::string_view Functions, std::string_view Names);
// A user given every right on a function (User_id, Func_id bound).
std::string InsertFullRightsSql(std::string_view Perm);
// A user's rights on every function: Func_id, Can_open, Can_add, Can_edit, Can_del.
std::string UserRightsSql(std::string_view Perm, int32_t User);
// A function no part of the program registers any more, and its rights, removed.
std::string DeleteFunctionSql(std::string_view Functions, std::string_view Func_id);
std::string DeleteFunctionRightsSql(std::string_view Perm, std::string_view Func_id);
// The destination user's rights replaced by a copy of the source user's (two statements in one text).
std::string CopyUserRightsSql(std::string_view Perm, int32_t SourceUser, int32_t DestUser);

}  // namespace lib
