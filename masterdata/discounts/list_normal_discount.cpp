/*
 * Shows the service groups beside one class's discount rows for the current group, and saves the
 * edits made there. SetClass stores the class and opens db1; moving in db1 calls LoadGroup, which
 * reopens db2 for that group and refreshes the service names. A discount still being edited is
 * posted before the group changes, before a bulk change and on closing. classId_, loadedGroup_ and
 * groupLoaded_ record what db2 holds, so that a scroll within the same group reloads nothing.
 */
#include "masterdata/discounts/list_normal_discount.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/field.h"
#include "masterdata/discounts/ask_for_discount_2.h"
#include "masterdata/discounts/discount_class_rules.h"
#include "masterdata/discounts/discount_records.h"
#include "masterdata/services/service_records.h"
#include "platform/web/db_grid.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace masterdata {
namespace {

// The discounts grid shows the service's number, then its name looked up from the number.
constexpr size_t kServiceNameColumn = 1;

bool Editing(const lib::Tx60ADODataSet& ds) {
  return ds.State() == lib::DataSetState::Edit || ds.State() == lib::DataSetState::Insert;
}

// Changing a discount, by hand or many at once, needs the class list's "Edit" right.
void RequireEditRight(web::Form* form) {
  core::RequireRight({core::rights::List_Normal_Classes, "Edit"}, form);
}

}  // namespace

TListNormalDiscount::TListNormalDiscount(web::Session& session)
    : core::TDataForm(session, "ListNormalDiscount") {
  setCaption({.en = "  Normal class discounts", .ar = "  الخصومات لفئة علاجية عادية"});

  Info = add<web::Panel>("Info", web::Align::Top, web::Text{.en = "Class name", .ar = "اسم الفئة"});
  Info->setStyle(web::Panel::Style::Title);

  auto* bar = add<web::Panel>("Toolbar", web::Align::Right);
  bar->setStyle(web::Panel::Style::Toolbar);
  bar->setVertical(true);
  auto navigator = [this](web::Button* sender) {
    core::Button_BDClick(*this, sender);
    core::UpdateNavButtons(*this);
  };
  btn_Save_db2 = bar->add<web::SpeedButton>("btn_Save_db2", web::Text{.en = "Save", .ar = "تخزين"});
  btn_Save_db2->OnClick.connect(navigator);
  btn_Cancel_db2 = bar->add<web::SpeedButton>("btn_Cancel_db2", web::Text{.en = "Cancel", .ar = "إهمال"});
  btn_Cancel_db2->OnClick.connect(navigator);
  btnDiscount =
      core::AddAction(*bar, "btnDiscount", {.en = "Discount", .ar = "الخصم"}, [this] { DiscountClick(); });
  btnDiscount->setHint({.en = "Discounts", .ar = "الخصومات"});
  btnDiscount->setGlyph("financials.svg");
  // Kept for the layout of the toolbar; the discounts are reloaded with every group already.
  btnRefresh = bar->add<web::SpeedButton>("btnRefresh", web::Text{.en = "Refresh", .ar = "تحديث"});
  btnRefresh->setVisible(false);
  // If the post throws, Close is not reached and the form stays open with the row still in
  // editing. After a successful post, the OnClose handler finds nothing left to save.
  btnClose = core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "خروج"}, [this] {
    PostPendingDiscount();
    Close();
  });
  // Closed by its window button or Escape: a discount typed but not saved is not dropped unseen.
  OnClose.connect([this] {
    // The form is already closing here, so a database error is only shown, without this form as
    // its parent, and does not stop the close.
    try {
      PostPendingDiscount();
    } catch (const db::Error& e) {
      core::ShowFailure(nullptr, e, "Discount classes");
    }
  });

  // This only connects the data sets and their events and opens nothing, so no scroll event can
  // reach LoadGroup before G2 exists.
  BindDataSets();
  groups_ = std::make_unique<core::DataSetGridSource>(db1);
  G1 = add<web::DbGrid>("G1", groups_.get());
  G1->setAlign(web::Align::Left);
  G1->setWidth(220);
  G1->setReadOnly(true);
  G1->addNameColumn("Name_e", "Name_a", {.en = "Category", .ar = "التصنيف"}, 200);

  discounts_ = std::make_unique<core::DataSetGridSource>(db2);
  G2 = add<web::DbGrid>("G2", discounts_.get());
  G2->setAlign(web::Align::Client);
  G2->setReadOnly(false);
  G2->addColumn("Proc_id", {.en = "#", .ar = "#"}, 60).readOnly = true;
  // Bound to Proc_id a second time: FillServiceNames gives this column a lookup that turns the
  // number into a name. It finds the column by position, so kServiceNameColumn must change if
  // columns are moved.
  G2->addColumn("Proc_id", {.en = "Service name", .ar = "اسم الخدمة"}, 320).readOnly = true;
  G2->addColumn("Pat_disc", {.en = "Discount", .ar = "الخصم"}, 100).alignment =
      web::GridColumn::Alignment::End;

  core::SetupForm(*this);
  core::UpdateNavButtons(*this);
}

