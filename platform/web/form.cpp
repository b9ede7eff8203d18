/*
 * Keeps a form's controls findable by name, runs its opening and closing, and gathers the changes
 * the browser has yet to hear of. markChanged sorts changed controls into two lists, whole
 * subtrees and properties alone, which collectChanges turns into operations and then empties. Show
 * and ShowModal open the form; Close ends it, going first through askBeforeClose when typing is
 * unsaved. Browser events reach handleEvent, which closes the form or clicks the button bound to a
 * key.
 */
#include "platform/web/form.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/web/button.h"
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
  // Close has made this same call already if the form was shown and closed, so the session can
  // receive it twice for one form.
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

void Form::setUnsavedChanges(std::function<bool()> pending, std::function<bool()> save,
                             std::function<void()> discard) {
  unsavedPending_ = std::move(pending);
  unsavedSave_ = std::move(save);
  unsavedDiscard_ = std::move(discard);
}

bool Form::hasUnsavedTyping() const {
  // Tested in this order, pending is not called for a form nobody has typed into.
  return typed_ && unsavedPending_ && unsavedPending_();
}

void Form::askBeforeClose(int modalResult) {
  // While this is set Close returns at once, so pressing Escape again does not stack a second
  // question.
  askingToClose_ = true;
  MessageBox box;
  box.kind = BoxKind::Confirmation;
  box.text = {.en = "What you typed here is not saved yet.", .ar = "ما كتبته هنا لم يحفظ بعد."};
  box.buttons = {mrYes, mrNo, mrCancel};
  box.captions = {
      {.en = "Save", .ar = "حفظ"}, {.en = "Discard", .ar = "تجاهل"}, {.en = "Stay", .ar = "بقاء"}};
  box.defaultButton = mrYes;
  box.callback = [this, modalResult](int answer) {
    askingToClose_ = false;
    if (!showing_ || answer == mrCancel) return;
    if (answer == mrYes) {
      // A save that reports false keeps the form open with typed_ still set, so the next close
      // asks again.
      if (unsavedSave_ && !unsavedSave_()) return;
    } else if (unsavedDiscard_) {
      unsavedDiscard_();
    }
    // Cleared before Close, which would otherwise find unsaved typing and ask the same question
    // again.
    typed_ = false;
    Close(modalResult);
  };
  session_->messageBox(std::move(box));
}

void Form::Show() {
  if (showing_) return;
  typed_ = false;
  showing_ = true;
  modal_ = false;
  modalResult_ = mrNone;
  // All state is set before the session and the handlers of OnShow are called, so they see the
  // form as shown.
  session_->formShown(this);
  OnShow.emit();
}

void Form::ShowModal(std::function<void(int)> callback) {
  // A call on a form already shown is ignored whole, its callback included.
  if (showing_) return;
  typed_ = false;
  showing_ = true;
  modal_ = true;
  modalResult_ = mrNone;
  modalCallback_ = std::move(callback);
  session_->formShown(this);
  OnShow.emit();
}

