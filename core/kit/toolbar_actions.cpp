/*
 * Turns action declarations into toolbar buttons whose click checks the right before it runs the
 * action. AddToolbar makes a TToolbar that carries the button kind, and AddAction reads that kind
 * back from the bar it is given. The short AddAction overloads only fill a ToolbarAction and pass
 * it on, so button creation, key and right are handled in one place. Navigator buttons share the
 * key binding but send their clicks to Button_BDClick instead.
 */
#include "core/kit/toolbar_actions.h"

#include <stdexcept>
#include <utility>

#include "core/data_form.h"
#include "core/navigator_buttons.h"
#include "core/screen_rights.h"
#include "platform/web/button.h"
#include "platform/web/form.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/speed_button.h"

namespace core {
namespace {

// The key's button is reached from anywhere in the form; a caption that does not name the key gets it in
// its tooltip.
void BindKey(web::Button& button, const std::string& key) {
  // Leaves before the form is looked up, so a button without a key can go on a bar that has no
  // form yet.
  if (key.empty()) return;
  web::Form* form = button.form();
  if (!form) throw std::logic_error(button.name() + ": a toolbar needs its form before a key is bound");
  form->bindKey(key, button);
  const std::string shown = web::KeyName(key);
  const web::Text& caption = button.Caption();
  // The English caption decides for both languages. With the key shown as "F12", "Save (F12)" gets
  // no hint, while "Save" gets the hint "Save (F12)".
  if (caption.en.find(shown) == std::string::npos)
    button.setHint({.en = caption.en + " (" + shown + ")", .ar = caption.ar + " (" + shown + ")"});
}

// A toolbar remembers the kind of its buttons, so that its actions need not each say it.
class TToolbar : public web::Panel {
 public:
  TToolbar(std::string Name, web::Align Align, ButtonKind Buttons)
      : web::Panel(std::move(Name), Align), Buttons(Buttons) {}
  const ButtonKind Buttons;
};

bool PushButtonsOn(web::Control& bar) {
  // The cast gives null for a bar not made by AddToolbar, whose buttons are then flat.
  auto* toolbar = dynamic_cast<TToolbar*>(&bar);
  return toolbar && toolbar->Buttons == ButtonKind::Push;
}

}  // namespace

web::Panel* AddToolbar(web::Control& parent, std::string Name, web::Align Align, ButtonKind Buttons) {
  auto* bar = parent.add<TToolbar>(std::move(Name), Align, Buttons);
  bar->setStyle(web::Panel::Style::Toolbar);
  if (Align == web::Align::Left || Align == web::Align::Right) bar->setVertical(true);
  return bar;
}

web::Button* AddAction(web::Control& bar, ToolbarAction Action) {
  // A Plain that is set wins either way: false gives a flat button even on a push bar.
  const bool push = Action.Plain.value_or(PushButtonsOn(bar));
  web::Button* button = push ? bar.add<web::Button>(Action.Name, Action.Caption)
                             : bar.add<web::SpeedButton>(Action.Name, Action.Caption);
  if (!Action.Icon.empty()) button->setGlyph(Action.Icon);
  // Comes after the button is added to the bar, since BindKey finds the form through the button.
  BindKey(*button, Action.Key);
  // A button that only drops down its menu has nothing to run.
  if (Action.Right.ScreenKey.empty() && !Action.OnClick) return button;
  // An action with a right but no OnClick is still connected, so its click checks the right. The
  // handler owns the moved right and click, because Action ends with this call.
  button->OnClick.connect(
      [right = std::move(Action.Right), click = std::move(Action.OnClick), button](web::Button*) {
        // The order matters: RequireRight runs first, and click is called only when it returns
        // true. The form is looked up at each click.
        if (RequireRight(right, button->form()) && click) click();
      });
  return button;
}

web::Button* AddAction(web::Control& bar, std::string Name, web::Text Caption, std::function<void()> OnClick,
                       std::string Key) {
  // Designated initializers must follow the order of ToolbarAction's fields, here and in the
  // overload below.
  return AddAction(bar, {.Name = std::move(Name),
                         .Caption = std::move(Caption),
                         .Key = std::move(Key),
                         .OnClick = std::move(OnClick)});
}

web::Button* AddAction(web::Control& bar, std::string Name, web::Text Caption, ActionRight Right,
                       std::function<void()> OnClick, std::string Key) {
  return AddAction(bar, {.Name = std::move(Name),
                         .Caption = std::move(Caption),
                         .Right = std::move(Right),
                         .Key = std::move(Key),
                         .OnClick = std::move(OnClick)});
}

web::SpeedButton* AddNavigatorAction(TDataForm& Form, web::Control& bar, std::string Name, web::Text Caption,
                                     std::string Key, std::function<void()> AfterClick) {
  auto* button = bar.add<web::SpeedButton>(std::move(Name), std::move(Caption));
  BindKey(*button, Key);
  // A save leaves no required box of the form empty.
  if (NavButtonClickTarget(button->name()).operation == NavOperation::Save) web::CheckRequiredBoxes(*button);
  // Form is held by reference and must outlive the button's clicks. AfterClick runs whenever
  // Button_BDClick returns; only an exception skips it.
  button->OnClick.connect([&Form, after = std::move(AfterClick)](web::Button* sender) {
    Button_BDClick(Form, sender);
    if (after) after();
  });
  return button;
}

}  // namespace core
