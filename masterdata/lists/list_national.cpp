/*
 * Builds the nationalities list over LNational and loads it in Item_id order, with no rights check
 * in the loading step or in the opener.
 */
#include "masterdata/lists/list_national.h"

#include "core/rights_keys.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/lists/list_records.h"

namespace masterdata {

TListNational::TListNational(web::Session& session)
    : core::TListForm(session, "ListNational", {.en = "  Nationalities", .ar = "الجنسيات"}) {
  Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
  // Two tables are named, so a nationality carried only by a doctor still counts as in use.
  AddList(db, "db",
          {.ScreenKey = core::rights::List_National,
           .Table = "LNational",
           .KeyField = "Item_id",
           .InUse = {{"Doctors", "National_id"}, {"Customers", "National_id"}}});
  BuildSimpleList(db);
}

void TListNational::OpenListData() {
  OpenListRows(db, kNationalitiesSql);
}

void OpenListNational() {
  OpenListForm<TListNational>("", core::ListShow::Modal);
}

}  // namespace masterdata
