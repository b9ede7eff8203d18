// TSelectBill: a patient's undeleted invoices, most recent first, to pick the one a voucher belongs to.
// Kind 0 lists the invoices paid beyond their due (for payments), kind 1 those still owing (for receipts),
// any other kind every invoice (for adjustments).
#pragma once

#include <cstdint>
#include <functional>

#include "core/kit/dialog_launcher.h"
#include "platform/db/currency.h"
#include "platform/web/form.h"
#include "platform/web/memory_grid_source.h"

namespace web {
class Button;
class DbGrid;
class Session;
}  // namespace web

namespace accounts {

class TSelectBill : public web::Form {
 public:
  explicit TSelectBill(web::Session& session);
  ~TSelectBill() override;

  void LoadBills(int Kind, int64_t Cust_id);
  // The current row's invoice; 0 and 0 when the list is empty.
  int32_t BillType() const;
  int32_t BillId() const;

  // Bill_type, Bill_id, Bill_datestr, BillTypeNameA, BillTypeNameE, Debits (still owed), Credits (overpaid).
  web::MemoryGridSource Q;
  web::DbGrid* G = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;
};

// Shows the picker modally; the callback receives the picker and the modal result (1 OK), and reads the
// chosen invoice from BillType() and BillId().
using SelectBillCallback = core::DialogCallback<TSelectBill>;
void SelectBill(SelectBillCallback Callback, int Kind, int64_t Cust_id);

}  // namespace accounts
