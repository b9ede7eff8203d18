// The screen registry: every screen key with its English and Arabic caption, the catalogue of what rights can
// be given. It is filled once, before the first session, and only read afterwards (no locks).
//
// Registration order matters and duplicates are kept: a caption look-up takes the first entry of a key, while
// the full-rights list of an administrator holds every entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

struct TScreen_List {
  std::string Key;
  std::string ScreenNameE;
  std::string ScreenNameA;
};

// Appends an entry; no duplicate check. Only for start-up code that runs before the first session.
void RegisterScreen(std::string_view Key, std::string_view ScreenNameE, std::string_view ScreenNameA);

// Every registration in order: the program's catalogue first, then whatever start-up code added.
const std::vector<TScreen_List>& ScreenRegistry();

// The caption of the first entry whose key equals ScreenKey exactly (case-sensitive), Arabic in an Arabic
// session; empty for a key that is not registered.
void GetScreenCaption(std::string_view ScreenKey, std::string& Caption);
std::string ScreenCaption(std::string_view ScreenKey, bool arabic);
bool IsScreenRegistered(std::string_view ScreenKey);

}  // namespace core
