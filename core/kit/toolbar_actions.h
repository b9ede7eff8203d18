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
// The common case in one line, the bar deciding the kind of its buttons (push buttons on the day lists):
//   web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
//   core::AddAction(*bar, "btnEdit", {"Edit", "تعديل"}, [this] { EditClick(); });
//   core::AddAction(*bar, "btnfollowup", {"Followup", "المراجعات"}, {rights::Followup_Today, "Open"},
//                   [] { ShowFollowupToday(); });
//   core::AddAction(*bar, "btnPrint", {"Print (F10)", "طباعة (F10)"}, [this] { Print(); }, "F10");
//
// Pictures: an action without Icon gets the one its name asks for when the form is set up (SetupForm).
// Key names as web::Form::bindKey reads them: "F2".."F12", "Ctrl+Delete", "Escape", "Alt+S".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/screen_rights.h"
#include "platform/web/control.h"
#include "platform/web/text.h"

namespace web {
class Button;
class Panel;
class SpeedButton;
}  // namespace web

namespace core {

class TDataForm;

// What a bar's buttons are unless an action says otherwise: flat toolbar buttons, or push buttons.
enum class ButtonKind { Flat, Push };

// The right an action needs is an ActionRight (core/screen_rights.h): Operation of ScreenKey and what a
// user without it is told, by default "You do not have permission to do this task"; then nothing runs.
struct ToolbarAction {
  std::string Name;  // the button's name: its picture and the tests find it by this
  web::Text Caption;
  ActionRight Right{};
  std::string Key{};            // bound on the button's form; empty: none
  std::string Icon{};           // a file of imgs/; empty: chosen by the name at the form's set-up
  std::optional<bool> Plain{};  // a push button rather than a flat one; unset: as its bar's ButtonKind
  std::function<void()> OnClick{};
};

// A toolbar panel of parent, across the top (or down a side for Left and Right, buttons top to bottom).
// Buttons is the kind its actions' buttons are.
web::Panel* AddToolbar(web::Control& parent, std::string Name = "pnlTools",
                       web::Align Align = web::Align::Top, ButtonKind Buttons = ButtonKind::Flat);

// The action's button on bar (which must already sit on its form): the right checked, then OnClick.
web::Button* AddAction(web::Control& bar, ToolbarAction Action);
// The same for the common case: a name, a caption, what it runs, and its key when it has one; the second
// with the right it needs.
web::Button* AddAction(web::Control& bar, std::string Name, web::Text Caption, std::function<void()> OnClick,
                       std::string Key = {});
web::Button* AddAction(web::Control& bar, std::string Name, web::Text Caption, ActionRight Right,
                       std::function<void()> OnClick, std::string Key = {});

// A navigator button ("btn_Save_db", "btnNext_db1", see navigator_buttons.h): it drives the data set its
// name ends with through the shared navigator, whose data set events check the rights; then AfterClick.
web::SpeedButton* AddNavigatorAction(TDataForm& Form, web::Control& bar, std::string Name, web::Text Caption,
                                     std::string Key = {}, std::function<void()> AfterClick = {});

}  // namespace core
