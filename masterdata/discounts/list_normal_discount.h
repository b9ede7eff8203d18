// TListNormalDiscount: the patient discount of every service for one cash discount class, group by group.
// The groups are listed on one side; the class's discount rows of the current group beside them, where only
// the discount is edited (with the "Edit" right of the class list) and kept within 0 to 100 percent. The
// "Discount" button gives one percent to the group's services, or to all of the class's, at once.
#pragma once

#include <memory>

#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class DbGrid;
class Panel;
class Session;
class Button;
class SpeedButton;
}  // namespace web

namespace masterdata {

class TListNormalDiscount : public core::TDataForm {
 public:
  explicit TListNormalDiscount(web::Session& session);
  ~TListNormalDiscount() override;

  // Shows the class's name and loads the groups and the first group's discounts. In a session where
  // nobody is logged in the form closes instead (false).
  bool SetClass(int classId);
  int ClassId() const { return classId_; }
  // The group whose discounts db2 holds (0 when there is none).
  int CurrentGroup() const;

  lib::Tx60ADODataSet db1;         // the service groups (Proc_a), read-only
  lib::Tx60ADODataSet db2;         // the class's discount rows of the current group (Classes_cost)
  lib::Tx60ADODataSet xProcNames;  // the services' names, for the "Service name" column

  web::Panel* Info = nullptr;
  web::DbGrid* G1 = nullptr;
  web::DbGrid* G2 = nullptr;
  web::Button *btn_Save_db2 = nullptr, *btn_Cancel_db2 = nullptr, *btnDiscount = nullptr,
              *btnRefresh = nullptr, *btnClose = nullptr;

 private:
  void BindDataSets();
  void LoadGroup(bool evenWhenLoaded);
  void FillServiceNames();
  void PostPendingDiscount();
  void DiscountClick();

  int classId_ = 0;
  int loadedGroup_ = 0;
  bool groupLoaded_ = false;
  std::unique_ptr<core::DataSetGridSource> groups_, discounts_;
};

// Shows the session's discounts form modally for the class. It checks no right: the class list that
// calls it does, and editing checks its own.
void OpenListNormalDiscount(int classId);

}  // namespace masterdata
