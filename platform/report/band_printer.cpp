/*
 * Lays a report template out as pages of positioned objects, measured in pixels. RunPage prepares
 * one template page and hands its root data bands to RunNode, which walks the rows and sends
 * headers, data, details and footers through PrintBand. PrintBand builds a band's objects, breaks
 * or splits at the page's lower limit and places the result. Expressions call back into
 * FieldValue, NameValue and AggregateValue, which read the shared cursors, line counters and
 * accumulators, so these must be set before a band is printed. Run moves the finished document
 * out, so a printer serves one pass.
 */
#include "platform/report/band_printer.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/report/qr_code.h"
#include "platform/report/report_error.h"
#include "platform/report/report_functions.h"
#include "platform/report/text_util.h"
#include "platform/report/value_format.h"
#include "platform/report/value_ops.h"

namespace report {

namespace {

// 96 pixels to the inch of 25.4 mm: paper 210 mm wide becomes about 793.7 pixels. Paper sizes and
// margins are in millimetres and need this factor; band and view measures are already pixels.
constexpr double kPixelsPerMm = 96.0 / 25.4;

bool IsDataBand(const Band& b) {
  return b.kind == BandKind::MasterData || b.kind == BandKind::DetailData ||
         b.kind == BandKind::SubdetailData;
}

// Every expression a view or band holds, for finding aggregates.
template <typename F>
void ForEachExpr(const Band& b, F&& f) {
  // Optional expressions are null pointers here and are skipped. An expression missing from this
  // walk gets no accumulator, so AggregateValue would return nullopt for an aggregate inside it.
  for (const auto* e : {b.filter.get(), b.condition.get(), b.visible_expr.get()})
    if (e) f(*e);
  for (const View& v : b.views) {
    for (const auto& p : v.text)
      if (p.expr) f(*p.expr);
    for (const auto* e : {v.visible_expr.get(), v.checked.get(), v.chart_label.get(), v.chart_value.get()})
      if (e) f(*e);
  }
}

}  // namespace

BandPrinter::BandPrinter(const Template& t, const ReportData& data, const std::string& label,
                         TextMeasurer& measurer, bool final_pass, int total_pages)
    : template_(t),
      data_(data),
      label_(label),
      measurer_(measurer),
      final_pass_(final_pass),
      total_pages_(total_pages) {}

// The leading "Report " is a marker as well as text: EvalIn and MakeObject look for it to see that
// an error already names its place. Change it there too, or messages get wrapped twice.
void BandPrinter::Fail(const std::string& where, const std::string& what) const {
  throw ReportError("Report " + label_ + ", " + where + ": " + what);
}

LayoutDocument BandPrinter::Run() {
  for (const Page& page : template_.pages) RunPage(page);
  return std::move(doc_);
}

// ---- pages ----

void BandPrinter::RunPage(const Page& page) {
  // The structure comes first because the accumulators look up their data bands in it, and the
  // accumulators come before NewPage because the title and headers may show aggregates. The page
  // number is not reset, so numbering runs on from one template page to the next.
  page_ = &page;
  structure_ = std::make_unique<PageStructure>(BuildPageStructure(page, label_));
  page_w_ = page.paper_width * kPixelsPerMm;
  page_h_ = page.paper_height * kPixelsPerMm;
  accumulators_.clear();
  reprint_.clear();
  SetUpAccumulators();
  first_page_of_template_ = true;
  NewPage();
  for (const auto& root : structure_->roots) {
    std::shared_ptr<const RowSet> rows;
    if (!root->band->dataset.empty()) {
      // A null pointer means the data set was not supplied, which is an error. A supplied set
      // without rows is fine: RunNode selects nothing and prints nothing.
      rows = data_.DataSetShared(root->band->dataset);
      if (!rows)
        Fail("band " + root->band->name,
             "the data set \"" + root->band->dataset + "\" was not given to the report.");
    }
    RunNode(*root, rows);
  }
  // RunNode does not reset the summary's own aggregates, so they cover the whole template page.
  if (structure_->summary) PrintBand(*structure_->summary);
  // The page is closed here, while structure_ still describes it; the next RunPage replaces the
  // structure. The argument is true just for the last template page, whose final sheet may leave
  // out its footer.
  FinishPage(&page == &template_.pages.back());
}

void BandPrinter::NewPage() {
  // The old page is closed before the number goes up and the page totals are cleared, so its
  // footer still shows its own page number and totals.
  if (page_open_) FinishPage(false);
  doc_.pages.push_back(LayoutPage{page_w_, page_h_, {}});
  ++page_no_;
  page_open_ = true;
  bool first = first_page_of_template_;
  first_page_of_template_ = false;
  y_ = page_->top_margin * kPixelsPerMm;
  // Titles and headers do not count as body. PrintBand relies on this flag to avoid asking for
  // another page when the current one is still empty, which would repeat without end for a band
  // taller than the paper.
  page_has_body_ = false;
  ResetPageAccumulators();
  double reserve = 0;
  if (structure_->page_footer) reserve += structure_->page_footer->height;
  if (structure_->column_footer) reserve += structure_->column_footer->height;
  // Body bands must end above this line. With a page 1000 high, a 10 mm bottom margin (37.8) and
  // footers of 40 and 20, the limit is about 902.2. The footers count with their declared heights.
  bottom_limit_ = page_h_ - page_->bottom_margin * kPixelsPerMm - reserve;
  if (first && structure_->title) y_ += PlaceFixed(*structure_->title, y_);
  if (structure_->page_header && (!first || structure_->page_header->print_on_first_page))
    y_ += PlaceFixed(*structure_->page_header, y_);
  if (structure_->column_header) y_ += PlaceFixed(*structure_->column_header, y_);
  // Copy: printing a header must not disturb the list being walked.
  auto again = reprint_;
  // The list runs from outer to inner, so a data header comes back above the group headers that
  // belong under it.
  for (const Band* b : again) y_ += PlaceFixed(*b, y_);
}

void BandPrinter::FinishPage(bool last) {
  if (!page_open_) return;
  // The column footer follows directly below the last printed band, while the page footer is hung
  // from the bottom margin by its lower edge.
  if (structure_->column_footer) y_ += PlaceFixed(*structure_->column_footer, y_);
  const Band* footer = structure_->page_footer;
  if (footer && (!last || footer->print_on_last_page))
    PlaceFixed(*footer, page_h_ - page_->bottom_margin * kPixelsPerMm, true);
  page_open_ = false;
}

// Places a band at a given height without testing for room, so it cannot start a page and is fit
// for use inside NewPage and FinishPage. It returns the height used, child bands included, or 0
// when hidden. With from_bottom, y is the lower edge: y 962 and height 40 put the top at 922.
double BandPrinter::PlaceFixed(const Band& band, double y, bool from_bottom) {
  if (!IsVisible(band)) return 0;
  const Band* saved = current_band_;
  current_band_ = &band;
  double height = 0;
  auto objects = BuildObjects(band, height);
  double top = from_bottom ? y - height : y;
  for (auto& o : objects) {
    o.y += top;
    doc_.pages.back().objects.push_back(std::move(o));
  }
  if (!band.child.empty() && !from_bottom)
    height += PlaceFixed(*structure_->children.at(LowerAscii(band.child)), top + height);
  current_band_ = saved;
  return height;
}

// Prints a band in the flow of the page, starting new pages as needed. The result tells whether
// the band was visible; RunNode counts a row in the aggregates on that answer.
bool BandPrinter::PrintBand(const Band& band) {
  if (!IsVisible(band)) return false;
  const Band* saved = current_band_;
  current_band_ = &band;
  if (band.start_new_page && page_has_body_) NewPage();
  double height = 0;
  std::vector<StretchMode> modes;
  auto objects = BuildObjects(band, height, &modes);
  // The 0.01 absorbs rounding, so a band that fits exactly is not pushed on. On a page without
  // body the band stays, since a new page would give it no more room.
  if (y_ + height > bottom_limit_ + 0.01 && page_has_body_) {
    NewPage();
    objects = BuildObjects(band, height, &modes);  // again: [Page#] and page totals changed
  }
  // A stretched band taller than a page (a long radiology report) goes on over the next pages, cut
  // between lines, instead of running off the paper.
  while (band.stretched && y_ + height > bottom_limit_ + 0.01) {
    std::vector<LayoutObject> rest;
    std::vector<StretchMode> rest_modes;
    double rest_height = 0;
    // Each successful split leaves some text on this page, so the remaining text shrinks and the
    // loop ends. When no text can be cut, the band is placed here although it passes the limit.
    if (!SplitObjects(objects, modes, bottom_limit_ - y_, rest, rest_modes, rest_height)) break;
    Place(objects);
    page_has_body_ = true;
    NewPage();
    objects = std::move(rest);
    modes = std::move(rest_modes);
    height = rest_height;
  }
  Place(objects);
  y_ += height;
  page_has_body_ = true;
  // The child is a band of its own below the parent, with its own page test, so it may land on the
  // next page. Its visibility does not change the parent's result.
  if (!band.child.empty()) PrintBand(*structure_->children.at(LowerAscii(band.child)));
  current_band_ = saved;
  return true;
}

// Turns positions within the band into positions on the page and moves the objects into the
// current page. The list is emptied because its objects have been moved from.
void BandPrinter::Place(std::vector<LayoutObject>& objects) {
  for (auto& o : objects) {
    o.y += y_;
    doc_.pages.back().objects.push_back(std::move(o));
  }
  objects.clear();
}

// Divides a band's objects at room, a distance from the band's top. On success objects keeps the
// part for this page and rest holds the remainder, positioned from the top of the next one. The
// two mode lists must stay in step with their object lists, index by index.
bool BandPrinter::SplitObjects(std::vector<LayoutObject>& objects, const std::vector<StretchMode>& modes,
                               double room, std::vector<LayoutObject>& rest,
                               std::vector<StretchMode>& rest_modes, double& rest_height) {
  std::vector<LayoutObject> first;
  std::vector<StretchMode> first_modes;
  bool cut_any = false;
  for (size_t i = 0; i < objects.size(); ++i) {
    LayoutObject& o = objects[i];
    StretchMode mode = modes[i];
    if (mode == StretchMode::None) {
      // Fixed objects stay where they start; those below the cut move on with the rest.
      if (o.y < room) {
        first.push_back(o);
        first_modes.push_back(mode);
      } else {
        o.y -= room;
        rest.push_back(o);
        rest_modes.push_back(mode);
      }
      continue;
    }
    // A stretching memo whose text fits above the cut stays whole; a band-high one (smMaxHeight, a
    // frame beside a long text) also goes on, empty, beside the rest.
    double needed = mode == StretchMode::MaxHeight ? o.text_height + 2 * o.gap_y : o.height;
    // BuildObjects has already grown a band-high object to the full band, so its text decides
    // here, not its height: text 30 high with a gap of 2 needs 34.
    if (o.y + needed <= room + 0.01) {
      first.push_back(o);
      first_modes.push_back(mode);
      if (mode == StretchMode::MaxHeight) {
        LayoutObject tail = o;
        tail.text.clear();
        tail.y = 0;
        tail.height = tail.text_height = 0;  // takes the rest's height below
        rest.push_back(tail);
        rest_modes.push_back(mode);
      }
      continue;
    }
    // The result is used as an offset into the text. With room 300, a memo at 20 and a gap of 2
    // above and below, 276 pixels are left for lines. A memo starting below the cut gets 0 and
    // moves on whole.
    size_t cut = o.y < room ? measurer_.FitLines(o, room - o.y - 2 * o.gap_y) : 0;
    LayoutObject head = o, tail = o;
    head.text = o.text.substr(0, cut);
    tail.text = o.text.substr(cut);
    // A memo cut in two resumes at the top; one that began below the cut keeps its distance, so
    // 350 with room 300 becomes 50.
    tail.y = std::max(0.0, o.y - room);
    if (!head.text.empty()) {
      head.height = room - o.y;
      measurer_.Measure(head);
      first.push_back(head);
      first_modes.push_back(mode);
      cut_any = true;
    }
    measurer_.Measure(tail);
    tail.height = tail.text_height + 2 * tail.gap_y;
    rest.push_back(tail);
    rest_modes.push_back(mode);
  }
  // Moving fixed objects alone is not progress. Without a piece of cut text PrintBand could go on
  // opening pages for the same content.
  if (!cut_any) {
    rest.clear();
    rest_modes.clear();
    return false;
  }
  // The height of the rest is taken first, then band-high objects are stretched down to it. Their
  // counterparts on this page end at the cut.
  rest_height = 0;
  for (const auto& o : rest) rest_height = std::max(rest_height, o.y + o.height);
  for (size_t i = 0; i < rest.size(); ++i)
    if (rest_modes[i] == StretchMode::MaxHeight)
      rest[i].height = std::max(rest[i].height, rest_height - rest[i].y);
  for (size_t i = 0; i < first.size(); ++i)
    if (first_modes[i] == StretchMode::MaxHeight) first[i].height = room - first[i].y;
  objects = std::move(first);
  return true;
}

bool BandPrinter::IsVisible(const Band& band) {
  if (!band.visible) return false;
  if (!band.visible_expr) return true;
  return EvalIn(*band.visible_expr, "band " + band.name).AsBool();
}

// ---- data ----

void BandPrinter::RunNode(const DataNode& node, std::shared_ptr<const RowSet> rows) {
  // Prints one data band with its header, groups, details and footer, calling itself for detail
  // bands. It first selects rows and reads group keys, then prints, because closing a group
  // requires knowing the next row's keys.
  const Band& band = *node.band;
  std::string key = LowerAscii(band.dataset);
  std::string where = "band " + band.name;
  // Only the rows that print are announced to the row callback (a screen may run queries there);
  // the look-ahead for filters and group keys moves the cursor quietly.
  auto set_row = [&](size_t r, bool announce = false) {
    if (!rows) return;
    // The cursor keeps shared ownership of the rows along with the plain pointer, so they outlive
    // this call. It stays on the last row after the loop, which is what footers then read.
    cursors_[key] = Cursor{rows, rows.get(), r};
    if (announce && data_.OnRow()) data_.OnRow()(band.dataset, RowCursor{rows.get(), r}, final_pass_);
  };

  // Nested bands stack their counters, and Line# reads the top one. The entry is pushed before
  // filtering because a filter may use Line#.
  lines_.emplace_back(&band, 0);
  // The rows this band prints: its data set's rows that pass the filter, or RowCount times without data.
  std::vector<size_t> selected;
  size_t total = rows ? rows->RowCount() : static_cast<size_t>(std::max(0, band.row_count));
  for (size_t r = 0; r < total; ++r) {
    if (band.filter) {
      set_row(r);
      // A row under test sees the number it would get if it passed: after three accepted rows, 4.
      lines_.back().second = static_cast<int64_t>(selected.size() + 1);
      if (!EvalIn(*band.filter, where).AsBool()) continue;
    }
    selected.push_back(r);
  }
  // Without rows neither header nor footer is printed. The counter must still come off, or the
  // enclosing band would read the wrong line number.
  if (selected.empty()) {
    lines_.pop_back();
    return;
  }
  // Group keys of every row up front, so a group's footer is printed while its last row is current.
  size_t groups = node.group_headers.size();
  std::vector<std::vector<db::Variant>> keys(selected.size());
  if (groups > 0) {
    for (size_t i = 0; i < selected.size(); ++i) {
      set_row(selected[i]);
      lines_.back().second = static_cast<int64_t>(i + 1);
      for (const Band* g : node.group_headers) keys[i].push_back(EvalIn(*g->condition, "band " + g->name));
    }
  }
  // Gives the outermost group whose key differs between two rows, or the group count when none
  // does. From (A, 1) to (A, 2) it gives 1, to (B, 1) it gives 0. Types are compared too, so keys
  // that compare equal but differ in type still separate groups.
  auto first_change = [&](size_t a, size_t b) {
    for (size_t g = 0; g < groups; ++g)
      if (CompareValues(keys[a][g], keys[b][g]) != 0 || keys[a][g].Type() != keys[b][g].Type()) return g;
    return groups;
  };

  ResetAccumulators(&band);
  if (node.header) ResetAccumulators(node.header);
  if (node.footer) ResetAccumulators(node.footer);
  set_row(selected[0]);
  lines_.back().second = 1;
  // The header joins the reprint list after it has printed; joined earlier, a page break made by
  // the header itself would print it twice. A hidden header does not join.
  if (node.header && PrintBand(*node.header) && node.header->reprint_on_new_page)
    reprint_.push_back(node.header);
  size_t reprint_base = reprint_.size();
  std::vector<bool> group_reprinted(groups, false);

  for (size_t i = 0; i < selected.size(); ++i) {
    set_row(selected[i], true);
    lines_.back().second = static_cast<int64_t>(i + 1);
    // A change at one level reopens that group and those inside it. With two groups, a change at 0
    // prints both headers and a change at 1 just the inner one; the first row opens them all.
    size_t open_from = i == 0 ? 0 : first_change(i - 1, i);
    for (size_t g = open_from; g < groups; ++g) {
      const Band* h = node.group_headers[g];
      ResetAccumulators(h);
      if (node.group_footers[g]) ResetAccumulators(node.group_footers[g]);
      PrintBand(*h);
      if (h->reprint_on_new_page) reprint_.push_back(h);
      group_reprinted[g] = h->reprint_on_new_page;
    }
    // Counting follows printing: if the row is pushed to a new page, the old page's footer prints
    // without it and its totals match the rows shown there. Hidden rows are not counted.
    if (PrintBand(band)) Accumulate(band);
    for (const auto& child : node.children) {
      std::shared_ptr<const RowSet> child_rows;
      const std::string& name = child->band->dataset;
      if (!name.empty()) {
        // A provider makes the detail rows for the current master row and takes precedence.
        // Without one, the named data set is walked in full under each master row.
        if (const DetailProvider* provider = data_.Detail(name)) {
          child_rows = (*provider)(RowCursor{rows.get(), selected[i]});
        } else {
          child_rows = data_.DataSetShared(name);
        }
        if (!child_rows)
          Fail("band " + child->band->name, "the data set \"" + name + "\" was not given to the report.");
      }
      RunNode(*child, child_rows);
    }
    set_row(selected[i]);  // a detail band may have moved the shared cursor of a same-named set
    size_t close_from = i + 1 == selected.size() ? 0 : first_change(i, i + 1);
    // Footers close from the innermost group outward, so the header to take off the reprint list
    // is the last one added. With two groups and a change at 1, just group 1 closes; after the
    // last row all do.
    for (size_t g = groups; g-- > close_from;) {
      // The group stays open until its footer is out: a footer pushed to a new page gets its header again.
      if (node.group_footers[g]) PrintBand(*node.group_footers[g]);
      if (group_reprinted[g]) {
        reprint_.pop_back();
        group_reprinted[g] = false;
      }
    }
  }
  reprint_.resize(std::min(reprint_.size(), reprint_base));
  // The header leaves the list before the footer prints, so a footer that moves to a new page does
  // not bring it back. The test on the last entry covers a header that was hidden and not added.
  if (node.header && node.header->reprint_on_new_page && !reprint_.empty() && reprint_.back() == node.header)
    reprint_.pop_back();
  // From here Line# reads the enclosing band's number, or 0 under a root band.
  lines_.pop_back();
  if (node.footer) PrintBand(*node.footer);
}

// ---- objects ----

std::vector<LayoutObject> BandPrinter::BuildObjects(const Band& band, double& height,
                                                    std::vector<StretchMode>* modes) {
  // Objects get positions relative to the band, and height becomes the declared height or more if
  // text stretches. Hidden views are left out, so modes matches the returned objects, not the
  // band's views.
  height = band.height;
  std::vector<LayoutObject> out;
  std::vector<bool> fill_band;
  if (modes) modes->clear();
  out.reserve(band.views.size());
  for (const View& view : band.views) {
    LayoutObject o;
    if (!MakeObject(view, band, o)) continue;
    bool is_text = view.kind == ViewKind::Memo || view.kind == ViewKind::SystemMemo;
    bool stretchy = band.stretched && is_text && view.stretch != StretchMode::None;
    o.stretches = stretchy;
    // Stretching text is measured on both kinds of pass because it changes where pages break.
    // Other text can wait for the final pass.
    if (is_text && (stretchy || final_pass_)) measurer_.Measure(o);
    if (stretchy) {
      // For a view 20 high, text 56 high and a gap of 2, the object becomes 60; at top 10 it makes
      // the band at least 70 high.
      o.height = std::max(view.height, o.text_height + 2 * o.gap_y);
      height = std::max(height, view.top + o.height);
    }
    fill_band.push_back(stretchy && view.stretch == StretchMode::MaxHeight);
    if (modes) modes->push_back(stretchy ? view.stretch : StretchMode::None);
    out.push_back(std::move(o));
  }
  // This needs a second walk, since the band's height is known just after the last view has been
  // measured.
  for (size_t i = 0; i < out.size(); ++i)
    if (fill_band[i]) out[i].height = height - out[i].y;
  return out;
}

bool BandPrinter::MakeObject(const View& view, const Band& band, LayoutObject& o) {
  std::string where = "band " + band.name + ", object " + view.name;
  if (!view.visible) return false;
  if (view.visible_expr && !EvalIn(*view.visible_expr, where).AsBool()) return false;
  o.kind = view.kind;
  o.name = view.name;
  o.band = band.name;
  // x is final here, left margin included, while y counts from the band's top until Place or
  // PlaceFixed adds the page position.
  o.x = page_->left_margin * kPixelsPerMm + view.left;
  o.y = view.top;
  o.width = view.width;
  o.height = view.height;
  o.font = view.font;
  o.frame = view.frame;
  o.fill = view.fill;
  o.halign = view.halign;
  o.valign = view.valign;
  o.word_wrap = view.word_wrap;
  o.rtl = view.rtl;
  o.clipped = view.clipped;
  o.auto_shrink = view.auto_shrink;
  o.rotation = view.rotation;
  o.gap_x = view.gap_x;
  o.gap_y = view.gap_y;
  try {
    switch (view.kind) {
      case ViewKind::Memo:
      case ViewKind::SystemMemo:
        o.text = MemoText(view);
        break;
      case ViewKind::CheckBox:
        o.checked = Evaluate(*view.checked, *this).AsBool();
        o.mark_color = view.bar_color;
        break;
      case ViewKind::Picture:
        o.png = view.png;
        o.keep_aspect = view.keep_aspect;
        break;
      case ViewKind::Shape:
        o.shape = view.shape;
        break;
      case ViewKind::Line:
        break;
      case ViewKind::Chart:
        CollectChart(view, o);
        break;
      case ViewKind::QrCode: {
        o.text = MemoText(view);
        // Empty text makes no code, and the object keeps the size of its view.
        if (!o.text.empty()) {
          QrMatrix m = EncodeQr(o.text, view.qr_margin);
          o.modules = std::move(m.modules);
          o.module_count = m.size;
          // The object takes the size of its code, as the designer's QR object did.
          o.width = o.height = static_cast<double>(m.size) * view.qr_pixel_size;
        }
        break;
      }
    }
  } catch (const ReportError& e) {
    // An error that already carries its place is passed on as it is, so the innermost place is the
    // one reported.
    if (std::string(e.what()).rfind("Report ", 0) == 0) throw;
    Fail(where, e.what());
  }
  return true;
}

std::string BandPrinter::MemoText(const View& view) {
  std::string text;
  for (const auto& part : view.text) {
    if (!part.is_expression) {
      text += part.literal;
      continue;
    }
    db::Variant v = Evaluate(*part.expr, *this);
    // Just the value is dropped, not the text around it: "Total: " followed by a zero gives
    // "Total: ". A zero held as text is not numeric and stays.
    if (view.hide_zeros && v.IsNumeric() && v.AsFloat() == 0) continue;
    text += DisplayText(view.display, v);
  }
  return text;
}

void BandPrinter::CollectChart(const View& view, LayoutObject& o) {
  auto rows = data_.DataSetShared(view.dataset);
  if (!rows) throw ReportError("the data set \"" + view.dataset + "\" was not given to the report.");
  std::string key = LowerAscii(view.dataset);
  // The chart runs over its whole data set, which a band may be walking at the same time. The
  // band's cursor is put back afterwards; if there was none, the entry is erased so that
  // FieldValue again reads the first row.
  auto saved = cursors_.find(key) != cursors_.end() ? std::optional<Cursor>(cursors_[key]) : std::nullopt;
  for (size_t r = 0; r < rows->RowCount(); ++r) {
    cursors_[key] = Cursor{rows, rows.get(), r};
    o.labels.push_back(ValueText(Evaluate(*view.chart_label, *this)));
    o.values.push_back(Evaluate(*view.chart_value, *this).AsFloat());
  }
  if (saved)
    cursors_[key] = *saved;
  else
    cursors_.erase(key);
  o.title = view.chart_title;
  o.mark_color = view.bar_color;
}

db::Variant BandPrinter::EvalIn(const Expr& e, const std::string& where) {
  try {
    return Evaluate(e, *this);
  } catch (const ReportError& error) {
    if (std::string(error.what()).rfind("Report ", 0) == 0) throw;
    Fail(where, error.what());
  }
}

// ---- expression context ----

db::Variant BandPrinter::FieldValue(const Expr& e) {
  const RowSet* rows = nullptr;
  size_t row = 0;
  if (auto it = cursors_.find(LowerAscii(e.dataset)); it != cursors_.end()) {
    rows = it->second.rows;
    row = it->second.row;
  } else {
    // A data set no band walks is read at its first row (a receipt's header row).
    rows = data_.DataSet(e.dataset);
    if (!rows) {
      // Detail rows exist per master row. Outside their band there is no row to read, so the field
      // is Null, not an error.
      if (data_.Detail(e.dataset)) return db::Variant::Null();
      throw ReportError("the data set \"" + e.dataset + "\" was not given to the report.");
    }
  }
  // The field name is checked before the row, so a misspelled field fails even on an empty set,
  // while a correct one gives Null there.
  auto column = rows->FindColumn(e.name);
  if (!column) throw ReportError("the data set \"" + e.dataset + "\" has no field \"" + e.name + "\".");
  if (row >= rows->RowCount()) return db::Variant::Null();
  return rows->Value(row, *column);
}

db::Variant BandPrinter::NameValue(const Expr& e) {
  const std::string& n = e.name;
  if (EqualsNoCase(n, "Line#")) return db::Variant(lines_.empty() ? int64_t{0} : lines_.back().second);
  if (EqualsNoCase(n, "Page#")) return db::Variant(static_cast<int64_t>(page_no_));
  if (EqualsNoCase(n, "TotalPages#")) return db::Variant(static_cast<int64_t>(total_pages_));
  // Supplied variables come first, then the value callback, then the clock, so a report given its
  // own "Date" shows that one instead of today's.
  if (const db::Variant* v = data_.Variable(n)) return *v;
  if (data_.OnValue())
    if (auto v = data_.OnValue()(n, final_pass_)) return *v;
  if (EqualsNoCase(n, "Date")) return CallFunction("date", {});
  if (EqualsNoCase(n, "Time") || EqualsNoCase(n, "Now")) return CallFunction("now", {});
  throw ReportError("the variable \"" + n + "\" was not given to the report.");
}

// ---- aggregates ----

const Band* BandPrinter::FindDataBand(std::string_view name) const {
  for (const Band& b : page_->bands)
    if (IsDataBand(b) && EqualsNoCase(b.name, name)) return &b;
  return nullptr;
}

const Band* BandPrinter::DefaultDataBand(const Band* owner) const {
  // A data band aggregates over itself, and a band with an owner, over the owner's data band.
  // Others, such as a title or summary, take the first root band; null means the page has none.
  if (IsDataBand(*owner)) return owner;
  if (auto it = structure_->owner.find(owner); it != structure_->owner.end()) return it->second->band;
  return structure_->roots.empty() ? nullptr : structure_->roots.front()->band;
}

void BandPrinter::SetUpAccumulators() {
  for (const Band& band : page_->bands) {
    ForEachExpr(band, [&](const Expr& root) {
      VisitExpr(root, [&](const Expr& e) {
        if (e.kind != Expr::Kind::Call || !IsAggregateName(e.name)) return;
        Accumulator acc;
        acc.function = LowerAscii(e.name);
        acc.owner = &band;
        // Gives null for an absent argument, one that is not a plain name, and a name that is no
        // data band of this page. The callers decide which of these is an error.
        auto band_arg = [&](size_t i) -> const Band* {
          if (e.args.size() <= i || e.args[i]->kind != Expr::Kind::Name) return nullptr;
          return FindDataBand(e.args[i]->name);
        };
        std::string where = "band " + band.name;
        if (acc.function == "count") {
          if (!e.args.empty() && !(acc.data_band = band_arg(0)))
            Fail(where, "COUNT takes the name of a data band.");
        } else {
          if (e.args.empty()) Fail(where, e.name + " needs a value to aggregate.");
          acc.arg = e.args[0].get();
          if (e.args.size() >= 2) {
            acc.data_band = band_arg(1);
            if (!acc.data_band) {
              if ((acc.function == "min" || acc.function == "max") && e.args.size() == 2)
                return;  // Min(a, b)
              Fail(where, e.name + ": \"" +
                              (e.args[1]->kind == Expr::Kind::Name ? e.args[1]->name : std::string("?")) +
                              "\" is not a data band.");
            }
          }
          // The flag must be a literal, and its bit of value 2 marks a running total: 2 and 3 set
          // it, 1 does not. ResetAccumulators leaves running totals alone.
          if (e.args.size() >= 3 && e.args[2]->kind == Expr::Kind::Literal)
            acc.running = e.args[2]->value.AsInt() & 2;
        }
        if (!acc.data_band) acc.data_band = DefaultDataBand(&band);
        if (!acc.data_band) Fail(where, e.name + " has no data band to run over.");
        // The key is the address of the call in the template, so two calls with the same text keep
        // separate totals and the expressions must stay in place during the run.
        accumulators_[&e] = acc;
      });
    });
  }
}

void BandPrinter::ResetAccumulators(const Band* owner) {
  for (auto& [expr, acc] : accumulators_) {
    if (acc.owner != owner || acc.running) continue;
    // An empty value means that nothing has been added yet; Accumulate and AggregateValue test for
    // it.
    acc.sum = acc.min = acc.max = db::Variant();
    acc.count = acc.valued = 0;
  }
}

void BandPrinter::ResetPageAccumulators() {
  // Aggregates owned by page and column headers and footers start afresh on each page. Those of
  // groups, data footers and the summary carry on over a page break.
  for (auto& [expr, acc] : accumulators_) {
    auto k = acc.owner->kind;
    if (k == BandKind::PageHeader || k == BandKind::PageFooter || k == BandKind::ColumnHeader ||
        k == BandKind::ColumnFooter)
      ResetAccumulators(acc.owner);
  }
}

void BandPrinter::Accumulate(const Band& data_band) {
  for (auto& [expr, acc] : accumulators_) {
    if (acc.data_band != &data_band) continue;
    // COUNT takes in printed rows even when a value is missing; the average divides by valued,
    // which skips empty and null values.
    ++acc.count;
    if (!acc.arg) continue;
    db::Variant v = EvalIn(*acc.arg, "band " + acc.owner->name);
    if (v.IsEmptyOrNull()) continue;
    ++acc.valued;
    // The first value is taken as it is, so the total starts with its type; AggregateValue depends
    // on this to keep currency averages in currency.
    acc.sum = acc.sum.IsEmpty() ? v : ApplyBinary("+", acc.sum, v);
    if (acc.min.IsEmpty() || CompareValues(v, acc.min) < 0) acc.min = v;
    if (acc.max.IsEmpty() || CompareValues(v, acc.max) > 0) acc.max = v;
  }
}

std::optional<db::Variant> BandPrinter::AggregateValue(const Expr& call) {
  auto it = accumulators_.find(&call);
  // No entry means the call is not an aggregate here, as with the two-value Min(a, b) that
  // SetUpAccumulators leaves out.
  if (it == accumulators_.end()) return std::nullopt;
  const Accumulator& acc = it->second;
  if (acc.function == "count") return db::Variant(acc.count);
  if (acc.function == "sum") return acc.sum.IsEmpty() ? db::Variant(int64_t{0}) : acc.sum;
  if (acc.function == "min") return acc.min.IsEmpty() ? db::Variant::Null() : acc.min;
  if (acc.function == "max") return acc.max.IsEmpty() ? db::Variant::Null() : acc.max;
  // avg: over the rows that had a value
  if (acc.sum.IsEmpty() || acc.valued == 0) return db::Variant(int64_t{0});
  // Currency is divided as currency: 10.00 over 4 values gives 2.50. Other types become floating
  // point, so 10, null and 20 average to 15.
  if (acc.sum.Type() == db::VarType::Currency)
    return db::Variant(acc.sum.GetCurrency() / db::Currency::FromUnits(acc.valued));
  return db::Variant(acc.sum.AsFloat() / static_cast<double>(acc.valued));
}

}  // namespace report
