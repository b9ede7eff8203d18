// TGroupsUsersSec: every group with its users as a tree, and the actions on them. Each action checks the
// logged-in user's own administration right in its handler: add group CanAddGroup, delete group
// CanDelGroup, add user CanAddUser, delete user CanDelUser, edit CanEditPerm, history CanViewUserLog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "administration/administration_records.h"
#include "platform/web/form.h"

namespace web {
class Button;
class Session;
class TreeView;
}  // namespace web

namespace admin {

class TGroupsUsersSec : public web::Form {
 public:
  explicit TGroupsUsersSec(web::Session& session);

  using Account = AccountRow;

  void RefreshUsersTree();
  const std::vector<Account>& Accounts() const { return accounts_; }

  web::TreeView* Tree = nullptr;
  web::Button *btn_close = nullptr, *btnLog = nullptr, *btnDelete = nullptr, *btnAddUser = nullptr,
              *btnAddGroup = nullptr, *btnEdit = nullptr, *btnRefresh = nullptr, *btnLdapImport = nullptr;

 private:
  const Account* Selected() const;
  const Account& RequireSelected();
  void TreeChange();
  void AddGroup();
  void AddUser();
  void Delete();
  void Edit();
  void History();

  std::vector<Account> accounts_;
};

// Shows the session's tree when the "Group_Sec" screen may be opened (silently nothing otherwise).
void OpenGroupsUsersSec();

}  // namespace admin
