/*
 * Keeps the tree of controls and turns it into the JSON the browser draws. A control starts
 * without a form; adopting it into a tree that has one attaches and registers its whole subtree.
 * From then on setters report to the form through changed() or structureChanged(), which do
 * nothing while there is no form. describe() walks the tree downward and asks props() for each
 * node, which gathers what the class's writeProps() and listEvents() add.
 */
#include "platform/web/control.h"

#include <algorithm>
#include <stdexcept>

#include "platform/web/form.h"
#include "platform/web/popup_menu.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"

namespace web {

const char* alignName(Align a) {
  switch (a) {
    case Align::Top:
      return "top";
    case Align::Bottom:
      return "bottom";
    case Align::Left:
      return "left";
    case Align::Right:
      return "right";
    case Align::Client:
      return "client";
    case Align::None:
      break;
  }
  return "none";
}

Control::Control(std::string name) : name_(std::move(name)) {}

Control::~Control() {
  ForgetRequiredBox(*this);
}

// Null until the control is attached to a form, so callers must test the result.
Session* Control::session() const {
  return form_ ? &form_->owner() : nullptr;
}

bool Control::isArabic() const {
  return form_ && form_->owner().isArabic();
}

// The child is taken by value, so a throw here destroys it along with its subtree. A null child is
// refused with the same error as one that already has a parent.
Control* Control::adopt(std::unique_ptr<Control> child) {
  if (!acceptsChildren()) throw std::logic_error(std::string("a ") + kind() + " holds no controls");
  if (!child || child->parent_) throw std::logic_error("a control can have one parent only");
  Control* raw = child.get();
  children_.push_back(std::move(child));
  raw->parent_ = this;
  // A container that has no form yet only stores the child; attachTo() reaches it later, when the
  // container itself is attached.
  if (form_) raw->attachTo(form_, this);
  structureChanged();
  return raw;
}

// Looks among direct children only and ignores a pointer it does not find. The subtree is detached
// before the erase, so the form unregisters each control while it still exists.
void Control::remove(Control* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  (*it)->detach();
  children_.erase(it);
  structureChanged();
}

// The form is the root of its own tree and does not register itself. attached() runs after the
// children are done, so an override finds the subtree below it already registered.
void Control::attachTo(Form* form, Control* parent) {
  parent_ = parent;
  form_ = form;
  if (this != form) form->registerControl(this);
  for (auto& c : children_) c->attachTo(form, this);
  attached();
}

void Control::detach() {
  for (auto& c : children_) c->detach();
  if (form_ && form_ != this) form_->unregisterControl(this);
  form_ = nullptr;
}

void Control::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed();
}

void Control::setEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  changed();
}

// With no hint set this refers to one shared empty text, so the result is valid either way. A
// reference to a set hint ends when setHint() clears it.
const Text& Control::Hint() const {
  static const Text none;
  return hint_ ? *hint_ : none;
}

void Control::setHint(Text hint) {
  if (hint.empty())
    hint_.reset();
  else if (hint_)
    *hint_ = std::move(hint);
  else
    hint_ = std::make_unique<Text>(std::move(hint));
  changed();
}

void Control::setAlign(Align a) {
  if (align_ == a) return;
  align_ = a;
  // The parent lays its children out by alignment, so it is described again.
  if (parent_)
    parent_->structureChanged();
  else
    changed();
}

// A negative width becomes 0, and writeProps() leaves a 0 out: setWidth(-5) gives the natural
// size.
void Control::setWidth(int px) {
  width_ = std::max(0, px);
  changed();
}

void Control::setHeight(int px) {
  height_ = std::max(0, px);
  changed();
}

// The menu is not owned. writeProps() reads its name later, so it must live as long as it is set
// here.
void Control::setPopupMenu(PopupMenu* menu) {
  popup_ = menu;
  changed();
}

// Without a form the request is dropped, not kept for later.
void Control::SetFocus() {
  if (form_) form_->owner().queueFocus(form_, name_);
}

bool Control::reachable() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void Control::changed() {
  if (form_) form_->markChanged(this, false);
}

void Control::structureChanged() {
  if (form_) form_->markChanged(this, true);
}

// Values at their defaults are left out, so a missing "visible" or "enabled" stands for true.
// Overrides call this first and then add their own keys.
void Control::writeProps(Json& props, bool arabic) const {
  if (!visible_) props["visible"] = false;
  if (!enabled_) props["enabled"] = false;
  if (hint_) props["hint"] = hint_->pick(arabic);
  if (align_ != Align::None) props["align"] = alignName(align_);
  if (width_) props["width"] = width_;
  if (height_) props["height"] = height_;
  if (popup_) props["popup"] = popup_->name();
}

void Control::listEvents(std::vector<std::string>&) const {}

Json Control::props(bool arabic) const {
  Json p = Json::object();
  writeProps(p, arabic);
  std::vector<std::string> events;
  listEvents(events);
  if (!events.empty()) {
    Json& ev = p["events"];
    ev = Json::array();
    for (auto& e : events) ev.push(e);
  }
  return p;
}

// Hidden children are described too, with "visible" false, so the browser gets the complete tree.
Json Control::describe(bool arabic) const {
  Json node = Json::object();
  node["name"] = name_;
  node["kind"] = kind();
  node["props"] = props(arabic);
  if (!children_.empty()) {
    Json& kids = node["children"];
    kids = Json::array();
    for (auto& c : children_) kids.push(c->describe(arabic));
  }
  return node;
}

std::string Control::acceptValue(const Json&) {
  return "this control takes no value";
}

// The answer for events that no override handles. An empty text would mean the event was accepted.
std::string Control::handleEvent(const std::string& event, const Json&) {
  return "unknown event '" + event + "'";
}

std::string Control::acceptUpload(const std::string&, const std::string&, const std::string&) {
  return "this control takes no files";
}

}  // namespace web
