// TListProc_a: the service groups ("Master medical services"). Besides the rules every master-data list
// keeps (rights of "List_Proc_a", names, new numbers, a group with services cannot be deleted):
//   - group 15 (medicine) is reserved: it is neither saved nor deleted here;
//   - a saved group gets "not set" terms in every contract that lacks it, and a deleted group's terms go;
//   - "Delete and procs" deletes a group with its services and everything that refers to them, unless an
//     invoice line uses one of the services;
//   - "Apply VAT" pushes the group's VAT ratio to its services and every table that keeps a copy.
#pragma once

#include <cstdint>

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class DbGrid;
class Session;
class Button;
class SpeedButton;
}  // namespace web

namespace masterdata {

class TListProc_a : public core::TListForm {
 public:
  // The group that stands for medicines: its row is kept as seeded.
  static constexpr int32_t kMedicineGroup = 15;

  explicit TListProc_a(web::Session& session);

  // "Delete and procs" and "Apply VAT": each asks first and acts on the group that was current then.
  void x11dbSpeedButton1Click();
  void btnApplyVatClick();
  // Gives the group terms rows in the contracts that lack it; refuses the save when that fails.
  void SeedGroupTerms();

  lib::Tx60ADODataSet db;
  lib::Tx60ADODataSet xClinicQuery_;
  web::DbGrid* G = nullptr;
  web::Button *x11dbSpeedButton1 = nullptr, *btnApplyVat = nullptr, *btnRefresh = nullptr;

 protected:
  void OpenListData() override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
  void BeforeDeleteRow(lib::Tx60ADODataSet& ds) override;

 private:
  void RefuseMedicineGroup();
  void FillClinicChoices();
  // Reloads both lists and goes back to the group, when it is still there.
  void ReloadAt(int32_t group);
};

void OpenListProc_a();

}  // namespace masterdata
