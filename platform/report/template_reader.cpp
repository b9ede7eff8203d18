/*
 * Turns template XML into a Template by descending from page to band to view and filling each
 * structure from the element's attributes, with a default for what is absent. Expressions are
 * parsed on the way down, so a syntax error surfaces here as a ReportError naming the template and
 * the object. The same descent notes any use of TotalPages#, which is copied to the result once
 * the pages are read. Unknown elements are skipped silently. ReadTemplateFile loads the text from
 * disk first and makes the file's folder the base for linked pictures.
 */
#include "platform/report/template_reader.h"

#include <Poco/AutoPtr.h>
#include <Poco/Base64Decoder.h>
#include <Poco/DOM/DOMParser.h>
#include <Poco/DOM/Document.h>
#include <Poco/DOM/Element.h>
#include <Poco/DOM/NamedNodeMap.h>
#include <Poco/DOM/Node.h>
#include <Poco/Exception.h>
#include <Poco/SAX/SAXException.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/report/expression.h"
#include "platform/report/memo_text.h"
#include "platform/report/report_error.h"
#include "platform/report/text_util.h"

namespace report {

namespace {

using Poco::XML::Element;
using Poco::XML::Node;

// The attributes of one element, looked up case-insensitively.
class Attrs {
 public:
  explicit Attrs(const Element& e) {
    // The map returned by attributes() must be released by its caller, which the AutoPtr does.
    // Names go in lower-cased, so of two attributes that differ only in case the later one wins.
    Poco::AutoPtr<Poco::XML::NamedNodeMap> map = e.attributes();
    for (unsigned long i = 0; i < map->length(); ++i)
      values_[LowerAscii(map->item(i)->nodeName())] = map->item(i)->nodeValue();
  }
  bool Has(std::string_view name) const { return values_.count(LowerAscii(name)) > 0; }
  std::string Text(std::string_view name, std::string fallback = "") const {
    auto it = values_.find(LowerAscii(name));
    return it == values_.end() ? fallback : it->second;
  }
  // Designers on machines with a decimal comma write "12,5".
  double Number(std::string_view name, double fallback) const {
    // Absent text, or text that does not begin with a number, gives the fallback; anything after
    // the number is ignored, so "12px" reads as 12. Thousands separators are not understood:
    // "1,234.5" becomes "1.234.5" and reads as 1.234.
    if (!Has(name)) return fallback;
    std::string s = Text(name);
    std::replace(s.begin(), s.end(), ',', '.');
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    return (end == s.c_str()) ? fallback : v;
  }
  bool Flag(std::string_view name, bool fallback) const {
    // The fallback serves only an absent attribute. One that is present with any other text, even
    // empty, is false, so Visible="" hides an object although Visible defaults to true.
    if (!Has(name)) return fallback;
    std::string s = LowerAscii(TrimView(Text(name)));
    return s == "true" || s == "1" || s == "yes";
  }

