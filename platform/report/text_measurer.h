// TextMeasurer: measures memo texts during layout with the same Pango set-up the PDF writer draws with.
// One per report run (it holds a Pango context; not shared between threads).
#pragma once

#include <memory>

#include "platform/report/layout_document.h"

namespace report {

class TextMeasurer {
 public:
  TextMeasurer();
  ~TextMeasurer();
  TextMeasurer(const TextMeasurer&) = delete;
  TextMeasurer& operator=(const TextMeasurer&) = delete;

  // Fills o.text_left, o.text_right (page coordinates) and o.text_height from o's box and text.
  void Measure(LayoutObject& o);
  // How much of o.text fits in max_text_height: the byte offset where the first line that does not fit
  // begins (o.text.size() when all fit, 0 when not even one line does).
  size_t FitLines(const LayoutObject& o, double max_text_height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace report
