/*
 * Lists one user's log rows for a period and lets them be printed or purged. SetUser chooses the
 * user and closes the dataset, Search opens it for the dates in the two boxes, and the grid reads
 * it through rows_. Print and ClearLog both rely on Search, the first to have rows to print and
 * the second to show what remains.
 */
#include "administration/user_log.h"

#include "administration/admin_rights.h"
#include "administration/administration_records.h"
#include "administration/user_log_print.h"
#include "administration/user_security.h"
#include "core/ask_for_range_form.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace admin {

TUserLog::TUserLog(web::Session& session) : web::Form(session, "TUserLog") {
  setCaption({.en = "User Log", .ar = "سجل مستخدم"});
  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  btnOk = core::AddAction(*bar, "btnOk", {.en = "Ok", .ar = "موافق"}, [this] { Close(web::mrOk); });
  // The right given here ties the button to the delete right; ClearLog makes no check of its own.
  btnClearLog = core::AddAction(*bar, "btnClearLog", {.en = "Clear Log", .ar = "حذف سجل مستخدم"},
                                {core::rights::User_Log, "Delete"}, [this] { ClearLog(); });
  btnPRint = core::AddAction(*bar, "btnPRint", {.en = "Print", .ar = "طباعة"}, [this] { Print(); });
  auto* g = add<web::FieldGrid>("gPeriod", 3);
  g->setAlign(web::Align::Top);
  lblUserName = g->addWide<web::Label>({.en = "User Name :", .ar = "اسم المستخدم :"}, "lblUserName");
  xDateFrom = g->addField<web::Edit>({.en = "From", .ar = "من"}, "xDateFrom", web::EditKind::Date);
  xDateTo = g->addField<web::Edit>({.en = "To", .ar = "إلى"}, "xDateTo", web::EditKind::Date);
  btnSearch = g->add<web::Button>("btnSearch", web::Text{.en = "Search", .ar = "بحث"});
  btnSearch->setHint({.en = "Search in specific period ", .ar = "بحث في فترة محددة"});
  btnSearch->OnClick.connect([this](web::Button*) { Search(); });
  db_ = std::make_unique<lib::Tx60ADODataSet>();
  // rows_ refers to *db_, so db_ is created first; being declared first, it is also destroyed
  // last.
  rows_ = std::make_unique<core::DataSetGridSource>(*db_);
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Log_date", {.en = "Date", .ar = "التاريخ"}, 110);
  G->addColumn("Log_time", {.en = "Time", .ar = "الوقت"}, 80);
  G->addColumn("OP_Remarks", {.en = "Remark", .ar = "ملاحظة"}, 420);
  core::SetupForm(*this);
}

TUserLog::~TUserLog() {
  // The grid must drop its source before the member rows_ is destroyed.
  G->setSource(nullptr);
}

void TUserLog::SetUser(int32_t userId) {
  userId_ = userId;
  xDateFrom->setText("");
  xDateTo->setText("");
  // Drops the previous user's rows. The closed dataset also tells Print that it has to search
  // first.
  db_->Close();
  core::TzSecUserInfo info;
  std::vector<core::TzSecUsersFormPreviliges> none;
  lblUserName->setCaption(
      web::Text::Same(UserSecurity().GetUserInfo(userId, info, none) ? info.User_name : ""));
}

void TUserLog::Search() {
  TUserLogQuery q = UserLogQuery(userId_, xDateFrom->dateValue(), xDateTo->dateValue());
  core::OpenDataSet(*db_, q.SQL, true, q.Params);
}

void TUserLog::ClearLog() {
  // Copied because the answer comes later, when the form could already be showing another user.
  int32_t user = userId_;
  core::ShowAskForRange([this, user](core::TAskForRangeF& range, int result) {
    if (result != web::mrOk) return;
    TUserSecurity security = UserSecurity();
    if (!security.CLearUserLog(user, range.FromDate, range.ToDate))
      core::ShowFailure(this, db::Error(security.ErrorMessage()), name());
    // Runs after a failure too, so the grid shows what is really stored. It uses the form's own
    // dates, not the range just purged.
    Search();
  });
}

void TUserLog::Print() {
  // Rows already loaded are printed as they stand; a search is made only when none has been run
  // for this user.
  if (!db_->Active()) Search();
  PrintUserLog(*db_, xDateFrom->dateValue(), xDateTo->dateValue());
}

void OpenUserLog(int32_t userId) {
  // Both rights must be present; without them nothing opens.
  if (!CurrentAdminRights().CanViewUserLog || !core::CheckPermission(core::rights::User_Log, "Open")) return;
  TUserLog& form = web::CurrentSession().get<TUserLog>();
  // Comes before ShowModal, so the form opens without another user's name, dates or rows.
  form.SetUser(userId);
  form.ShowModal();
}

}  // namespace admin
