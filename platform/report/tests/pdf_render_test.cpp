// Rendering to PDF: page counts and Latin text through poppler, Arabic placement through the layout
// model, QR codes decoded back by zbarimg, the chart, pictures and check boxes checked on the pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/report/bidi_runs.h"
#include "platform/report/report.h"
#include "tests/support/report_test_support.h"

namespace report {
namespace {

using test::Rows;
using test::TempDir;

// The red, green and blue of one pixel of a page rendered by pdftoppm as PPM (P6) at 96 dpi,
// so pixel coordinates equal the layout's.
struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const std::string& pdf, int x, int y) {
  std::string ppm = test::Run("pdftoppm -r 96 -f 1 -l 1 -singlefile '" + pdf + "'");
  std::istringstream in(ppm);
  std::string magic;
  int w, h, max;
  in >> magic >> w >> h >> max;
  in.get();
  size_t offset = static_cast<size_t>(in.tellg()) + (static_cast<size_t>(y) * w + x) * 3;
  if (magic != "P6" || offset + 2 >= ppm.size()) return {-1, -1, -1};
  auto at = [&](size_t i) { return static_cast<unsigned char>(ppm[i]); };
  return {at(offset), at(offset + 1), at(offset + 2)};
}

TEST(ReportPdfRender, PageCountTextAndEmbeddedFonts) {
  constexpr const char* xml = R"xml(<TfrxReport><TfrxReportPage Name="P" PaperWidth="210" PaperHeight="297">
    <TfrxMasterData Name="Rows" Top="0" Height="40" DataSet="db">
      <TfrxMemoView Name="Cell" Left="0" Top="0" Width="400" Height="40" Font.Name="Times New Roman" Font.Size="14"
                    Text="Invoice [db.&quot;Bill_id&quot;] for [db.&quot;Name&quot;]"/>
    </TfrxMasterData>
    <TfrxPageFooter Name="Foot" Top="50" Height="20">
      <TfrxMemoView Name="PageNo" Left="0" Top="0" Width="300" Height="20" Font.Name="Tahoma" Text="Page [Page#] of [TotalPages#]"/>
    </TfrxPageFooter>
  </TfrxReportPage></TfrxReport>)xml";
  auto rows = std::make_shared<MemoryRowSet>(std::vector<std::string>{"Bill_id", "Name"});
  for (int i = 1; i <= 60; ++i)
    rows->AddRow({db::Variant(int64_t{1000 + i}), db::Variant("Patient " + std::to_string(i))});
  auto rep = Report::LoadString(xml);
  rep.Data().AddDataSet("db", rows);
  TempDir dir;
  std::string pdf = dir.File("list.pdf");
  LayoutDocument doc = rep.ExportPdf(pdf);
  ASSERT_EQ(doc.pages.size(), 3u);
  EXPECT_EQ(test::PdfPageCount(pdf), 3);
  std::string text = test::PdfText(pdf);
  EXPECT_NE(text.find("Invoice 1001 for Patient 1"), std::string::npos);
  EXPECT_NE(text.find("Invoice 1060 for Patient 60"), std::string::npos);
  EXPECT_NE(text.find("Page 3 of 3"), std::string::npos);
  // Every font is embedded, and the Windows names came out as their installed twins.
  std::string fonts = test::Run("pdffonts '" + pdf + "'");
  EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  std::istringstream lines(fonts);
  std::string line;
  int font_rows = 0;
  while (std::getline(lines, line)) {
    if (line.find("CID") == std::string::npos && line.find("Type") == std::string::npos) continue;
    if (line.rfind("name", 0) == 0) continue;
    ++font_rows;
    EXPECT_NE(line.find(" yes "), std::string::npos) << line;
  }
  EXPECT_GT(font_rows, 0) << fonts;
}

