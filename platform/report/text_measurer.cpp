#include "platform/report/text_measurer.h"

#include "platform/report/bidi_runs.h"
#include "platform/report/pango_text.h"

// Fontconfig keeps its configuration and caches until the process ends, by design; the sanitizers of
// debug builds would report them as leaks in every program that renders a report.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace report {

struct TextMeasurer::Impl {
  PangoContext* context = nullptr;
};

TextMeasurer::TextMeasurer() : impl_(std::make_unique<Impl>()) {
  // The default font map is per thread in Pango, so concurrent reports in different sessions are safe.
  impl_->context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PrepareTextContext(impl_->context);
}

TextMeasurer::~TextMeasurer() {
  g_object_unref(impl_->context);
}

void TextMeasurer::Measure(LayoutObject& o) {
  if (o.text.empty()) {
    o.text_left = o.text_right = o.x + o.gap_x;
    o.text_height = 0;
    o.text_lines = 0;
    o.text_cut = false;
    return;
  }
  if (o.auto_shrink && o.clipped) {
    // By half points, down to seven tenths of the designed size; what still does not fit is cut.
    const double smallest = o.font.size * 0.7;
    while (o.font.size - 0.5 >= smallest && !TextFitsBox(impl_->context, o)) o.font.size -= 0.5;
  }
  PangoLayout* layout = CreateTextLayout(impl_->context, o);
  const LayoutObject frame = TextFrame(o);
  TextBox box = MeasureLayout(layout, frame);
  double x, y;
  LayoutOrigin(frame, box, x, y);
  // Where the text stands on the page: across its lines left to right, and how tall it runs.
  double px, py, pw, ph;
  FrameToPage(o, x + box.left, y, box.width, box.height, px, py, pw, ph);
  o.text_left = px;
  o.text_right = px + pw;
  o.text_height = ph;
  o.text_lines = box.lines;
  o.text_cut = pango_layout_is_ellipsized(layout);
  g_object_unref(layout);
}

size_t TextMeasurer::FitLines(const LayoutObject& o, double max_text_height) {
  if (o.text.empty()) return 0;
  if (!g_utf8_validate(o.text.data(), static_cast<gssize>(o.text.size()), nullptr)) return o.text.size();
  PangoLayout* layout = CreateTextLayout(impl_->context, o);
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  size_t fits = o.text.size();
  do {
    PangoRectangle line;
    pango_layout_iter_get_line_extents(iter, nullptr, &line);
    if (static_cast<double>(line.y + line.height) / PANGO_SCALE > max_text_height) {
      // The layout's text has the marks that isolate numbers (bidi_runs.h): its offset is turned into
      // the memo text's.
      fits = SourceOffset(IsolateLeftToRightRuns(o.text),
                          static_cast<size_t>(pango_layout_iter_get_line_readonly(iter)->start_index));
      break;
    }
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  g_object_unref(layout);
  return fits;
}

}  // namespace report
