// Internal: how a memo's text becomes a Pango layout, shared by the measurer (during layout) and the PDF
// writer, so what was measured is what gets drawn. Units are pixels at 96 dpi; font sizes are points.
// Pango-facing header: include it only from the engine's own sources.
#pragma once

#include <pango/pangocairo.h>

#include "platform/report/layout_document.h"

namespace report {

// Sets unhinted metrics and 96 dpi on a context, so measuring and drawing agree.
void PrepareTextContext(PangoContext* context);

// Whether o's paragraph runs right to left: RTLReading asks it, and the text holds a right-to-left letter.
// A text of Latin letters, digits and signs alone (a normal range, a unit, an amount, an English name in an
// Arabic template) keeps its own left-to-right order.
bool ParagraphRightToLeft(const LayoutObject& o);
// Whether the layout is given o's inner width: wrapped or clipped text (the layout then aligns it).
bool LayoutHasWidth(const LayoutObject& o);

// A layout of o.text in o's font (in o's frame when it is turned), wrapped to o's inner width when
// o.word_wrap, aligned visually (auto direction off; see ParagraphRightToLeft). Clipped text that does not
// fit ends with an ellipsis. No hyphen is added where a word is broken. Caller unrefs.
PangoLayout* CreateTextLayout(PangoContext* context, const LayoutObject& o);

// The box o's text is laid out in: o's own box, or for a quarter turn the box turned with the text (width
// and height, and the paddings, swapped); its corner is at (0, 0).
LayoutObject TextFrame(const LayoutObject& o);
// Moves cr's origin to the corner of o's frame and turns it with o's text (nothing for a level text).
void TurnToFrame(cairo_t* cr, const LayoutObject& o);
// The page rectangle (px, py, pw, ph) that a rectangle of o's frame (frame coordinates) covers.
void FrameToPage(const LayoutObject& o, double x, double y, double w, double h, double& px, double& py,
                 double& pw, double& ph);

// Whether o's text fits its box at o's font size: no word wider than the box and, when it wraps, no more
// lines than the box holds (one line always counts as held).
bool TextFitsBox(PangoContext* context, const LayoutObject& o);

// Where the layout's text sits relative to the layout's origin (pixels): left edge, width, height.
struct TextBox {
  double left = 0, width = 0, height = 0;
  int lines = 0;
};
TextBox MeasureLayout(PangoLayout* layout, const LayoutObject& o);

// The layout's origin inside the page for drawing o.
void LayoutOrigin(const LayoutObject& o, const TextBox& box, double& x, double& y);

}  // namespace report
