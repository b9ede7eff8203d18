// Boxes a form's save must not leave empty. A button that checks them (the form's default button always
// does; save buttons say so) does not act on a press by the user (a click, Enter, a bound key) while a
// required box the user can reach is empty: the session shows that box's message and the focus goes there.
//
//   RequireBox(*edtName, {"Invalid group name", "اسم المجموعة غير صحيح"});
//   CheckRequiredBoxes(*btnSave);
#pragma once

#include "platform/web/text.h"

namespace web {

class Button;
class Control;
class Form;

void RequireBox(Control& box, Text message);
void CheckRequiredBoxes(Button& button, bool check = true);
bool ChecksRequiredBoxes(const Button& button);

// The first required box of the form, in the order its controls were made, that the user can reach and
// that is empty (an edit holding only blanks, a lookup list with nothing chosen); null when none is. Its
// message is RequiredMessage(box).
Control* FirstEmptyRequiredBox(const Form& form);
Text RequiredMessage(const Control& box);

// A control going away leaves the lists (called by the control itself).
void ForgetRequiredBox(const Control& control);

}  // namespace web
