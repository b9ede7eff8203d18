/*
 * Stores a container's look and layout and writes only the settings that differ from their
 * defaults, so an uncaptioned plain panel adds nothing to what Control writes. The style also
 * decides whether the panel lists and handles the close event.
 */
#include "platform/web/panel.h"

namespace web {

Panel::Panel(std::string name, Align align, Text caption)
    : Control(std::move(name)), caption_(std::move(caption)) {
  setAlign(align);
}

void Panel::setCaption(Text caption) {
  caption_ = std::move(caption);
  changed();
}

void Panel::setStyle(Style s) {
  style_ = s;
  changed();
}

void Panel::setVertical(bool v) {
  vertical_ = v;
  changed();
}

void Panel::setGridColumns(int columns) {
  // A negative count becomes 0, which writeProps treats as no grid.
  gridColumns_ = columns < 0 ? 0 : columns;
  changed();
}

void Panel::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  if (!caption_.empty()) props["caption"] = caption_.pick(arabic);
  // Indexed by the value of Style, so the order must match the enum: Card is 3 and gives "card".
  static const char* styles[] = {"plain", "toolbar", "title", "card", "status", "menu"};
  if (style_ != Style::Plain) props["style"] = styles[static_cast<int>(style_)];
  if (vertical_) props["vertical"] = true;
  if (gridColumns_) props["gridColumns"] = gridColumns_;
}

std::string Panel::handleEvent(const std::string& event, const Json& args) {
  if (style_ != Style::Menu || event != "close") return Control::handleEvent(event, args);
  setVisible(false);
  return {};
}

void Panel::listEvents(std::vector<std::string>& events) const {
  if (style_ == Style::Menu) events.push_back("close");
}

}  // namespace web
