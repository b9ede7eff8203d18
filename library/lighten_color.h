// Colours as the system stores them: 0x00BBGGRR, or a system colour 0xFF0000nn (index nn).
#pragma once

#include <cstdint>

namespace lib {

using TColor = int32_t;

// The RGB value of a colour; a system colour becomes the usual default of that element.
TColor ColorToRGB(TColor color);
// Adds amount to red, green and blue, each limited to 0..255 (a negative amount darkens).
TColor LightenColor(TColor color, int amount);

}  // namespace lib
