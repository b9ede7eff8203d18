// TWaseelNavigator: the e-claims staging screen. The user searches the insured bills of one insurer (and,
// if wanted, one file number, a patient name and a period), ticks the bills to claim and sends them: each
// ticked bill is staged as its own claim for the exchange (eclaim_staging.h). The list prints as report
// 460_Claim. Screen key "Waseel_Navigator": "Open" to open, search and print, "Add" to send.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "library/tx60_msg_holder.h"
#include "platform/db/connection.h"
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

// The screen's holder items.
enum WaseelItem {
  kWaseelNoFirmName = 2,
  kWaseelNoInsurer = 16,
  kWaseelSent = 22,
  kWaseelSendFailed = 23,
};

class TWaseelNavigator : public web::Form {
 public:
  explicit TWaseelNavigator(web::Session& session);
  ~TWaseelNavigator() override;

  // Fills the insurers and clears the criteria and the list.
  void FormCreate();
  // Lists the bills the criteria select, every tick clear; without an insurer the user is told.
  void Search();
  void Reset();
  void Send();
  void Report();
  // Ticks or clears the row (every row with -1).
  void Toggle(int Row);
  void TickAll(bool Ticked);
  bool HasInsurer() const;

  const db::Result& Rows() const { return rows_; }
  const std::vector<bool>& Ticks() const { return ticks_; }

  web::Button *btnSearch = nullptr, *btnReset = nullptr, *btnReport = nullptr, *btnSelectAll = nullptr,
              *btnDeselectALl = nullptr, *btnSend = nullptr, *btnRefresh = nullptr, *btnClose = nullptr;
  web::Button *DateFrom = nullptr, *DateTo = nullptr;
  web::ComboBox* cbInsuranceComp = nullptr;
  web::Edit *CutFileNo = nullptr, *CustName = nullptr, *DateFrom_ = nullptr, *DateTo_ = nullptr;
  web::Label* lbCount = nullptr;
  web::DbGrid* Gr = nullptr;
  lib::Tx60MsgHolder Fx;

 private:
  void ShowRows();
  void ShowTick(int Row);
  void ShowClaimNumbers();
  // The searched period, Gregorian (a Hijri day typed or picked is taken as its Gregorian day).
  int32_t SearchedDate(const web::Edit* Edit) const;

  db::Result rows_;
  std::vector<bool> ticks_;
  int32_t searchedFrom_ = 0, searchedTo_ = 0;
  std::unique_ptr<web::MemoryGridSource> grid_;
};

// The opener: the "Open" right of "Waseel_Navigator"; an open screen is brought forward and searches again
// when an insurer is chosen.
void ShowWaseelNavigator();

}  // namespace accounts
