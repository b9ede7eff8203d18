// The logged-in user and employee of a session and the user's rights, as the login fills them.
#pragma once

#include <cstdint>
#include <string>

#include "core/interned_text.h"
#include "platform/db/currency.h"

namespace core {

// The logged-in employee.
struct TSecEmp {
  bool ISManager = false;
  int32_t ManagedGroupID = 0;
  db::Currency Manage_Dept_ID;
  db::Currency Emp_ID;
  std::string DeptCRI;
};

// A user's group-level rights: bits 0 to 5 of the stored Features value, in this order.
struct TzSecUsersPreviliges {
  bool CanAddGroup = false;
  bool CanDelGroup = false;
  bool CanAddUser = false;
  bool CanDelUser = false;
  bool CanEditPerm = false;
  bool CanViewUserLog = false;
};

// The logged-in user; User_id 0 means nobody is logged in.
struct TzSecUserInfo {
  int32_t User_id = 0;
  std::string User_name;
  int32_t Parent_ID = 0;      // the user's group
  int32_t Doctor_id = 0;      // the doctor this user is, 0 when none
  bool IS_Analyzes = false;   // laboratory user
  bool IS_Radiology = false;  // radiology user
  TzSecUsersPreviliges secUser;
};

// One screen's rights of the logged-in user. Keys and captions are the registry's, shared by every session.
struct TzSecUsersFormPreviliges {
  InternedText ScreenKey;
  InternedText ScreenNameA;
  InternedText ScreenNameE;
  bool CanOperate = false;  // open
  bool CanAdd = false;
  bool CanEdit = false;
  bool CanDel = false;
};

}  // namespace core
