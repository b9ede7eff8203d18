// Internal: how a memo's text becomes a Pango layout, shared by the measurer (during layout) and the PDF
// writer, so what was measured is what gets drawn. Units are pixels at 96 dpi; font sizes are points.
// Pango-facing header: include it only from the engine's own sources.
#pragma once

#include <pango/pangocairo.h>

#include "platform/report/layout_document.h"

namespace report {

// Sets unhinted metrics and 96 dpi on a context, so measuring and drawing agree.
void PrepareTextContext(PangoContext* context);

// A layout of o.text in o's font, wrapped to o's inner width when o.word_wrap, aligned visually
// (auto direction off; RTLReading makes the paragraph right to left). Caller unrefs.
PangoLayout* CreateTextLayout(PangoContext* context, const LayoutObject& o);

// Where the layout's text sits relative to the layout's origin (pixels): left edge, width, height.
struct TextBox {
  double left = 0, width = 0, height = 0;
};
TextBox MeasureLayout(PangoLayout* layout, const LayoutObject& o);

// The layout's origin inside the page for drawing o.
void LayoutOrigin(const LayoutObject& o, const TextBox& box, double& x, double& y);

}  // namespace report
