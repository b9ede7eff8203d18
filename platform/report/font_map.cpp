/*
 * Looks a template's font name up in a fixed table, trimmed and in lower case, and builds a
 * comma-separated family list from the result. A name outside the table passes through, so a font
 * installed under its own name still works. Amiri closes the list as the fallback.
 */
#include "platform/report/font_map.h"

#include <map>

#include "platform/report/text_util.h"

namespace report {

std::string MapFontFamily(std::string_view template_font) {
  // Keys must be in lower case, because the name is lowered before the lookup and a key with a
  // capital would never match.
  static const std::map<std::string, std::string> known = {{"arial", "Liberation Sans"},
                                                           {"helvetica", "Liberation Sans"},
                                                           {"ms sans serif", "Liberation Sans"},
                                                           {"microsoft sans serif", "Liberation Sans"},
                                                           {"times new roman", "Liberation Serif"},
                                                           {"times", "Liberation Serif"},
                                                           {"courier new", "Liberation Mono"},
                                                           {"courier", "Liberation Mono"},
                                                           {"tahoma", "DejaVu Sans"},
                                                           {"verdana", "DejaVu Sans"},
                                                           {"segoe ui", "DejaVu Sans"},
                                                           {"calibri", "Liberation Sans"},
                                                           // Arabic faces of Windows: Amiri alone.
                                                           {"traditional arabic", "Amiri"},
                                                           {"simplified arabic", "Amiri"},
                                                           {"arabic typesetting", "Amiri"},
                                                           {"andalus", "Amiri"},
                                                           {"arial unicode ms", "DejaVu Sans"}};
  std::string key = LowerAscii(TrimView(template_font));
  // A blank name counts as Arial and gives "Liberation Sans,Amiri".
  if (key.empty()) key = "arial";
  auto it = known.find(key);
  // An unknown name keeps its own capitals and loses only the outer spaces: " Georgia " becomes
  // "Georgia,Amiri".
  std::string family = it != known.end() ? it->second : std::string(TrimView(template_font));
  // Avoids naming the fallback twice.
  if (family == "Amiri") return family;
  return family + ",Amiri";
}

}  // namespace report
