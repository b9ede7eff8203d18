// The day list of cash transfers (TCashTransfer, " Transfer Vouchers", key "Cash_Transfer", named command
// "CashTransfer") and the entry of a new one (TNewCashTransfer, "  New Cash Transfer", key
// "New_Cash_Transfer"). The list shows every transfer of the day, cancelled ones included; a transfer is
// never edited, only cancelled as a whole.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "accounts/cash_transfer/cash_transfers.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/form.h"

namespace web {
class Button;
class ComboBox;
class DbGrid;
class Edit;
class Label;
class MemoryGridSource;
class Session;
}  // namespace web

namespace accounts {

class TCashTransfer : public web::Form {
 public:
  explicit TCashTransfer(web::Session& session);
  ~TCashTransfer() override;

  int32_t Day() const { return day_; }
  void SetDay(int32_t Day);
  void Reload();
  void NewTransfer();
  // Cancels the current transfer (no question, as it has always been).
  void CancelCurrent();
  const std::vector<CashTransferListRow>& Rows() const { return list_; }

  web::Button *btnPrior = nullptr, *btnNext = nullptr, *btnDate = nullptr, *btnNew = nullptr,
              *btnDel = nullptr, *btnPrint = nullptr, *btnRefresh = nullptr, *btnClose = nullptr;
  web::Label *DateName = nullptr, *SelectedUser = nullptr;
  web::DbGrid* G = nullptr;
  lib::Tx60MsgHolder Fx;

 private:
  void UpdateDeleteButton();
  const CashTransferListRow* Current() const;

  int32_t day_ = 0;
  std::vector<CashTransferListRow> list_;
  std::unique_ptr<web::MemoryGridSource> rows_;
};

class TNewCashTransfer : public web::Form {
 public:
  explicit TNewCashTransfer(web::Session& session);

  // A new transfer of today by the logged-in user.
  void Start();
  void Save();
  // Sets the day from a Gregorian date (its Hijri twin follows) and shows the two holdings on it.
  void SetDate(int32_t Date);
  void ShowHoldings();
  // Called with the new transfer's number after a save.
  std::function<void(int32_t Transfer_id)> OnSaved;

  web::ComboBox *From_User_id = nullptr, *To_User_id = nullptr;
  web::Edit *xTransfer_id = nullptr, *xAmount = nullptr, *xTransfer_date = nullptr,
            *xTransfer_dateH = nullptr, *xTransfer_time = nullptr, *xRemarks = nullptr;
  web::Label *CurCashAmounTfrxom = nullptr, *CurCashAmountTo = nullptr, *lblDeleted = nullptr;
  web::Button *btn_Transfer_date = nullptr, *btn_Transfer_dateH = nullptr, *btn_Save_db = nullptr,
              *btn_Cancel_db = nullptr, *btnClose = nullptr;
  lib::Tx60MsgHolder Fx;

 private:
  CashTransferRow transfer_;
};

// The named command "CashTransfer": the list, when the "Open" right of "Cash_Transfer" is held (silent
// otherwise).
void ShowCashTransfer();
// The list's New: the entry, when the "Open" right of "New_Cash_Transfer" is held (silent otherwise).
void ShowNewCashTransfer(std::function<void(int32_t Transfer_id)> OnSaved);

}  // namespace accounts
