// A menu shown at a control's context click (Control::setPopupMenu) or under a button
// (Button::setDropDownMenu). Items are plain data, so a menu is easily built from a query.
#pragma once

#include <string>
#include <vector>

#include "platform/web/control.h"
#include "platform/web/signal.h"

namespace web {

class PopupMenu : public Control {
 public:
  struct Item {
    std::string id;
    Text caption;
    bool enabled = true;
    bool separator = false;
  };

  explicit PopupMenu(std::string name);
  const char* kind() const override { return "menu"; }

  void addItem(std::string id, Text caption, bool enabled = true);
  void addSeparator();
  void setItemEnabled(const std::string& id, bool enabled);
  void clear();
  const std::vector<Item>& items() const { return items_; }

  Signal<PopupMenu*, const std::string& /*item id*/> OnItemClick;

  std::string handleEvent(const std::string& event, const Json& args) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;
  void listEvents(std::vector<std::string>& events) const override;

 private:
  std::vector<Item> items_;
};

}  // namespace web
