// TUserLog: one user's activity rows from secLog, searched by period, printed, and purged by range.
// Opening needs the "User_Log" open right and the viewer's CanViewUserLog; clearing needs the "User_Log"
// delete right, and the grid shows what is left afterwards.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/web/form.h"

namespace lib {
class Tx60ADODataSet;
}
namespace core {
class DataSetGridSource;
}
namespace web {
class Button;
class DbGrid;
class Edit;
class Label;
class Session;
}  // namespace web

namespace admin {

class TUserLog : public web::Form {
 public:
  explicit TUserLog(web::Session& session);
  ~TUserLog() override;

  void SetUser(int32_t userId);
  void Search();

  web::Edit *xDateFrom = nullptr, *xDateTo = nullptr;
  web::Label* lblUserName = nullptr;
  web::Button *btnSearch = nullptr, *btnClearLog = nullptr, *btnPRint = nullptr, *btnOk = nullptr;
  web::DbGrid* G = nullptr;

 private:
  void ClearLog();
  void Print();

  int32_t userId_ = 0;
  std::unique_ptr<lib::Tx60ADODataSet> db_;
  std::unique_ptr<core::DataSetGridSource> rows_;
};

void OpenUserLog(int32_t userId);

}  // namespace admin