TEST(ReportPdfRender, ArabicMemosAlignVisuallyRightToLeft) {
  const std::string arabic = "المبلغ: 1,235.00 ريال - فاتورة INV-0042";
  std::string xml = R"xml(<TfrxReport><TfrxReportPage Name="P">
    <TfrxReportTitle Name="Title" Top="0" Height="200">
      <TfrxMemoView Name="Right" Left="0" Top="0" Width="500" Height="30" HAlign="haRight" RTLReading="True" Font.Name="Arial" Font.Size="12" Frame.Typ="15" Text="[Text]"/>
      <TfrxMemoView Name="Left" Left="0" Top="40" Width="500" Height="30" HAlign="haLeft" RTLReading="True" Font.Name="Arial" Font.Size="12" Frame.Typ="15" Text="[Text]"/>
      <TfrxMemoView Name="Plain" Left="0" Top="80" Width="500" Height="30" HAlign="haRight" Font.Name="Times New Roman" Font.Size="12" Frame.Typ="15" Text="[Text]"/>
      <TfrxMemoView Name="Centre" Left="0" Top="120" Width="500" Height="30" HAlign="haCenter" RTLReading="True" WordWrap="False" Font.Name="Tahoma" Font.Size="12" Frame.Typ="15" Text="[Text]"/>
      <TfrxMemoView Name="Wrapped" Left="520" Top="0" Width="160" Height="30" HAlign="haRight" RTLReading="True" Font.Name="Arial" Font.Size="12" Text="[Text]"/>
      <TfrxMemoView Name="Broken" Left="520" Top="120" Width="160" Height="30" Text="[Broken]"/>
    </TfrxReportTitle>
  </TfrxReportPage></TfrxReport>)xml";
  auto rep = Report::LoadString(xml);
  rep.Data().SetVariable("Text", db::Variant(arabic));
  rep.Data().SetVariable("Broken",
                         db::Variant(std::string("Ali \xE3\xCD\xE3\xCF")));  // not UTF-8: still prints
  TempDir dir;
  std::string pdf = dir.File("arabic.pdf");
  auto doc = rep.ExportPdf(pdf);
  const auto& page = doc.pages.at(0);
  auto inner_right = [](const LayoutObject* o) { return o->x + o->width - o->gap_x; };
  auto inner_left = [](const LayoutObject* o) { return o->x + o->gap_x; };

  const LayoutObject* right = page.FindName("Right");
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->text, arabic);  // the text itself, whatever pdftotext would make of it
  EXPECT_NEAR(right->text_right, inner_right(right), 0.5);
  EXPECT_GT(right->text_left, inner_left(right) + 100);
  const LayoutObject* left = page.FindName("Left");
  EXPECT_NEAR(left->text_left, inner_left(left), 0.5);
  EXPECT_LT(left->text_right, inner_right(left) - 100);
  // An Arabic-first paragraph without RTLReading still goes where haRight says (auto direction is off).
  const LayoutObject* plain = page.FindName("Plain");
  EXPECT_NEAR(plain->text_right, inner_right(plain), 0.5);
  const LayoutObject* centre = page.FindName("Centre");
  EXPECT_NEAR((centre->text_left + centre->text_right) / 2, centre->x + centre->width / 2, 0.5);
  // Wrapped into a narrow box, every line keeps to the right edge.
  const LayoutObject* wrapped = page.FindName("Wrapped");
  EXPECT_NEAR(wrapped->text_right, inner_right(wrapped), 0.5);
  EXPECT_GT(wrapped->text_height, 30);
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  EXPECT_NE(test::PdfText(pdf).find("Ali"), std::string::npos);
  if (const char* keep = std::getenv("REPORT_TEST_KEEP"))
    test::Run("pdftoppm -r 110 -png '" + pdf + "' '" + std::string(keep) + "/arabic-memos'");
}

