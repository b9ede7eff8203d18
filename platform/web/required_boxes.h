// Boxes a form's save must not leave empty. A requirement is a group of boxes of which at least one must
// hold something (a single required box is a group of one), with one message. A button that checks them
// (the form's default button always does; save buttons say so) does not act on a press by the user (a
// click, Enter, a bound key) while a group is wholly empty and one of its boxes is in the user's reach:
// the session shows the group's message and the focus goes to its first box the user can reach. Groups
// are asked for in the order they were declared: a screen declares them in the order its save checks.
//
//   RequireBox(*edtName, {"Invalid group name", "اسم المجموعة غير صحيح"});
//   RequireOneOf({edtName_a, edtName_e}, {"Please enter Arabic or English name.", "..."});
//   CheckRequiredBoxes(*btnSave);
//
// A form that saves several records, each by its own button, names the button that saves the boxes'
// record (savedBy), so that saving one record is never held back by the empty boxes of another.
#pragma once

#include <string>
#include <vector>

#include "platform/web/text.h"

namespace web {

class Button;
class Control;
class Form;

// Declaring a box again moves it to the new group.
void RequireOneOf(const std::vector<Control*>& boxes, Text message, std::string savedBy = {});
void RequireBox(Control& box, Text message, std::string savedBy = {});
void CheckRequiredBoxes(Button& button, bool check = true);
bool ChecksRequiredBoxes(const Button& button);

// The box that holds back a press of `pressed` on its form: of the groups `pressed` checks, in the order
// they were declared, the first that is wholly empty (edits and drop-downs showing only blanks, lookup lists
// showing no row of their list) and has a box the user can reach; its first such box, or null. Its message
// is RequiredMessage(box).
Control* FirstEmptyRequiredBox(const Form& form, const Button& pressed);
Text RequiredMessage(const Control& box);

// The control is required no more (a requirement that follows a setting), or is going away (a control
// calls it as it goes): it leaves the lists.
void ForgetRequiredBox(const Control& control);

}  // namespace web
