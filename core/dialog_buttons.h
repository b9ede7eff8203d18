// The OK and Cancel buttons at the bottom of the shared dialogs: OK is the default button (Enter), Cancel
// the cancel button (Escape) and closes the dialog with Cancel.
#pragma once

#include <functional>

#include "platform/web/text.h"

namespace web {
class Button;
class Form;
}  // namespace web

namespace core {

struct DialogButtons {
  web::Button* btnOk = nullptr;
  web::Button* btnCancel = nullptr;
};

// onOk runs on OK; without one, OK closes the dialog with OK.
DialogButtons AddDialogButtons(web::Form& form, web::Text okCaption, std::function<void()> onOk = {});

}  // namespace core
