/*
 * Holds a tree as a flat list of nodes, each naming its parent by id, together with the id of the
 * selected node. Program code fills it through addNode and setSelected, while values and events
 * from the browser come in through acceptValue and handleEvent. The list is written out in the
 * order the nodes were added.
 */
#include "platform/web/tree_view.h"

#include <stdexcept>

namespace web {

TreeView::TreeView(std::string name) : ValueControl(std::move(name)) {}

void TreeView::addNode(std::string id, Text caption, std::string parent, bool expanded) {
  if (id.empty() || node(id)) throw std::invalid_argument("tree node ids are unique and not empty");
  // A parent has to be added before its children, and a node naming itself as parent is refused
  // because it is not in the list yet.
  if (!parent.empty() && !node(parent)) throw std::invalid_argument("the parent node does not exist");
  nodes_.push_back(Node{std::move(id), std::move(parent), std::move(caption), expanded});
  changed();
}

void TreeView::clear() {
  nodes_.clear();
  selected_.clear();
  changed();
}

const TreeView::Node* TreeView::node(const std::string& id) const {
  for (auto& n : nodes_)
    if (n.id == id) return &n;
  return nullptr;
}

void TreeView::setSelected(std::string id) {
  // An unknown id leaves the old selection in place without an error; an empty one clears it.
  if (!id.empty() && !node(id)) return;
  selected_ = std::move(id);
  changed();
}

std::string TreeView::acceptValue(const Json& value) {
  if (!value.isString()) return "a node id was expected";
  if (!value.asString().empty() && !node(value.asString())) return "no such node";
  selected_ = value.asString();
  return {};
}

std::string TreeView::handleEvent(const std::string& event, const Json& args) {
  if (event != "dblclick") return ValueControl::handleEvent(event, args);
  OnDblClick.emit(this);
  return {};
}

void TreeView::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  Json& nodes = props["nodes"];
  nodes = Json::array();
  for (auto& n : nodes_) {
    Json j = Json::object();
    j["id"] = n.id;
    if (!n.parent.empty()) j["parent"] = n.parent;
    j["caption"] = n.caption.pick(arabic);
    if (!n.expanded) j["collapsed"] = true;
    nodes.push(std::move(j));
  }
  props["selected"] = selected_;
}

void TreeView::listEvents(std::vector<std::string>& events) const {
  ValueControl::listEvents(events);
  if (OnDblClick.connected()) events.push_back("dblclick");
}

}  // namespace web
