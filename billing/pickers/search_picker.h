// TSearchPicker: what the invoice pickers (a service, a technician) share. A read-only list of one table's
// rows with the name box above it and, at the bottom, "Sort" (its menu "ID" and "Name"), "OK" and
// "Cancel". Typing narrows the list to the names that begin with the text, a sort keeps the text, Enter (the
// default button, or in the list) or a double click chooses the current row, Escape cancels. The picker's
// message holder carries item 85 "No records.".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "billing/pickers/picker_search.h"
#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/text.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class Button;
class DbGrid;
class Edit;
class Panel;
class PopupMenu;
class Session;
}  // namespace web

namespace billing {

class TSearchPicker : public core::TDataForm {
 public:
  TSearchPicker(web::Session& session, std::string formName, web::Text caption);
  ~TSearchPicker() override;

  // Loads the rows again with what the name box holds and the chosen order.
  virtual void LoadRows() = 0;
  // True when the list shows at least one row.
  bool HasRows() const;

  TPickerSort Sort = TPickerSort::Id;

  web::Edit* xServiceName = nullptr;
  web::Panel* pnlButtons = nullptr;
  web::DbGrid* G = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr, *btnSort = nullptr;
  web::PopupMenu* SortMenu = nullptr;
  lib::Tx60ADODataSet db;
  lib::Tx60MsgHolder Fx;

 protected:
  // Keeps the current row's choice; the picker then closes with OK.
  virtual void Choose() = 0;
  // Opens db on the query; an error is shown as "<picker name>: <message>".
  void OpenRows(const TPickerQuery& Query);
  // The current row's value of an integer column; 0 when the list is empty.
  int CurrentId(std::string_view Field) const;
  // Puts db on the session's connection: false when nobody is logged in (the picker then lists nothing).
  bool UseSessionConnection();

 private:
  void MenuClick(const std::string& item);

  std::unique_ptr<core::DataSetGridSource> rows_;
};

}  // namespace billing
