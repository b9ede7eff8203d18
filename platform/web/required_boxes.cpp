#include "platform/web/required_boxes.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/form.h"
#include "platform/web/lookup_combo.h"

namespace web {

namespace {

struct Group {
  std::vector<Control*> boxes;  // in the order declared
  Text message;
  std::string savedBy;  // empty: every button that checks required boxes
  std::uint64_t order;  // groups are asked for in the order they were declared
};

// Few controls are ever listed, so the lists are kept aside rather than in every control; a control that
// goes away looks into them only while they hold anything.
struct Lists {
  std::mutex lock;
  std::unordered_map<const Control*, std::shared_ptr<Group>> boxes;
  std::unordered_set<const Control*> checkers;
  std::uint64_t declared = 0;
  std::atomic<bool> used{false};
};

Lists& lists() {
  static Lists l;
  return l;
}

bool holdsNothing(const Control& c) {
  if (auto* edit = dynamic_cast<const Edit*>(&c)) return edit->IsEmpty();
  if (auto* list = dynamic_cast<const LookupCombo*>(&c)) return !list->HasChoice();
  if (auto* combo = dynamic_cast<const ComboBox*>(&c))
    return combo->Text().find_first_not_of(" \t") == std::string::npos;
  return false;
}

// Called with the lists locked.
void leaveGroup(Lists& l, const Control& box) {
  auto it = l.boxes.find(&box);
  if (it == l.boxes.end()) return;
  std::erase(it->second->boxes, &box);
  l.boxes.erase(it);
}

}  // namespace

void RequireOneOf(const std::vector<Control*>& boxes, Text message, std::string savedBy) {
  auto group = std::make_shared<Group>(Group{{}, std::move(message), std::move(savedBy), 0});
  Lists& l = lists();
  std::lock_guard guard(l.lock);
  group->order = ++l.declared;
  for (Control* box : boxes) {
    if (!box || std::ranges::find(group->boxes, box) != group->boxes.end()) continue;
    leaveGroup(l, *box);
    group->boxes.push_back(box);
    l.boxes[box] = group;
  }
  l.used = true;
}

void RequireBox(Control& box, Text message, std::string savedBy) {
  RequireOneOf({&box}, std::move(message), std::move(savedBy));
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
  return it == l.boxes.end() ? Text() : it->second->message;
}

Control* FirstEmptyRequiredBox(const Form& form, const Button& pressed) {
  Lists& l = lists();
  if (!l.used) return nullptr;
  std::lock_guard guard(l.lock);
  // Only the form's own controls are looked at: the lists hold the controls of every session's forms.
  std::vector<const Group*> groups;
  std::function<void(const Control&)> collect = [&](const Control& c) {
    for (const auto& child : c.children()) {
      auto it = l.boxes.find(child.get());
      if (it != l.boxes.end() && (it->second->savedBy.empty() || it->second->savedBy == pressed.name()))
        groups.push_back(it->second.get());
      collect(*child);
    }
  };
  collect(form);
  std::ranges::sort(groups, {}, &Group::order);
  const auto last = std::ranges::unique(groups);
  groups.erase(last.begin(), last.end());
  for (const Group* g : groups) {
    if (!std::ranges::all_of(g->boxes, [](const Control* box) { return holdsNothing(*box); })) continue;
    auto first = std::ranges::find_if(g->boxes, [](const Control* box) { return box->reachable(); });
    if (first != g->boxes.end()) return *first;
  }
  return nullptr;
}

void ForgetRequiredBox(const Control& control) {
  Lists& l = lists();
  if (!l.used) return;
  std::lock_guard guard(l.lock);
  leaveGroup(l, control);
  l.checkers.erase(&control);
}

}  // namespace web
