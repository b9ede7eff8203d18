/*
 * Adds a toolbar panel with an OK and a Cancel button to a form and hands both buttons back for
 * further set-up.
 */
#include "core/dialog_buttons.h"

#include <utility>

#include "platform/web/button.h"
#include "platform/web/form.h"
#include "platform/web/panel.h"

namespace core {

DialogButtons AddDialogButtons(web::Form& form, web::Text okCaption, std::function<void()> onOk) {
  auto* panel = form.add<web::Panel>("pnlButtons", web::Align::Bottom);
  panel->setStyle(web::Panel::Style::Toolbar);
  DialogButtons buttons;
  buttons.btnOk = panel->add<web::Button>("btnOk", std::move(okCaption));
  buttons.btnOk->setDefault(true);
  // With a handler, OK gets no modal result, so closing the dialog is left to the handler, which
  // can keep it open.
  if (onOk) {
    buttons.btnOk->OnClick.connect([onOk = std::move(onOk)](web::Button*) { onOk(); });
  } else {
    buttons.btnOk->setModalResult(web::mrOk);
  }
  buttons.btnCancel = panel->add<web::Button>("btnCancel", web::Text{.en = "Cancel", .ar = "إلغاء"});
  buttons.btnCancel->setCancel(true);
  buttons.btnCancel->setModalResult(web::mrCancel);
  return buttons;
}

}  // namespace core