// The grids belong to the base form, which is destroyed after this class's members. Without this
// they would still point at groups_ and discounts_ when those are already gone.
TListNormalDiscount::~TListNormalDiscount() {
  G1->setSource(nullptr);
  G2->setSource(nullptr);
}

void TListNormalDiscount::BindDataSets() {
  lib::Tx11AdoConnection* conn = &core::UniMainModule()->Conn;
  db1.Name = "db1";
  db2.Name = "db2";
  xProcNames.Name = "xProcNames";
  for (lib::Tx60ADODataSet* ds : {&db1, &db2, &xProcNames}) {
    ds->OwnerName = "ListNormalDiscount";
    ds->SetConnection(conn);
    RegisterDataSet(*ds);
  }
  db1.ReadOnly = true;
  xProcNames.ReadOnly = true;
  // The discount rows are made by the class list; here they are only edited.
  db2._AllowAdd = false;
  db2._AllowDel = false;

  // A discount typed but not saved goes in before the list moves to another group.
  db1.BeforeScroll = [this](lib::Tx60ADODataSet&) { PostPendingDiscount(); };
  // Passing false lets LoadGroup skip the reload when the scroll ends on the group already loaded.
  db1.AfterScroll = [this](lib::Tx60ADODataSet&) { LoadGroup(false); };

  db2.BeforeEdit = [this](lib::Tx60ADODataSet&) { RequireEditRight(this); };
  // Runs on every post of db2, whether by the Save button or by PostPendingDiscount; a typed 130
  // is stored as 100.
  db2.BeforePost = [](lib::Tx60ADODataSet& ds) {
    lib::TField& discount = ds.FieldByName("Pat_disc");
    discount.SetAsCurrency(ClampPatientDiscount(core::FieldAsCurr(&discount)));
  };
  auto toolbar = [this](lib::Tx60ADODataSet&) { core::UpdateNavButtons(*this); };
  for (auto* event : {&db2.AfterOpen, &db2.AfterEdit, &db2.AfterPost, &db2.AfterCancel, &db2.AfterClose})
    *event = toolbar;
}

int TListNormalDiscount::CurrentGroup() const {
  return db1.Active() && !db1.IsEmpty() ? static_cast<int>(core::FieldAsInt(db1, "Item_id")) : 0;
}

// Must be called before the form is shown; false means that it has closed itself and must not be
// shown.
bool TListNormalDiscount::SetClass(int classId) {
  if (core::UniMainModule()->UserInfo.User_id == 0) {
    Close();
    return false;
  }
  classId_ = classId;
  // Reset before db1 opens, since its AfterScroll calls LoadGroup. Otherwise a new class whose
  // first group equals the last loaded one would be taken as loaded and its discounts would not be
  // read.
  groupLoaded_ = false;
  Info->setCaption(ClassNames(classId_));
  db2.Close();
  // Opening the groups moves to the first one, which loads its discounts.
  core::OpenDataSet(db1, kServiceGroupsSql, true);
  // Without open groups no scroll event loads anything, so the load is forced, with CurrentGroup
  // giving 0.
  if (!db1.Active()) LoadGroup(true);
  return true;
}

