// Toolbar actions, each declared once with everything the user meets: the button's caption in both
// languages, the right it needs, its picture and its key. The key is bound on the form, so pressing it
// anywhere in the form is a click of the button; the server refuses it as it refuses the click (hidden or
// disabled button), and the right is checked before the action on every click and key press alike.
//
//   web::Panel* bar = core::AddToolbar(*this);                       // "pnlTools", across the top
//   core::AddAction(*bar, {.Name = "btnSaveBill", .Caption = {"Save (F12)", "حفظ (F12)"}, .Key = "F12",
//                          .OnClick = [this] { SaveHeader(); }});
//   core::AddAction(*bar, {.Name = "btnDel", .Caption = {"Delete", "حذف"},
//                          .Right = {"Front_Desk", "Delete"}, .Key = "Ctrl+Delete",
//                          .OnClick = [this] { DeleteClick(); }});
//   core::AddNavigatorAction(*this, *bar, "btn_Save_db", {"Save", "حفظ"}, "F12");   // drives data set db
//
// Pictures: an action without Icon gets the one its name asks for when the form is set up (SetupForm).
// Key names as web::Form::bindKey reads them: "F2".."F12", "Ctrl+Delete", "Escape", "Alt+S".
#pragma once

#include <functional>
#include <string>

#include "platform/web/control.h"
#include "platform/web/text.h"

namespace web {
class Button;
class Panel;
class SpeedButton;
}  // namespace web

namespace core {

class TDataForm;

// The right an action needs: Operation ("Open", "Add", "Edit", "Delete") of ScreenKey. An empty key needs
// none. A user without it gets "You do not have permission to do this task" and nothing runs.
struct ActionRight {
  std::string ScreenKey;
  std::string Operation;
};

struct ToolbarAction {
  std::string Name;  // the button's name: its picture and the tests find it by this
  web::Text Caption;
  ActionRight Right{};
  std::string Key{};   // bound on the button's form; empty: none
  std::string Icon{};  // a file of imgs/; empty: chosen by the name at the form's set-up
  bool Plain = false;  // a push button rather than a flat toolbar button
  std::function<void()> OnClick{};
};

// A toolbar panel of parent, across the top (or down a side for Left and Right, buttons top to bottom).
web::Panel* AddToolbar(web::Control& parent, std::string Name = "pnlTools",
                       web::Align Align = web::Align::Top);

// The action's button on bar (which must already sit on its form): the right checked, then OnClick.
web::Button* AddAction(web::Control& bar, ToolbarAction Action);

// A navigator button ("btn_Save_db", "btnNext_db1", see navigator_buttons.h): it drives the data set its
// name ends with through the shared navigator, whose data set events check the rights; then AfterClick.
web::SpeedButton* AddNavigatorAction(TDataForm& Form, web::Control& bar, std::string Name, web::Text Caption,
                                     std::string Key = {}, std::function<void()> AfterClick = {});

}  // namespace core
