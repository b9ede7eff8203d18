// TCompanyClaimForm: the claims of the insurance contracts, one per contract and period of past days. Saving
// a claim stamps the contract's insured bills of the period that no claim holds yet; deleting one asks
// whether its bills are to be released as well. Screen key "Company_Claim".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "accounts/claims/claims_records.h"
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

class TCompanyClaimForm : public web::Form {
 public:
  explicit TCompanyClaimForm(web::Session& session);
  ~TCompanyClaimForm() override;

  // Reads the contracts and the claims again; the claim numbered KeepId stays current when it is listed.
  void Reload(int32_t KeepId = 0);
  void Add();
  void Save();
  void CancelEdit();
  // Asks to delete the current claim; both answers act on the claim asked about.
  void DeleteCurrent();
  void MoveTo(int Row);
  void Print();
  bool Inserting() const { return inserting_; }
  const CompanyClaim* Current() const;
  const std::vector<CompanyClaim>& Claims() const { return claims_; }

  web::Button *btnFirst_db = nullptr, *btnPrior_db = nullptr, *btnNext_db = nullptr, *btnLast_db = nullptr,
              *btn_add_db = nullptr, *btn_del_db = nullptr, *btn_Save_db = nullptr, *btn_cancel_db = nullptr,
              *btnPrint = nullptr, *btnRefresh = nullptr, *btnClose = nullptr;
  web::Button *xClaim_Date = nullptr, *xDate_From = nullptr, *xDate_To = nullptr;
  web::ComboBox* Contractid = nullptr;
  web::Edit *xClaim_id_ = nullptr, *xClaim_Date_ = nullptr, *xDate_From_ = nullptr, *xDate_To_ = nullptr;
  web::Label *lblCompany = nullptr, *LCount = nullptr;
  web::DbGrid* G = nullptr;
  lib::Tx60MsgHolder Fx;

 private:
  void ShowCurrent();
  void UpdateButtons();
  void UpdateCount();
  CompanyClaim Typed() const;

  std::vector<CompanyClaim> claims_;
  bool inserting_ = false;
  std::unique_ptr<web::MemoryGridSource> rows_;
};

// The opener: the "Open" right of "Company_Claim"; an open screen is brought forward.
void ShowCompanyClaimForm();

}  // namespace accounts
