/*
 * Builds the laboratory item types list and guards its saves. The constructor sets the messages
 * and the table's rules, OpenListData loads the rows, and BeforePostRow checks and completes a row
 * before it is written.
 */
#include "masterdata/lists/test_item_type.h"

#include "core/rights_keys.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/lists/list_records.h"
#include "platform/web/speed_button.h"

namespace masterdata {

TTestItemType::TTestItemType(web::Session& session)
    : core::TListForm(session, "TestItemType", {.en = "Test item type", .ar = "انواع عناصر الاختبار"}) {
  Fx.Add(1, "رقم النوع موجود بالفعل.", "Type Id exists.");
  Fx.Add(4, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic and English names.");
  Fx.Add(5, "لايمكن إلغاءأو تعديل هذا السجل لأنه مستخدم في البيانات الأخرى.",
         "Can't delete or edit this record because it is already deployed.");
  // InUseItem points the in-use refusal at message 5 above, so the two numbers must stay the same.
  AddList(db, "db",
          {.ScreenKey = core::rights::Test_Item_Type,
           .Table = "Test_Item_Type",
           .KeyField = "Type_Id",
           .NameA = "NameA",
           .NameE = "NameE",
           .InUse = {{"Test_Items", "Item_Type"}},
           .InUseItem = 5});
  BuildSimpleList(db);
  // The button is looked up by name, so this has to follow BuildSimpleList.
  findAs<web::SpeedButton>("btnRefresh")->setVisible(true);
}

void TTestItemType::OpenListData() {
  OpenListRows(db, kTestItemTypesSql);
}

// The typed number is checked first; the names are checked once the number is settled.
void TTestItemType::BeforePostRow(lib::Tx60ADODataSet& ds) {
  RefuseTakenKey(ds, 1);
  AssignNewKey(ds);
  // The names are checked as typed, before FillBlankName can change them.
  RequireNames(ds);
  FillBlankName(ds);
}

void OpenTestItemType() {
  OpenListForm<TTestItemType>(core::rights::Test_Item_Type, core::ListShow::NonModal);
}

}  // namespace masterdata