void Form::Close(int modalResult) {
  if (!showing_ || askingToClose_) return;
  // mrOk closes without the question.
  if (modalResult != mrOk && hasUnsavedTyping()) {
    askBeforeClose(modalResult);
    return;
  }
  // Cleared first, so a handler of OnClose that calls Close again returns at the test above.
  showing_ = false;
  modalResult_ = modalResult;
  session_->formClosed(this);
  OnClose.emit();
  // The callback runs while the form and its values are still there; the form is released afterwards.
  auto callback = std::move(modalCallback_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. Since the
  // running callback is a local, it may call ShowModal on this form and store a new one.
  modalCallback_ = nullptr;
  modal_ = false;
  if (callback) callback(modalResult);
}

std::vector<Control*>::const_iterator Form::named(std::string_view name) const {
  // Binary search: byName_ must stay sorted, so a registered control's name must not change. The
  // result may be the end or a control with a greater name, which callers must compare.
  return std::lower_bound(byName_.begin(), byName_.end(), name,
                          [](const Control* c, std::string_view n) { return c->name() < n; });
}

Control* Form::find(std::string_view name) const {
  auto it = named(name);
  return it != byName_.end() && (*it)->name() == name ? *it : nullptr;
}

std::string Form::uniqueName(std::string_view base) {
  std::string name;
  do {
    // The counter is shared by all bases ("edit1", then "label2"), and the loop passes over names
    // already taken by hand.
    name = std::string(base) + std::to_string(++autoName_);
  } while (find(name));
  return name;
}

void Form::registerControl(Control* c) {
  if (c->name().empty()) throw std::logic_error("a control needs a name");
  auto at = named(c->name());
  if (at != byName_.end() && (*at)->name() == c->name())
    throw std::logic_error("a control named '" + c->name() + "' already exists on " + name());
  // Inserting at the place the search found keeps the order, and both throws come earlier, so a
  // refused control leaves the lists untouched.
  byName_.insert(at, c);
  components_.push_back(c);
}

void Form::unregisterControl(Control* c) {
  auto at = named(c->name());
  // The pointer is compared, not just the name: a control refused as a duplicate must not remove
  // the one that holds the name.
  if (at != byName_.end() && *at == c) byName_.erase(at);
  std::erase(components_, c);
  // Dropped from the pending lists too, or collectChanges would follow a pointer to a destroyed
  // control.
  std::erase(changedProps_, c);
  std::erase(changedTrees_, c);
}

void Form::markChanged(Control* c, bool structure) {
  if (!knownToClient_) return;  // the whole form is described when it is sent
  auto& list = structure ? changedTrees_ : changedProps_;
  // Each list holds a control once, however often it changes between two answers.
  if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void Form::clearChanges() {
  changedProps_.clear();
  changedTrees_.clear();
}

namespace {

bool insideAny(const Control* c, const std::vector<Control*>& trees) {
  // The walk starts at the parent, so a control in the list does not count as inside itself.
  for (const Control* p = c->parent(); p; p = p->parent())
    if (std::find(trees.begin(), trees.end(), p) != trees.end()) return true;
  return false;
}

}  // namespace

void Form::collectChanges(Json& ops, bool arabic) {
  for (Control* c : changedTrees_) {
    // An ancestor's tree already covers this control: with a panel and an edit inside it both
    // listed, only the panel is sent.
    if (insideAny(c, changedTrees_)) continue;
    Json op = Json::object();
    op["op"] = "tree";
    op["form"] = id_;
    // An empty name stands for the form itself.
    op["control"] = c == this ? std::string() : c->name();
    op["tree"] = c->describe(arabic);
    ops.push(std::move(op));
  }
  for (Control* c : changedProps_) {
    // insideAny looks at ancestors only, so the control's own place among the trees is checked
    // separately.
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

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The key itself, without modifiers: "" when it is not one the browser reports by that name.
std::string BareKeyName(std::string_view key) {
  const std::string k = Lower(key);
  if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0])))
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(k[0]))));
  if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f') {
    const int n = std::atoi(k.c_str() + 1);
    // Comparing the number written back refuses loose spellings: "f05" reads as 5, but "5" is not
    // "05"; "f1x" fails likewise.
    if (n >= 1 && n <= 12 && std::to_string(n) == k.substr(1)) return "F" + std::to_string(n);
  }
  static const std::pair<const char*, const char*> names[] = {
      {"escape", "Escape"}, {"esc", "Escape"},    {"enter", "Enter"}, {"delete", "Delete"},
      {"del", "Delete"},    {"insert", "Insert"}, {"ins", "Insert"}};
  for (const auto& [spelled, name] : names)
    if (k == spelled) return name;
  return {};
}

}  // namespace

// Peels modifiers off the front into flags, then writes them in a fixed order, so "shift+ctrl+del"
// and "Ctrl+Shift+Delete" give one name. "ctrl+" leaves an empty key and yields "".
std::string KeyName(std::string_view key) {
  bool ctrl = false, alt = false, shift = false;
  for (;;) {
    const std::size_t plus = key.find('+', 1);  // "+" alone is a key, not a separator
    if (plus == std::string_view::npos) break;
    const std::string modifier = Lower(key.substr(0, plus));
    if (modifier == "ctrl" || modifier == "control")
      ctrl = true;
    else if (modifier == "alt")
      alt = true;
    else if (modifier == "shift")
      shift = true;
    else
      return {};
    key.remove_prefix(plus + 1);
  }
  std::string bare = BareKeyName(key);
  if (bare.empty()) return {};
  return std::string(ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + (shift ? "Shift+" : "") + bare;
}

void Form::bindKey(std::string_view key, const Button& target) {
  std::string name = KeyName(key);
  if (name.empty()) throw std::invalid_argument("not a key: '" + std::string(key) + "'");
  // Stored by name and looked up at each press, so a button removed since then is answered with an
  // error.
  keys_[std::move(name)] = target.name();
  changed();
}

void Form::unbindKey(std::string_view key) {
  // An unknown key gives "", which bindKey lets nobody store, so nothing is erased.
  if (keys_.erase(KeyName(key)) > 0) changed();
}

std::string Form::boundControl(std::string_view key) const {
  auto it = keys_.find(KeyName(key));
  return it == keys_.end() ? std::string() : it->second;
}

std::string Form::handleEvent(const std::string& event, const Json& args) {
  // A form that is not closable lets "close" fall through to the unknown event answer.
  if (event == "close" && closable_) {
    Close(mrCancel);
    return {};
  }
  if (event == "key") {
    // The key's button, checked as a click of it would be: the browser's key map is never trusted.
    const std::string target = boundControl(args.get("key").asString());
    if (target.empty()) return "no action on this key";
    auto* button = dynamic_cast<Button*>(find(target));
    if (!button) return "no such control";
    if (!button->reachable()) return "the control is hidden or disabled";
    return button->handleEvent("click", Json::object());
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
  if (!keys_.empty()) {
    Json keys = Json::object();
    for (const auto& [key, control] : keys_) keys[key] = control;
    props["keys"] = std::move(keys);
  }
}

}  // namespace web
