/*
 * Generates a complete report template as XML from a table description, in an Arabic or an English
 * version. The Writer first scales the columns to the printable width, then emits the bands from
 * title to page footer, each opened by Band, filled by Memo and closed by EndBand. Arabic mirrors
 * column positions and alignments and picks other texts. WriteTabularTemplates saves both versions
 * side by side.
 */
#include "platform/report/tabular_template.h"

#include <fstream>
#include <numeric>
#include <sstream>

#include "platform/report/report_error.h"

namespace report {

namespace {

// Works character by character, so the ampersands it inserts are not escaped again. A line break
// becomes a character reference, because an XML parser turns a raw one inside an attribute into a
// space.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "&#10;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Num(double v) {
  // Six significant digits, not six decimals: 718.1102 is written as 718.11.
  std::ostringstream s;
  s.precision(6);
  s << v;
  return s.str();
}

const char* AlignName(HAlign a) {
  switch (a) {
    case HAlign::Right:
      return "haRight";
    case HAlign::Center:
      return "haCenter";
    case HAlign::Justify:
      return "haBlock";
    default:
      return "haLeft";
  }
}

HAlign Mirror(HAlign a) {
  // Only left and right change places; centred and justified text reads the same in both
  // directions.
  return a == HAlign::Left ? HAlign::Right : a == HAlign::Right ? HAlign::Left : a;
}

// Builds one template. It keeps a reference to the spec, which must outlive it, and appends to a
// single stream, so Xml() is meant to be called once per Writer.
class Writer {
 public:
  Writer(const TabularSpec& spec, bool arabic) : spec_(spec), arabic_(arabic) {
    // Paper width in millimetres; the 20 taken off below is the left and right margin of 10 each
    // that Xml() writes. At 96 units per inch, portrait leaves 190 * 96 / 25.4 = 718.11 and
    // landscape 1046.93.
    double paper_w = spec.landscape ? 297 : 210;
    usable_ = (paper_w - 20) * 96.0 / 25.4;
    double total = 0;
    for (const auto& c : spec.columns) total += c.width;
    // Column widths act as proportions: 1 and 3 on a portrait page become 179.53 and 538.58, with
    // lefts 0 and 179.53 in English or 538.58 and 0 in Arabic. If the total is not above 0, the
    // widths are used unscaled.
    double scale = total > 0 ? usable_ / total : 1;
    double x = 0;
    for (const auto& c : spec.columns) {
      double w = c.width * scale;
      // Arabic pages read from the right: the first column sits at the right edge.
      lefts_.push_back(arabic ? usable_ - x - w : x);
      widths_.push_back(w);
      x += w;
    }
  }

