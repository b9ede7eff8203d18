// A push button. With a modal result set, a click closes its (modal) form with that result once the
// click handlers have run without aborting, so a refusing handler keeps the dialog open.
#pragma once

#include "platform/web/control.h"
#include "platform/web/signal.h"

namespace web {

class Button : public Control {
 public:
  Button(std::string name, Text caption = {});
  const char* kind() const override { return "button"; }

  const Text& Caption() const { return caption_; }
  void setCaption(Text caption);
  // A picture from the program's imgs/ folder, by file name (letter case is ignored when served).
  void setGlyph(std::string fileName);
  const std::string& glyph() const { return glyph_; }
  void setModalResult(int result) { modalResult_ = result; }
  // Enter in the form presses the default button; Escape presses the cancel button.
  void setDefault(bool v);
  bool isDefault() const { return default_; }
  void setCancel(bool v);
  // A click opens this menu instead of reaching the server.
  void setDropDownMenu(class PopupMenu* menu);
  // Shown pressed (a toggle, the chosen day of a calendar).
  void setDown(bool v);
  bool Down() const { return down_; }

  Signal<Button*> OnClick;

  // What a click does, for code that presses a button itself.
  void Click();

  std::string handleEvent(const std::string& event, const Json& args) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;
  void listEvents(std::vector<std::string>& events) const override;

 private:
  Text caption_;
  std::string glyph_;
  int modalResult_ = 0;
  bool default_ = false;
  bool cancel_ = false;
  bool down_ = false;
  PopupMenu* dropDown_ = nullptr;
};

}  // namespace web
