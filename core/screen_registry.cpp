/*
 * Keeps one process-wide list of screens behind Registry(), to which registration appends and
 * which the caption look-ups search from the front.
 */
#include "core/screen_registry.h"

#include "core/screen_catalogue.h"
#include "core/uni_main_module.h"

namespace core {
namespace {

// The list is built from the catalogue during the first call, whoever makes it, so an entry added
// by RegisterScreen comes after the catalogue's.
std::vector<TScreen_List>& Registry() {
  static std::vector<TScreen_List> registry = [] {
    std::vector<TScreen_List> entries;
    for (const auto& e : ScreenCatalogue()) entries.push_back({e.key, e.english, e.arabic});
    return entries;
  }();
  return registry;
}

// The pointer refers into the vector; a later RegisterScreen may reallocate it, so use the result
// at once and don't keep it.
const TScreen_List* FindFirst(std::string_view key) {
  for (const auto& entry : Registry()) {
    if (entry.Key == key) return &entry;
  }
  return nullptr;
}

}  // namespace

void RegisterScreen(std::string_view Key, std::string_view ScreenNameE, std::string_view ScreenNameA) {
  Registry().push_back({std::string(Key), std::string(ScreenNameE), std::string(ScreenNameA)});
}

const std::vector<TScreen_List>& ScreenRegistry() {
  return Registry();
}

std::string ScreenCaption(std::string_view ScreenKey, bool arabic) {
  const TScreen_List* entry = FindFirst(ScreenKey);
  if (!entry) return {};
  return arabic ? entry->ScreenNameA : entry->ScreenNameE;
}

void GetScreenCaption(std::string_view ScreenKey, std::string& Caption) {
  Caption = ScreenCaption(ScreenKey, CurrentIsArabic());
}

bool IsScreenRegistered(std::string_view ScreenKey) {
  return FindFirst(ScreenKey) != nullptr;
}

}  // namespace core
