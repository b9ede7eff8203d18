// Internal: small Cairo helpers shared by the PDF writer and the chart.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>

#include "platform/report/layout_document.h"

namespace report {

void SetColor(cairo_t* cr, uint32_t rgb);
// Draws o.text as a memo would (font, alignment, direction, padding) in o's box.
void DrawText(cairo_t* cr, PangoContext* context, const LayoutObject& o);
// A plain text box for labels drawn by the engine itself (chart labels and axis).
LayoutObject LabelBox(std::string text, double x, double y, double width, double height, HAlign align,
                      double size);

}  // namespace report
