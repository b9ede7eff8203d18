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
  if (key.empty()) return;
  web::Form* form = button.form();
  if (!form) throw std::logic_error(button.name() + ": a toolbar needs its form before a key is bound");
  form->bindKey(key, button);
  const std::string shown = web::KeyName(key);
  const web::Text& caption = button.Caption();
  if (caption.en.find(shown) == std::string::npos)
    button.setHint({.en = caption.en + " (" + shown + ")", .ar = caption.ar + " (" + shown + ")"});
}

}  // namespace

web::Panel* AddToolbar(web::Control& parent, std::string Name, web::Align Align) {
  auto* bar = parent.add<web::Panel>(std::move(Name), Align);
  bar->setStyle(web::Panel::Style::Toolbar);
  if (Align == web::Align::Left || Align == web::Align::Right) bar->setVertical(true);
  return bar;
}

web::Button* AddAction(web::Control& bar, ToolbarAction Action) {
  web::Button* button = Action.Plain ? bar.add<web::Button>(Action.Name, Action.Caption)
                                     : bar.add<web::SpeedButton>(Action.Name, Action.Caption);
  if (!Action.Icon.empty()) button->setGlyph(Action.Icon);
  BindKey(*button, Action.Key);
  // A button that only drops down its menu has nothing to run.
  if (Action.Right.ScreenKey.empty() && !Action.OnClick) return button;
  button->OnClick.connect(
      [right = std::move(Action.Right), click = std::move(Action.OnClick), button](web::Button*) {
        if (!right.ScreenKey.empty()) RequirePermission(right.ScreenKey, right.Operation, button->form());
        if (click) click();
      });
  return button;
}

web::SpeedButton* AddNavigatorAction(TDataForm& Form, web::Control& bar, std::string Name, web::Text Caption,
                                     std::string Key, std::function<void()> AfterClick) {
  auto* button = bar.add<web::SpeedButton>(std::move(Name), std::move(Caption));
  BindKey(*button, Key);
  // A save leaves no required box of the form empty.
  if (NavButtonClickTarget(button->name()).operation == NavOperation::Save) web::CheckRequiredBoxes(*button);
  button->OnClick.connect([&Form, after = std::move(AfterClick)](web::Button* sender) {
    Button_BDClick(Form, sender);
    if (after) after();
  });
  return button;
}

}  // namespace core
