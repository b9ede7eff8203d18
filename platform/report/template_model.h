// The parsed form of a template: pages, bands and the views on them. Geometry of bands and views is in
// pixels at 96 dpi (as the designer wrote it); paper sizes and margins are in millimetres.
// TEMPLATES.md documents the XML that produces these structures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace report {

struct Expr;  // expression.h

// A memo's text: literal runs and [expression] runs, parsed once when the template is read.
struct TextPart {
  bool is_expression = false;
  std::string literal;               // the text of a literal run
  std::shared_ptr<const Expr> expr;  // the parsed expression of an expression run
  std::string source;                // the expression as written, for messages
};

struct FontSpec {
  std::string name = "Arial";
  double size = 10;  // points
  bool bold = false, italic = false, underline = false, strikeout = false;
  uint32_t color = 0x000000;  // 0xRRGGBB
};

struct FrameSpec {
  bool left = false, top = false, right = false, bottom = false;
  double width = 1;  // pixels
  uint32_t color = 0x000000;
  bool Any() const { return left || top || right || bottom; }
};

enum class HAlign : uint8_t { Left, Center, Right, Justify };
enum class VAlign : uint8_t { Top, Center, Bottom };
enum class StretchMode : uint8_t { None, ActualHeight, MaxHeight };
enum class DisplayKind : uint8_t { Text, Numeric, DateTime, Boolean };

struct DisplayFormat {
  DisplayKind kind = DisplayKind::Text;
  std::string format;  // "#,##0.00", "%2.2n", "dd/mm/yyyy", "Yes,No"
};

enum class ViewKind : uint8_t { Memo, SystemMemo, Line, Shape, Picture, CheckBox, Chart, QrCode };
enum class ShapeKind : uint8_t { Rectangle, RoundRectangle, Ellipse, Triangle, Diagonal1, Diagonal2 };

struct View {
  ViewKind kind = ViewKind::Memo;
  std::string name;
  double left = 0, top = 0, width = 0, height = 0;  // relative to the band
  bool visible = true;
  std::shared_ptr<const Expr> visible_expr;  // VisibleExpr: printed only when true

  // Memo and system memo.
  std::vector<TextPart> text;
  std::string dataset, field;  // DataSet/DataField: the text is that field's value
  DisplayFormat display;
  FontSpec font;
  FrameSpec frame;
  uint32_t fill = 0xFFFFFFFF;  // 0xFFFFFFFF: no fill
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool word_wrap = true;
  bool rtl = false;          // RTLReading: the paragraph runs right to left when it holds an Arabic letter
  bool clipped = false;      // text outside the box is cut off (with an ellipsis where it is cut)
  bool auto_shrink = false;  // AutoShrink: a clipped text that does not fit is first printed smaller
  int rotation = 0;          // Rotation: 0, 90 (reads upwards), 180 or 270 (reads downwards) degrees
  bool hide_zeros = false;
  double gap_x = 2, gap_y = 1;  // inner padding of the text
  StretchMode stretch = StretchMode::None;

  // Line: a line from (left, top) to (left + width, top + height); Shape: its kind.
  ShapeKind shape = ShapeKind::Rectangle;

  // Picture: PNG bytes, read from the file or from the embedded data when the template was read.
  std::shared_ptr<const std::string> png;
  bool keep_aspect = true;
  bool stretch_picture = true;

  // Check box: the checked expression.
  std::shared_ptr<const Expr> checked;

  // Chart: one bar series over a data set: the label and the value of each row.
  std::shared_ptr<const Expr> chart_label, chart_value;
  std::string chart_title;
  uint32_t bar_color = 0x4472C4;

  // QR code: the text to encode (TextParts as a memo, or DataSet/DataField), quiet zone and module size.
  int qr_margin = 4;
  int qr_pixel_size = 3;
};

enum class BandKind : uint8_t {
  ReportTitle,
  ReportSummary,
  PageHeader,
  PageFooter,
  ColumnHeader,
  ColumnFooter,
  MasterData,
  DetailData,
  SubdetailData,
  GroupHeader,
  GroupFooter,
  Footer,
  Header,
  Child
};

struct Band {
  BandKind kind = BandKind::MasterData;
  std::string name;
  double top = 0, height = 0;
  bool stretched = false;
  bool start_new_page = false;
  bool visible = true;
  std::shared_ptr<const Expr> visible_expr;
  std::string child;  // name of the child band printed right after this one

  // Data bands.
  std::string dataset;
  std::shared_ptr<const Expr> filter;
  int row_count = 1;  // a data band without a data set prints this many times

  // Group headers.
  std::shared_ptr<const Expr> condition;
  bool reprint_on_new_page = false;

  // Page header/footer.
  bool print_on_first_page = true;
  bool print_on_last_page = true;

  std::vector<View> views;
};

struct Page {
  std::string name;
  double paper_width = 210, paper_height = 297;  // millimetres, as oriented
  double left_margin = 10, right_margin = 10, top_margin = 10, bottom_margin = 10;
  std::vector<Band> bands;  // in order of their Top
};

struct Template {
  std::vector<Page> pages;
  bool uses_total_pages = false;  // [TotalPages#] appears: the report is laid out twice
};

}  // namespace report
