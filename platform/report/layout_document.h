// The prepared report: pages of placed objects with their final texts and boxes. The PDF writer draws
// exactly this, and tests assert on it (pdftotext cannot be trusted with Arabic).
// Coordinates are pixels at 96 dpi from the page's top-left corner (0.75 PDF points each).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/template_model.h"

namespace report {

struct LayoutObject {
  ViewKind kind = ViewKind::Memo;
  std::string name;  // the template object's name
  std::string band;  // the band it was printed with
  double x = 0, y = 0, width = 0, height = 0;

  // Memo: the final text and how it is set; text_left/text_right: where the text's lines actually start
  // and end inside the page (the widest line), measured with the fonts used for the PDF; text_lines: how
  // many lines it prints (after an ellipsis cut).
  std::string text;
  FontSpec font;
  FrameSpec frame;
  uint32_t fill = 0xFFFFFFFF;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool word_wrap = true, rtl = false, clipped = false;
  bool auto_shrink = false;  // clipped text that does not fit is set smaller first (font.size is the result)
  bool stretches = false;  // grows to its text: a clipped memo that stretches is not cut at its box's height
  int rotation = 0;        // degrees counter-clockwise, a quarter turn at a time; the box stays as placed
  double gap_x = 2, gap_y = 1;
  double text_left = 0, text_right = 0, text_height = 0;
  int text_lines = 0;
  bool text_cut = false;  // an ellipsis stands where the box cut the text

  ShapeKind shape = ShapeKind::Rectangle;
  std::shared_ptr<const std::string> png;
  bool keep_aspect = true;
  bool checked = false;
  uint32_t mark_color = 0;  // check mark, chart bars

  // Chart: one bar per row.
  std::vector<std::string> labels;
  std::vector<double> values;
  std::string title;

  // QR code: modules row by row (true = dark), side length in modules, quiet zone included.
  std::vector<bool> modules;
  int module_count = 0;
};

struct LayoutPage {
  double width = 0, height = 0;  // pixels
  std::vector<LayoutObject> objects;

  // The objects whose text equals `text`, in placing order.
  std::vector<const LayoutObject*> FindText(const std::string& text) const;
  const LayoutObject* FindName(const std::string& name) const;
};

struct LayoutDocument {
  std::vector<LayoutPage> pages;
};

}  // namespace report
