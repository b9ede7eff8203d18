// TDailyTrans: every voucher of one day, cancelled ones included, with the day's totals; the user moves
// from day to day, adds a voucher of any of the five kinds, cancels the current voucher and prints the
// day. The list itself is read-only. Screen key "Daily_Trans".
#pragma once

#include <cstdint>
#include <memory>

#include "accounts/daily_trans/daily_trans_records.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/form.h"

namespace web {
class Button;
class DbGrid;
class Label;
class MemoryGridSource;
class PopupMenu;
class Session;
}  // namespace web

namespace accounts {

class TDailyTrans : public web::Form {
 public:
  explicit TDailyTrans(web::Session& session);
  ~TDailyTrans() override;

  int32_t Day() const { return day_; }
  void SetDay(int32_t Day);
  // Reads the day again and finds the current voucher again when it is still listed.
  void Reload();
  void AddVoucher(const std::string& Item);
  // Asks to cancel the current voucher; the answer acts on that voucher whatever is current by then.
  void CancelCurrent();
  void Print();
  const DailyTrans& List() const { return list_; }

  web::Button *btnPrior = nullptr, *btnNext = nullptr, *btnDate = nullptr, *btnRefresh = nullptr,
              *btnAdd = nullptr, *btnEdit = nullptr, *btnDelete = nullptr, *btnPrint = nullptr,
              *btnClose = nullptr;
  web::PopupMenu* mnuAdd = nullptr;
  web::Label *lblDate = nullptr, *lblDebits = nullptr, *lblCredits = nullptr, *lblCount = nullptr;
  web::DbGrid* G = nullptr;
  lib::Tx60MsgHolder Fx;

 private:
  void LoadList();
  void UpdateDeleteButton();
  const DailyTransRow* Current() const;

  int32_t day_ = 0;
  DailyTrans list_;
  std::unique_ptr<web::MemoryGridSource> rows_;
};

// The opener: the "Open" right of "Daily_Trans"; an open screen is brought back with its list read again.
void ShowDailyTrans();

}  // namespace accounts
