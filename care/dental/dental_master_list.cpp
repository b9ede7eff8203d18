/*
 * Builds an editable list of names from a TDentalListInfo. The constructor gives the table, key
 * and in-use column to AddList and lays out the grid; OpenListData later tests the "Open" right
 * and then selects the rows using the same description.
 */
#include "care/dental/dental_master_list.h"

#include <utility>

#include "care/dental/dental_records.h"
#include "core/screen_rights.h"
#include "platform/web/db_grid.h"
#include "platform/web/silent_abort.h"

namespace care {

namespace {
constexpr int kInUseItem = 5;
}

// The base is initialised before info_, so it reads the form name and caption before info is moved
// from. The body must use info_, since info no longer holds its texts by then.
TDentalMasterList::TDentalMasterList(web::Session& session, TDentalListInfo info)
    : core::TListForm(session, info.FormName, info.Caption), info_(std::move(info)) {
  Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
  Fx.Add(kInUseItem, "لا يمكن حذف هذا السجل لأنه مستخدم.",
         "Can't delete this record because it is already deployed.");
  AddList(db, "db",
          {.ScreenKey = info_.ScreenKey,
           .Table = info_.Table,
           .KeyField = info_.KeyField,
           .InUse = {{"DentalLabTrans", info_.UsedBy}},
           .InUseItem = kInUseItem});
  web::DbGrid* grid = BuildSimpleList(db);
  grid->column("Name_a")->title = {.en = "arabic name", .ar = "الاسم عربى"};
  grid->column("Name_e")->title = {.en = "English name", .ar = "الاسم انجليزى"};
  grid->columnsChanged();
}

void TDentalMasterList::OpenListData() {
  try {
    core::RequireRight({info_.ScreenKey, "Open"});
  } catch (const web::SilentAbort&) {
    // The refusal is shown; the window goes without reading a row.
    Close();
    return;
  }
  OpenListRows(db, DentalMasterListSql(info_.Table, info_.KeyField));
}

}  // namespace care
