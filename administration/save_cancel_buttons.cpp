/*
 * Puts a bottom panel with Save and Cancel on a form and hands both buttons back, so the caller
 * can set them up further through the returned pointers.
 */
#include "administration/save_cancel_buttons.h"

#include <utility>

#include "platform/web/button.h"
#include "platform/web/form.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"

namespace admin {

SaveCancelButtons AddSaveCancelButtons(web::Form& form, std::function<void()> onSave) {
  auto* panel = form.add<web::Panel>("pnlButtons", web::Align::Bottom);
  // The dialogs' button bar: padded and set apart from the fields, like every other dialog's.
  panel->setStyle(web::Panel::Style::Toolbar);
  SaveCancelButtons b;
  b.btnSave = panel->add<web::Button>("btnSave", web::Text{.en = "Save", .ar = "حفظ"});
  // The handler takes over onSave, so it outlives this call; an empty function would throw
  // std::bad_function_call on the first click.
  b.btnSave->OnClick.connect([onSave = std::move(onSave)](web::Button*) { onSave(); });
  web::CheckRequiredBoxes(*b.btnSave);
  b.btnCancel = panel->add<web::Button>("btnCancel", web::Text{.en = "Cancel", .ar = "إلغاء"});
  b.btnCancel->setCancel(true);
  b.btnCancel->setModalResult(web::mrCancel);
  return b;
}

}  // namespace admin
