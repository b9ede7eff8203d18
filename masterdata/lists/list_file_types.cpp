/*
 * Builds the patient file categories list, ties its dataset to the FileTypes table with the rule
 * that blocks categories in use, and loads the rows in Item_id order when the user may open the
 * screen.
 */
#include "masterdata/lists/list_file_types.h"

#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/lists/list_records.h"

namespace masterdata {

TListFileTypes::TListFileTypes(web::Session& session)
    : core::TListForm(session, "ListFileTypes", {.en = "  Files' categories", .ar = "تصنيف الملفات"}) {
  Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
  AddList(db, "db",
          {.ScreenKey = core::rights::List_File_Types,
           .Table = "FileTypes",
           .KeyField = "Item_id",
           .InUse = {{"Customers", "File_type"}}});
  BuildSimpleList(db);
}

void TListFileTypes::OpenListData() {
  // Returning here leaves db unloaded; RequireRight would refuse with a message instead.
  if (!core::CheckPermission(core::rights::List_File_Types, "Open")) return;
  OpenListRows(db, kFileTypesSql);
}

void OpenListFileTypes() {
  OpenListForm<TListFileTypes>("", core::ListShow::Modal);
}

}  // namespace masterdata
