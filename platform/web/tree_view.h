// A tree of captioned nodes, each known by an id the screen chooses (a group or user key, say).
#pragma once

#include <string>
#include <vector>

#include "platform/web/signal.h"
#include "platform/web/value_control.h"

namespace web {

class TreeView : public ValueControl<TreeView> {
 public:
  struct Node {
    std::string id;
    std::string parent;  // empty: a root node
    Text caption;
    bool expanded = true;
  };

  explicit TreeView(std::string name);
  const char* kind() const override { return "tree"; }

  // Adds a node under parent (which must exist already, or be empty); ids are unique.
  void addNode(std::string id, Text caption, std::string parent = {}, bool expanded = true);
  void clear();
  const std::vector<Node>& nodes() const { return nodes_; }
  const Node* node(const std::string& id) const;
  const std::string& Selected() const { return selected_; }
  void setSelected(std::string id);

  Signal<TreeView*> OnDblClick;

  std::string acceptValue(const Json& value) override;
  std::string handleEvent(const std::string& event, const Json& args) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;
  void listEvents(std::vector<std::string>& events) const override;

 private:
  std::vector<Node> nodes_;
  std::string selected_;
};

}  // namespace web
