// TUserDetails: one user of a group: name, password (typed twice; blank keeps the stored one, which is
// never shown), phone, e-mail, expiry, the laboratory and radiology flags, the six administration rights
// and the rights per registered screen. The grid holds exactly the user's stored rights (a screen without
// a stored right shows unticked), so saving an unchanged user changes nothing. While the user's logins are
// held back after failed attempts (login_throttle.h), a bar says so and "Lift login lock" lifts it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/kit/dialog_launcher.h"
#include "core/security_records.h"
#include "platform/web/form.h"
#include "platform/web/memory_grid_source.h"

namespace web {
class Button;
class CheckBox;
class DbGrid;
class Edit;
class Label;
class LookupCombo;
class Panel;
class Session;
}  // namespace web

namespace admin {

class TUserDetails : public web::Form {
 public:
  explicit TUserDetails(web::Session& session);
  ~TUserDetails() override;

  // userId 0: a new user of parentId, starting with defaultFeatures and every screen right.
  void LoadUser(int32_t userId, int32_t parentId, int32_t defaultFeatures);
  int32_t UserId() const { return userId_; }

  web::Edit *xUser_name = nullptr, *xUser_pass = nullptr, *xpass = nullptr, *xPhone = nullptr,
            *xEmail = nullptr;
  web::CheckBox* xUserExpires = nullptr;
  web::Edit* xExpire_date = nullptr;
  web::CheckBox *chIS_Analyzes = nullptr, *chIS_Radiology = nullptr;
  web::Label* lbgroupName = nullptr;
  web::LookupCombo* cmDoctor = nullptr;
  std::array<web::CheckBox*, 6> rights{};  // xGGAdd .. xGViewUserLog: Features bits 1 to 32
  web::DbGrid* G = nullptr;
  std::array<web::CheckBox*, 4> allBoxes{};  // xOperateAll, xAddAll, xEditAll, xDeleteAll
  web::Button *btnSave = nullptr, *btnCancel = nullptr;
  web::Panel* pnlLoginLock = nullptr;
  web::Label* lblLoginLock = nullptr;
  web::Button* btnLiftLock = nullptr;

  // Grid fields: Sec_name, FormNameE, FormNameA, CanOperate, CanAdd, CanEdit, CanDelete ("1" or "0").
  web::MemoryGridSource dbScrPerm;
  // The active doctors (Q7): Doctor_id, Name_e, Name_a.
  web::MemoryGridSource Q7{{"Doctor_id", "Name_e", "Name_a"}};

 private:
  void btnSaveClick();
  void ShowLoginLock();
  void btnLiftLockClick();
  void AllClick(int right);
  std::string ValidateCell(int row, int field, const std::string& text);
  std::vector<core::TzSecUsersFormPreviliges> GridRights() const;

  int32_t userId_ = 0;
  int32_t parentId_ = 0;
  core::TzSecUserInfo account_;
  std::vector<std::string> storedKeys_;  // the keys of the stored rights, in stored order
};

void OpenUserDetails(int32_t userId, int32_t parentId, int32_t defaultFeatures,
                     core::DialogCallback<TUserDetails> callback = {});

}  // namespace admin
