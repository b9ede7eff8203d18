// Typed event signals: a control exposes one per event, a form connects its member functions to them.
// A slot may take the signal's arguments (the sender first, as desktop handlers did) or none at all:
//   btnSave->OnClick.connect(this, &TFrontDesk::btnSaveClick);      // void btnSaveClick()
//   btnDel->OnClick.connect(this, &TFrontDesk::Button_BDClick);     // void Button_BDClick(web::Button*)
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace web {

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  template <class F>
  void connect(F fn) {
    if constexpr (std::is_invocable_v<F&, Args...>) {
      slots_.push_back(Slot(std::move(fn)));
    } else {
      static_assert(std::is_invocable_v<F&>, "a slot takes the signal's arguments or none");
      slots_.push_back([fn = std::move(fn)](Args...) mutable { fn(); });
    }
  }

  template <class Obj, class Method>
  void connect(Obj* obj, Method method) {
    if constexpr (std::is_invocable_v<Method, Obj*, Args...>) {
      slots_.push_back([obj, method](Args... args) { (obj->*method)(args...); });
    } else {
      static_assert(std::is_invocable_v<Method, Obj*>, "a slot takes the signal's arguments or none");
      slots_.push_back([obj, method](Args...) { (obj->*method)(); });
    }
  }

  bool connected() const { return !slots_.empty(); }
  void disconnectAll() { slots_.clear(); }

  void emit(Args... args) const {
    // A copy, so a slot may connect or disconnect while the signal runs.
    auto slots = slots_;
    for (auto& slot : slots) slot(args...);
  }

 private:
  std::vector<Slot> slots_;
};

}  // namespace web
