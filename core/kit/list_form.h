// TListForm: the shape every list screen shares (the master-data lists, the dental lists, the patient
// pickers, the invoice screens' toolbar and lines). One or more editable grids over tables, a toolbar of
// navigator buttons per dataset, and these rules for each dataset the screen declares with AddList:
//
//   toolbar   the buttons btn_Add_<ds>, btn_Edit_<ds>, btn_Cancel_<ds>, btn_Save_<ds>, btn_Del_<ds> follow
//             the dataset's state (Add/Edit in browse state, Save/Cancel while editing, Delete on a row);
//   in use    Delete stays disabled while any dependent table (TListRules::InUse) has rows whose column
//             equals the current key; the verdict is taken on every move, open, post, cancel and delete, and
//             again when a delete reaches the database, which then refuses a row in use;
//   rights    insert, edit and delete check "Add", "Edit", "Delete" of TListRules::ScreenKey; a refusal
//             shows "You do not have permission to do this task" and leaves the dataset as it was;
//   new row   the key field starts at 0;
//   save      both names blank: Fx item NamesItem and the save is refused (the row stays in edit); a key
//             that is empty or 0 or less gets the table's next number; a blank name takes the other one.
//   session   shown to nobody logged in, the form closes at once; otherwise the standard set-up runs and
//             OpenListData loads the rows (a loading error shows "<form name>: <message>").
//
// The next number is taken inside the save's own transaction under the table's key lock (the dataset
// writes the row in the same transaction), so two sessions adding to one list never get the same key.
//
// How a screen uses it: build the controls in the constructor, declare each edited dataset with AddList,
// load the rows in OpenListData, and override a hook below only where the screen adds to the rules. Do not
// assign the datasets' own events (BeforePost, AfterScroll, ...): AddList owns them; use the hooks.
//
//   class TListNational : public core::TListForm {
//    public:
//     explicit TListNational(web::Session& s)
//         : TListForm(s, "ListNational", {"  Nationalities", "الجنسيات"}) {
//       Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
//       AddList(db, "db", {.ScreenKey = "List_National", .Table = "LNational", .KeyField = "Item_id",
//                          .InUse = {{"Doctors", "National_id"}, {"Customers", "National_id"}}});
//       BuildSimpleList(db);   // grid G ("#", Arabic and English names) and the toolbar beside it
//     }
//     lib::Tx60ADODataSet db;
//    protected:
//     void OpenListData() override { OpenListRows(db, "Select * From LNational Order By Item_id;"); }
//   };
//   // opener (master data): masterdata::OpenListForm<TListNational>(/*openRightKey=*/"", ListShow::Modal);
//
// Several datasets per form: call AddList for each (db1, db2, dbTestItems, ...) with its own rules and give
// each its own navigator buttons (AddNavigatorButtons). A read-only master grid that is not edited needs no
// AddList: register it with RegisterDataSet and bind its events yourself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/criteria.h"
#include "core/data_access.h"
#include "core/data_form.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/text.h"

namespace lib {
class Tx60ADODataSet;
}
namespace core {
class DataSetGridSource;
}
namespace web {
class Control;
class DbGrid;
class Panel;
class Session;
class SpeedButton;
}  // namespace web

namespace core {

// A table column that refers to a list's key: a row of the list is in use while Table has a row with
// Column equal to its key.
struct TDependentColumn {
  std::string Table;
  std::string Column;
};

// What the pattern needs to know about one edited dataset.
struct TListRules {
  std::string ScreenKey{};  // rights key of "Add", "Edit", "Delete"; required
  std::string Table{};      // the table the dataset edits
  std::string KeyField{};   // its key column; empty: no key rule (composite keys, screens that number rows)
  // The Arabic and English name columns; both empty: no name rule.
  std::string NameA = "Name_a";
  std::string NameE = "Name_e";
  int NamesItem = 4;                      // Fx item shown when both names are blank
  std::vector<TDependentColumn> InUse{};  // what makes a row undeletable
  int InUseItem = 0;  // Fx item shown when a delete of a row in use is refused; 0: a standard text
  // Restricts the next number to a part of the table (the classes of one contract, say); values bound.
  std::function<core::TSqlCriteria(lib::Tx60ADODataSet&)> KeyScope{};
};

enum class ListShow { Modal, NonModal };

// True when the dataset is open and browsing a row (not adding or editing one).
bool HasCurrentRow(const lib::Tx60ADODataSet& ds);

class TListForm : public core::TDataForm {
 public:
  // formName is the form's component name, shown in loading errors ("ListNational: ...").
  TListForm(web::Session& session, std::string formName, web::Text caption);
  ~TListForm() override;

  // Enables the navigator buttons from their datasets' states, then disables the Delete button of every
  // dataset whose current row is in use.
  void SetToolbarState();
  // The verdict of the last in-use check of ds (false for a dataset not declared with AddList).
  bool CurrentRowInUse(const lib::Tx60ADODataSet& ds) const;
  // One navigator button, named by its operation and dataset ("btn_Edit_db", "btnFirst_db1"): a click goes
  // through the shared navigator, then the toolbar follows. For toolbars beyond AddNavigatorButtons.
  // key: bound on the form (see toolbar_actions.h), e.g. "F12" for a Save.
  web::SpeedButton* AddNavigatorButton(web::Control& bar, std::string name, web::Text caption,
                                       std::string key = {});

  lib::Tx60MsgHolder Fx;  // the form's messages; the screen adds its items in its constructor

