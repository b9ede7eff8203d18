// OpenScreen<F>: the opener of a screen the session holds once. It checks the screen's right as a service
// declaration names it (ServiceCheck and screen key); a screen already shown is brought forward (or read
// again) instead of opened twice; a session nobody is logged into gets nothing; a new screen is prepared,
// shown, then given what must follow its showing.
//
//   void ShowCashBook() {
//     core::OpenScreen<TCashBook>({core::ServiceCheck::Premission, core::rights::Cash_Book},
//                                 {.Again = &TCashBook::Reload,
//                                  .Prepare = [](TCashBook& book) { book.SetDay(core::TodayInt()); }});
//   }
//   void OpenDentalList() { core::OpenScreen<F>({}, {.Again = core::LeaveAsItIs, .AnyoneLoggedIn = false}); }
#pragma once

#include <functional>
#include <string_view>

#include "core/service_registry.h"
#include "platform/web/session.h"

namespace core {

// Who may open a screen: the check and key of a service declaration (nothing checked by default).
struct ScreenRight {
  ServiceCheck Check = ServiceCheck::None;
  std::string_view Key{};
};

template <class F>
struct ScreenOpening {
  // The screen already shown: what brings it forward (Show when empty).
  std::function<void(F&)> Again{};
  // A new screen, before it shows (its first day, its rows).
  std::function<void(F&)> Prepare{};
  // A new screen, once shown (what asks the user something over it).
  std::function<void(F&)> Shown{};
  // Whether a session nobody is logged into is given nothing.
  bool AnyoneLoggedIn = true;
};

// For Again: the screen already shown stays as it is.
inline constexpr auto LeaveAsItIs = [](auto&) {};

// Whether anybody is logged in to the current session.
bool ScreenSessionLoggedIn();

// The screen opened or brought forward; null when the right or the login held it back.
template <class F>
F* OpenScreen(ScreenRight Right, const ScreenOpening<F>& How = {}) {
  if (!AdmitRight(Right.Check, Right.Key)) return nullptr;
  web::Session& session = web::CurrentSession();
  if (F* open = session.find<F>(); open && open->Showing()) {
    if (How.Again)
      How.Again(*open);
    else
      open->Show();
    return open;
  }
  if (How.AnyoneLoggedIn && !ScreenSessionLoggedIn()) return nullptr;
  F& screen = session.get<F>();
  if (How.Prepare) How.Prepare(screen);
  screen.Show();
  if (How.Shown) How.Shown(screen);
  return &screen;
}

}  // namespace core
