// Internal: draws a chart object (one bar series: a bar per row, its label under it, a value axis with
// round steps) onto a Cairo context in page pixels.
#pragma once

#include <pango/pangocairo.h>

#include "platform/report/layout_document.h"

namespace report {

void DrawBarChart(cairo_t* cr, PangoContext* context, const LayoutObject& chart);

// A "nice" axis step (1, 2 or 5 times a power of ten) giving about `ticks` steps up to `range`.
double NiceStep(double range, int ticks);

}  // namespace report
