/*
 * Draws a layout object's text with Pango at the place that its box and alignment give, and builds
 * such objects for plain labels. DrawText keeps its clip and rotation between a save and a
 * restore, so the caller's Cairo state comes back unchanged.
 */
#include "platform/report/cairo_draw.h"

#include "platform/report/pango_text.h"

namespace report {

void SetColor(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void DrawText(cairo_t* cr, PangoContext* context, const LayoutObject& o) {
  if (o.text.empty()) return;
  PangoLayout* layout = CreateTextLayout(context, o);
  double x, y;
  cairo_save(cr);
  // The clip is set before TurnToFrame, so it is the object's own box in the caller's coordinates.
  if (o.clipped) {
    cairo_rectangle(cr, o.x, o.y, o.width, o.height);
    cairo_clip(cr);
  }
  if (o.rotation) {
    const LayoutObject frame = TextFrame(o);
    LayoutOrigin(frame, MeasureLayout(layout, frame), x, y);
    TurnToFrame(cr, o);
  } else {
    LayoutOrigin(o, MeasureLayout(layout, o), x, y);
  }
  SetColor(cr, o.font.color);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}

// One unwrapped, clipped line: a label too long for its box is cut there instead of running over
// its neighbours.
LayoutObject LabelBox(std::string text, double x, double y, double width, double height, HAlign align,
                      double size) {
  LayoutObject o;
  o.text = std::move(text);
  o.x = x;
  o.y = y;
  o.width = width;
  o.height = height;
  o.halign = align;
  o.valign = VAlign::Center;
  o.word_wrap = false;
  o.clipped = true;
  o.gap_x = 1;
  o.gap_y = 0;
  o.font.size = size;
  return o;
}

}  // namespace report
