// TSearchPicker: the modal search picker every screen picks a row with (a service, a technician, a contract,
// a laboratory test, a test item, ...). A read-only list of rows with a search box above it and, at the
// bottom, "Sort" (its menu "ID" and "Name"; left out when the picker has no order to choose), "OK" and
// "Cancel". Typing narrows the list (LoadRows runs on every change), a sort keeps the text, Enter (the
// default button, or in the list) or a double click chooses the current row, Escape cancels. The picker's
// message holder carries item 85 "No records.".
//
//   class TUniFormSelectTechnical : public core::TSearchPicker {
//    public:
//     explicit TUniFormSelectTechnical(web::Session& s)
//         : TSearchPicker(s, "UniFormSelectTechnical", {"Select Technician", "اختيار فني"}) {
//       G->addColumn("Tech_id", {"ID", "الرقم"}, 70);
//       G->addColumn(s.isArabic() ? "TechName_a" : "TechName_e", {"Name", "الاسم"}, 260);
//       core::SetupForm(*this);
//     }
//     void LoadRows() override { OpenRows(TechnicianPickerQuery(Clinic_id, SearchText(), Arabic(), Sort)); }
//     int Clinic_id = 0, Tech_id = 0;
//    protected:
//     void Choose() override { Tech_id = CurrentId("Tech_id"); Close(web::mrOk); }
//   };
//   // shown through core::ShowDialog (dialog_launcher.h); the callback reads Tech_id
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/data_form.h"
#include "core/kit/picker_query.h"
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
class FieldGrid;
class Panel;
class PopupMenu;
class Session;
}  // namespace web

namespace core {

// How a picker's search box and buttons look; the defaults are the invoice pickers'.
struct TSearchPickerLayout {
  std::string SearchBoxName = "xServiceName";
  web::Text SearchCaption{.en = "Name", .ar = "الاسم"};
  bool Sortable = true;  // the "Sort" button with its "ID" and "Name" menu
};

// The items of the screen's message holder (Fx), by what they say.
enum SearchPickerItem { kPickerNoRecords = 85 };

class TSearchPicker : public TDataForm {
 public:
  TSearchPicker(web::Session& session, std::string formName, web::Text caption,
                TSearchPickerLayout layout = {});
  ~TSearchPicker() override;

  // Loads the rows again with what the search box holds and the chosen order.
  virtual void LoadRows() = 0;
  // True when the list shows at least one row.
  bool HasRows() const;
  // What the search box holds.
  std::string SearchText() const;
  // Puts db on the session's connection: false when nobody is logged in (the picker then lists nothing).
  bool UseSessionConnection();

  TPickerSort Sort = TPickerSort::Id;

  web::FieldGrid* pnlSearch = nullptr;  // the search box; a picker adds its own filters here
  web::Edit* SearchBox = nullptr;       // named by the layout ("xServiceName")
  web::Panel* pnlButtons = nullptr;
  web::DbGrid* G = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr, *btnSort = nullptr;  // btnSort: null when not sortable
  web::PopupMenu* SortMenu = nullptr;
  lib::Tx60ADODataSet db;
  lib::Tx60MsgHolder Fx;

 protected:
  // Keeps the current row's choice; the picker then closes with OK.
  virtual void Choose() = 0;
  // Opens db on the query; an error is shown as "<picker name>: <message>".
  void OpenRows(const TSqlQuery& Query);
  // The current row's value of an integer column; 0 when the list is empty.
  int CurrentId(std::string_view Field) const;
  bool Arabic() const;

 private:
  void MenuClick(const std::string& item);

  std::unique_ptr<DataSetGridSource> rows_;
};

}  // namespace core