 protected:
  // Declares an edited dataset: names it, puts it on the session's connection, registers it with the form
  // and binds its events to the rules and the hooks below. Call once per dataset, in the constructor.
  void AddList(lib::Tx60ADODataSet& ds, std::string name, TListRules rules);
  const TListRules& RulesOf(const lib::Tx60ADODataSet& ds) const;
  // Declares a read-only dataset the screen only reads (the choices of a lookup column, a master list):
  // named, on the session's connection, registered; its events are the screen's own.
  void AddLookupList(lib::Tx60ADODataSet& ds, std::string name);

  // Loads the screen's rows; called when the form is first shown to a logged-in user (and by Refresh).
  virtual void OpenListData() = 0;
  // (Re)opens ds on sql (values bound to its "?" markers); an error shows "<form name>: <message>" and
  // leaves ds closed (false).
  bool OpenListRows(lib::Tx60ADODataSet& ds, std::string_view sql, core::SqlParams params = {});

  // Hooks, each run for the dataset named by its argument. The rights checks and the in-use refusal run
  // before them; the defaults do what the comment says. An override refuses with core::ShowMsgAndAbort.
  virtual void BeforeInsertRow(lib::Tx60ADODataSet&) {}
  virtual void BeforeEditRow(lib::Tx60ADODataSet&) {}
  virtual void NewRow(lib::Tx60ADODataSet& ds);         // sets the key field to 0
  virtual void BeforePostRow(lib::Tx60ADODataSet& ds);  // SaveRule(ds)
  virtual void AfterPostRow(lib::Tx60ADODataSet&) {}
  virtual void AfterCancelRow(lib::Tx60ADODataSet&) {}
  virtual void BeforeDeleteRow(lib::Tx60ADODataSet&) {}  // inside the delete's transaction
  virtual void AfterDeleteRow(lib::Tx60ADODataSet&) {}
  virtual void AfterScrollRow(lib::Tx60ADODataSet&) {}  // after the in-use check (reload a detail, ...)
  virtual bool RowInUse(lib::Tx60ADODataSet& ds);       // counts the rules' InUse columns

  // The pieces of the save rule, for screens whose save adds steps or takes them in another order.
  void SaveRule(lib::Tx60ADODataSet& ds);      // RequireNames, AssignNewKey, FillBlankName
  void RequireNames(lib::Tx60ADODataSet& ds);  // both blank: Fx item NamesItem, refused
  void AssignNewKey(lib::Tx60ADODataSet& ds);  // empty, 0 or less: the next number (KeyScope applied)
  void FillBlankName(lib::Tx60ADODataSet& ds);
  // The boxes showing ds's names: its Save (btn_Save_<ds>) is held back while all of them are empty, with the
  // name rule's message (Fx item NamesItem) and the focus in the first. The rule itself still guards the
  // save.
  void RequireNameBoxes(lib::Tx60ADODataSet& ds, const std::vector<web::Control*>& boxes);
  // The name of ds's Save button, which a box the save of ds must not leave empty names (web::RequireBox).
  static std::string SaveButtonName(const lib::Tx60ADODataSet& ds);
  // The key differs from the value the row had when read (a new row always does).
  bool KeyChanged(lib::Tx60ADODataSet& ds) const;
  // When the key changed to a number the table already holds: Fx item, refused. A key still to be
  // numbered (empty, 0 or less) is not looked up.
  void RefuseTakenKey(lib::Tx60ADODataSet& ds, int item);

  // Layout. A grid over ds (editable unless told), aligned to the client area of parent.
  web::DbGrid* AddListGrid(web::Control& parent, std::string gridName, lib::Tx60ADODataSet& ds,
                           bool editable = true);
  // A toolbar panel docked at the side of parent ("Toolbar" unless named), buttons top to bottom.
  web::Panel* AddToolbar(web::Control& parent, std::string name = "Toolbar");
  // btn_Save_<ds> "Save", btn_Cancel_<ds> "Cancel", btn_Add_<ds> "Add", btn_Del_<ds> "Delete", all clicking
  // through the shared navigator.
  void AddNavigatorButtons(web::Control& bar, lib::Tx60ADODataSet& ds);
  // "Refresh" (btnRefresh): runs OpenListData. "Close" (btnClose): closes the form.
  web::SpeedButton* AddRefreshButton(web::Control& bar);
  web::SpeedButton* AddCloseButton(web::Control& bar);
  // The toolbar of a one-list screen: the navigator buttons of ds, a hidden "Refresh" and "Close".
  web::Panel* AddListToolbar(web::Control& parent, lib::Tx60ADODataSet& ds);
  // The whole layout of a simple list: grid G over ds with "#" (the key, read-only), "Arabic Name" and
  // "English Name", and the toolbar with the navigator buttons of ds, a hidden "Refresh" and "Close".
  web::DbGrid* BuildSimpleList(lib::Tx60ADODataSet& ds);

 private:
  struct ListEntry;
  ListEntry& EntryOf(const lib::Tx60ADODataSet& ds) const;
  void FirstShow();
  void RefreshInUse(ListEntry& entry);
  void CheckRight(const ListEntry& entry, const char* operation);

  std::vector<std::unique_ptr<ListEntry>> lists_;
  std::vector<std::unique_ptr<core::DataSetGridSource>> sources_;
  std::vector<web::DbGrid*> grids_;
  bool setUp_ = false;
};

}  // namespace core
