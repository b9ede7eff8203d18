/*
 * Builds the picker's controls around one data set and routes the user's input into two virtual
 * calls. A change of the search text or a sort choice ends in LoadRows, where the derived picker
 * hands a query to OpenRows and the grid reads the result through rows_. The OK button, a double
 * click and Enter in the list end in Choose, where the derived picker can read the row with
 * CurrentId.
 */
#include "core/kit/search_picker.h"

#include <exception>

#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/uni_main_module.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/session.h"

namespace core {

// Loads no rows: LoadRows is still pure virtual while this constructor runs. The handlers capture
// this and reach the derived class only on later events.
TSearchPicker::TSearchPicker(web::Session& session, std::string formName, web::Text caption,
                             TSearchPickerLayout layout)
    : TDataForm(session, formName), Fx("Fx", formName) {
  setCaption(std::move(caption));
  Fx.Add(kPickerNoRecords, "لاتوجد بيانات.", "No records.");
  RegisterMsgHolder(Fx);
  db.Name = "db";
  db.OwnerName = name();
  db.ReadOnly = true;
  RegisterDataSet(db);
  // Must exist before G is added, because the grid is given this raw pointer.
  rows_ = std::make_unique<DataSetGridSource>(db);

  pnlSearch = add<web::FieldGrid>("pnlSearch", 1);
  pnlSearch->setAlign(web::Align::Top);
  SearchBox = pnlSearch->addField<web::Edit>(std::move(layout.SearchCaption), layout.SearchBoxName);
  SearchBox->setLiveChange(true);
  SearchBox->OnChange.connect([this](web::Edit*) { LoadRows(); });

  pnlButtons = add<web::Panel>("pnlButtons", web::Align::Bottom);
  pnlButtons->setStyle(web::Panel::Style::Toolbar);
  // Without the menu, btnSort and SortMenu stay null, so code of a derived picker must test them
  // before use.
  if (layout.Sortable) {
    SortMenu = add<web::PopupMenu>("SortMenu");
    SortMenu->addItem("ID", {.en = "ID", .ar = "الرقم"});
    SortMenu->addItem("Name", {.en = "Name", .ar = "الاسم"});
    SortMenu->OnItemClick.connect([this](web::PopupMenu*, const std::string& item) { MenuClick(item); });
    btnSort = pnlButtons->add<web::Button>("btnSort", web::Text{.en = "Sort", .ar = "ترتيب"});
    btnSort->setDropDownMenu(SortMenu);
  }
  btnOk = pnlButtons->add<web::Button>("btnOk", web::Text{.en = "OK", .ar = "موافق"});
  btnOk->setDefault(true);
  btnOk->OnClick.connect([this](web::Button*) { Choose(); });
  btnCancel = pnlButtons->add<web::Button>("btnCancel", web::Text{.en = "Cancel", .ar = "إلغاء"});
  btnCancel->setCancel(true);
  btnCancel->OnClick.connect([this](web::Button*) { Close(web::mrCancel); });

  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->OnDblClick.connect([this](web::DbGrid*) { Choose(); });
  G->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key == "Enter") Choose();
    if (key == "Escape") Close(web::mrCancel);
  });
}

TSearchPicker::~TSearchPicker() {
  // rows_ and db are members, destroyed before the base form, so the grid lets go of its source
  // first.
  G->setSource(nullptr);
}

bool TSearchPicker::HasRows() const {
  // Active is tested first, so IsEmpty is asked only of an open data set.
  return db.Active() && !db.IsEmpty();
}

std::string TSearchPicker::SearchText() const {
  return SearchBox->Text();
}

bool TSearchPicker::Arabic() const {
  return owner().isArabic();
}

void TSearchPicker::OpenRows(const TSqlQuery& Query) {
  try {
    // A failure ends here in a message, so LoadRows returns normally to the event that called it.
    OpenDataSet(db, Query.SQL, true, Query.Params);
  } catch (const std::exception& e) {
    ShowFailure(this, e, name());
  }
}

int TSearchPicker::CurrentId(std::string_view Field) const {
  // Also 0 when rows exist but none is current, so Choose can take 0 as nothing picked.
  return HasRows() && db.RecNo() > 0 ? static_cast<int>(FieldAsInt(db, Field)) : 0;
}

bool TSearchPicker::UseSessionConnection() {
  TUniMainModule* module = UniMainModule();
  if (!module || module->UserInfo.User_id == 0) return false;
  // db keeps a pointer to the module's own connection; when the function returns false, db's
  // connection is left as it was.
  db.SetConnection(&module->Conn);
  return true;
}

void TSearchPicker::MenuClick(const std::string& item) {
  // The item names given to SortMenu are compared here; one other than "Name" sorts by number.
  Sort = item == "Name" ? TPickerSort::Name : TPickerSort::Id;
  LoadRows();
}

}  // namespace core