void TListNormalDiscount::FillServiceNames() {
  // Only the names of the rows shown travel to the browser, not those of every service of the clinic.
  std::set<std::string> shown;
  // Reads the rows db2 holds now, so db2 must be opened before this method is called.
  if (db2.Active())
    db2.ForEachRow([&](const lib::DataSetRow& row) { shown.insert(row.Value("Proc_id").AsText()); });
  std::vector<std::pair<std::string, web::Text>> names;
  if (xProcNames.Active()) {
    xProcNames.ForEachRow([&](const lib::DataSetRow& row) {
      std::string id = row.Value("Proc_id").AsText();
      if (!shown.count(id)) return;
      names.emplace_back(std::move(id),
                         web::NameText(row.Value("Name_e").AsText(), row.Value("Name_a").AsText()));
    });
  }
  // The whole lookup is replaced, so names of the previous group do not pile up.
  G2->columns()[kServiceNameColumn].lookup = std::move(names);
  G2->columnsChanged();
}

// Loads the discounts of the current group. evenWhenLoaded forces a reload when the rows changed
// in the database but the group did not, as after a bulk discount. groupLoaded_ is kept apart from
// loadedGroup_ because 0 is also what CurrentGroup returns when there is no group.
void TListNormalDiscount::LoadGroup(bool evenWhenLoaded) {
  const int group = CurrentGroup();
  if (!evenWhenLoaded && groupLoaded_ && group == loadedGroup_) return;
  // Reopening db2 would lose an edit in progress, so it is posted first.
  PostPendingDiscount();
  core::OpenDataSet(xProcNames, kServiceNamesSql, true);
  core::OpenDataSet(db2, kClassGroupDiscountsSql, false, db::Row{group, classId_});
  FillServiceNames();
  // Recorded only after the opens: if one of them throws, the group does not count as loaded and
  // the next scroll tries again.
  loadedGroup_ = group;
  groupLoaded_ = true;
  core::UpdateNavButtons(*this);
}

void TListNormalDiscount::PostPendingDiscount() {
  if (db2.Active() && Editing(db2)) db2.Post();
}

void TListNormalDiscount::DiscountClick() {
  RequireEditRight(this);
  // Posted before the bulk update: left pending, it would be posted by the LoadGroup that follows
  // and overwrite the new percent on its row.
  PostPendingDiscount();
  web::Session& session = owner();
  // The answer arrives later, when this form may be gone, so the callback captures the form's id
  // instead of this. Class and group are fixed now, and the update goes to them whatever the form
  // shows by then.
  const std::string formId = id();
  const int classId = classId_;
  const int group = CurrentGroup();
  ShowAskForDiscount2([&session, formId, classId, group](TAskForDiscount2& dialog, int result) {
    if (result != web::mrOk) return;
    // Null when the form no longer exists; the discount is still applied and only the reload is
    // skipped.
    auto* form = dynamic_cast<TListNormalDiscount*>(session.formById(formId));
    lib::Tx11AdoConnection& conn = core::UniMainModule()->Conn;
    if (!ApplyClassDiscount(conn, classId, group, dialog.AllServices(), dialog.Discount)) {
      core::ShowFailure(form, conn.LastError(), "Class discount");
      return;
    }
    // Reloads only if the form still shows the same class; true is needed because the group is
    // usually unchanged.
    if (form && form->ClassId() == classId) form->LoadGroup(true);
  });
}

void OpenListNormalDiscount(int classId) {
  TListNormalDiscount& form = web::CurrentSession().get<TListNormalDiscount>();
  if (form.SetClass(classId)) form.ShowModal();
}

}  // namespace masterdata
