#include "masterdata/discounts/list_normal_classes.h"

#include <string>

#include "core/field_values.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/field.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/discounts/discount_class_rules.h"
#include "masterdata/discounts/discount_records.h"
#include "masterdata/discounts/list_normal_discount.h"
#include "masterdata/lists/list_opener.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"
#include "platform/web/silent_abort.h"
#include "platform/web/speed_button.h"

namespace masterdata {
namespace {

lib::Tx11AdoConnection& Conn() {
  return core::UniMainModule()->Conn;
}

// A statement of a save or delete that the database refused ends the whole action: its transaction is
// rolled back and the row stays as the user left it.
[[noreturn]] void RefuseWithDatabaseError(web::Form* form) {
  core::ShowFailure(form, Conn().LastError(), "Discount classes");
  web::Abort();
}

}  // namespace

TListNormalClasses::TListNormalClasses(web::Session& session)
    : core::TListForm(session, "ListNormalClasses",
                      {.en = "  Normal classes", .ar = "الفئات العلاجية العادية"}) {
  Fx.Add(1, "من فضلك أدخل الإسم العربي أو الأجنبي.", "Please enter Arabic or English name.");
  Fx.Add(5, "لايمكن إلغاء هذا السجل لأنه مستخدم في البيانات الأخرى.",
         "Can't delete this record because it is already deployed.");
  RegisterMsgHolder(MSG1);

  AddList(db, "db",
          {.ScreenKey = core::rights::List_Normal_Classes,
           .Table = "Classes",
           .KeyField = "Class_id",
           .NamesItem = 1,
           .InUse = {{"Customers", "Class_id"}},
           .InUseItem = 5,
           .KeyScope = {}});

  web::Panel* bar = AddToolbar(*this);
  AddNavigatorButtons(*bar, db);
  btnRefresh =
      core::AddAction(*bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { RefreshClick(); });
  btnDiscount =
      core::AddAction(*bar, "btnDiscount", {.en = "Discount", .ar = "الخصومات"}, [this] { DiscountClick(); });
  btnDiscount->setHint({.en = "Discounts", .ar = "الخصومات"});
  btnDiscount->setGlyph("financials.svg");
  AddCloseButton(*bar);

  G = AddListGrid(*this, "G", db);
  G->addColumn("Class_id", {.en = "#", .ar = "#"}, 60).readOnly = true;
  G->addColumn("Name_a", {.en = "Arabic Name", .ar = "الاسم عربى"}, 220);
  G->addColumn("Name_e", {.en = "English Name", .ar = "الاسم انجليزى"}, 220);
}

void TListNormalClasses::OpenListData() {
  OpenListRows(db, kCashClassesSql);
}

void TListNormalClasses::NewRow(lib::Tx60ADODataSet& ds) {
  core::TListForm::NewRow(ds);
  // The list shows the classes of no company: a new class must stay one of them.
  ds.FieldByName("Company_id").SetAsInteger(0);
}

void TListNormalClasses::BeforePostRow(lib::Tx60ADODataSet& ds) {
  SaveRule(ds);
  // In the save's own transaction: the class and its discount rows are written together or not at all.
  if (!FollowServices(Conn(), static_cast<int>(core::FieldAsInt(ds, "Class_id"))))
    RefuseWithDatabaseError(this);
}

void TListNormalClasses::AfterPostRow(lib::Tx60ADODataSet& ds) {
  const db::Variant saved = ds.FieldByName("Class_id").Value();
  OpenListData();
  if (ds.Active()) ds.Locate("Class_id", saved);
}

void TListNormalClasses::BeforeDeleteRow(lib::Tx60ADODataSet& ds) {
  // Inside the delete's transaction: the discount rows go with the class, or stay with it.
  if (!DeleteClassDiscounts(Conn(), static_cast<int>(core::FieldAsInt(ds, "Class_id"))))
    RefuseWithDatabaseError(this);
}

void TListNormalClasses::PostPendingClass() {
  if (db.State() == lib::DataSetState::Edit || db.State() == lib::DataSetState::Insert) db.Post();
}

void TListNormalClasses::RefreshClick() {
  // Reloading would drop a class being typed: it is saved first, with the save's checks.
  PostPendingClass();
  const db::Variant current =
      db.Active() && !db.IsEmpty() ? db.FieldByName("Class_id").Value() : db::Variant();
  OpenListData();
  if (db.Active() && !current.IsEmptyOrNull()) db.Locate("Class_id", current);
}

void TListNormalClasses::DiscountClick() {
  // A class being typed is saved first (with the save's checks): its discounts need its number.
  PostPendingClass();
  if (!db.Active() || db.IsEmpty()) return;
  const int classId = static_cast<int>(core::FieldAsInt(db, "Class_id"));
  if (classId > 0) OpenListNormalDiscount(classId);
}

void OpenListNormalClasses() {
  OpenListForm<TListNormalClasses>(core::rights::List_Normal_Classes, core::ListShow::Modal);
}

}  // namespace masterdata
