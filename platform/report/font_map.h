// Maps the Windows font names of templates to the fonts installed here, as a Pango family list with the
// Arabic fallback last ("Liberation Sans,Amiri"): Latin text keeps the metric twin of the Windows font,
// Arabic text gets a Naskh face with proper joining.
#pragma once

#include <string>
#include <string_view>

namespace report {

std::string MapFontFamily(std::string_view template_font);

}  // namespace report
