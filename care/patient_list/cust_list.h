// TCustList ("  Patients Files"): the file room. The file types on one side and the patient files of the
// chosen type on the other; from here files are created and edited (the patient details screen), moved to
// another file type or number, deleted, searched, and printed. No right is checked on opening; its actions
// ask the rights of "Cust_New".
#pragma once

#include <memory>

#include "core/criteria.h"
#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"
#include "platform/db/currency.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class Button;
class DbGrid;
class Session;
}  // namespace web

namespace care {

class TCustList : public core::TDataForm {
 public:
  explicit TCustList(web::Session& session);
  ~TCustList() override;

  // Loads the file types and the patients of the first; an empty FileTypes table shows item 1 instead.
  void FxOpen();
  // Reloads the patients of the current file type, narrowed by the last search.
  void LoadPatients();
  // Asks the list to select this patient when it is next activated (the details screen does on close).
  void RequestRelocate(int File_type, int File_id, int64_t Cust_id);
  // Runs a pending re-locate request, else reloads both lists keeping the selection.
  void Activate();

  void RefreshClick();
  void NewFileClick();
  void AddClick();
  void EditClick();
  void DeleteClick();
  void MoveClick();
  void FilterClick();
  void FindClick();
  void PrintClick();

  lib::Tx60ADODataSet db1_;  // file types
  lib::Tx60ADODataSet db2_;  // the patients of the current file type
  lib::Tx60ADODataSet db_;   // the print data
  web::DbGrid *G1 = nullptr, *G2 = nullptr;
  web::Button *btnrefresh = nullptr, *btnNewFile = nullptr, *btnNew = nullptr, *btnEdit = nullptr,
              *btnDel = nullptr, *btnMove = nullptr, *btnFilter = nullptr, *btnFind = nullptr,
              *btnPrint = nullptr, *btnClose = nullptr;
  lib::Tx60MsgHolder Fx{"Fx", "TCustList"};

 private:
  bool HasPatient() const;
  int CurrentFileType() const;
  void LoadFileTypes();
  void LocateFileType(int File_type);
  void EditDone(int ModalResult, int File_type, int File_id, int64_t Cust_id);
  void Delete(int64_t Cust_id, int File_id);
  void Move(int64_t Cust_id, int File_type, int File_id);

  std::unique_ptr<core::DataSetGridSource> rows1_, rows2_;
  core::TSqlCriteria search_;  // the last search's condition; cleared by Refresh
  bool relocate_ = false;
  int relocateType_ = 0;
  int64_t relocateCust_ = 0;
};

// Brings the session's list forward when it is open, otherwise shows it (non-modal).
void ShowCustList();

}  // namespace care