// How a text too long for its box prints: cut with an ellipsis when the memo is clipped (on its one line,
// or on the last line the box holds), never with a hyphen where a word breaks; a column title set smaller
// to fit; a turned title wrapping along its box's height; Latin data in an Arabic memo in its own order.
TEST(ReportPdfRender, LongTextsStayInTheirBoxes) {
  constexpr const char* xml = R"xml(<TfrxReport><TfrxReportPage Name="P" PaperWidth="210" PaperHeight="297">
    <TfrxMasterData Name="Row" Top="0" Height="200" RowCount="1">
      <TfrxMemoView Name="Name" Left="0" Top="0" Width="120" Height="20" Font.Name="Arial" Font.Size="9"
                    WordWrap="False" Clipped="True" Text="Internal Medicine and Gastroenterology"/>
      <TfrxMemoView Name="Wrapped" Left="200" Top="0" Width="120" Height="32" Font.Name="Arial" Font.Size="9"
                    Clipped="True" Text="Gynacology and obstetrics, dermatology and venerology"/>
      <TfrxMemoView Name="Head" Left="400" Top="0" Width="60" Height="20" Font.Name="Arial" Font.Size="9"
                    Font.Style="1" Clipped="True" AutoShrink="True" Text="Adjustments"/>
      <TfrxMemoView Name="Narrow" Left="500" Top="0" Width="46" Height="60" Font.Name="Arial" Font.Size="9"
                    Text="Adjustments"/>
      <TfrxMemoView Name="Turned" Left="0" Top="40" Width="34" Height="110" Font.Name="Arial" Font.Size="7"
                    Clipped="True" Rotation="90" Text="Dermatology and venerology"/>
      <TfrxMemoView Name="Normal" Left="200" Top="40" Width="250" Height="20" Font.Name="Arial" Font.Size="10"
                    HAlign="haRight" RTLReading="True" Text="3.5 - 5.0 mg/dL"/>
      <TfrxMemoView Name="Arabic" Left="200" Top="70" Width="250" Height="30" Font.Name="Arial" Font.Size="10"
                    HAlign="haRight" RTLReading="True" Text="الطبيعي 12 - 16 غ/دل"/>
      <TfrxMemoView Name="Phone" Left="200" Top="110" Width="250" Height="20" Font.Name="Arial" Font.Size="10"
                    HAlign="haRight" RTLReading="True" Text="هاتف: 055 123 4567"/>
    </TfrxMasterData>
  </TfrxReportPage></TfrxReport>)xml";
  auto rep = Report::LoadString(xml);
  TempDir dir;
  std::string pdf = dir.File("long.pdf");
  LayoutDocument doc = rep.ExportPdf(pdf);
  const LayoutPage& page = doc.pages.at(0);
  for (const char* name : {"Name", "Wrapped", "Head", "Turned"}) {
    const LayoutObject& o = *page.FindName(name);
    EXPECT_GE(o.text_left, o.x - 0.5) << name;
    EXPECT_LE(o.text_right, o.x + o.width + 0.5) << name;
    EXPECT_LE(o.text_height, o.height + 0.5) << name;
  }
  EXPECT_EQ(page.FindName("Name")->text_lines, 1);
  EXPECT_EQ(page.FindName("Wrapped")->text_lines, 2) << "the lines the box holds";
  EXPECT_LT(page.FindName("Head")->font.size, 9);
  EXPECT_GT(page.FindName("Turned")->text_height,
            page.FindName("Turned")->text_right - page.FindName("Turned")->text_left);
  // The text layer keeps what was cut (behind the ellipsis), so it shows the breaks only.
  std::string text = test::PdfText(pdf);
  EXPECT_NE(text.find("Adjustments"), std::string::npos) << text;
  EXPECT_EQ(text.find("Adjustment-"), std::string::npos) << text;
  EXPECT_NE(text.find("3.5 - 5.0 mg/dL"), std::string::npos) << "Latin data keeps its order\n" << text;
  // The Arabic paragraph still runs right to left, but a range or a telephone number in it reads left to
  // right: "16 - 12" on a result would be a clinical hazard.
  const LayoutObject& arabic = *page.FindName("Arabic");
  EXPECT_NEAR(arabic.text_right, arabic.x + arabic.width - arabic.gap_x, 1.0);
  EXPECT_EQ(arabic.text, "الطبيعي 12 - 16 غ/دل") << "the memo's text is not changed";
  EXPECT_TRUE(test::ReadsLeftToRight(pdf, "12", "16"));
  EXPECT_TRUE(test::ReadsLeftToRight(pdf, "055", "123"));
  EXPECT_TRUE(test::ReadsLeftToRight(pdf, "123", "4567"));
}

