// How a call goes up a layer. A lower subsystem that needs a routine of a higher one (the front desk opening
// an invoice, the core's main form opening any screen, an analysis printing its result sheet) declares a
// service once, where it is called: a typed key holding the service's name, how to name it to the user and
// the right its default checks. The subsystem that implements it provides it at start; callers call the key.
//
//   // care/front_desk/front_desk_services.h: what the front desk calls
//   inline constexpr core::Service<void(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id)>
//       OpenNormalInvoice{"OpenNormalInvoice", "Normal Patient Invoice", "فاتورة مريض نقدي"};
//   // billing/billing_start.cpp: who answers it (a provider of another signature does not compile)
//   core::Provide(care::OpenNormalInvoice, billing::EditNormalInvoice);
//   // care/front_desk/front_desk.cpp
//   care::OpenNormalInvoice(Bill_id, Doctor_id, Cust_id);
//
// A service nobody provides runs its default: the rights check the screen's own opener makes, then the one
// answer that the screen is not available yet (a service declared without texts says nothing), and a
// default-constructed result (false, 0, empty). A provider replaces the default whole: it makes its own
// checks.
//
// Providers are set at start, before the first session, and read without locks afterwards. Tests replace one
// for a while with ScopedProvider, which puts the previous one back.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace core {

// What a service's default checks before it answers that the service is not available yet.
enum class ServiceCheck {
  None,        // nothing
  OpenRight,   // CheckOpenRight: "You do not have permission to do this task", then the silent abort
  Premission,  // "You have no premission to do this task" (translated in Arabic sessions), then the abort
  Silent,      // a refusal does nothing
};

// Everything about a service but its signature.
struct ServiceName {
  const char* Name;     // unique in the program; the name RunOpener and the named commands find it by
  const char* English;  // how the "not available yet" answer names it; empty: the default says nothing
  const char* Arabic;
  ServiceCheck Check;
  const char* Key;  // the screen key whose Open right Check asks for

  // The key whose Open right the default checks; empty when it checks none.
  constexpr std::string_view OpenKey() const { return Check == ServiceCheck::None ? "" : Key; }
};

// Tells the user plainly that a screen is not part of this build yet, naming it in the session's language.
void ShowNotAvailableYet(std::string_view EnglishName, std::string_view ArabicName);

namespace service_detail {

// A provider: a std::function of the service's signature behind its signature's type, and the key it was
// provided for (none when provided by name).
struct Provider {
  const std::type_info* Signature = nullptr;
  std::shared_ptr<const void> Routine;
  const ServiceName* Key = nullptr;
};

// The provider stored under Key's name; empty when there is none. One of another signature, or provided for
// another key of the same name, is a program error (std::logic_error): two services declared under one name.
Provider Find(const ServiceName& Key, const std::type_info& Signature);
// Stores Next under Name (an empty routine removes the provider) and gives back the one it replaces.
Provider Exchange(std::string_view Name, Provider Next);
// A service's default: its rights check, then "not available yet".
void RunDefault(const ServiceName& Service);

template <class Signature>
Provider Wrap(std::function<Signature> Routine, const ServiceName* Key) {
  if (!Routine) return {&typeid(Signature), nullptr, Key};
  return {&typeid(Signature), std::make_shared<const std::function<Signature>>(std::move(Routine)), Key};
}

}  // namespace service_detail

template <class Signature>
class Service;

template <class R, class... Args>
class Service<R(Args...)> {
 public:
  using Signature = R(Args...);
  using Routine = std::function<Signature>;

  constexpr Service(const char* Name, const char* English = "", const char* Arabic = "",
                    ServiceCheck Check = ServiceCheck::None, const char* Key = "")
      : info_{Name, English, Arabic, Check, Key} {}
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Runs the provider, or the default.
  R operator()(Args... args) const {
    const service_detail::Provider p = service_detail::Find(info_, typeid(Signature));
    if (p.Routine) return (*static_cast<const Routine*>(p.Routine.get()))(std::forward<Args>(args)...);
    service_detail::RunDefault(info_);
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
// arguments on the same storage: RegisterOpener provides one by name (start-up only), UnregisterOpener
// removes it, and RunOpener (service_openers.h) runs it.
void RegisterOpener(std::string_view Name, std::function<void()> Routine);
void UnregisterOpener(std::string_view Name);
// The opener stored under Name; empty when there is none or the name holds a service with arguments.
std::function<void()> FindOpener(std::string_view Name);

}  // namespace core
