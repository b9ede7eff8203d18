// TSetupList: the editor of the user-defined lists. The left grid shows the lists that are not system lists
// (List_Names); the right grid shows and edits the items (Lists) of the list selected on the left. Items are
// written row by row when posted; there is no form-level save. An instance seeds its tables when they are
// empty, each time it is created.
#pragma once

#include <memory>

#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class Button;
class DbGrid;
class Session;
}  // namespace web

namespace admin {

class TSetupList : public core::TDataForm {
 public:
  explicit TSetupList(web::Session& session);
  ~TSetupList() override;

  // Seeds the empty tables and loads the lists; an error is shown and the form stays open.
  void InitSetupList();
  void UpdateListButtons();
  // Posts a pending change of the lists (DB) before the items are touched.
  void PostListNames();

  lib::Tx60ADODataSet DB;   // the lists
  lib::Tx60ADODataSet DB2;  // the items of the selected list
  lib::Tx60MsgHolder Fx{"Fx", "SetupList"};
  web::DbGrid* G = nullptr;
  web::DbGrid* G2 = nullptr;
  web::Button *btnAdd = nullptr, *btnDel = nullptr, *btnSave = nullptr, *btnCancel = nullptr,
              *btnClose = nullptr;

 private:
  void Button_BDClick(web::Button* sender);
  void DeleteItem();
  void changeDB1Controls();
  void changeDB2Controls();
  void dbBeforePost();
  void dbAfterScroll();
  void DB2NewRecord();
  void DB2BeforePost();
  void DB2BeforeDelete();
  // The selected list's number, 0 when no list is selected.
  int SelectedListId() const;

  std::unique_ptr<core::DataSetGridSource> lists_;
  std::unique_ptr<core::DataSetGridSource> items_;
};

// Shows the session's lists editor modally when the user holds the "Open" right of "Setup_list_Form";
// otherwise nothing happens.
void OpenSetupList();

}  // namespace admin