// The runs isolated left to right where Arabic is about (shown here with < for U+2066 and > for U+2069); a
// text without Arabic letters is laid out as it is.
TEST(ReportBidiRuns, NumbersRangesCodesAndTelephonesAreIsolatedAmongArabic) {
  const std::pair<const char*, const char*> cases[] = {
      {"الطبيعي 12 - 16 غ/دل", "الطبيعي <12 - 16> غ/دل"},
      {"4.5 - 11 ×10³/µL كريات", "<4.5 - 11 ×10³/µL> كريات"},
      {"هاتف 055 123 4567", "هاتف <055 123 4567>"},
      {"الجمعة 18 ديسمبر, 2026", "الجمعة <18> ديسمبر, <2026>"},
      {"فاتورة INV-0042", "فاتورة <INV-0042>"},
      {"الرصيد -5 و 50% خصم", "الرصيد <-5> و <50%> خصم"},
      {"(12 - 16) ملغ", "(<12 - 16>) ملغ"},
      {"أرقام 12، 16", "أرقام <12>، <16>"},
      {"مريم سالم", "مريم سالم"},
      {"12 - 16 mg/dL", "12 - 16 mg/dL"},
  };
  for (const auto& [text, laidOut] : cases) {
    const IsolatedText isolated = IsolateLeftToRightRuns(text);
    std::string shown = isolated.text;
    for (const auto& [mark, sign] : {std::pair<std::string, std::string>{"\u2066", "<"}, {"\u2069", ">"}})
      for (size_t at; (at = shown.find(mark)) != std::string::npos;) shown.replace(at, mark.size(), sign);
    EXPECT_EQ(shown, laidOut) << text;
    // Every offset of the laid-out text leads back into the text itself.
    EXPECT_EQ(SourceOffset(isolated, isolated.text.size()), std::string(text).size()) << text;
  }
  const IsolatedText range = IsolateLeftToRightRuns("ب 12");
  EXPECT_EQ(SourceOffset(range, range.text.find("12")), std::string("ب ").size());
}

TEST(ReportPdfRender, QrCodeDecodesBackAndTakesTheSizeOfItsCode) {
  if (!test::HaveTool("zbarimg")) GTEST_SKIP() << "zbarimg (Debian package zbar-tools) is not installed";
  constexpr const char* xml = R"xml(<TfrxReport><TfrxReportPage Name="P">
    <TfrxMasterData Name="Rows" Top="0" Height="200" DataSet="db">
      <TfrxQRcode Name="Code" Left="20" Top="10" Width="10" Height="10" DataSet="db" DataField="Url"
                  CodeParams.Margin="4" CodeParams.PixelSize="[PixelSize]"/>
      <TfrxQRcode Name="Big" Left="300" Top="10" Width="10" Height="10" Text="[db.&quot;Url&quot;]" CodeParams.PixelSize="6"/>
      <TfrxQRcode Name="Empty" Left="20" Top="150" Width="40" Height="40" Text="" Frame.Typ="15"/>
    </TfrxMasterData>
  </TfrxReportPage></TfrxReport>)xml";
  std::string templ = xml;
  templ.replace(templ.find("[PixelSize]"), 11, "3");
  auto rep = Report::LoadString(templ);
  const std::string url = "https://clinic.example/receipt?id=42&vat=15";
  rep.Data().AddDataSet("db", Rows({"Url"}, {{url}}));
  TempDir dir;
  std::string pdf = dir.File("qr.pdf");
  auto doc = rep.ExportPdf(pdf);
  const auto& page = doc.pages.at(0);
  const LayoutObject* code = page.FindName("Code");
  const LayoutObject* big = page.FindName("Big");
  ASSERT_GT(code->module_count, 21);
  EXPECT_DOUBLE_EQ(code->width, code->module_count * 3.0);
  EXPECT_DOUBLE_EQ(big->width, 2 * code->width);  // twice the pixel size, twice the printed size
  EXPECT_EQ(page.FindName("Empty")->module_count, 0);
  EXPECT_DOUBLE_EQ(page.FindName("Empty")->width, 40);  // no code: the frame alone, at its own size

  std::string png = dir.File("qr");
  test::Run("pdftoppm -r 150 -png -singlefile '" + pdf + "' '" + png + "'");
  std::string decoded = test::Run("zbarimg --quiet --raw '" + png + ".png' 2>/dev/null");
  // Both codes on the page decode to the row's text.
  EXPECT_EQ(decoded, url + "\n" + url + "\n");
}

