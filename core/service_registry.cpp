/*
 * Keeps one table from service name to provider and decides who may run what it holds. Every
 * change goes through Exchange, which stores, replaces or removes an entry and hands back the old
 * one. Find serves callers holding a typed key and throws on a mismatch, while FindOpener serves
 * callers with just a name and answers with an empty provider. Checking rights is separate, in
 * Admit, so a caller must ask it before running what it found.
 */
#include "core/service_registry.h"

#include <map>
#include <stdexcept>
#include <string>

#include "core/log_file.h"
#include "core/messages.h"
#include "core/screen_rights.h"
#include "platform/web/session.h"

namespace core {
namespace {

// Written only at start (and by tests between their events), so read without a lock.
std::map<std::string, service_detail::Provider, std::less<>>& Providers() {
  // Built at first use, so start-up code in any order can register. The transparent comparison
  // lets a string_view be looked up without making a string.
  static std::map<std::string, service_detail::Provider, std::less<>> providers;
  return providers;
}

[[noreturn]] void DeclaredTwice(std::string_view name) {
  throw std::logic_error("Two services are declared under the name \"" + std::string(name) + "\".");
}

// Whether a stored provider and another for the same name can be one service's.
bool SameService(const service_detail::Provider& stored, const service_detail::Provider& other) {
  if (*stored.Signature != *other.Signature) return false;
  return !stored.Key || !other.Key || stored.Key == other.Key;
}

}  // namespace

namespace service_detail {

Provider Find(const ServiceName& Key, const std::type_info& Signature) {
  auto& providers = Providers();
  auto it = providers.find(Key.Name);
  if (it == providers.end()) return {};
  Provider asked;
  asked.Signature = &Signature;
  asked.Key = &Key;
  // Keys are compared by address. An entry provided by name has no key and matches any key of the
  // same signature.
  if (!SameService(it->second, asked)) DeclaredTwice(Key.Name);
  // A copy, whose shared pointer keeps the routine alive even if the entry is replaced while it
  // runs.
  return it->second;
}

Provider Exchange(std::string_view Name, Provider Next) {
  auto& providers = Providers();
  auto it = providers.find(Name);
  Provider previous;
  if (it != providers.end()) {
    // Checked before anything moves, so a throw leaves the table unchanged. Next needs its
    // Signature even when it removes an entry, since it is compared here.
    if (!SameService(it->second, Next)) DeclaredTwice(Name);
    previous = std::move(it->second);
    // An entry without a routine is never stored, so being in the table means being provided.
    if (Next.Routine) {
      it->second = std::move(Next);
    } else {
      providers.erase(it);
    }
  } else if (Next.Routine) {
    providers.emplace(std::string(Name), std::move(Next));
  }
  return previous;
}

Provider FindOpener(std::string_view Name) {
  auto& providers = Providers();
  auto it = providers.find(Name);
  // A service with arguments is treated as absent, since a bare name has no arguments to give it.
  if (it == providers.end() || *it->second.Signature != typeid(void())) return {};
  return it->second;
}

bool Admit(ServiceCheck Check, std::string_view Key) {
  switch (Check) {
    case ServiceCheck::None:
      return true;
    case ServiceCheck::OpenRight:
    // Same check as OpenRight; the two differ in OpenKey, which hides or shows the button.
    case ServiceCheck::Guard:
      return RequireRight({Key, "Open"});
    case ServiceCheck::Premission:
      return RequireRight({Key, "Open", Refusal::NoPremission});
    case ServiceCheck::Silent:
      return RequireRight({Key, "Open", Refusal::Silent});
  }
  // Reached for a value outside the enumeration, which is refused.
  return false;
}

void SayNotAvailable(const ServiceName& Service) {
  if (*Service.English != '\0') ShowNotAvailableYet(Service.English, Service.Arabic);
}

void RequireWellFormed(std::string_view Name, ServiceCheck Check, std::string_view Key) {
  // Both sides true or both false pass: None with an empty key is accepted, Guard with an empty
  // key throws.
  if ((Check == ServiceCheck::None) != Key.empty())
    throw std::logic_error("The service \"" + std::string(Name) +
                           "\" names a screen key exactly when it checks a right.");
}

}  // namespace service_detail

void ShowNotAvailableYet(std::string_view EnglishName, std::string_view ArabicName) {
  web::Text text{
      .en = "The screen \"" + std::string(EnglishName) + "\" is not available yet in this version.",
      .ar = "الشاشة «" + std::string(ArabicName) + "» غير متاحة بعد في هذا الإصدار من البرنامج."};
  // Code running outside a session has no user to tell, so the English text goes to the log.
  if (web::Session* session = web::Session::current()) {
    session->ShowMessage(text);
  } else {
    WriteLog(text.en);
  }
}

void RegisterOpener(std::string_view Name, ServiceCheck Check, std::string_view Key,
                    std::function<void()> Routine) {
  service_detail::RequireWellFormed(Name, Check, Key);
  // The null key lets a routine given by name stand in for a declared service of no arguments. An
  // empty Routine removes the entry.
  service_detail::Provider p{&typeid(void()), nullptr, nullptr, Check, std::string(Key)};
  if (Routine) p.Routine = std::make_shared<const std::function<void()>>(std::move(Routine));
  service_detail::Exchange(Name, std::move(p));
}

void UnregisterOpener(std::string_view Name) {
  // Without this test, a name held by a service with arguments would make Exchange throw.
  if (IsOpenerRegistered(Name))
    service_detail::Exchange(Name, {&typeid(void()), nullptr, nullptr, ServiceCheck::None, ""});
}

bool IsOpenerRegistered(std::string_view Name) {
  return service_detail::FindOpener(Name).Routine != nullptr;
}

std::vector<std::string> RegisteredOpeners() {
  std::vector<std::string> names;
  for (const auto& [name, provider] : Providers()) {
    if (*provider.Signature == typeid(void())) names.push_back(name);
  }
  return names;
}

}  // namespace core
