/*
 * Shows the sessions of one invoice line and lets the user complete a session or move it to
 * another day. Show stores the line's key and service, and Reload reads the sessions from that
 * key, so Complete and Reschedule act on the line last shown. Both write through the main
 * connection and reload afterwards, whether or not the change succeeded.
 */
#include "billing/periodic/line_sessions_panel.h"

#include "core/calendar_form.h"
#include "core/date_texts.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/form.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace billing {

// The controls are added to the form and the reference to it is kept, so the form must outlive
// this panel.
TLineSessionsPanel::TLineSessionsPanel(web::Form& form, std::string EditKey)
    : form_(form), editKey_(std::move(EditKey)) {
  // Beside the lines, so the bill's totals below them stay in sight.
  Panel = form.add<web::Panel>("pnlSessions", web::Align::Right);
  Panel->setWidth(330);
  web::Panel* bar = core::AddToolbar(*Panel, "pnlSessionTools");
  ServiceName = bar->add<web::Label>("ServiceName");
  ServiceName->setStyle(web::Label::Style::Strong);
  btnCompleteProc = core::AddAction(*bar, {.Name = "btnCompleteProc",
                                           .Caption = {.en = "Completed", .ar = "إنهاء الجلسة"},
                                           .Plain = true,
                                           .OnClick = [this] { Complete(); }});
  rows_ = std::make_unique<web::MemoryGridSource>(
      std::vector<std::string>{"Row_id", "Showed_date", "StatusName"});
  G2 = Panel->add<web::DbGrid>("G2", rows_.get());
  G2->setAlign(web::Align::Client);
  G2->setReadOnly(true);
  G2->addColumn("Row_id", {.en = "#", .ar = "#"}, 40);
  G2->addColumn("Showed_date", {.en = "Date", .ar = "التاريخ"}, 110);
  G2->addColumn("StatusName", {.en = "Status", .ar = "الحالة"}, 90);
  G2->OnDblClick.connect([this](web::DbGrid*) { Reschedule(); });
  G2->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key == "Enter") Reschedule();
  });
}

// The grid is part of the form and can outlast this object, while rows_ goes with it.
TLineSessionsPanel::~TLineSessionsPanel() {
  G2->setSource(nullptr);
}

void TLineSessionsPanel::Show(int32_t Bill_type, int32_t Bill_id, const BillLine* Line,
                              const std::string& Service) {
  // A line without a service counts as no line: a new line with Proc_id 0 shows an empty grid and
  // no "Completed" button. The pointer is not kept; the key and the service name are copied.
  lineOpen_ = Line != nullptr && Line->Proc_id > 0;
  line_ = {Bill_type, Bill_id, Line ? Line->Row_id : 0};
  service_ = Service;
  Reload();
}

void TLineSessionsPanel::Reload() {
  const bool arabic = form_.session()->isArabic();
  // Taken from the old rows, so the same session stays selected after a change. If it is not in
  // the new list, the first row is selected.
  const int keep = CurrentSession();
  sessions_ =
      lineOpen_ ? LoadLineSessions(core::UniMainModule()->Conn.Database(), line_) : std::vector<Session>{};
  std::vector<web::MemoryGridSource::Row> rows;
  int current = 0;
  const int today = core::TodayInt();
  for (const Session& s : sessions_) {
    if (s.Row_id == keep) current = static_cast<int>(rows.size());
    rows.push_back({std::to_string(s.Row_id), core::IntDateToDashText(SessionShownDate(s)),
                    SessionStatusText(s.Status, s.Bill_date, today, arabic)});
  }
  const bool any = !rows.empty();
  rows_->setRows(std::move(rows));
  if (any) rows_->setCurrentRow(current);
  ServiceName->setCaption(web::Text::Same(service_));
  // Only a single-unit course that is not finished is completed here; longer ones in the follow-up.
  btnCompleteProc->setVisible(lineOpen_ &&
                              IsOpenSingleUnitLine(core::UniMainModule()->Conn.Database(), line_));
}

int TLineSessionsPanel::CurrentSession() const {
  const int row = rows_->currentRow();
  if (row < 0 || row >= rows_->rowCount()) return 0;
  return std::atoi(rows_->row(row)[0].c_str());
}

void TLineSessionsPanel::Complete() {
  const int session = CurrentSession();
  if (!lineOpen_ || session < 1) return;
  const InvoiceResult r = CompleteSession(core::UniMainModule()->Conn, line_, session, true);
  if (!r && !r.English.empty()) core::ShowMsg(&form_, r.Text(form_.session()->isArabic()));
  Reload();
}

void TLineSessionsPanel::Reschedule() {
  const int session = CurrentSession();
  if (!lineOpen_ || session < 1) return;
  // The grid row holds only texts, so the session's status is looked up in sessions_ by its
  // number.
  const auto s =
      std::find_if(sessions_.begin(), sessions_.end(), [&](const Session& x) { return x.Row_id == session; });
  // Only a planned session gets a new day; for others the double click does nothing, before any
  // right is checked.
  if (s == sessions_.end() || s->Status != kSessionPlanned) return;
  if (!core::CheckPermission(editKey_, "Edit")) {
    core::RequireRight({editKey_, "Edit"});
    return;
  }
  // The line and session are copied into the callback: if Show changes line_ before a day is
  // picked, the new day still goes to the session that was chosen.
  const LineKey line = line_;
  core::PickStoredDate([this, line, session](int day) {
    const InvoiceResult r = RescheduleSession(core::UniMainModule()->Conn, line, session, day);
    if (!r && !r.English.empty()) core::ShowMsg(&form_, r.Text(form_.session()->isArabic()));
    Reload();
  });
}

}  // namespace billing
