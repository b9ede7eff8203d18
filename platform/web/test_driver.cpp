/*
 * Plays the browser's part against a SessionManager in the same process, without HTTP. It mirrors
 * what a page would show: forms with their control trees and pending values, message boxes, token
 * and text direction. An action finds its form in the mirror, goes through send and exchange to
 * the session under its mutex, and the answer's changes are put into the mirror by apply. A
 * session must be started first, and pointers into the mirror hold only until the next answer is
 * applied.
 */
#include "platform/web/test_driver.h"

#include <algorithm>
#include <stdexcept>

#include "platform/web/protocol.h"

namespace web {

namespace {

// Depth first, the node itself before its children, so the first of several equal names wins. The
// pointer leads into the tree itself, which lets apply replace a node in place.
Json* findNode(Json& node, const std::string& name) {
  if (node.get("name").asString() == name) return &node;
  if (!node.has("children")) return nullptr;
  for (auto& child : const_cast<Json::Array&>(node.get("children").items()))
    if (Json* found = findNode(child, name)) return found;
  return nullptr;
}

const Json* findNode(const Json& node, const std::string& name) {
  return findNode(const_cast<Json&>(node), name);
}

}  // namespace

TestDriver::TestDriver(WebConfig config) : manager_(std::make_shared<SessionManager>(std::move(config))) {}

// Shares the manager but not the session: the new driver acts as another browser on the same
// server and needs its own startSession.
TestDriver::TestDriver(TestDriver& sameServer) : manager_(sameServer.manager_) {}

TestDriver::~TestDriver() = default;

void TestDriver::startSession(const std::string& clientAddress) {
  // An earlier session of this driver is not ended here; only the driver's hold on it is replaced.
  // Null means a limit was reached and no session could be evicted.
  session_ = manager_->create(clientAddress);
  if (!session_) throw std::runtime_error("the server takes no more sessions");
  forms_.clear();
  boxes_.clear();
  restarted_ = false;
  reload();
}

// Acts as a page load: the mirror is emptied, since the answer to start describes what is shown
// from scratch.
void TestDriver::reload() {
  forms_.clear();
  boxes_.clear();
  Json response;
  {
    std::lock_guard lock(session().mutex());
    response = session_->start();
  }
  token_ = response.get("token").asString();
  // exchange increments before sending, so the first event after a load carries seq 1.
  seq_ = 0;
  dir_ = response.get("dir").asString();
  apply(response);
}

Session& TestDriver::session() {
  if (!session_) throw std::logic_error("no session started");
  return *session_;
}

// The driver's own pointer outlives the session's place in the table, so only a lookup by id tells
// whether the server still knows it.
bool TestDriver::sessionAlive() const {
  return session_ && manager_->find(session_->id()) != nullptr;
}

// Runs fn inside the session as server code would, then shows its effects in the mirror just as
// for a browser event.
void TestDriver::run(const std::function<void()>& fn) {
  Json response;
  bool renew = false;
  {
    std::lock_guard lock(session().mutex());
    response = session_->perform(fn);
    renew = session_->takeIdRenewal();
  }
  // Both manager calls wait until the session's mutex is released, because end locks it again. The
  // renewal comes first, so that end looks the session up under its current id.
  if (renew) manager_->renewId(session_);
  apply(response);
  if (session_->ended()) manager_->end(session_->id());
}

// Applies the changes in the order given, also when the request was refused, and returns the
// answer's ok. A success clears the last rejection.
bool TestDriver::apply(const Json& response) {
  lastResponse_ = response;
  // An answer after a login carries the session's new token, as the browser takes it.
  if (response.has("token")) token_ = response.get("token").asString();
  for (auto& op : response.get("changes").items()) {
    const std::string& kind = op.get("op").asString();
    const std::string& formId = op.get("form").asString();
    // Looked up anew for each change, since adding or removing a form invalidates earlier
    // iterators.
    auto formIt = std::find_if(forms_.begin(), forms_.end(), [&](auto& f) { return f.id == formId; });
    if (kind == "form") {
      ShownForm f;
      f.id = formId;
      f.modal = op.get("modal").asBool();
      f.tree = op.get("tree");
      // A form already shown keeps its place in the stacking order, but its pending values are
      // dropped with the old entry; a new form goes on top.
      if (formIt != forms_.end())
        *formIt = std::move(f);
      else
        forms_.push_back(std::move(f));
    } else if (kind == "close") {
      if (formIt != forms_.end()) forms_.erase(formIt);
    } else if (kind == "set" || kind == "tree") {
      // A change for a form or control that is not in the mirror is passed over without an error.
      if (formIt == forms_.end()) continue;
      const std::string& control = op.get("control").asString();
      // Without a control name the change is for the form's root node.
      Json* node = control.empty() ? &formIt->tree : findNode(formIt->tree, control);
      if (!node) continue;
      // "set" replaces the props as a whole and leaves the children alone; "tree" replaces the
      // node together with its children.
      if (kind == "set")
        (*node)["props"] = op.get("props");
      else
        *node = op.get("tree");
    } else if (kind == "box") {
      ShownBox b;
      b.id = static_cast<int>(op.get("box").asInt());
      b.kind = op.get("kind").asString();
      b.title = op.get("title").asString();
      b.text = op.get("text").asString();
      b.dir = op.get("dir").asString();
      for (auto& btn : op.get("buttons").items())
        b.buttons.push_back(static_cast<int>(btn.get("result").asInt()));
      b.defaultButton = static_cast<int>(op.get("default").asInt());
      boxes_.push_back(std::move(b));
    } else if (kind == "open") {
      opened_.push_back(op.get("url").asString());
    } else if (kind == "lang") {
      dir_ = op.get("dir").asString();
    } else if (kind == "restart") {
      restarted_ = true;
    }
  }
  bool ok = response.get("ok").asBool();
  rejection_ = ok ? std::string() : response.get("reason").asString();
  return ok;
}

const TestDriver::ShownForm* TestDriver::formOf(const std::string& control, bool forAction) const {
  return const_cast<TestDriver*>(this)->formOf(control, forAction);
}

// Searches from the top form down. For an action the topmost modal form alone decides: with form A
// below modal form B, a control of A gives null for an action, but gives A when forAction is
// false.
TestDriver::ShownForm* TestDriver::formOf(const std::string& control, bool forAction) {
  // A modal form takes every action while it is shown, as in the browser.
  for (auto it = forms_.rbegin(); forAction && it != forms_.rend(); ++it)
    if (it->modal) return findNode(it->tree, control) ? &*it : nullptr;
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
    if (findNode(it->tree, control)) return &*it;
  return nullptr;
}

// Builds the event message; null args become an empty object and null values an empty array, so
// both keys are present in each message.
bool TestDriver::send(const std::string& formId, const std::string& control, const std::string& eventName,
                      Json args, Json values) {
  Json r = Json::object();
  r["v"] = kProtocolVersion;
  r["token"] = token_;
  r["form"] = formId;
  r["control"] = control;
  r["event"] = eventName;
  r["args"] = args.isNull() ? Json::object() : std::move(args);
  r["values"] = values.isNull() ? Json::array() : std::move(values);
  return exchange(r);
}

// Every event and box answer passes through here, which keeps the sequence numbers rising by one.
// The number is used up even when the session refuses the request.
bool TestDriver::exchange(const Json& event) {
  Json request = event;
  request["seq"] = ++seq_;
  Json response;
  bool renew = false;
  {
    std::lock_guard lock(session().mutex());
    response = session_->handleEvent(request);
    renew = session_->takeIdRenewal();
  }
  // Done after unlocking and before the end below, which finds the session by its id.
  if (renew) manager_->renewId(session_);
  bool ok = apply(response);
  // As the server does: a session that ended in this request leaves the table once answered.
  if (session_->ended()) manager_->end(session_->id());
  return ok;
}

bool TestDriver::event(const std::string& control, const std::string& eventName, Json args) {
  ShownForm* f = formOf(control);
  if (!f) {
    rejection_ = "the browser shows no control '" + control + "'";
    return false;
  }
  // The pending values leave the form before sending, so they travel once, and because the answer
  // may replace or remove the form that f points to. A refused event does not bring them back.
  Json values = std::move(f->values);
  f->values = Json::array();
  return send(f->id, control, eventName, std::move(args), std::move(values));
}

// Records the value as pending and sends an event only if the control lists eventName among its
// events. Otherwise it returns true at once and the value travels with the form's next event:
// typing "a" and then "b" into an unlistened box, then clicking a button of that form, sends only
// "b".
bool TestDriver::setValue(const std::string& control, Json value, const std::string& eventName) {
  ShownForm* f = formOf(control);
  if (!f) {
    rejection_ = "the browser shows no control '" + control + "'";
    return false;
  }
  Json v = Json::object();
  v["control"] = control;
  v["value"] = value;
  // The browser keeps one pending value per control: the latest.
  Json kept = Json::array();
  // The control's older entry is dropped and the new one goes last, so the values are in order of
  // their latest edit.
  for (auto& old : f->values.items())
    if (old.get("control").asString() != control) kept.push(old);
  kept.push(std::move(v));
  f->values = std::move(kept);
  // The lookup cannot fail here, as formOf chose this form by finding the same control in its
  // tree.
  const Json& events = findNode(f->tree, control)->get("props").get("events");
  bool listened = std::any_of(events.items().begin(), events.items().end(),
                              [&](const Json& e) { return e.asString() == eventName; });
  return listened ? event(control, eventName) : true;
}

bool TestDriver::click(const std::string& control) {
  return event(control, "click");
}
// This and the similar helpers below differ only in the type of value they pass: text, boolean,
// index or key. True may mean just that the value is kept for later.
bool TestDriver::type(const std::string& control, const std::string& text) {
  return setValue(control, text, "change");
}
bool TestDriver::keyIn(const std::string& control, const std::string& text) {
  // props also sees controls behind a modal form; those are refused afterwards by event or
  // setValue.
  const Json* events = props(control) ? &props(control)->get("events") : nullptr;
  const bool listened = events && std::any_of(events->items().begin(), events->items().end(),
                                              [](const Json& e) { return e.asString() == "typing"; });
  // The typing event leaves the box's own text behind, as the browser does.
  if (listened && !event(control, "typing")) return false;
  // Recorded only after the typing event was accepted; when that is refused, the new text is not
  // kept.
  return setValue(control, text, "");
}

bool TestDriver::check(const std::string& control, bool checked) {
  return setValue(control, checked, "change");
}
bool TestDriver::choose(const std::string& control, int index) {
  return setValue(control, index, "change");
}
bool TestDriver::pick(const std::string& control, const std::string& key) {
  return setValue(control, key, "change");
}
bool TestDriver::selectNode(const std::string& tree, const std::string& id) {
  return setValue(tree, id, "change");
}
bool TestDriver::selectTab(const std::string& pages, int index) {
  return setValue(pages, index, "change");
}

// The row travels as an event argument, not as a pending value, and is not checked here; judging
// it is left to the session.
bool TestDriver::selectRow(const std::string& grid, int row) {
  Json a = Json::object();
  a["row"] = row;
  return event(grid, "select", std::move(a));
}

bool TestDriver::dblClick(const std::string& grid, int row) {
  Json a = Json::object();
  a["row"] = row;
  return event(grid, "dblclick", std::move(a));
}

bool TestDriver::pressKey(const std::string& grid, const std::string& key, int row) {
  Json a = Json::object();
  a["key"] = key;
  // A negative row means that no row goes with the key, so the argument is left out.
  if (row >= 0) a["row"] = row;
  return event(grid, "key", std::move(a));
}

bool TestDriver::editCell(const std::string& grid, int row, const std::string& field,
                          const std::string& text) {
  Json a = Json::object();
  a["row"] = row;
  a["field"] = field;
  a["text"] = text;
  return event(grid, "edit", std::move(a));
}

bool TestDriver::showPage(const std::string& grid, int first) {
  Json a = Json::object();
  a["first"] = first;
  return event(grid, "page", std::move(a));
}

bool TestDriver::menuItem(const std::string& menu, const std::string& item) {
  Json a = Json::object();
  a["item"] = item;
  return event(menu, "click", std::move(a));
}

bool TestDriver::tick(const std::string& timer) {
  return event(timer, "timer");
}

// Bypasses exchange: an upload uses no sequence number, and the form's pending values stay for its
// next event.
bool TestDriver::upload(const std::string& image, const std::string& data, const std::string& fileName) {
  ShownForm* f = formOf(image);
  if (!f) {
    rejection_ = "the browser shows no control '" + image + "'";
    return false;
  }
  Json response;
  {
    std::lock_guard lock(session().mutex());
    response = session_->handleUpload(f->id, image, data, fileName);
  }
  return apply(response);
}

// Sends the close for the form topFormId names, without its pending values. Whether the form goes
// is up to the answer, as the mirror is not touched here.
bool TestDriver::closeTopForm() {
  std::string id = topFormId();
  if (id.empty()) return false;
  return send(id, "", "close");
}

// A given formId is used as it is, without the modal rule, so the key can be sent to a form
// beneath a modal one. Pending values go along, as with a control's event.
bool TestDriver::pressShortcut(const std::string& key, const std::string& formId) {
  const std::string id = formId.empty() ? topFormId() : formId;
  auto f = std::find_if(forms_.begin(), forms_.end(), [&](const ShownForm& s) { return s.id == id; });
  if (f == forms_.end()) {
    rejection_ = "no such form is shown";
    return false;
  }
  Json a = Json::object();
  a["key"] = key;
  Json values = std::move(f->values);
  f->values = Json::array();
  return send(id, "", "key", std::move(a), std::move(values));
}

bool TestDriver::answer(int result) {
  if (boxes_.empty()) {
    rejection_ = "no message is shown";
    return false;
  }
  int id = boxes_.front().id;
  // Boxes are answered oldest first. This one leaves before the exchange, so a box that the answer
  // brings queues behind those still waiting.
  boxes_.erase(boxes_.begin());
  Json r = Json::object();
  r["v"] = kProtocolVersion;
  r["token"] = token_;
  r["event"] = "box";
  r["box"] = id;
  r["result"] = result;
  return exchange(r);
}

std::vector<std::string> TestDriver::formIds() const {
  std::vector<std::string> ids;
  for (auto& f : forms_) ids.push_back(f.id);
  return ids;
}

// The topmost modal form wins even over later forms: with A, modal B and C shown in that order,
// the result is B. Without a modal form it is the last one shown.
std::string TestDriver::topFormId() const {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
    if (it->modal) return it->id;
  return forms_.empty() ? std::string() : forms_.back().id;
}

const Json* TestDriver::form(const std::string& formId) const {
  for (auto& f : forms_)
    if (f.id == formId) return &f.tree;
  return nullptr;
}

std::string TestDriver::formCaption(const std::string& formId) const {
  const Json* f = form(formId.empty() ? topFormId() : formId);
  return f ? f->get("props").get("caption").asString() : std::string();
}

// Reads without the modal rule, so controls behind a modal form can be inspected too. Null means
// no shown form has the control.
const Json* TestDriver::props(const std::string& control) const {
  const ShownForm* f = formOf(control, false);
  if (!f) return nullptr;
  return &findNode(f->tree, control)->get("props");
}

Json TestDriver::prop(const std::string& control, const std::string& key) const {
  const Json* p = props(control);
  return p ? p->get(key) : Json();
}

// A prop the server left out counts as true, while a control that is not shown gives false. Only
// the control's own prop is read, so a hidden parent does not alter the result.
bool TestDriver::visible(const std::string& control) const {
  const Json* p = props(control);
  return p && p->get("visible").asBool(true);
}

// Follows the same defaults as visible, and says nothing about a modal form that would block the
// action.
bool TestDriver::enabled(const std::string& control) const {
  const Json* p = props(control);
  return p && p->get("enabled").asBool(true);
}

}  // namespace web
