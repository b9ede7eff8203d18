// TVouchersPreview ("Vouchers Preview", key "Vouchers_Preview"): the vouchers that are not cancelled, found
// by user, customer name, agreement number, kind and a range of days; one voucher or the list printed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "accounts/cash_box_vouchers/cash_box_voucher_query.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/form.h"

namespace web {
class Button;
class ComboBox;
class DbGrid;
class Edit;
class Label;
class MemoryGridSource;
class PopupMenu;
class Session;
}  // namespace web

namespace accounts {

class TVouchersPreview : public web::Form {
 public:
  explicit TVouchersPreview(web::Session& session);
  ~TVouchersPreview() override;

  // Reads the entries into the filter and finds the vouchers.
  void Find();
  // Clears every entry and finds again.
  void Empty();
  void SelectUser(int32_t User_id, const std::string& Name);
  // Sets a bound of the range from a Gregorian day (its Hijri twin shown beside it); 0 clears it.
  void SetFrom(int32_t Date);
  void SetTo(int32_t Date);
  void PrintOne();
  void PrintAll();
  const std::vector<CashBoxVoucherRow>& Rows() const { return list_; }
  const CashBoxVoucherFilter& Filter() const { return filter_; }

  web::Button *btnFind = nullptr, *btnEmpty = nullptr, *btnUser = nullptr, *UserName = nullptr,
              *btnPrintOne = nullptr, *btnPrintAll = nullptr, *btnClose = nullptr, *btn_From = nullptr,
              *btn_fromH = nullptr, *btn_to = nullptr, *btn_ToH = nullptr;
  web::PopupMenu* mnuUsers = nullptr;
  web::Edit *AgrList = nullptr, *BillID = nullptr;
  web::ComboBox* VTypes = nullptr;
  web::Label *UserName_ = nullptr, *XFrom = nullptr, *XFromH = nullptr, *XTo = nullptr, *XToH = nullptr;
  web::DbGrid* G = nullptr;
  lib::Tx60MsgHolder Fx;

 private:
  void FillUserMenu();
  void PickDate(bool from, bool hijri);

  CashBoxVoucherFilter filter_;
  std::vector<int> typeCodes_;
  std::vector<CashBoxVoucherRow> list_;
  std::unique_ptr<web::MemoryGridSource> rows_;
};

// The opener: the "Open" right of "Vouchers_Preview" ("You have no premission to do this task" without).
void ShowVouchersPreview();

}  // namespace accounts