  std::string Xml() {
    out_ << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport>\n";
    out_ << "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" Orientation=\""
         << (spec_.landscape ? "poLandscape" : "poPortrait")
         << "\" LeftMargin=\"10\" RightMargin=\"10\" TopMargin=\"10\" BottomMargin=\"10\">\n";
    // Running top of the next band: each step adds the band's height and a gap. Without a period
    // line the column header sits at 60 and the next band at 94; a group header there moves the
    // data band to 124.
    double top = 0;
    // The taller title makes room for the period line, which runs from 50 to 70.
    double title_h = spec_.period_variable.empty() ? 50 : 72;
    Band("TfrxReportTitle", "ReportTitle1", top, title_h);
    Memo("FirmName", 0, 0, usable_, 24, "[FirmName]", HAlign::Center, 14, true);
    Memo("Title", 0, 26, usable_, 22, arabic_ ? spec_.title_ar : spec_.title_en, HAlign::Center, 12, true);
    if (!spec_.period_variable.empty())
      Memo("Period", 0, 50, usable_, 20, "[" + spec_.period_variable + "]", HAlign::Center, 10, false);
    EndBand();
    top += title_h + 10;

    Band("TfrxColumnHeader", "ColumnHeader1", top, 24);
    for (size_t i = 0; i < spec_.columns.size(); ++i) {
      const auto& c = spec_.columns[i];
      Memo("Head" + std::to_string(i + 1), lefts_[i], 0, widths_[i], 24, arabic_ ? c.title_ar : c.title_en,
           HAlign::Center, 10, true, 15, "15132390", "", true);
    }
    EndBand();
    top += 34;

    bool grouped = !spec_.group_field.empty();
    if (grouped) {
      // The label field only changes what the group header shows; grouping itself stays on
      // group_field, which is also shown when no label field is set.
      std::string label = arabic_ ? spec_.group_label_field_ar : spec_.group_label_field_en;
      if (label.empty()) label = spec_.group_field;
      // The extra attributes go into the tag as they are, so the quotes around the field name must
      // be escaped here: db."Dept" is written as db.&quot;Dept&quot;.
      Band("TfrxGroupHeader", "GroupHeader1", top, 22,
           "Condition=\"" + Escape(spec_.dataset + ".\"" + spec_.group_field + "\"") +
               "\" ReprintOnNewPage=\"True\"");
      Memo("GroupName", 0, 0, usable_, 22, "[" + spec_.dataset + ".\"" + label + "\"]",
           arabic_ ? HAlign::Right : HAlign::Left, 10, true);
      EndBand();
      top += 30;
    }

    // The name MasterData1 is repeated in the SUM expressions of Totals, so the two must change
    // together.
    Band("TfrxMasterData", "MasterData1", top, 20, "DataSet=\"" + Escape(spec_.dataset) + "\"");
    for (size_t i = 0; i < spec_.columns.size(); ++i) {
      const auto& c = spec_.columns[i];
      // English pages use the column's English field where one is given; Arabic pages use the
      // plain field.
      std::string field = !arabic_ && !c.field_en.empty() ? c.field_en : c.field;
      Memo("Cell" + std::to_string(i + 1), lefts_[i], 0, widths_[i], 20,
           "[" + spec_.dataset + ".\"" + field + "\"]", ColumnAlign(c), 9, false, 15, "", c.format);
    }
    EndBand();
    top += 28;

    if (grouped) {
      Band("TfrxGroupFooter", "GroupFooter1", top, 22);
      // The prefixes keep object names apart: column 3 gets Sub3 in the group footer and Total3 in
      // the summary.
      Totals("Sub", arabic_ ? "المجموع الفرعي" : "Subtotal");
      EndBand();
      top += 30;
    }

    Band("TfrxReportSummary", "ReportSummary1", top, 24);
    Totals("Total", arabic_ ? "الإجمالي" : "Total");
    EndBand();
    top += 34;

    Band("TfrxPageFooter", "PageFooter1", top, 20);
    Memo("PageNo", 0, 2, usable_, 18,
         arabic_ ? "صفحة [Page#] من [TotalPages#]" : "Page [Page#] of [TotalPages#]", HAlign::Center, 8,
         false);
    EndBand();
    out_ << "  </TfrxReportPage>\n</TfrxReport>\n";
    return out_.str();
  }

 private:
  const TabularSpec& spec_;
  bool arabic_;
  double usable_ = 0;
  std::vector<double> lefts_, widths_;
  std::ostringstream out_;

  HAlign ColumnAlign(const TabularColumn& c) const { return arabic_ ? Mirror(c.align) : c.align; }

  // Opens a band and remembers its kind for the closing tag. Only one kind is held, so EndBand
  // must be called before the next Band. The caller escapes whatever it passes in extra.
  void Band(const char* kind, const std::string& name, double top, double height,
            const std::string& extra = "") {
    out_ << "    <" << kind << " Name=\"" << name << "\" Top=\"" << Num(top) << "\" Height=\"" << Num(height)
         << "\"";
    if (!extra.empty()) out_ << " " << extra;
    out_ << ">\n";
    open_ = kind;
  }
  void EndBand() { out_ << "    </" << open_ << ">\n"; }
  std::string open_;

