#include "platform/report/pango_text.h"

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

PangoLayout* CreateTextLayout(PangoContext* context, const LayoutObject& o) {
  // The paragraph direction lives on the context; set it before the layout itemizes.
  pango_context_set_base_dir(context, o.rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_WEAK_LTR);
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

  if (o.font.underline || o.font.strikeout) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (o.font.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (o.font.strikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  if (g_utf8_validate(o.text.data(), static_cast<gssize>(o.text.size()), nullptr)) {
    pango_layout_set_text(layout, o.text.c_str(), static_cast<int>(o.text.size()));
  } else {
    // Text from old data in another encoding: print what is readable, a replacement mark for the rest.
    gchar* valid = g_utf8_make_valid(o.text.data(), static_cast<gssize>(o.text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
  }

  double inner = o.width - 2 * o.gap_x;
  if (o.word_wrap && inner > 0) {
    pango_layout_set_width(layout, static_cast<int>(inner * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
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
        pango_layout_set_alignment(layout, o.rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout, TRUE);
        break;
    }
  }
  return layout;
}

TextBox MeasureLayout(PangoLayout* layout, const LayoutObject&) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return TextBox{static_cast<double>(logical.x) / PANGO_SCALE,
                 static_cast<double>(logical.width) / PANGO_SCALE,
                 static_cast<double>(logical.height) / PANGO_SCALE};
}

void LayoutOrigin(const LayoutObject& o, const TextBox& box, double& x, double& y) {
  double inner_w = o.width - 2 * o.gap_x;
  x = o.x + o.gap_x;
  if (!(o.word_wrap && inner_w > 0)) {
    // Unwrapped text is aligned here, since a layout without a width has nothing to align within.
    if (o.halign == HAlign::Right || (o.halign == HAlign::Justify && o.rtl))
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
