// TListtechnical: the technicians of each clinic (technical_b), who carry out services on invoice lines.
// The clinics are listed on one side; the technicians of the current clinic are edited beside them. A
// technician named on an invoice line is in use: it cannot be deleted and its number cannot be changed.
#pragma once

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class DbGrid;
class DbLabel;
}  // namespace web

namespace masterdata {

class TListtechnical : public core::TListForm {
 public:
  explicit TListtechnical(web::Session& session);
  lib::Tx60ADODataSet db1;  // the clinics
  lib::Tx60ADODataSet db2;  // the technicians of the current clinic
  web::DbGrid *G1 = nullptr, *G2 = nullptr;
  web::DbLabel* lblClinic = nullptr;

 protected:
  void OpenListData() override;
  void NewRow(lib::Tx60ADODataSet& ds) override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
  bool RowInUse(lib::Tx60ADODataSet& ds) override;
  void AfterScrollRow(lib::Tx60ADODataSet& ds) override;
  void AfterPostRow(lib::Tx60ADODataSet& ds) override;
  void AfterCancelRow(lib::Tx60ADODataSet& ds) override;

 private:
  void OpenTechnicians();
  // The number of a technician in use is read-only.
  void SyncNumberReadOnly();
};

// Opened from the main form without a rights check of its own, modally.
void OpenListTechnical();

}  // namespace masterdata
