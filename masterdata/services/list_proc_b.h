// TListProc_b: the services of each group ("Detail medical services"). The groups are listed on the left
// (never the reserved group -1 and its line for the rest of a visit's share); the services of the chosen
// group are edited on the right. Besides the master-data list rules (rights of "List_Proc_b", names, new
// numbers):
//   - a service needs a cost (a negative one is taken as 0);
//   - a service an invoice line carries keeps its number and cannot be deleted; the number of any other
//     service may change, and its cash-class discounts, contract terms and contract prices follow it;
//   - every save gives the service "not set" terms in every contract class and a price row at its cash
//     price in every contract that lacks them; a delete takes those rows away;
//   - "Apply VAT" pushes the service's VAT ratio into every table that keeps a copy.
#pragma once

#include <cstdint>

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class DbGrid;
class Label;
class Session;
class Button;
class SpeedButton;
}  // namespace web

namespace masterdata {

class TListProc_b : public core::TListForm {
 public:
  explicit TListProc_b(web::Session& session);

  // Loads the groups, or tells the user there are none to put services in.
  void FxBeforeOpen();
  // Gives the current service its rows in the contract tables; false when that failed.
  bool AddServiceToContracts();
  void btnApplyVatClick();
  // The group whose services are shown; 0 when there is none.
  int32_t CurrentGroup() const;

  lib::Tx60ADODataSet db1;  // the groups
  lib::Tx60ADODataSet db2;  // the services of the current group
  web::DbGrid *G1 = nullptr, *G2 = nullptr;
  web::Label* lblGroup = nullptr;
  web::Button* btnApplyVat = nullptr;

 protected:
  void OpenListData() override { FxBeforeOpen(); }
  void BeforeInsertRow(lib::Tx60ADODataSet& ds) override;
  void NewRow(lib::Tx60ADODataSet& ds) override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
  void AfterPostRow(lib::Tx60ADODataSet& ds) override { ShowNumberEditable(); }
  void AfterCancelRow(lib::Tx60ADODataSet& ds) override { ShowNumberEditable(); }
  void AfterDeleteRow(lib::Tx60ADODataSet& ds) override { ShowNumberEditable(); }
  void AfterScrollRow(lib::Tx60ADODataSet& ds) override { ShowNumberEditable(); }
  void BeforeDeleteRow(lib::Tx60ADODataSet& ds) override;
  bool RowInUse(lib::Tx60ADODataSet& ds) override;

 private:
  void db1AfterScroll();
  void RequireCost();
  void RenumberIfChanged();
  // The number of a service in use cannot be typed over.
  void ShowNumberEditable();
};

void OpenListProc_b();

}  // namespace masterdata