 private:
  std::map<std::string, std::string> values_;
};

// Colours are written as the designer stores them: a decimal 0x00BBGGRR, a named colour or "#RRGGBB".
uint32_t ParseColor(const std::string& text, uint32_t fallback) {
  std::string s(TrimView(text));
  if (s.empty()) return fallback;
  // The two "nothing drawn" names map to 0xFFFFFFFF, the value View::fill uses for no fill.
  static const std::map<std::string, uint32_t> named = {
      {"clblack", 0x000000},  {"clwhite", 0xFFFFFF},  {"clred", 0xFF0000},    {"clgreen", 0x008000},
      {"clblue", 0x0000FF},   {"clgray", 0x808080},   {"clsilver", 0xC0C0C0}, {"clnavy", 0x000080},
      {"clmaroon", 0x800000}, {"clyellow", 0xFFFF00}, {"clnone", 0xFFFFFFFF}, {"cltransparent", 0xFFFFFFFF}};
  if (auto it = named.find(LowerAscii(s)); it != named.end()) return it->second;
  if (s[0] == '#' && s.size() == 7) return static_cast<uint32_t>(std::strtoul(s.c_str() + 1, nullptr, 16));
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (end == s.c_str()) return fallback;
  if (v < 0 || v > 0xFFFFFF) return 0xFFFFFFFF;  // system colours and clNone: nothing drawn
  uint32_t bgr = static_cast<uint32_t>(v);
  // Swaps red and blue and leaves green in place: decimal 255 is 0x0000FF in the designer's order,
  // so its low byte moves up and gives 0xFF0000, red. The "#RRGGBB" form above is already in the
  // result's order and skips this step.
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// Serves one template per object: uses_total_pages_ is set during reading and never cleared, so a
// second Read on the same object would inherit it from the first.
class Reader {
 public:
  Reader(std::string base_folder, std::string label)
      : base_(std::move(base_folder)), label_(std::move(label)) {}

  Template Read(std::string_view xml) {
    Poco::XML::DOMParser parser;
    // Owns the whole DOM until Read returns. The Element pointers handed to the methods below are
    // borrowed from it, so none may be kept in the Template.
    Poco::AutoPtr<Poco::XML::Document> doc;
    try {
      doc = parser.parseString(std::string(xml));
    } catch (const Poco::Exception& e) {
      throw ReportError("Template " + label_ + " is not readable XML: " + e.displayText());
    }
    Element* root = doc->documentElement();
    if (!root) throw ReportError("Template " + label_ + " is empty.");
    Template t;
    // A page may be the root element itself or a direct child of the root; pages nested deeper are
    // not looked for.
    if (root->nodeName() == "TfrxReportPage") t.pages.push_back(ReadPage(*root));
    for (Element* e : Children(*root))
      if (e->nodeName() == "TfrxReportPage") t.pages.push_back(ReadPage(*e));
    if (t.pages.empty()) throw ReportError("Template " + label_ + " has no page (TfrxReportPage).");
    t.uses_total_pages = uses_total_pages_;
    return t;
  }

 private:
  std::string base_, label_;
  bool uses_total_pages_ = false;

  // Returns the direct child elements in document order. Text and comment nodes are left out,
  // which is also what makes the cast to Element valid.
  static std::vector<Element*> Children(const Element& e) {
    std::vector<Element*> out;
    for (Node* n = e.firstChild(); n; n = n->nextSibling())
      if (n->nodeType() == Node::ELEMENT_NODE) out.push_back(static_cast<Element*>(n));
    return out;
  }

  [[noreturn]] void Fail(const std::string& object, const std::string& what) const {
    throw ReportError("Template " + label_ + ", object " + object + ": " + what);
  }

  // Sees TotalPages# at any depth of the expression tree. Expressions parsed from template text
  // must pass through here, or a page count inside them would not request the second layout. Null
  // is accepted because literal runs of a memo carry no expression.
  void Note(const ExprPtr& e) {
    if (!e) return;
    VisitExpr(*e, [&](const Expr& n) {
      if (n.kind == Expr::Kind::Name && EqualsNoCase(n.name, "TotalPages#")) uses_total_pages_ = true;
    });
  }

  // An expression attribute; a whole-text pair of brackets ("[db."x"] > 0" is not one) is dropped.
  ExprPtr Expression(const std::string& object, const std::string& text) {
    std::string s(TrimView(text));
    // Null stands for "no condition given", so callers have to test for it before use.
    if (s.empty()) return nullptr;
    try {
      auto parts = ParseMemoText(s);
      // "[a > 0]" comes back as a single expression part, and its parsed tree is used directly.
      // Text such as "[a] > 0" gives an expression and a literal, so the whole string is parsed
      // again as one expression.
      ExprPtr e = (parts.size() == 1 && parts[0].is_expression) ? parts[0].expr : ParseExpression(s);
      Note(e);
      return e;
    } catch (const ReportError& e) {
      Fail(object, e.what());
    }
  }

  std::vector<TextPart> MemoText(const std::string& object, const std::string& raw) {
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\r') {
        // The CR of a CR LF pair is dropped and the LF is added on the next turn; a lone CR
        // becomes an LF. Both "a\r\nb" and "a\rb" thus give two lines, with no stray CR left in
        // the text.
        if (i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += '\n';
      } else {
        text += raw[i];
      }
    }
    try {
      auto parts = ParseMemoText(text);
      for (const auto& p : parts) Note(p.expr);
      return parts;
    } catch (const ReportError& e) {
      Fail(object, e.what());
    }
  }

  Page ReadPage(const Element& e) {
    Attrs a(e);
    Page p;
    p.name = a.Text("Name", "Page1");
    p.paper_width = a.Number("PaperWidth", 210);
    p.paper_height = a.Number("PaperHeight", 297);
    // The sizes are those of the sheet; an orientation, when given, says which way it lies.
    if (a.Has("Orientation")) {
      bool landscape = EqualsNoCase(a.Text("Orientation"), "poLandscape");
      // Swaps when the orientation and the sheet's shape disagree. Landscape with 210 x 297
      // compares true with true and becomes 297 x 210; landscape with 297 x 210 compares true with
      // false and stays as it is.
      if (landscape == (p.paper_width < p.paper_height)) std::swap(p.paper_width, p.paper_height);
    }
    p.left_margin = a.Number("LeftMargin", 10);
    p.right_margin = a.Number("RightMargin", 10);
    p.top_margin = a.Number("TopMargin", 10);
    p.bottom_margin = a.Number("BottomMargin", 10);
    for (Element* b : Children(e))
      if (auto band = ReadBand(*b)) p.bands.push_back(std::move(*band));
    // File order need not be print order, so bands are sorted by Top. The sort is stable to keep
    // bands with an equal Top in the order the file gives them.
    std::stable_sort(p.bands.begin(), p.bands.end(),
                     [](const Band& x, const Band& y) { return x.top < y.top; });
    return p;
  }

  std::optional<Band> ReadBand(const Element& e) {
    static const std::map<std::string, BandKind> kinds = {{"TfrxReportTitle", BandKind::ReportTitle},
                                                          {"TfrxReportSummary", BandKind::ReportSummary},
                                                          {"TfrxPageHeader", BandKind::PageHeader},
                                                          {"TfrxPageFooter", BandKind::PageFooter},
                                                          {"TfrxColumnHeader", BandKind::ColumnHeader},
                                                          {"TfrxColumnFooter", BandKind::ColumnFooter},
                                                          {"TfrxMasterData", BandKind::MasterData},
                                                          {"TfrxDetailData", BandKind::DetailData},
                                                          {"TfrxSubdetailData", BandKind::SubdetailData},
                                                          {"TfrxGroupHeader", BandKind::GroupHeader},
                                                          {"TfrxGroupFooter", BandKind::GroupFooter},
                                                          {"TfrxFooter", BandKind::Footer},
                                                          {"TfrxHeader", BandKind::Header},
                                                          {"TfrxChild", BandKind::Child}};
    // Element names must match exactly, unlike attribute names. An empty result tells ReadPage
    // that the element is not a band.
    auto kind = kinds.find(e.nodeName());
    if (kind == kinds.end()) return std::nullopt;
    Attrs a(e);
    Band b;
    b.kind = kind->second;
    // The element name stands in for a missing Name so that error messages can still point at
    // something.
    b.name = a.Text("Name", e.nodeName());
    b.top = a.Number("Top", 0);
    b.height = a.Number("Height", 0);
    b.stretched = a.Flag("Stretched", false);
    b.start_new_page = a.Flag("StartNewPage", false);
    b.visible = a.Flag("Visible", true);
    b.visible_expr = Expression(b.name, a.Text("VisibleExpr"));
    b.child = a.Text("Child");
    // DataSetName takes precedence over DataSet, even when it is present but empty.
    b.dataset = a.Text("DataSetName", a.Text("DataSet"));
    b.filter = Expression(b.name, a.Text("Filter"));
    b.row_count = static_cast<int>(a.Number("RowCount", 1));
    b.condition = Expression(b.name, a.Text("Condition"));
    b.reprint_on_new_page = a.Flag("ReprintOnNewPage", false);
    b.print_on_first_page = a.Flag("PrintOnFirstPage", true);
    b.print_on_last_page = a.Flag("PrintOnLastPage", true);
    // Refused at reading time, so later code can rely on a group header having a condition.
    if (b.kind == BandKind::GroupHeader && !b.condition) Fail(b.name, "a group header needs a Condition.");
    for (Element* v : Children(e))
      if (auto view = ReadView(*v)) b.views.push_back(std::move(*view));
    return b;
  }

  void ReadTextStyle(const Attrs& a, View& v) {
    v.font.name = a.Text("Font.Name", "Arial");
    // Font.Size is in points and wins when both are given. Font.Height is in pixels at 96 dpi,
    // usually negative, so its sign is dropped: -13 gives 13 * 72 / 96 = 9.75 points.
    if (a.Has("Font.Size"))
      v.font.size = a.Number("Font.Size", 10);
    else if (a.Has("Font.Height"))
      v.font.size = std::abs(a.Number("Font.Height", -13)) * 72.0 / 96.0;
    // Written as a negated range so that NaN, which strtod accepts as input, also falls back to
    // 10.
    if (!(v.font.size > 0 && v.font.size < 500)) v.font.size = 10;
    // The style is a sum of bits: 3 is bold and italic, 5 is bold and underlined.
    int style = static_cast<int>(a.Number("Font.Style", 0));
    v.font.bold = style & 1;
    v.font.italic = style & 2;
    v.font.underline = style & 4;
    v.font.strikeout = style & 8;
    v.font.color = ParseColor(a.Text("Font.Color"), 0x000000);
    // The bits run left, right, top, bottom, which is not the order of the FrameSpec fields: 3
    // draws both sides, 12 draws top and bottom, 15 a full box.
    int frame = static_cast<int>(a.Number("Frame.Typ", 0));
    v.frame.left = frame & 1;
    v.frame.right = frame & 2;
    v.frame.top = frame & 4;
    v.frame.bottom = frame & 8;
    v.frame.width = a.Number("Frame.Width", 1);
    v.frame.color = ParseColor(a.Text("Frame.Color"), 0x000000);
    // Color is preferred to Fill.BackColor; with neither, the view has no fill.
    v.fill = ParseColor(a.Text("Color", a.Text("Fill.BackColor")), 0xFFFFFFFF);
  }

  std::optional<View> ReadView(const Element& e) {
    static const std::map<std::string, ViewKind> kinds = {
        {"TfrxMemoView", ViewKind::Memo},       {"TfrxSysMemoView", ViewKind::SystemMemo},
        {"TfrxLineView", ViewKind::Line},       {"TfrxShapeView", ViewKind::Shape},
        {"TfrxPictureView", ViewKind::Picture}, {"TfrxCheckBoxView", ViewKind::CheckBox},
        {"TfrxChartView", ViewKind::Chart},     {"TfrxQRcode", ViewKind::QrCode}};
    auto kind = kinds.find(e.nodeName());
    if (kind == kinds.end()) return std::nullopt;
    Attrs a(e);
    View v;
    v.kind = kind->second;
    v.name = a.Text("Name", e.nodeName());
    v.left = a.Number("Left", 0);
    v.top = a.Number("Top", 0);
    v.width = a.Number("Width", 0);
    v.height = a.Number("Height", 0);
    v.visible = a.Flag("Visible", true);
    v.visible_expr = Expression(v.name, a.Text("VisibleExpr"));
    ReadTextStyle(a, v);
    // Read before the parts that depend on the kind, because the text, check box and chart code
    // below all use the data set.
    v.dataset = a.Text("DataSetName", a.Text("DataSet"));
    v.field = a.Text("DataField");
    if (!v.field.empty() && v.dataset.empty())
      Fail(v.name, "DataField \"" + v.field + "\" without a DataSet.");

    switch (v.kind) {
      case ViewKind::Memo:
      case ViewKind::SystemMemo:
      case ViewKind::QrCode:
        // DataField wins over Text. The field node is built directly instead of being parsed from
        // text, so the field name needs no quoting; source is composed only for messages. Note is
        // not needed, as it reacts to Name nodes and this is a Field.
        if (!v.field.empty()) {
          TextPart p;
          p.is_expression = true;
          auto f = std::make_shared<Expr>();
          f->kind = Expr::Kind::Field;
          f->dataset = v.dataset;
          f->name = v.field;
          p.expr = f;
          p.source = v.dataset + ".\"" + v.field + "\"";
          v.text.push_back(std::move(p));
        } else {
          v.text = MemoText(v.name, a.Text("Text"));
        }
        break;
      default:
        break;
    }

    std::string display_kind = LowerAscii(a.Text("DisplayFormat.Kind", "fkText"));
    // Here and in the alignments below, an unknown word is not an error: it falls through to the
    // last choice, the same as the default.
    v.display.kind = display_kind == "fknumeric"    ? DisplayKind::Numeric
                     : display_kind == "fkdatetime" ? DisplayKind::DateTime
                     : display_kind == "fkboolean"  ? DisplayKind::Boolean
                                                    : DisplayKind::Text;
    v.display.format = a.Text("DisplayFormat.FormatStr");
    std::string h = LowerAscii(a.Text("HAlign", "haLeft"));
    v.halign = h == "haright"    ? HAlign::Right
               : h == "hacenter" ? HAlign::Center
               : h == "hablock"  ? HAlign::Justify
                                 : HAlign::Left;
    std::string va = LowerAscii(a.Text("VAlign", "vaTop"));
    v.valign = va == "vabottom" ? VAlign::Bottom : va == "vacenter" ? VAlign::Center : VAlign::Top;
    v.word_wrap = a.Flag("WordWrap", true);
    v.rtl = a.Flag("RTLReading", false);
    v.clipped = a.Flag("Clipped", false);
    v.auto_shrink = a.Flag("AutoShrink", false);
    // Quarter turns only; another angle is taken as the nearest quarter.
    const int quarters = static_cast<int>(std::lround(a.Number("Rotation", 0) / 90.0));
    // The % operator keeps the sign of its left side, so 4 is added before the second %: -90 gives
    // -1, then 3, then 270. A turn of 450 gives 5, then 1, then 90.
    v.rotation = ((quarters % 4) + 4) % 4 * 90;
    v.hide_zeros = a.Flag("HideZeros", false);
    v.gap_x = a.Number("GapX", 2);
    v.gap_y = a.Number("GapY", 1);
    std::string sm = LowerAscii(a.Text("StretchMode", "smDontStretch"));
    v.stretch = sm == "smactualheight" ? StretchMode::ActualHeight
                : sm == "smmaxheight"  ? StretchMode::MaxHeight
                                       : StretchMode::None;

    if (v.kind == ViewKind::Line) {
      // A line is drawn with its frame's width and colour; a line without Frame.Typ still shows.
      if (!v.frame.Any()) v.frame.top = true;
    }
    if (v.kind == ViewKind::Shape) {
      std::string s = LowerAscii(a.Text("Shape", "skRectangle"));
      v.shape = s == "skroundrectangle" ? ShapeKind::RoundRectangle
                : s == "skellipse"      ? ShapeKind::Ellipse
                : s == "sktriangle"     ? ShapeKind::Triangle
                : s == "skdiagonal1"    ? ShapeKind::Diagonal1
                : s == "skdiagonal2"    ? ShapeKind::Diagonal2
                                        : ShapeKind::Rectangle;
    }
    if (v.kind == ViewKind::Picture) ReadPicture(a, v);
    if (v.kind == ViewKind::CheckBox) {
      std::string expr = a.Text("Expression");
      // A bound field replaces any Expression attribute and then takes the same parsing path.
      if (!v.field.empty()) expr = "<" + v.dataset + ".\"" + v.field + "\">";
      v.checked = expr.empty() ? nullptr : Expression(v.name, expr);
      // Without an expression, the fixed Checked flag is wrapped in a literal node. A check box
      // therefore leaves here with a non-null checked expression, whichever way its state was
      // given.
      if (!v.checked) {
        auto lit = std::make_shared<Expr>();
        lit->value = db::Variant(a.Flag("Checked", false));
        v.checked = lit;
      }
      // A check box has no field of its own for the mark's colour, so it shares bar_color with
      // charts.
      v.bar_color = ParseColor(a.Text("CheckColor"), 0x000000);
    }
    if (v.kind == ViewKind::Chart) ReadChart(e, a, v);
    if (v.kind == ViewKind::QrCode) {
      v.qr_margin = static_cast<int>(a.Number("CodeParams.Margin", 4));
      v.qr_pixel_size = static_cast<int>(a.Number("CodeParams.PixelSize", 3));
      // The limits apply after the cast has cut off decimals, so a PixelSize of 0.5 becomes 0 and
      // is refused.
      if (v.qr_margin < 0 || v.qr_pixel_size < 1)
        Fail(v.name, "CodeParams.Margin must be 0 or more and PixelSize 1 or more.");
    }
    return v;
  }

  void ReadPicture(const Attrs& a, View& v) {
    v.keep_aspect = a.Flag("KeepAspectRatio", true);
    v.stretch_picture = a.Flag("Stretched", true);
    std::string data = a.Text("Picture.Data");
    std::string link = a.Text("FileLink");
    // Embedded data wins over a file link. With neither, png stays null and the picture is
    // accepted without an error.
    if (!data.empty()) {
      std::istringstream in(data);
      Poco::Base64Decoder decoder(in);
      std::string bytes((std::istreambuf_iterator<char>(decoder)), std::istreambuf_iterator<char>());
      v.png = std::make_shared<const std::string>(std::move(bytes));
    } else if (!link.empty()) {
      std::filesystem::path path(link);
      // A relative link is resolved against the template's folder, not the process's working
      // directory.
      if (path.is_relative()) path = std::filesystem::path(base_) / path;
      std::ifstream file(path, std::ios::binary);
      if (!file) Fail(v.name, "the picture file \"" + link + "\" cannot be read.");
      v.png = std::make_shared<const std::string>((std::istreambuf_iterator<char>(file)),
                                                  std::istreambuf_iterator<char>());
    }
    static const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
    // Applies to embedded and linked pictures alike. Data shorter than eight bytes, even empty,
    // simply compares unequal and is refused.
    if (v.png && v.png->compare(0, 8, kPngSignature) != 0) Fail(v.name, "the picture is not a PNG image.");
  }

  void ReadChart(const Element& e, const Attrs& a, View& v) {
    std::string x = a.Text("XSource"), y = a.Text("YSource");
    v.chart_title = a.Text("Title");
    v.bar_color = ParseColor(a.Text("BarColor"), 0x4472C4);
    for (Element* s : Children(e)) {
      if (s->nodeName() != "TfrxSeriesItem") continue;
      Attrs sa(*s);
      // Values on the chart element act as defaults that the first series item may override one by
      // one. For example, a series with only a YSource keeps the chart's XSource and data set.
      x = sa.Text("XSource", x);
      y = sa.Text("YSource", y);
      v.dataset = sa.Text("DataSetName", sa.Text("DataSet", v.dataset));
      break;  // one bar series
    }
    // Tested after the series is read, since either element may supply each of the three.
    if (v.dataset.empty() || x.empty() || y.empty())
      Fail(v.name, "a chart needs a DataSet, an XSource and a YSource.");
    v.chart_label = Expression(v.name, x);
    v.chart_value = Expression(v.name, y);
  }
};

}  // namespace

// The label appears only in error messages, and base_folder matters only for relative picture
// links.
Template ReadTemplate(std::string_view xml, const std::string& base_folder, const std::string& label) {
  return Reader(base_folder, label).Read(xml);
}

Template ReadTemplateFile(const std::string& path) {
  // Binary mode passes the bytes on unchanged, leaving encoding and line ends to the XML parser.
  std::ifstream file(path, std::ios::binary);
  // Only the file name goes into messages, not the folder it lies in.
  std::string name = std::filesystem::path(path).filename().string();
  if (!file) throw ReportError("The report template \"" + name + "\" cannot be read.");
  // The extra parentheses around the first argument are needed: without them this line would
  // declare a function.
  std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return ReadTemplate(xml, std::filesystem::path(path).parent_path().string(), name);
}

}  // namespace report
