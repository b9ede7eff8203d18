#include "platform/web/required_boxes.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/form.h"
#include "platform/web/lookup_combo.h"

namespace web {

namespace {

// Few controls are ever listed, so the lists are kept aside rather than in every control; a control that
// goes away looks into them only while they hold anything.
struct Lists {
  std::mutex lock;
  std::unordered_map<const Control*, Text> boxes;
  std::unordered_set<const Control*> checkers;
  std::atomic<bool> used{false};
};

Lists& lists() {
  static Lists l;
  return l;
}

bool holdsNothing(const Control& c) {
  if (auto* edit = dynamic_cast<const Edit*>(&c)) return edit->IsEmpty();
  if (auto* list = dynamic_cast<const LookupCombo*>(&c)) return list->KeyValue().empty();
  return false;
}

}  // namespace

void RequireBox(Control& box, Text message) {
  Lists& l = lists();
  std::lock_guard guard(l.lock);
  l.boxes[&box] = std::move(message);
  l.used = true;
}

void CheckRequiredBoxes(Button& button, bool check) {
  Lists& l = lists();
  std::lock_guard guard(l.lock);
  if (check)
    l.checkers.insert(&button);
  else
    l.checkers.erase(&button);
  l.used = true;
}

bool ChecksRequiredBoxes(const Button& button) {
  Lists& l = lists();
  if (!l.used) return false;
  std::lock_guard guard(l.lock);
  return l.checkers.count(&button) > 0;
}

Text RequiredMessage(const Control& box) {
  Lists& l = lists();
  std::lock_guard guard(l.lock);
  auto it = l.boxes.find(&box);
  return it == l.boxes.end() ? Text() : it->second;
}

Control* FirstEmptyRequiredBox(const Form& form) {
  Lists& l = lists();
  if (!l.used) return nullptr;
  std::function<Control*(const Control&)> look = [&](const Control& c) -> Control* {
    for (const auto& child : c.children()) {
      bool listed = false;
      {
        std::lock_guard guard(l.lock);
        listed = l.boxes.count(child.get()) > 0;
      }
      if (listed && child->reachable() && holdsNothing(*child)) return child.get();
      if (Control* inner = look(*child)) return inner;
    }
    return nullptr;
  };
  return look(form);
}

void ForgetRequiredBox(const Control& control) {
  Lists& l = lists();
  if (!l.used) return;
  std::lock_guard guard(l.lock);
  l.boxes.erase(&control);
  l.checkers.erase(&control);
}

}  // namespace web
