/*
 * Lets the user pick one contract in a modal dialog and hands the choice to a callback.
 * SelectContract resets the session's dialog, loads the rows that match the criteria and shows it.
 * Choose stores the picked number and the tick in the dialog's public fields and closes with mrOk.
 * The callback reads them from the dialog itself, so they count as a result only when the modal
 * result is mrOk.
 */
#include "masterdata/contracts/select_contract.h"

#include <string>
#include <utility>

#include "core/form_setup.h"
#include "core/messages.h"
#include "library/tx11_date_field.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace masterdata {

namespace {

constexpr int kNoRecords = 1;

}  // namespace

TSelectContracTUniForm::TSelectContracTUniForm(web::Session& session)
    : core::TSearchPicker(session, "SelectContracTUniForm", {.en = "Select Contract ", .ar = "اختيار عقد "},
                          {.SearchBoxName = "ContractName",
                           .SearchCaption = {.en = "Company", .ar = "الشركة"},
                           .Sortable = false}) {
  Fx.Add(kNoRecords, "لا توجد سجلات ", "No Records ");
  // The dates are kept as yyyymmdd and shown as every list of the system shows them.
  db.AddField<lib::Tx11DateField>("Date_Start");
  db.AddField<lib::Tx11DateField>("Date_Stop");
  G->addColumn("Contract_id", {.en = "Contract Id", .ar = "رقم العقد"}, 90);
  G->addNameColumn("Contract_Name_e", "Contract_Name_a", {.en = "Company", .ar = "الشركة"}, 260);
  G->addColumn("Date_Start", {.en = "Start Date", .ar = "تاريخ البداية"}, 110);
  G->addColumn("Date_Stop", {.en = "Stop Date", .ar = "تاريخ التوقف"}, 110);
  pnlCopyPatient = pnlButtons->add<web::Panel>("pnlCopyPatient");
  xCopyPatient = pnlCopyPatient->add<web::CheckBox>(
      "xCopyPatient", web::Text{.en = "Copy Patient Files", .ar = "نسخ ملفات المرضى"});
  core::SetupForm(*this);
}

void TSelectContracTUniForm::LoadRows() {
  OpenRows(ContractsQuery(Criteria, SearchText()));
}

void TSelectContracTUniForm::Choose() {
  // Both results are stored before Close, because the callback reads them from the dialog once it
  // closes.
  PickedContractId = CurrentId("Contract_id");
  CopyPatients = xCopyPatient->Checked();
  Close(web::mrOk);
}

void SelectContract(core::DialogCallback<TSelectContracTUniForm> Callback,
                    const core::TSqlCriteria& Criteria) {
  auto& dialog = web::CurrentSession().get<TSelectContracTUniForm>();
  if (!dialog.UseSessionConnection()) {
    // Nobody is logged in: the picker closes at once, and the caller gets no contract.
    if (Callback) Callback(dialog, web::mrCancel);
    // The release comes after the callback, which is given a reference to this dialog.
    dialog.owner().release(&dialog);
    return;
  }
  // The dialog may have served an earlier call in this session, so each input and result is reset.
  // Criteria and the search box must be set before LoadRows, which builds its query from both.
  dialog.Criteria = Criteria;
  dialog.PickedContractId = 0;
  dialog.CopyPatients = false;
  dialog.xCopyPatient->setChecked(false);
  dialog.pnlCopyPatient->setVisible(true);
  dialog.SearchBox->setText("");
  dialog.LoadRows();
  core::ShowDialog(dialog, std::move(Callback));
  // An empty list does not close the picker: the message is shown for the open dialog.
  if (!dialog.HasRows()) core::ShowMsg(&dialog, dialog.Fx.GetItem(kNoRecords));
}

}  // namespace masterdata
