// TCashBook: one day of a cash box (one user's, or every user's): its receipts, payments, deposits, draws
// and cheque and card draws, and the balance panel per means of payment. From here the user moves from day
// to day, picks the user, opens the vouchers preview, the deposit, draw and cheque and card draws, and
// prints the day or the current voucher. Screen key "Cash_Book", named command "CashBook".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "accounts/cash_book/cash_book_day.h"
#include "accounts/cash_box_vouchers/cash_box_voucher_query.h"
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

class TCashBook : public web::Form {
 public:
  explicit TCashBook(web::Session& session);
  ~TCashBook() override;

  int32_t Day() const { return day_; }
  int32_t SelectedUser() const { return user_; }
  void SetDay(int32_t Day);
  // 0: every user.
  void SelectUser(int32_t User_id);
  // Reads the day and the panel again.
  void Reload();
  void PrintDay();
  void PrintCurrentVoucher();
  // The hidden cancel: asks, then cancels the current voucher (never a transfer's).
  void CancelCurrent();
  const std::vector<CashBoxVoucherRow>& Rows() const { return list_; }
  const CashBookPanel& Panel() const { return panel_; }

  web::Button *btnPrior = nullptr, *btnNext = nullptr, *btnDate = nullptr, *btnUser = nullptr,
              *btnFind = nullptr, *BtnDeposit = nullptr, *BtnDraw = nullptr, *btnchequeDraw = nullptr,
              *btnCardDraw = nullptr, *btnPrint = nullptr, *btnPrintV = nullptr, *btnRefresh = nullptr,
              *btnEdit = nullptr, *btnDel = nullptr, *btnClose = nullptr;
  web::PopupMenu* mnuUsers = nullptr;
  web::Label *DateName = nullptr, *SelectedUserLabel = nullptr, *lblUserName = nullptr, *lblRemarks = nullptr;
  // The panel: rows cash, cheques, cards, total; columns previous, receipts, payments, current.
  web::Label* PanelCells[4][4] = {};
  web::DbGrid* G = nullptr;
  lib::Tx60MsgHolder Fx;

 private:
  void FillUserMenu();
  void ShowPanel();
  void ShowCurrentRow();
  const CashBoxVoucherRow* Current() const;
  // Opens a screen that changes the day's money; the day is read again when it closes.
  void OpenAndReloadAfter(web::Form* Opened);

  int32_t day_ = 0;
  int32_t user_ = 0;
  std::vector<CashBoxVoucherRow> list_;
  CashBookPanel panel_;
  std::unique_ptr<web::MemoryGridSource> rows_;
};

// The named command "CashBook": the "Open" right of "Cash_Book" ("You have no premission to do this task"
// without it), then the session's cash book on today and the logged-in user.
void ShowCashBook();

}  // namespace accounts
