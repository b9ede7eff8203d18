// How a call goes up a layer. A lower subsystem that needs a routine of a higher one (the front desk opening
// an invoice, the core's main form opening any screen, an analysis printing its result sheet) declares a
// service once, where it is called: a typed key holding the service's name, how to name it to the user and
// the right it needs. The subsystem that implements it provides it at start; callers call the key.
//
//   // care/front_desk/front_desk_services.h: what the front desk calls
//   inline constexpr core::Service<void(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id)>
//       OpenNormalInvoice{"OpenNormalInvoice", "Normal Patient Invoice", "فاتورة مريض نقدي",
//                         core::ServiceCheck::OpenRight, core::rights::Edit_Normal_Invoice};
//   // billing/billing_start.cpp: who answers it (a provider of another signature does not compile)
//   core::Provide(care::OpenNormalInvoice, billing::EditNormalInvoice);
//   // care/front_desk/front_desk.cpp
//   care::OpenNormalInvoice(Bill_id, Doctor_id, Cust_id);
//
// Every declaration says who may run the service (its ServiceCheck and screen key), and the registry checks
// it before the provider runs, so no provider can forget it: a user without the right meets the refusal the
// declaration names and the provider never runs. A service that opens no screen of its own (the login, the
// connection, a printout or a picker of the screen that calls it, which holds the rights) says so with
// ServiceCheck::None.
//
// A service nobody provides runs its default: the rights check, then the one answer that the screen is not
// available yet (a service declared without texts says nothing), and a default-constructed result (false,
// 0, empty).
//
// Providers are set at start, before the first session, and read without locks afterwards. Tests replace one
// for a while with ScopedProvider, which puts the previous one back.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace core {

// Who may run a service: what the registry checks before the service's provider (or its default) runs.
enum class ServiceCheck {
  None,        // opens no screen of its own: nothing is checked
  OpenRight,   // RequireRight: "You do not have permission to do this task", then the silent abort
  Premission,  // "You have no premission to do this task" (translated in Arabic sessions), then the abort
  Silent,      // a refusal does nothing
  // A screen whose own opener names no right, so its button shows to every user: the registry still
  // refuses a user without the Open right, as OpenRight does.
  Guard,
};

// Everything about a service but its signature.
struct ServiceName {
  const char* Name;     // unique in the program; the name RunOpener and the named commands find it by
  const char* English;  // how the "not available yet" answer names it; empty: the default says nothing
  const char* Arabic;
  ServiceCheck Check;
  const char* Key;  // the screen key whose Open right Check asks for; empty with ServiceCheck::None

  // The key the registry checks before the service runs; empty when it checks none.
  constexpr std::string_view RightKey() const { return Check == ServiceCheck::None ? "" : Key; }
  // The key the screen's own opener checks, whose button the main form shows only to users holding it;
  // empty for a screen whose button shows to everyone.
  constexpr std::string_view OpenKey() const {
    return Check == ServiceCheck::None || Check == ServiceCheck::Guard ? "" : Key;
  }
};

// Tells the user plainly that a screen is not part of this build yet, naming it in the session's language.
void ShowNotAvailableYet(std::string_view EnglishName, std::string_view ArabicName);

namespace service_detail {

// A provider: a std::function of the service's signature behind its signature's type, the key it was
// provided for (none when provided by name), and the right the registry checks before it runs (the
// declared service's, or the one given with the name).
struct Provider {
  const std::type_info* Signature = nullptr;
  std::shared_ptr<const void> Routine;
  const ServiceName* Key = nullptr;
  ServiceCheck Check = ServiceCheck::None;
  std::string RightKey;
};

// The provider stored under Key's name; empty when there is none. One of another signature, or provided for
// another key of the same name, is a program error (std::logic_error): two services declared under one name.
Provider Find(const ServiceName& Key, const std::type_info& Signature);
// The opener (a routine of no arguments) stored under Name; empty when there is none or the name holds a
// service with arguments.
Provider FindOpener(std::string_view Name);
// Stores Next under Name (an empty routine removes the provider) and gives back the one it replaces.
Provider Exchange(std::string_view Name, Provider Next);
// Whether the session's user may run a service of this right: true when it holds (or none is asked for);
// otherwise the refusal Check names, which ends the event (OpenRight, Premission, Guard) or says nothing
// and gives false (Silent).
bool Admit(ServiceCheck Check, std::string_view Key);
// "Not available yet" for a service nobody provides (nothing for one declared without texts).
void SayNotAvailable(const ServiceName& Service);
// A right as a declaration must give it: a key exactly when something is checked (std::logic_error else).
void RequireWellFormed(std::string_view Name, ServiceCheck Check, std::string_view Key);

template <class Signature>
Provider Wrap(std::function<Signature> Routine, const ServiceName* Key) {
  Provider p{&typeid(Signature), nullptr, Key, Key->Check, std::string(Key->RightKey())};
  if (Routine) p.Routine = std::make_shared<const std::function<Signature>>(std::move(Routine));
  return p;
}

}  // namespace service_detail

