// A container. Children with an alignment dock to its sides (Top, Bottom, Left, Right) and the Client
// child takes the rest; children without one flow in reading order and wrap.
//
// A Menu panel is a drop-down of buttons on a page (the main form's sections): while shown it lies in front
// of every window, and the user dismisses it with Escape or a press outside it, which hides it here too.
#pragma once

#include "platform/web/control.h"

namespace web {

class Panel : public Control {
 public:
  enum class Style { Plain, Toolbar, Title, Card, Status, Menu };

  explicit Panel(std::string name, Align align = Align::None, Text caption = {});
  const char* kind() const override { return "panel"; }
  bool acceptsChildren() const override { return true; }

  const Text& Caption() const { return caption_; }
  void setCaption(Text caption);
  void setStyle(Style s);
  Style style() const { return style_; }
  // Children laid out top to bottom instead of in a row.
  void setVertical(bool v);
  // Children in a grid of equal columns, row after row (a calendar's days, a bar of equal buttons).
  void setGridColumns(int columns);

  // A Menu panel's "close" (dismissed by the user) hides it; other panels take no events.
  std::string handleEvent(const std::string& event, const Json& args) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;
  void listEvents(std::vector<std::string>& events) const override;

 private:
  Text caption_;
  Style style_ = Style::Plain;
  bool vertical_ = false;
  int gridColumns_ = 0;
};

}  // namespace web
