/*
 * Keeps a push button's state and reacts to its click. Setters store a value and call changed();
 * writeProps turns the state into properties. A click event enters through handleEvent, which may
 * stop it at an empty required box, and otherwise goes on to Click.
 */
#include "platform/web/button.h"

#include "platform/web/form.h"
#include "platform/web/popup_menu.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"

namespace web {

Button::Button(std::string name, Text caption) : Control(std::move(name)), caption_(std::move(caption)) {}

void Button::setCaption(Text caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  changed();
}

void Button::setGlyph(std::string fileName) {
  // Only a plain file name: the picture is looked up among the files the server lists, never as a path.
  if (fileName.find_first_of("/\\") != std::string::npos) fileName.clear();
  glyph_ = std::move(fileName);
  changed();
}

void Button::setDefault(bool v) {
  default_ = v;
  changed();
}

void Button::setCancel(bool v) {
  cancel_ = v;
  changed();
}

void Button::setDown(bool v) {
  if (v == down_) return;
  down_ = v;
  changed();
}

void Button::setDropDownMenu(PopupMenu* menu) {
  // The menu is not owned and must outlive its use here, since writeProps reads its name.
  dropDown_ = menu;
  changed();
}

void Button::Click() {
  OnClick.emit(this);
  // The form is checked after the handlers, as one of them may have closed it already.
  if (modalResult_ && form() && form()->Showing()) form()->Close(modalResult_);
}

std::string Button::handleEvent(const std::string& event, const Json&) {
  if (event != "click") return "unknown event '" + event + "'";
  // Code that calls Click directly skips this check.
  if ((default_ || ChecksRequiredBoxes(*this)) && form()) {
    if (Control* box = FirstEmptyRequiredBox(*form(), *this)) {
      if (Session* s = session()) s->ShowError(RequiredMessage(*box));
      box->SetFocus();
      // An empty result reports no error: the event was handled, though the handlers did not run.
      return {};
    }
  }
  Click();
  return {};
}

void Button::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["caption"] = caption_.pick(arabic);
  if (!glyph_.empty()) props["glyph"] = "/imgs/" + glyph_;
  if (default_) props["default"] = true;
  if (cancel_) props["cancel"] = true;
  if (dropDown_) props["menu"] = dropDown_->name();
  if (down_) props["down"] = true;
}

void Button::listEvents(std::vector<std::string>& events) const {
  events.push_back("click");
}

}  // namespace web
