// TRemainingReceivables: every patient whose balance is not settled, debtors in the "Debit" column and
// patients in credit in the "Credit" column, with the total due and the count; from the selected patient
// the user opens a receipt, a payment or an adjustment against one of the patient's invoices. The list is
// read-only and is read again only by "Refresh" or a new sort. Screen key "Remaining_Receivables".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "accounts/receivables/receivables_records.h"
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

class TRemainingReceivables : public web::Form {
 public:
  explicit TRemainingReceivables(web::Session& session);
  ~TRemainingReceivables() override;

  ReceivablesOrder Order() const { return order_; }
  // Sets the order and reads the list again.
  void SetOrder(ReceivablesOrder Order);
  // Reads the list again and keeps the selected patient when still listed.
  void Reload();
  void Print();
  void Find();
  // Looks the typed text up among the patients who owe and selects that patient, or says none matched.
  void FindText(const std::string& Typed);
  // The invoice picker for the selected patient (unpaid, overpaid or all invoices), then the voucher.
  void Collect();
  void Outlay();
  void Adjust();
  // The selected patient, 0 when the list is empty.
  int64_t CurrentCustId() const;
  const Receivables& List() const { return list_; }

  web::Button *btnPrint = nullptr, *btnSort = nullptr, *btnFind = nullptr, *btnCollect = nullptr,
              *btnAdjust = nullptr, *btnOutlay = nullptr, *btnRefresh = nullptr, *btnClose = nullptr;
  web::PopupMenu* mnuSort = nullptr;
  web::Label *lblTotal = nullptr, *lblCount = nullptr;
  web::DbGrid* G = nullptr;
  lib::Tx60MsgHolder Fx;

 private:
  void LoadList();
  bool Locate(int64_t Cust_id);
  // The invoice picker of that kind for the selected patient; a picked invoice goes to Open.
  void PickBillThen(int Kind, void (*Open)(int32_t Bill_type, int32_t Bill_id));

  ReceivablesOrder order_ = ReceivablesOrder::ByName;
  Receivables list_;
  std::unique_ptr<web::MemoryGridSource> rows_;
};

// The opener: the "Open" right of "Remaining_Receivables"; an open screen is brought back as it stands.
void ShowRemainingReceivables();

}  // namespace accounts