  // Writes one text object as a self-closing tag; positions are relative to its band. Text and
  // number format are escaped here, the name and fill are not. A non-empty number format also
  // marks the cell as an amount, which affects font size and shrinking.
  void Memo(const std::string& name, double left, double top, double width, double height,
            const std::string& text, HAlign align, double size, bool bold, int frame = 0,
            const std::string& fill = "", const std::string& number_format = "", bool header = false) {
    out_ << "      <TfrxMemoView Name=\"" << name << "\" Left=\"" << Num(left) << "\" Top=\"" << Num(top)
         << "\" Width=\"" << Num(width) << "\" Height=\"" << Num(height) << "\" Text=\"" << Escape(text)
         << "\" HAlign=\"" << AlignName(align)
         << "\" VAlign=\"vaCenter\" Font.Name=\"Arial\" Font.Size=\""
         // Naskh letters look smaller than Latin ones at the same size; numbers are Latin in both templates
         // and keep the English size, so an amount that fits the English column fits the Arabic one.
         << Num(arabic_ && number_format.empty() ? size + 1 : size) << "\" Font.Style=\"" << (bold ? 1 : 0)
         << "\" WordWrap=\"" << (header ? "True" : "False") << "\" Clipped=\"True\"";
    // A column title that does not fit is set smaller, on two lines where it has two words, before it is cut;
    // so is an amount, which must print whole.
    if (header || !number_format.empty()) out_ << " AutoShrink=\"True\"";
    if (arabic_) out_ << " RTLReading=\"True\"";
    if (frame) out_ << " Frame.Typ=\"" << frame << "\" Frame.Width=\"0.5\"";
    if (!fill.empty()) out_ << " Color=\"" << fill << "\"";
    if (!number_format.empty())
      out_ << " DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"" << Escape(number_format) << "\"";
    out_ << "/>\n";
  }

  // The caption spans the columns before the first summed one; each summed column gets its SUM.
  void Totals(const std::string& prefix, const std::string& caption) {
    // Starts as the column count, meaning no summed column: the caption then spans the full row
    // and the last loop does nothing.
    size_t first_total = spec_.columns.size();
    for (size_t i = 0; i < spec_.columns.size(); ++i)
      if (spec_.columns[i].total) {
        first_total = i;
        break;
      }
    // With a sum in the very first column there is no room left for a caption, so none is written.
    if (first_total > 0) {
      // Arabic columns run leftwards, so the last column before the first sum has the smallest
      // left. If the third column is the first summed one, the caption starts at lefts_[1] and is
      // widths_[0] + widths_[1] wide.
      double left = arabic_ ? lefts_[first_total - 1] : 0;
      double width = 0;
      for (size_t i = 0; i < first_total; ++i) width += widths_[i];
      Memo(prefix + "Caption", left, 0, width, 22, caption, arabic_ ? HAlign::Right : HAlign::Left, 9, true,
           15);
    }
    for (size_t i = first_total; i < spec_.columns.size(); ++i) {
      const auto& c = spec_.columns[i];
      // Columns without a sum to the far side of the first total get no cell at all, not even a
      // frame.
      if (!c.total) continue;
      Memo(prefix + std::to_string(i + 1), lefts_[i], 0, widths_[i], 22,
           "[SUM(<" + spec_.dataset + ".\"" + c.field + "\">, MasterData1)]", ColumnAlign(c), 9, true, 15, "",
           c.format);
    }
  }
};

}  // namespace

std::string TabularTemplateXml(const TabularSpec& spec, bool arabic) {
  // Refused before a Writer exists, since without columns there is nothing to scale or print.
  if (spec.columns.empty()) throw ReportError("A tabular report needs at least one column.");
  return Writer(spec, arabic).Xml();
}

void WriteTabularTemplates(const TabularSpec& spec, const std::string& folder, const std::string& name) {
  for (bool arabic : {true, false}) {
    // The Arabic template takes the plain name and the English one an added "e": 443 gives 443.fr3
    // and 443e.fr3.
    std::string file = folder + "/" + name + (arabic ? "" : "e") + ".fr3";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << TabularTemplateXml(spec, arabic);
    // A file that could not be opened is caught here as well, because its stream stays in the
    // failed state. The Arabic file is written first and remains if the English one fails.
    if (!out)
      throw ReportError("The template \"" + name + (arabic ? "" : "e") + ".fr3\" could not be written.");
  }
}

}  // namespace report
