#include "platform/web/form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/web/session.h"

namespace web {

Form::Form(Session& session, std::string name)
    : Control(name.empty() ? std::string("form") : std::move(name)),
      session_(&session),
      id_(session.nextFormId()) {
  attachTo(this, nullptr);
}

Form::~Form() {
  // Children unregister while the maps still exist.
  while (!children().empty()) remove(children().back().get());
  session_->formClosed(this);
}

void Form::setCaption(Text caption) {
  caption_ = std::move(caption);
  changed();
}

void Form::setPlacement(Placement p) {
  placement_ = p;
  changed();
}

void Form::setClosable(bool v) {
  closable_ = v;
  changed();
}

void Form::Show() {
  if (showing_) return;
  showing_ = true;
  modal_ = false;
  modalResult_ = mrNone;
  session_->formShown(this);
  OnShow.emit();
}

void Form::ShowModal(std::function<void(int)> callback) {
  if (showing_) return;
  showing_ = true;
  modal_ = true;
  modalResult_ = mrNone;
  modalCallback_ = std::move(callback);
  session_->formShown(this);
  OnShow.emit();
}

void Form::Close(int modalResult) {
  if (!showing_) return;
  showing_ = false;
  modalResult_ = modalResult;
  session_->formClosed(this);
  OnClose.emit();
  // The callback runs while the form and its values are still there; the form is released afterwards.
  auto callback = std::move(modalCallback_);
  modalCallback_ = nullptr;
  modal_ = false;
  if (callback) callback(modalResult);
}

Control* Form::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::string Form::uniqueName(std::string_view base) {
  std::string name;
  do {
    name = std::string(base) + std::to_string(++autoName_);
  } while (byName_.count(name));
  return name;
}

void Form::registerControl(Control* c) {
  if (c->name().empty()) throw std::logic_error("a control needs a name");
  if (byName_.count(c->name()))
    throw std::logic_error("a control named '" + c->name() + "' already exists on " + name());
  byName_.emplace(c->name(), c);
  components_.push_back(c);
}

void Form::unregisterControl(Control* c) {
  byName_.erase(c->name());
  std::erase(components_, c);
  std::erase(changedProps_, c);
  std::erase(changedTrees_, c);
}

void Form::markChanged(Control* c, bool structure) {
  if (!knownToClient_) return;  // the whole form is described when it is sent
  auto& list = structure ? changedTrees_ : changedProps_;
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void Form::clearChanges() {
  changedProps_.clear();
  changedTrees_.clear();
}

namespace {

bool insideAny(const Control* c, const std::vector<Control*>& trees) {
  for (const Control* p = c->parent(); p; p = p->parent())
    if (std::find(trees.begin(), trees.end(), p) != trees.end()) return true;
  return false;
}

}  // namespace

void Form::collectChanges(Json& ops, bool arabic) {
  for (Control* c : changedTrees_) {
    if (insideAny(c, changedTrees_)) continue;
    Json op = Json::object();
    op["op"] = "tree";
    op["form"] = id_;
    op["control"] = c == this ? std::string() : c->name();
    op["tree"] = c->describe(arabic);
    ops.push(std::move(op));
  }
  for (Control* c : changedProps_) {
    if (std::find(changedTrees_.begin(), changedTrees_.end(), c) != changedTrees_.end()) continue;
    if (insideAny(c, changedTrees_)) continue;
    Json op = Json::object();
    op["op"] = "set";
    op["form"] = id_;
    op["control"] = c == this ? std::string() : c->name();
    op["props"] = c->props(arabic);
    ops.push(std::move(op));
  }
  clearChanges();
}

std::string Form::handleEvent(const std::string& event, const Json&) {
  if (event == "close" && closable_) {
    Close(mrCancel);
    return {};
  }
  return "unknown event '" + event + "'";
}

void Form::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  props["id"] = id_;
  props["caption"] = caption_.pick(arabic);
  props["placement"] = placement_ == Placement::Page ? "page" : "window";
  if (modal_) props["modal"] = true;
  if (closable_ && placement_ == Placement::Window) props["closable"] = true;
}

}  // namespace web