// The check of a service declaration, for an opener that declares its right the same way (core/kit's
// OpenScreen): true when the session's user may go on.
inline bool AdmitRight(ServiceCheck Check, std::string_view Key) {
  return service_detail::Admit(Check, Key);
}

template <class Signature>
class Service;

template <class R, class... Args>
class Service<R(Args...)> {
 public:
  using Signature = R(Args...);
  using Routine = std::function<Signature>;

  // Check names who may run it: a screen key with every check but ServiceCheck::None, none with it (a
  // declaration that breaks this does not compile).
  constexpr Service(const char* Name, const char* English, const char* Arabic, ServiceCheck Check,
                    const char* Key = "")
      : info_{Name, English, Arabic, Check, Key} {
    if ((Check == ServiceCheck::None) != (*Key == '\0'))
      throw std::logic_error("A service names a screen key exactly when it checks a right.");
  }
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Checks the declared right, then runs the provider, or the default. A refusal gives a default result
  // when it does not end the event.
  R operator()(Args... args) const {
    const service_detail::Provider p = service_detail::Find(info_, typeid(Signature));
    if (service_detail::Admit(info_.Check, info_.RightKey())) {
      if (p.Routine) return (*static_cast<const Routine*>(p.Routine.get()))(std::forward<Args>(args)...);
      service_detail::SayNotAvailable(info_);
    }
    if constexpr (!std::is_void_v<R>) return R{};
  }

  // True when a subsystem provides the service (callers that act differently without it ask first).
  bool Provided() const { return service_detail::Find(info_, typeid(Signature)).Routine != nullptr; }

  constexpr const ServiceName& Info() const { return info_; }

 private:
  ServiceName info_;
};

// Provides (or replaces) the service's routine. Start-up only, before the first session.
template <class Signature>
void Provide(const Service<Signature>& Key, std::type_identity_t<std::function<Signature>> Routine) {
  service_detail::Exchange(Key.Info().Name, service_detail::Wrap(std::move(Routine), &Key.Info()));
}

// Removes the provider, so the default runs again (tests and tools).
template <class Signature>
void Withdraw(const Service<Signature>& Key) {
  service_detail::Exchange(Key.Info().Name, service_detail::Wrap(std::function<Signature>(), &Key.Info()));
}

// Replaces a service's provider while it lives and puts the previous one back (tests).
class ScopedProvider {
 public:
  template <class Signature>
  ScopedProvider(const Service<Signature>& Key, std::type_identity_t<std::function<Signature>> Routine)
      : name_(Key.Info().Name),
        previous_(service_detail::Exchange(name_, service_detail::Wrap(std::move(Routine), &Key.Info()))) {
    if (!previous_.Signature) previous_ = service_detail::Wrap(std::function<Signature>(), &Key.Info());
  }
  ~ScopedProvider() { service_detail::Exchange(name_, std::move(previous_)); }
  ScopedProvider(const ScopedProvider&) = delete;
  ScopedProvider& operator=(const ScopedProvider&) = delete;

 private:
  const char* name_;
  service_detail::Provider previous_;
};

// Screens known only by a name kept in data (a report catalogue entry, a button's hint) are services of no
// arguments on the same storage: RegisterOpener provides one by name with the right it needs (start-up
// only), UnregisterOpener removes it, and RunOpener (service_openers.h) checks that right and runs it.
void RegisterOpener(std::string_view Name, ServiceCheck Check, std::string_view Key,
                    std::function<void()> Routine);
void UnregisterOpener(std::string_view Name);
// True when an opener is stored under Name.
bool IsOpenerRegistered(std::string_view Name);
// The names of every opener stored (the core's declared services of no arguments that are provided, and
// those provided by name), in name order: what the rights tests walk.
std::vector<std::string> RegisteredOpeners();

}  // namespace core
