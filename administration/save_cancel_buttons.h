// The Save and Cancel buttons at the bottom of the group and user forms (btnSave runs onSave; btnCancel,
// also on Escape, closes the form with Cancel).
#pragma once

#include <functional>

namespace web {
class Button;
class Form;
}  // namespace web

namespace admin {

struct SaveCancelButtons {
  web::Button* btnSave = nullptr;
  web::Button* btnCancel = nullptr;
};

SaveCancelButtons AddSaveCancelButtons(web::Form& form, std::function<void()> onSave);

}  // namespace admin
