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

// The default's rights check; false when the service is to stop without a word.
bool PassesCheck(const ServiceName& s) {
  switch (s.Check) {
    case ServiceCheck::None:
      return true;
    case ServiceCheck::OpenRight:
      return CheckOpenRight(s.Key);
    case ServiceCheck::Premission:
      if (!CheckPermission(s.Key, "Open"))
        TranslateAndAbort("You have no premission to do this task", nullptr);
      return true;
    case ServiceCheck::Silent:
      return CheckPermission(s.Key, "Open");
  }
  return false;
}

}  // namespace

namespace service_detail {

Provider Find(const ServiceName& Key, const std::type_info& Signature) {
  auto& providers = Providers();
  auto it = providers.find(Key.Name);
  if (it == providers.end()) return {};
  if (!SameService(it->second, {&Signature, nullptr, &Key})) DeclaredTwice(Key.Name);
  return it->second;
}

Provider Exchange(std::string_view Name, Provider Next) {
  auto& providers = Providers();
  auto it = providers.find(Name);
  Provider previous;
  if (it != providers.end()) {
    if (!SameService(it->second, Next)) DeclaredTwice(Name);
    previous = std::move(it->second);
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

void RunDefault(const ServiceName& Service) {
  if (PassesCheck(Service) && *Service.English != '\0') ShowNotAvailableYet(Service.English, Service.Arabic);
}

}  // namespace service_detail

void ShowNotAvailableYet(std::string_view EnglishName, std::string_view ArabicName) {
  web::Text text("The screen \"" + std::string(EnglishName) + "\" is not available yet in this version.",
                 "الشاشة «" + std::string(ArabicName) + "» غير متاحة بعد في هذا الإصدار من البرنامج.");
  if (web::Session* session = web::Session::current()) {
    session->ShowMessage(text);
  } else {
    WriteLog(text.en);
  }
}

void RegisterOpener(std::string_view Name, std::function<void()> Routine) {
  service_detail::Exchange(Name, service_detail::Wrap(std::move(Routine), nullptr));
}

void UnregisterOpener(std::string_view Name) {
  if (FindOpener(Name))
    service_detail::Exchange(Name, service_detail::Wrap(std::function<void()>(), nullptr));
}

std::function<void()> FindOpener(std::string_view Name) {
  auto& providers = Providers();
  auto it = providers.find(Name);
  if (it == providers.end() || *it->second.Signature != typeid(void())) return {};
  return *static_cast<const std::function<void()>*>(it->second.Routine.get());
}

}  // namespace core