TEST(ReportPdfRender, BarChartCollectsOneBarPerRow) {
  constexpr const char* xml = R"xml(<TfrxReport><TfrxReportPage Name="P">
    <TfrxReportTitle Name="Title" Top="0" Height="320">
      <TfrxChartView Name="Chart" Left="0" Top="0" Width="600" Height="300" Title="Clinics revenue" BarColor="#2E7D32">
        <TfrxSeriesItem DataSet="db" XSource="[db.&quot;Clinic&quot;]" YSource="db.&quot;Income&quot; / 1000"/>
      </TfrxChartView>
    </TfrxReportTitle>
  </TfrxReportPage></TfrxReport>)xml";
  auto rep = Report::LoadString(xml);
  rep.Data().AddDataSet("db", Rows({"Clinic", "Income"}, {{"Dental", int64_t{12500}},
                                                          {"Lab", int64_t{48000}},
                                                          {"Radiology", int64_t{-3000}},
                                                          {"عيادة الأطفال", int64_t{7000}}}));
  TempDir dir;
  std::string pdf = dir.File("chart.pdf");
  auto doc = rep.ExportPdf(pdf);
  const LayoutObject* chart = doc.pages.at(0).FindName("Chart");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->labels, (std::vector<std::string>{"Dental", "Lab", "Radiology", "عيادة الأطفال"}));
  EXPECT_EQ(chart->values, (std::vector<double>{12.5, 48, -3, 7}));
  std::string text = test::PdfText(pdf);
  for (const char* label : {"Clinics revenue", "Dental", "Radiology", "60", "-20"})
    EXPECT_NE(text.find(label), std::string::npos) << label;
  // The tallest bar (Lab, second of four) is painted in the bar colour.
  Rgb bar =
      PixelAt(pdf, static_cast<int>(chart->x + 56 + (600 - 62) * 1.5 / 4), static_cast<int>(chart->y + 200));
  EXPECT_EQ(bar.r, 0x2E);
  EXPECT_EQ(bar.g, 0x7D);
  if (const char* keep = std::getenv("REPORT_TEST_KEEP"))
    test::Run("pdftoppm -r 96 -png '" + pdf + "' '" + std::string(keep) + "/chart'");
}

TEST(ReportPdfRender, PicturesShapesLinesAndCheckBoxesReachThePage) {
  // A 2x2 PNG, all red, embedded in the template.
  constexpr const char* red_png =
      "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==";
  std::string xml = std::string(R"xml(<TfrxReport><TfrxReportPage Name="P" LeftMargin="0" TopMargin="0">
    <TfrxReportTitle Name="Title" Top="0" Height="300">
      <TfrxPictureView Name="Logo" Left="10" Top="10" Width="100" Height="50" KeepAspectRatio="False" Picture.Data=")xml") +
                    red_png + R"xml("/>
      <TfrxShapeView Name="Box" Left="150" Top="10" Width="100" Height="50" Shape="skRoundRectangle" Color="16711680"/>
      <TfrxLineView Name="Rule" Left="10" Top="100" Width="300" Height="0" Frame.Width="4" Frame.Color="255"/>
      <TfrxCheckBoxView Name="Yes" Left="10" Top="150" Width="40" Height="40" Expression="[Paid]"/>
      <TfrxCheckBoxView Name="No" Left="60" Top="150" Width="40" Height="40" Checked="False"/>
    </TfrxReportTitle>
  </TfrxReportPage></TfrxReport>)xml";
  auto rep = Report::LoadString(xml);
  rep.Data().SetVariable("Paid", db::Variant(true));
  TempDir dir;
  std::string pdf = dir.File("objects.pdf");
  auto doc = rep.ExportPdf(pdf);
  const auto& page = doc.pages.at(0);
  EXPECT_TRUE(page.FindName("Yes")->checked);
  EXPECT_FALSE(page.FindName("No")->checked);
  Rgb logo = PixelAt(pdf, 60, 35);
  EXPECT_TRUE(logo.r > 200 && logo.g < 60 && logo.b < 60) << logo.r << "," << logo.g << "," << logo.b;
  Rgb box = PixelAt(pdf, 200, 35);  // colour 16711680 is blue in the designer's BGR order
  EXPECT_TRUE(box.b > 200 && box.r < 60) << box.r << "," << box.g << "," << box.b;
  Rgb rule = PixelAt(pdf, 150, 100);  // 255 is red
  EXPECT_TRUE(rule.r > 200 && rule.g < 60) << rule.r << "," << rule.g << "," << rule.b;
}

}  // namespace
}  // namespace report
