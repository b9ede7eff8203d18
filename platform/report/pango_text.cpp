#include "platform/report/pango_text.h"

#include <algorithm>

#include "platform/report/bidi_runs.h"
#include "platform/report/font_map.h"

namespace report {

void PrepareTextContext(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(context, 96);
}

bool ParagraphRightToLeft(const LayoutObject& o) {
  return o.rtl && HasRightToLeftLetter(o.text);
}

bool LayoutHasWidth(const LayoutObject& o) {
  return (o.word_wrap || o.clipped) && o.width - 2 * o.gap_x > 0;
}

LayoutObject TextFrame(const LayoutObject& o) {
  LayoutObject f = o;
  f.rotation = 0;
  f.x = f.y = 0;
  if (o.rotation == 90 || o.rotation == 270) {
    std::swap(f.width, f.height);
    std::swap(f.gap_x, f.gap_y);
  }
  return f;
}

void TurnToFrame(cairo_t* cr, const LayoutObject& o) {
  switch (o.rotation) {
    case 90:  // reads upwards: the frame's top edge lies along the box's left side
      cairo_translate(cr, o.x, o.y + o.height);
      cairo_rotate(cr, -G_PI / 2);
      break;
    case 180:
      cairo_translate(cr, o.x + o.width, o.y + o.height);
      cairo_rotate(cr, G_PI);
      break;
    case 270:  // reads downwards
      cairo_translate(cr, o.x + o.width, o.y);
      cairo_rotate(cr, G_PI / 2);
      break;
    default:
      break;
  }
}

void FrameToPage(const LayoutObject& o, double x, double y, double w, double h, double& px, double& py,
                 double& pw, double& ph) {
  switch (o.rotation) {
    case 90:
      px = o.x + y;
      py = o.y + o.height - (x + w);
      pw = h;
      ph = w;
      break;
    case 180:
      px = o.x + o.width - (x + w);
      py = o.y + o.height - (y + h);
      pw = w;
      ph = h;
      break;
    case 270:
      px = o.x + o.width - (y + h);
      py = o.y + x;
      pw = h;
      ph = w;
      break;
    default:
      px = o.x + x;
      py = o.y + y;
      pw = w;
      ph = h;
      break;
  }
}

namespace {

// The layout of a text laid out level in o's box (a turned text's frame).
PangoLayout* CreateFrameLayout(PangoContext* context, const LayoutObject& o) {
  const bool rtl = ParagraphRightToLeft(o);
  // The paragraph direction lives on the context; set it before the layout itemizes.
  pango_context_set_base_dir(context, rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_WEAK_LTR);
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_auto_dir(layout, FALSE);  // alignment stays visual for Arabic paragraphs

  PangoFontDescription* font = pango_font_description_new();
  std::string family = MapFontFamily(o.font.name);
  pango_font_description_set_family(font, family.c_str());
  pango_font_description_set_size(font, static_cast<gint>(o.font.size * PANGO_SCALE));
  pango_font_description_set_weight(font, o.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, o.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);

  PangoAttrList* attrs = pango_attr_list_new();
  // A word broken at the end of a line gets no hyphen: headers and names print as they are written.
  pango_attr_list_insert(attrs, pango_attr_insert_hyphens_new(FALSE));
  if (o.font.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (o.font.strikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  if (g_utf8_validate(o.text.data(), static_cast<gssize>(o.text.size()), nullptr)) {
    // Numbers, ranges and codes among Arabic keep their own order (bidi_runs.h).
    const std::string text = IsolateLeftToRightRuns(o.text).text;
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  } else {
    // Text from old data in another encoding: print what is readable, a replacement mark for the rest.
    gchar* valid = g_utf8_make_valid(o.text.data(), static_cast<gssize>(o.text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
  }

  if (LayoutHasWidth(o)) {
    const double inner = o.width - 2 * o.gap_x;
    pango_layout_set_width(layout, static_cast<int>(inner * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (o.clipped) {
      // What the box cuts off is marked with an ellipsis at the end of the text, never cut mid-letter: one
      // line per paragraph when the memo does not wrap, else the lines the box holds (all of them when the
      // memo grows to its text).
      const double innerHeight = o.height - 2 * o.gap_y;
      if (o.word_wrap && !o.stretches && innerHeight > 0) {
        // Counted on the laid-out lines: Pango's own count by height goes by the metrics of the whole font
        // list, and the Arabic face behind every Latin one would allow a single line.
        int fit = 0;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
          PangoRectangle line;
          pango_layout_iter_get_line_extents(iter, nullptr, &line);
          if (static_cast<double>(line.y + line.height) / PANGO_SCALE > innerHeight + 0.5) break;
          ++fit;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        pango_layout_set_height(layout, -std::max(fit, 1));
      }
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    switch (o.halign) {
      case HAlign::Left:
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        break;
      case HAlign::Center:
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        break;
      case HAlign::Right:
        pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
        break;
      case HAlign::Justify:
        pango_layout_set_alignment(layout, rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout, TRUE);
        break;
    }
  }
  return layout;
}

}  // namespace

PangoLayout* CreateTextLayout(PangoContext* context, const LayoutObject& o) {
  return o.rotation ? CreateFrameLayout(context, TextFrame(o)) : CreateFrameLayout(context, o);
}

bool TextFitsBox(PangoContext* context, const LayoutObject& o) {
  LayoutObject loose = TextFrame(o);
  loose.clipped = false;  // no ellipsis: what the text needs, not what the box shows
  PangoLayout* layout = CreateTextLayout(context, loose);
  if (o.word_wrap) pango_layout_set_wrap(layout, PANGO_WRAP_WORD);  // a word too wide shows as too wide
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const int lines = pango_layout_get_line_count(layout);
  g_object_unref(layout);
  const double width = static_cast<double>(logical.width) / PANGO_SCALE;
  const double height = static_cast<double>(logical.height) / PANGO_SCALE;
  if (width > loose.width - 2 * loose.gap_x + 0.5) return false;
  if (lines <= 1) return true;
  return height <= loose.height - 2 * loose.gap_y + 0.5;
}

TextBox MeasureLayout(PangoLayout* layout, const LayoutObject&) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return TextBox{static_cast<double>(logical.x) / PANGO_SCALE,
                 static_cast<double>(logical.width) / PANGO_SCALE,
                 static_cast<double>(logical.height) / PANGO_SCALE, pango_layout_get_line_count(layout)};
}

void LayoutOrigin(const LayoutObject& o, const TextBox& box, double& x, double& y) {
  double inner_w = o.width - 2 * o.gap_x;
  x = o.x + o.gap_x;
  if (!LayoutHasWidth(o)) {
    // Unwrapped text is aligned here, since a layout without a width has nothing to align within.
    if (o.halign == HAlign::Right || (o.halign == HAlign::Justify && ParagraphRightToLeft(o)))
      x += inner_w - box.width - box.left;
    else if (o.halign == HAlign::Center)
      x += (inner_w - box.width) / 2 - box.left;
  }
  double inner_h = o.height - 2 * o.gap_y;
  y = o.y + o.gap_y;
  if (o.valign == VAlign::Bottom)
    y += inner_h - box.height;
  else if (o.valign == VAlign::Center)
    y += (inner_h - box.height) / 2;
}

}  // namespace report
