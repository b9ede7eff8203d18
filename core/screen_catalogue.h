// The screens of the whole program as they are registered at start, in registration order: every key a
// screen checks rights for, with its captions. Keys that two screens register appear twice.
#pragma once

#include <span>

namespace core {

struct ScreenCatalogueEntry {
  const char* key;
  const char* english;
  const char* arabic;
};

std::span<const ScreenCatalogueEntry> ScreenCatalogue();

}  // namespace core
