// TfrmLDapManager: browse the directory's accounts and groups and import chosen accounts as users of a
// group ("account@domain", no local password: they log in through the directory). Listing may run as
// another directory account, whose password is checked by the directory and never kept.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/kit/dialog_launcher.h"
#include "platform/web/form.h"
#include "platform/web/memory_grid_source.h"

namespace directory {
class DirectoryClient;
}
namespace web {
class Button;
class CheckBox;
class ComboBox;
class DbGrid;
class Edit;
class Label;
class RadioGroup;
class Session;
class TreeView;
}  // namespace web

namespace admin {

class TfrmLDapManager : public web::Form {
 public:
  explicit TfrmLDapManager(web::Session& session);
  ~TfrmLDapManager() override;

  web::Edit *edtDomain = nullptr, *edtNewUser = nullptr, *edtPassword = nullptr;
  web::CheckBox* chbUseOpenObject = nullptr;
  web::RadioGroup* rgShow = nullptr;  // 0 all users, 1 users of a group
  web::Button* btnOk = nullptr;
  web::Label* lblmsg = nullptr;
  web::DbGrid* lbGroups = nullptr;
  web::TreeView* trUser = nullptr;
  web::Edit *edtUserName = nullptr, *edtFullName = nullptr, *edtDescription = nullptr;
  web::CheckBox *chbAcctDisabled = nullptr, *chbAcctLockedOut = nullptr;
  web::Label* lbUsersGroups = nullptr;
  web::CheckBox *chAddOne = nullptr, *chAddAll = nullptr;
  web::DbGrid* chList = nullptr;
  web::ComboBox* cmbGroups = nullptr;
  web::Button *btn_Delete = nullptr, *btn_Add_Group = nullptr, *btn_Add_ExistingGr = nullptr,
              *btn_Close = nullptr;

  web::MemoryGridSource groups{{"Name", "Type", "Dn"}};
  web::MemoryGridSource importList{{"Entry"}};

  // Import-list entries, in order.
  std::vector<std::string> Entries() const;

 private:
  void btnOkClick();
  void ShowGroupMembers();
  void trUserChange();
  void chAddOneClick();
  void chAddAllClick();
  void btn_DeleteClick();
  void ImportInto(int32_t groupId);
  void LoadSystemGroups();
  bool Known(const std::string& entry) const;
  std::string EntryOf(const std::string& account) const;

  std::unique_ptr<directory::DirectoryClient> client_;
  std::string domain_;
  std::vector<int32_t> groupIds_;
};

// Opens the import when the "L_Dap_Manager" screen may be opened; callback gets the form and its modal
// result.
void OpenLDapManager(core::DialogCallback<TfrmLDapManager> callback = {});

// "Global Group" for 2, "Local Group" for 4, "Unknown" otherwise.
std::string GroupTypeText(int type);

}  // namespace admin
