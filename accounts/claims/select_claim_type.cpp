/*
 * Shows the claim types in a modal grid and hands the chosen one to a callback. SelectClaimType
 * gets the session's form, has LoadTypes fill Q, and only then shows the dialog; on closing,
 * ClaimType turns the current row back into a number. Q feeds the grid and is also where the
 * answer is read from.
 */
#include "accounts/claims/select_claim_type.h"

#include "accounts/claims/claims_records.h"

#include <string>

#include "core/dialog_buttons.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/session.h"

namespace accounts {

TSelectClaimType::TSelectClaimType(web::Session& session)
    : web::Form(session, "TSelectClaimType"), Q({"Item_id", "Name_e"}) {
  setCaption({.en = "", .ar = ""});
  G = add<web::DbGrid>("G", &Q);
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Name_e", {.en = "Claim type", .ar = "نوع المطالبة"}, 200);
  G->OnDblClick.connect([this](web::DbGrid*) { Close(web::mrOk); });
  core::DialogButtons buttons = core::AddDialogButtons(*this, web::Text{.en = "Ok", .ar = "موافق"});
  btnOk = buttons.btnOk;
  btnCancel = buttons.btnCancel;
  core::SetupForm(*this);
}

TSelectClaimType::~TSelectClaimType() {
  // Q is a member and is destroyed before the web::Form base, so the grid has to let go of it
  // first.
  G->setSource(nullptr);
}

bool TSelectClaimType::LoadTypes() {
  if (loaded_) return true;
  core::TUniMainModule* m = core::UniMainModule();
  try {
    std::vector<web::MemoryGridSource::Row> rows;
    for (ClaimTypeRow& type : LoadClaimTypes(m->Conn.Database()))
      rows.push_back({std::move(type.Item_id), std::move(type.Name_e)});
    Q.setRows(std::move(rows));
    if (Q.rowCount() > 0) Q.setCurrentRow(0);
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, name());
    return false;
  }
  // Set only after a complete read, so a failed one is tried again on the next call.
  loaded_ = true;
  return true;
}

int TSelectClaimType::ClaimType() const {
  if (Q.rowCount() == 0) return -1;
  // No current row counts as the first: -1 becomes row 0. The Item_id text must start with a
  // number, or std::stoi throws.
  const int row = Q.currentRow() < 0 ? 0 : Q.currentRow();
  return std::stoi(Q.cellText(row, 0));
}

void SelectClaimType(std::function<void(int ModalResult, int ClaimType)> Callback) {
  if (core::UniMainModule()->UserInfo.User_id == 0) return;  // nobody logged in: the chooser closes at once
  web::Session& session = web::CurrentSession();
  TSelectClaimType& form = session.get<TSelectClaimType>();
  if (!form.LoadTypes()) {
    session.release(&form);
    return;
  }
  // The main form's service hands values on, not the dialog: the core does not know it.
  core::ShowDialog<TSelectClaimType>(form, [Callback = std::move(Callback)](TSelectClaimType& f, int result) {
    // OK on an empty list also gives -1, so a callback has to check the type as well as the
    // result.
    if (Callback) Callback(result, result == web::mrOk ? f.ClaimType() : -1);
  });
}

}  // namespace accounts
