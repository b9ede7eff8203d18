// TGroupDetails: one group's name and its six administration rights. Saving copies the rights to every
// member of the group, in the same transaction as the group's own row.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/web/form.h"

namespace web {
class Button;
class CheckBox;
class Edit;
class Session;
}  // namespace web

namespace admin {

class TGroupDetails : public web::Form {
 public:
  explicit TGroupDetails(web::Session& session);

  void LoadGroup(int32_t groupId);
  int32_t GroupId() const { return groupId_; }

  web::Edit* xUser_name = nullptr;
  // GGAdd, GGDelete, GAddUser, GDeleteUser, GEditPerm, GViewUserLog: the Features bits 1 to 32.
  std::array<web::CheckBox*, 6> rights{};
  web::Button* btnSave = nullptr;
  web::Button* btnCancel = nullptr;

 private:
  void btnSaveClick();
  int32_t groupId_ = 0;
};

// Opens the group form for groupId (0: a new group) when the "Group_Details" screen may be opened;
// callback receives the modal result (1 after a save) and may read the saved group's id from the form.
void OpenGroupDetailsWithCallback(std::function<void(TGroupDetails&, int)> callback, int32_t groupId);

}  // namespace admin
