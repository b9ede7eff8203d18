/*
 * Draws a laid-out document into a PDF file through cairo, one PDF page per layout page and the
 * objects in stored order, so later ones cover earlier ones. WritePdf owns the cairo and Pango
 * objects and sets the page scale; DrawObject chooses the routine by kind, and the routines work
 * in page pixels. A ReportError raised while drawing is held until everything is released, then
 * the file is removed and the error is thrown anew.
 */
#include "platform/report/pdf_writer.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/report/bar_chart.h"
#include "platform/report/cairo_draw.h"
#include "platform/report/pango_text.h"
#include "platform/report/report_error.h"

namespace report {

namespace {

constexpr double kPointsPerPixel = 72.0 / 96.0;
// Equals the default of LayoutObject::fill, so an object whose fill was never set gets no
// background.
constexpr uint32_t kNoColor = 0xFFFFFFFF;

// Feeds cairo PNG bytes from memory. It holds only a pointer, so the string must outlive the
// decoding call.
struct PngReader {
  const std::string* bytes;
  size_t offset = 0;
  static cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    // Cairo needs exactly the length it asks for; a truncated image therefore ends as an error
    // status on the surface, which DrawPicture checks.
    if (r->offset + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->offset, length);
    r->offset += length;
    return CAIRO_STATUS_SUCCESS;
  }
};

void DrawFrame(cairo_t* cr, const LayoutObject& o) {
  if (!o.frame.Any()) return;
  SetColor(cr, o.frame.color);
  cairo_set_line_width(cr, o.frame.width);
  double l = o.x, t = o.y, r = o.x + o.width, b = o.y + o.height;
  if (o.frame.top) {
    cairo_move_to(cr, l, t);
    cairo_line_to(cr, r, t);
  }
  if (o.frame.bottom) {
    cairo_move_to(cr, l, b);
    cairo_line_to(cr, r, b);
  }
  if (o.frame.left) {
    cairo_move_to(cr, l, t);
    cairo_line_to(cr, l, b);
  }
  if (o.frame.right) {
    cairo_move_to(cr, r, t);
    cairo_line_to(cr, r, b);
  }
  // One stroke draws the chosen sides, centred on the box edges, so half the line width falls
  // outside the box.
  cairo_stroke(cr);
}

void FillBox(cairo_t* cr, const LayoutObject& o) {
  if (o.fill == kNoColor) return;
  SetColor(cr, o.fill);
  cairo_rectangle(cr, o.x, o.y, o.width, o.height);
  cairo_fill(cr);
}

void DrawShape(cairo_t* cr, const LayoutObject& o) {
  double l = o.x, t = o.y, w = o.width, h = o.height;
  cairo_new_path(cr);
  switch (o.shape) {
    case ShapeKind::Rectangle:
      cairo_rectangle(cr, l, t, w, h);
      break;
    case ShapeKind::RoundRectangle: {
      // An eighth of the shorter side: an 80 x 40 box gets a radius of 5. The arcs run clockwise
      // from the top right, cairo joins them with straight lines, and closing the path adds the
      // top edge.
      double r = std::min({w, h}) / 8;
      cairo_new_sub_path(cr);
      cairo_arc(cr, l + w - r, t + r, r, -M_PI / 2, 0);
      cairo_arc(cr, l + w - r, t + h - r, r, 0, M_PI / 2);
      cairo_arc(cr, l + r, t + h - r, r, M_PI / 2, M_PI);
      cairo_arc(cr, l + r, t + r, r, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      break;
    }
    case ShapeKind::Ellipse:
      // A zero scale would put the cairo context into an error state and stop all later drawing.
      if (w > 0 && h > 0) {
        cairo_save(cr);
        cairo_translate(cr, l + w / 2, t + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restored before the stroke, so the outline is not stretched with the circle; the path
        // itself survives the restore.
        cairo_restore(cr);
      }
      break;
    case ShapeKind::Triangle:
      cairo_move_to(cr, l + w / 2, t);
      cairo_line_to(cr, l + w, t + h);
      cairo_line_to(cr, l, t + h);
      cairo_close_path(cr);
      break;
    case ShapeKind::Diagonal1:
      cairo_move_to(cr, l, t + h);
      cairo_line_to(cr, l + w, t);
      break;
    case ShapeKind::Diagonal2:
      cairo_move_to(cr, l, t);
      cairo_line_to(cr, l + w, t + h);
      break;
  }
  // The diagonals are open lines with no inside to fill.
  bool closed = o.shape != ShapeKind::Diagonal1 && o.shape != ShapeKind::Diagonal2;
  if (closed && o.fill != kNoColor) {
    SetColor(cr, o.fill);
    // Keeps the path for the outline stroked below.
    cairo_fill_preserve(cr);
  }
  SetColor(cr, o.frame.color);
  cairo_set_line_width(cr, o.frame.width);
  cairo_stroke(cr);
}

void DrawPicture(cairo_t* cr, const LayoutObject& o) {
  if (!o.png || o.png->empty()) return;
  PngReader reader{o.png.get()};
  cairo_surface_t* image = cairo_image_surface_create_from_png_stream(&PngReader::Read, &reader);
  // On failure cairo returns an error surface, not null, and it must be destroyed as well before
  // the throw.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    throw ReportError("The picture of object " + o.name + " is not a readable PNG image.");
  }
  {
    double iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
    if (iw > 0 && ih > 0 && o.width > 0 && o.height > 0) {
      double sx = o.width / iw, sy = o.height / ih;
      // The smaller factor fits both sides: a 200 x 100 image in a 100 x 100 box is scaled by 0.5
      // to 100 x 50 and moved down by 25.
      if (o.keep_aspect) sx = sy = std::min(sx, sy);
      cairo_save(cr);
      cairo_rectangle(cr, o.x, o.y, o.width, o.height);
      cairo_clip(cr);
      cairo_translate(cr, o.x + (o.width - iw * sx) / 2, o.y + (o.height - ih * sy) / 2);
      cairo_scale(cr, sx, sy);
      cairo_set_source_surface(cr, image, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
  cairo_surface_destroy(image);
}

void DrawCheckBox(cairo_t* cr, const LayoutObject& o) {
  double side = std::min(o.width, o.height);
  // Centres the square in the box: for 30 x 20 the side is 20 and the left edge moves in by 5.
  double l = o.x + (o.width - side) / 2, t = o.y + (o.height - side) / 2;
  SetColor(cr, 0x000000);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, l + 1, t + 1, side - 2, side - 2);
  cairo_stroke(cr);
  if (!o.checked) return;
  SetColor(cr, o.mark_color);
  cairo_set_line_width(cr, std::max(1.5, side / 8));
  cairo_move_to(cr, l + side * 0.2, t + side * 0.55);
  cairo_line_to(cr, l + side * 0.42, t + side * 0.78);
  cairo_line_to(cr, l + side * 0.82, t + side * 0.25);
  cairo_stroke(cr);
}

void DrawQr(cairo_t* cr, const LayoutObject& o) {
  if (o.module_count <= 0) return;
  // The module size comes from the width and serves both directions: 100 pixels for 25 modules
  // gives 4 each.
  double m = o.width / o.module_count;
  // Quiet zone is part of the code: paint it white even where the page behind it is not.
  SetColor(cr, 0xFFFFFF);
  cairo_rectangle(cr, o.x, o.y, o.width, o.height);
  cairo_fill(cr);
  SetColor(cr, 0x000000);
  // Expects module_count squared entries in modules, since the index is not checked.
  for (int y = 0; y < o.module_count; ++y)
    for (int x = 0; x < o.module_count; ++x)
      if (o.modules[static_cast<size_t>(y) * o.module_count + x])
        cairo_rectangle(cr, o.x + x * m, o.y + y * m, m, m);
  // Filling all dark modules as one path keeps touching modules from showing seams between them.
  cairo_fill(cr);
}

void DrawObject(cairo_t* cr, PangoContext* context, const LayoutObject& o) {
  switch (o.kind) {
    case ViewKind::Memo:
    case ViewKind::SystemMemo:
      FillBox(cr, o);
      DrawText(cr, context, o);
      // The frame comes last, so neither background nor content covers it.
      DrawFrame(cr, o);
      break;
    case ViewKind::Line:
      SetColor(cr, o.frame.color);
      cairo_set_line_width(cr, o.frame.width);
      // Runs from the box's top left to its bottom right corner; zero height gives a horizontal
      // line, zero width a vertical one.
      cairo_move_to(cr, o.x, o.y);
      cairo_line_to(cr, o.x + o.width, o.y + o.height);
      cairo_stroke(cr);
      break;
    case ViewKind::Shape:
      // No FillBox here: DrawShape fills just the outline's inside, not the whole box.
      DrawShape(cr, o);
      break;
    case ViewKind::Picture:
      FillBox(cr, o);
      DrawPicture(cr, o);
      DrawFrame(cr, o);
      break;
    case ViewKind::CheckBox:
      FillBox(cr, o);
      DrawCheckBox(cr, o);
      DrawFrame(cr, o);
      break;
    case ViewKind::Chart:
      FillBox(cr, o);
      DrawBarChart(cr, context, o);
      DrawFrame(cr, o);
      break;
    case ViewKind::QrCode:
      FillBox(cr, o);
      DrawQr(cr, o);
      DrawFrame(cr, o);
      break;
  }
}

}  // namespace

void WritePdf(const LayoutDocument& document, const std::string& path) {
  // Only the starting size, since each page sets its own below; without pages 794 x 1123 pixels
  // become 595.5 x 842.25 points, about A4.
  double w = document.pages.empty() ? 794 : document.pages.front().width;
  double h = document.pages.empty() ? 1123 : document.pages.front().height;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), w * kPointsPerPixel, h * kPointsPerPixel);
  cairo_t* cr = cairo_create(surface);
  PangoContext* context = pango_cairo_create_context(cr);
  PrepareTextContext(context);
  std::string fault;
  try {
    for (const LayoutPage& page : document.pages) {
      cairo_pdf_surface_set_size(surface, page.width * kPointsPerPixel, page.height * kPointsPerPixel);
      // Saved and restored per page, or the scales would multiply: 0.75 on the first page, 0.5625
      // on the second.
      cairo_save(cr);
      cairo_scale(cr, kPointsPerPixel, kPointsPerPixel);
      // Must follow the scaling, so that Pango picks up the current transformation.
      pango_cairo_update_context(cr, context);
      for (const LayoutObject& o : page.objects) DrawObject(cr, context, o);
      cairo_restore(cr);
      cairo_show_page(cr);
    }
  } catch (const ReportError& e) {
    fault = e.what();
  }
  g_object_unref(context);
  cairo_destroy(cr);
  // Finishing writes out the rest of the file, so the status is read only afterwards and includes
  // late write errors.
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // A drawing fault takes precedence over the cairo status.
  if (fault.empty() && status != CAIRO_STATUS_SUCCESS)
    fault = std::string("The PDF file could not be written: ") + cairo_status_to_string(status) + ".";
  if (!fault.empty()) {
    std::error_code ignored;
    // The error_code form does not throw when removal fails, so the real fault still reaches the
    // caller.
    std::filesystem::remove(path, ignored);
    throw ReportError(fault);
  }
}

}  // namespace report
