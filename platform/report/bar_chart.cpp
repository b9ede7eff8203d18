/*
 * Draws one series of bars inside a layout object's box, with strips kept free for the title
 * above, the axis labels at the left and the bar labels below. The value range is stretched to
 * include zero and then out to whole axis steps. One mapping from value to pixel serves the grid,
 * the axes and the bars, so they line up.
 */
#include "platform/report/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "platform/report/cairo_draw.h"
#include "platform/report/value_format.h"

namespace report {

// For a range of 43 and 5 ticks, raw is 8.6 and power is 1; 1, 2 and 5 are too small, so the step
// is 10.
double NiceStep(double range, int ticks) {
  if (range <= 0 || ticks <= 0) return 1;
  double raw = range / ticks;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

void DrawBarChart(cairo_t* cr, PangoContext* context, const LayoutObject& c) {
  const double title_h = c.title.empty() ? 0 : 20, label_h = 18, axis_w = 56, pad = 6;
  if (!c.title.empty())
    DrawText(cr, context, LabelBox(c.title, c.x, c.y + 2, c.width, title_h, HAlign::Center, 10));
  double left = c.x + axis_w, right = c.x + c.width - pad;
  double top = c.y + title_h + pad, bottom = c.y + c.height - label_h;
  if (right <= left || bottom <= top) return;

  double high = 0, low = 0;
  for (double v : c.values) {
    high = std::max(high, v);
    low = std::min(low, v);
  }
  // With no values, or only zeros, this keeps y_of from dividing by zero.
  if (high == low) high = low + 1;
  double step = NiceStep(high - low, 5);
  // Values from 3 to 43 give a step of 10 and an axis from 0 to 50.
  high = std::ceil(high / step) * step;
  low = std::floor(low / step) * step;
  auto y_of = [&](double v) { return bottom - (v - low) / (high - low) * (bottom - top); };

  // Value axis with its steps and light grid lines.
  cairo_set_line_width(cr, 0.5);
  // The half step of slack keeps the top line when repeated addition lands slightly above high.
  for (double v = low; v <= high + step / 2; v += step) {
    double y = y_of(v);
    SetColor(cr, 0xD0D0D0);
    cairo_move_to(cr, left, y);
    cairo_line_to(cr, right, y);
    cairo_stroke(cr);
    DrawText(cr, context,
             LabelBox(FormatFloatPicture("#,##0.##", db::Variant(v)), c.x, y - 8, axis_w - 4, 16,
                      HAlign::Right, 7));
  }
  SetColor(cr, 0x000000);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, left, bottom);
  cairo_move_to(cr, left, y_of(0));
  cairo_line_to(cr, right, y_of(0));
  cairo_stroke(cr);

  size_t n = c.values.size();
  if (n == 0) return;
  double slot = (right - left) / static_cast<double>(n);
  for (size_t i = 0; i < n; ++i) {
    double x = left + slot * static_cast<double>(i) + slot * 0.2;
    double y0 = y_of(0), y1 = y_of(c.values[i]);
    SetColor(cr, c.mark_color);
    // A negative bar hangs from the zero line, so its top edge is y0 instead of y1.
    cairo_rectangle(cr, x, std::min(y0, y1), slot * 0.6, std::fabs(y1 - y0));
    cairo_fill(cr);
    if (i < c.labels.size())
      DrawText(cr, context,
               LabelBox(c.labels[i], left + slot * static_cast<double>(i), bottom + 1, slot, label_h - 2,
                        HAlign::Center, 7));
  }
}

}  // namespace report
