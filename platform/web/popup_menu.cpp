/*
 * Keeps a list of items, writes them as an array and turns a browser's click into OnItemClick. The
 * clicked id is looked up in the current list, so an item removed or disabled meanwhile is
 * answered with an error text and no handler runs.
 */
#include "platform/web/popup_menu.h"

namespace web {

PopupMenu::PopupMenu(std::string name) : Control(std::move(name)) {}

void PopupMenu::addItem(std::string id, Text caption, bool enabled) {
  items_.push_back(Item{std::move(id), std::move(caption), enabled, false});
  changed();
}

void PopupMenu::addSeparator() {
  items_.push_back(Item{"", {}, false, true});
  changed();
}

void PopupMenu::setItemEnabled(const std::string& id, bool enabled) {
  for (auto& i : items_)
    if (i.id == id) i.enabled = enabled;
  changed();
}

void PopupMenu::clear() {
  items_.clear();
  changed();
}

std::string PopupMenu::handleEvent(const std::string& event, const Json& args) {
  if (event != "click") return "unknown event '" + event + "'";
  const std::string& id = args.get("item").asString();
  for (auto& i : items_) {
    // A separator's id is empty, so it is passed over before ids are compared.
    if (i.separator || i.id != id) continue;
    if (!i.enabled) return "the item is disabled";
    // A handler may change the menu: id does not refer into items_, and the loop ends right after
    // the call.
    OnItemClick.emit(this, id);
    return {};
  }
  return "no such item";
}

void PopupMenu::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  Json& items = props["items"];
  items = Json::array();
  for (auto& i : items_) {
    Json j = Json::object();
    if (i.separator) {
      j["separator"] = true;
    } else {
      j["id"] = i.id;
      j["caption"] = i.caption.pick(arabic);
      if (!i.enabled) j["enabled"] = false;
    }
    items.push(std::move(j));
  }
}

void PopupMenu::listEvents(std::vector<std::string>& events) const {
  events.push_back("click");
}

}  // namespace web
