// The base of controls the user changes (edits, check boxes, lists, trees, pages): their value travels
// with the next event, and their OnChange reaches the server at once when a handler is connected.
#pragma once

#include <string>
#include <vector>

#include "platform/web/control.h"
#include "platform/web/signal.h"

namespace web {

template <class Derived>
class ValueControl : public Control {
 public:
  using Control::Control;

  Signal<Derived*> OnChange;

  bool takesValue() const override { return true; }
  std::string handleEvent(const std::string& event, const Json& args) override {
    if (event != "change") return Control::handleEvent(event, args);
    OnChange.emit(static_cast<Derived*>(this));
    return {};
  }

 protected:
  void listEvents(std::vector<std::string>& events) const override {
    if (OnChange.connected()) events.push_back("change");
  }
};

}  // namespace web
