/*
 * Resolves a stored colour to plain channel values and shifts its three channels by one amount.
 * LightenColor goes through ColorToRGB first, so a system colour is lightened from its table
 * entry, and the result is a plain colour with a zero top byte.
 */
#include "library/lighten_color.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace lib {

namespace {
// The usual default colours of the screen elements (index of a system colour), as 0x00BBGGRR.
constexpr std::array<uint32_t, 31> kSystemColors = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
    0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xC8D0D4};
}  // namespace

TColor ColorToRGB(TColor color) {
  const uint32_t value = static_cast<uint32_t>(color);
  if ((value & 0xFF000000u) == 0xFF000000u) {
    // The low byte alone picks the entry; an index of 31 or more gives 0, black.
    const uint32_t index = value & 0xFFu;
    return static_cast<TColor>(index < kSystemColors.size() ? kSystemColors[index] : 0);
  }
  return static_cast<TColor>(value & 0x00FFFFFFu);
}

TColor LightenColor(TColor color, int amount) {
  const uint32_t rgb = static_cast<uint32_t>(ColorToRGB(color));
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Summed in 64 bits so that a huge amount cannot overflow before the clamp: 0x80 + 200 = 328
    // becomes 255.
    const int64_t channel = std::clamp<int64_t>(static_cast<int64_t>((rgb >> shift) & 0xFF) + amount, 0, 255);
    result |= static_cast<uint32_t>(channel) << shift;
  }
  return static_cast<TColor>(result);
}

}  // namespace lib
