/*
 * Asks for the file type and number a patient file is to move to and hands them over in two result
 * fields. ShowAskForMove takes the session's dialog, runs Reset and then shows it. OkClick checks
 * the input and fills the results just before closing, so the caller's callback has values to read
 * only when the modal result is OK.
 */
#include "care/patient_list/ask_for_move.h"

#include "care/patient_list/patient_file_records.h"
#include "care/patients/patients_records.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "library/text_routines.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"

namespace care {

TAskForMove::TAskForMove(web::Session& session) : core::TDataForm(session, "AskForMove") {
  setCaption({.en = "  Move file", .ar = "  نقل ملف"});
  // The texts go in before the boxes are built, because RequireBox below already takes one of
  // them.
  Fx.Add(kMoveNoFileType, "من فضلك حدد نوع الملف.", "Please specify file type.");
  Fx.Add(kMoveBadFileNumber, "رقم الملف غير صحيح.", "Incorrect file number.");
  Fx.Add(kMoveNoSuchFile, "رقم الملف المحدد غير موجود للنوع المحدد.",
         "The specified file number doesn't exist for the specified type.");
  RegisterMsgHolder(Fx);

  auto* fields = add<web::FieldGrid>("gMove", 1);
  fields->setAlign(web::Align::Client);
  FileType = fields->addField<web::ComboBox>({.en = "File type", .ar = "نوع الملف"}, "FileType");
  FileID =
      fields->addField<web::Edit>({.en = "File no.", .ar = "رقم الملف"}, "FileID", web::EditKind::Integer);
  auto* bar = add<web::Panel>("pnlButtons", web::Align::Bottom);
  bar->setStyle(web::Panel::Style::Toolbar);
  btnOk = bar->add<web::Button>("btnOk", web::Text{.en = "Ok", .ar = "موافق"});
  btnOk->OnClick.connect([this](web::Button*) { OkClick(); });
  web::RequireBox(*FileID, Fx.GetText(kMoveBadFileNumber));
  web::CheckRequiredBoxes(*btnOk);
  btnCancel = bar->add<web::Button>("btnCancel", web::Text{.en = "Cancel", .ar = "إلغاء"});
  btnCancel->OnClick.connect([this](web::Button*) { Close(web::mrCancel); });
  core::SetupForm(*this);
}

// The type list is read again for each show, so newly defined types appear. With no types nothing
// is selected and OkClick refuses. The results go back to 0 and stay there after Cancel.
void TAskForMove::Reset() {
  core::FillCodeComboLang(*FileType, kFileTypeNamesSql, "Item_id", "NameA", "NameE");
  if (!FileType->items().empty()) FileType->setItemIndex(0);
  FileID->setText("");
  FileTypeValue = 0;
  FileIdValue = 0;
}

// Each failed check aborts the handler, so the dialog stays open and the results keep their 0.
void TAskForMove::OkClick() {
  const int type = lib::TextToInt(core::ComboCode(*FileType));
  if (type <= 0) core::ShowMsgAndAbort(Fx.GetItem(kMoveNoFileType), this);
  const int number = lib::TextToInt(FileID->Text());
  if (number <= 0) core::ShowMsgAndAbort(Fx.GetItem(kMoveBadFileNumber), this);
  // An early answer for the user only: no lock is held here, so MovePatientFile checks the target
  // again when it writes.
  if (PatientFileExists(type, number)) core::ShowMsgAndAbort(Fx.GetItem(kMoveNoSuchFile), this);
  FileTypeValue = type;
  FileIdValue = number;
  Close(web::mrOk);
}

void ShowAskForMove(std::function<void(TAskForMove& Dialog, int ModalResult)> Callback) {
  auto& dialog = web::CurrentSession().get<TAskForMove>();
  dialog.Reset();
  core::ShowDialog(dialog, std::move(Callback));
}

}  // namespace care
