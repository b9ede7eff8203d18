// Reading templates: attributes as the designer writes them, tolerance of what we do not use, clear
// messages for what we cannot read, and the names a template asks of its data.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/report/expression.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/template_check.h"
#include "platform/report/template_reader.h"
#include "tests/support/report_test_support.h"

namespace report {
namespace {

// Feeds small XML templates to the reader and checks either the parsed tree or the text of the
// error raised. Faults surface at two stages: ReadTemplate reports what is wrong inside one object
// or in the XML itself, while a wrong arrangement of bands loads without complaint and is reported
// only by Report::Prepare. The last test goes one step further, collecting the names a template
// uses and comparing them with a ReportData. Most messages are matched by a part of their text, so
// wording around that part may change freely.
std::string ErrorOf(const std::string& xml) {
  try {
    // The third argument is the name the messages quote, which the expected texts below repeat.
    ReadTemplate(xml, ".", "443e.fr3");
  } catch (const ReportError& e) {
    return e.what();
  }
  // No ReportError was thrown. The empty string contains none of the expected texts, so a faulty
  // template that reads without complaint still fails its case.
  return "";
}

TEST(ReportTemplateReader, ReadsAttributesAsTheDesignerWritesThem) {
  constexpr const char* xml = R"xml(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0" ScriptLanguage="PascalScript" SomethingNew="1">
  <TfrxDataPage Name="Data" Height="1000"/>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" Orientation="poLandscape"
                  LeftMargin="12,5" TopMargin="7.5" PaperSize="9">
    <TfrxPageFooter Name="Foot" Top="300" Height="20"/>
    <TfrxMasterData Name="Rows" Top="100,5" Height="18,9" DataSet="frxDBDataset1" DataSetName="db" Stretched="True" Columns="1">
      <TfrxMemoView Name="Amount" Left="10,25" Top="0" Width="80" Height="18" DataSet="db" DataField="Amount"
                    Font.Name="Times New Roman" Font.Height="-16" Font.Style="3" Font.Color="255"
                    Frame.Typ="9" Frame.Width="0,5" Color="clNone" HAlign="haRight" VAlign="vaCenter"
                    DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n" RTLReading="True"
                    StretchMode="smMaxHeight" ParentFont="False" Highlight.Font.Color="0"/>
      <TfrxUnknownView Name="Mystery" Left="0" Top="0" Width="10" Height="10"/>
      <TfrxShapeView Name="Ring" Left="0" Top="0" Width="10" Height="10" Shape="skEllipse" Color="#00FF00"/>
    </TfrxMasterData>
    <TfrxReportTitle Name="Title" Top="0" Height="40"/>
  </TfrxReportPage>
</TfrxReport>)xml";
  Template t = ReadTemplate(xml, ".", "test");
  // The data page in the XML is not counted; only the report page becomes a page.
  ASSERT_EQ(t.pages.size(), 1u);
  const Page& p = t.pages[0];
  EXPECT_DOUBLE_EQ(p.paper_width, 297);  // landscape: the sheet lies on its long side
  EXPECT_DOUBLE_EQ(p.paper_height, 210);
  EXPECT_DOUBLE_EQ(p.left_margin, 12.5);  // a decimal comma
  EXPECT_DOUBLE_EQ(p.top_margin, 7.5);
  ASSERT_EQ(p.bands.size(), 3u);  // in order of Top, whatever the order in the file
  EXPECT_EQ(p.bands[0].name, "Title");
  // The footer is written first in the XML, but by Top the order is 0, 100.5, 300, which puts the
  // data band in the middle.
  const Band& rows = p.bands[1];
  // The band carries both DataSet="frxDBDataset1" and DataSetName="db"; the second one wins.
  EXPECT_EQ(rows.dataset, "db");
  EXPECT_DOUBLE_EQ(rows.top, 100.5);
  EXPECT_TRUE(rows.stretched);
  ASSERT_EQ(rows.views.size(), 2u);  // the unknown object is skipped
  const View& m = rows.views[0];
  EXPECT_DOUBLE_EQ(m.left, 10.25);
  // The height is written as -16 and only its size counts: 16 x 72 / 96 = 12.
  EXPECT_DOUBLE_EQ(m.font.size, 12);  // 16 px high = 12 pt
  // Font.Style is a set of bits: 3 = 1 + 2 gives bold and italic and leaves underline off.
  EXPECT_TRUE(m.font.bold && m.font.italic && !m.font.underline);
  EXPECT_EQ(m.font.color, 0xFF0000u);  // the designer's 255 is red (BGR)
  // Frame.Typ is a set of bits too: 9 = 1 + 8 gives the left and bottom lines.
  EXPECT_TRUE(m.frame.left && m.frame.bottom && !m.frame.top && !m.frame.right);
  EXPECT_DOUBLE_EQ(m.frame.width, 0.5);
  // clNone becomes a value with all 32 bits set, which no 24-bit colour can equal, so "no fill"
  // cannot be mistaken for white.
  EXPECT_EQ(m.fill, 0xFFFFFFFFu);
  EXPECT_EQ(m.halign, HAlign::Right);
  EXPECT_EQ(m.valign, VAlign::Center);
  EXPECT_TRUE(m.rtl);
  EXPECT_EQ(m.stretch, StretchMode::MaxHeight);
  EXPECT_EQ(m.display.kind, DisplayKind::Numeric);
  // The memo has no Text; its DataSet and DataField alone are turned into a single field
  // expression.
  ASSERT_EQ(m.text.size(), 1u);
  EXPECT_EQ(m.text[0].expr->kind, Expr::Kind::Field);
  EXPECT_EQ(rows.views[1].shape, ShapeKind::Ellipse);
  // A colour may also be written as # and hex digits. Green is the middle byte, so it reads the
  // same in either byte order.
  EXPECT_EQ(rows.views[1].fill, 0x00FF00u);
  // No text here uses TotalPages#; the check test below has the opposite case.
  EXPECT_FALSE(t.uses_total_pages);
}

TEST(ReportTemplateReader, FaultsNameTheTemplateAndTheObject) {
  struct Case {
    const char* xml;
    const char* expected;
  };
  // In the third case the square bracket closes the expression before its parenthesis does, so the
  // message quotes "IIF(a, 1" as the parser got it. The two picture cases differ in source: one
  // names a file that is not there, the other embeds data that is not a PNG.
  const Case cases[] = {
      {"<TfrxReport><TfrxReportPage>", "Template 443e.fr3 is not readable XML"},
      {"<TfrxReport/>", "Template 443e.fr3 has no page"},
      {R"(<TfrxReport><TfrxReportPage><TfrxReportTitle Name="T" Height="9"><TfrxMemoView Name="Memo7" Text="[IIF(a, 1]"/></TfrxReportTitle></TfrxReportPage></TfrxReport>)",
       "Template 443e.fr3, object Memo7: Expression \"IIF(a, 1\""},
      {R"(<TfrxReport><TfrxReportPage><TfrxGroupHeader Name="G1" Height="9"/></TfrxReportPage></TfrxReport>)",
       "object G1: a group header needs a Condition"},
      {R"(<TfrxReport><TfrxReportPage><TfrxReportTitle Name="T"><TfrxMemoView Name="M" DataField="X"/></TfrxReportTitle></TfrxReportPage></TfrxReport>)",
       "object M: DataField \"X\" without a DataSet"},
      {R"(<TfrxReport><TfrxReportPage><TfrxReportTitle Name="T"><TfrxPictureView Name="Logo" FileLink="no-such-logo.png"/></TfrxReportTitle></TfrxReportPage></TfrxReport>)",
       "object Logo: the picture file \"no-such-logo.png\" cannot be read"},
      {R"(<TfrxReport><TfrxReportPage><TfrxReportTitle Name="T"><TfrxPictureView Name="Logo" Picture.Data="aGVsbG8="/></TfrxReportTitle></TfrxReportPage></TfrxReport>)",
       "object Logo: the picture is not a PNG image"},
      {R"(<TfrxReport><TfrxReportPage><TfrxReportTitle Name="T"><TfrxChartView Name="Chart1"/></TfrxReportTitle></TfrxReportPage></TfrxReport>)",
       "object Chart1: a chart needs a DataSet, an XSource and a YSource"},
  };
  for (const auto& c : cases) {
    std::string error = ErrorOf(c.xml);
    // The template and the message are printed on failure, since the loop alone would not show
    // which case it was.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.xml << "\n-> " << error;
  }
}

TEST(ReportTemplateReader, BandStructureFaultsAreReportedWhenPrepared) {
  struct Case {
    const char* bands;
    const char* expected;
  };
  const Case cases[] = {
      {R"(<TfrxDetailData Name="D" Top="0" Height="9" DataSet="db"/>)",
       "band D: a detail band needs a master band above it."},
      {R"(<TfrxFooter Name="F" Top="0" Height="9"/>)", "band F: a footer needs a data band above it."},
      {R"(<TfrxMasterData Name="M" Top="0" Height="9" DataSet="db"/><TfrxGroupFooter Name="GF" Top="20" Height="9"/>)",
       "band GF: a group footer needs a group header above it."},
      {R"(<TfrxMasterData Name="M" Top="0" Height="9" DataSet="db" Child="Nope"/>)",
       "band M: the child band \"Nope\" does not exist."},
  };
  for (const auto& c : cases) {
    // Loading stands outside the try block: a ReportError thrown here would not be taken for the
    // expected one, which must come from Prepare.
    auto rep = Report::LoadString(std::string("<TfrxReport><TfrxReportPage>") + c.bands +
                                  "</TfrxReportPage></TfrxReport>");
    // The set the data bands name is supplied with one row, so a missing data set cannot be the
    // fault that is reported.
    rep.Data().AddDataSet("db", test::Rows({"X"}, {{int64_t{1}}}));
    try {
      rep.Prepare();
      // Reached only when Prepare does not throw. ADD_FAILURE notes it and lets the remaining
      // cases run, where FAIL would leave the test.
      ADD_FAILURE() << c.bands;
    } catch (const ReportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(ReportTemplateReader, MissingFileNamesTheTemplateNotTheServerFolder) {
  test::TempDir dir;
  try {
    Report::LoadFile(dir.File("443e.fr3"));
    FAIL();
  } catch (const ReportError& e) {
    // The whole text is compared, so a folder path anywhere in the message fails the test; a
    // search for the file name would let it pass.
    EXPECT_STREQ(e.what(), "The report template \"443e.fr3\" cannot be read.");
  }
}

TEST(ReportTemplateCheck, ListsWhatTheDataDoesNotSupply) {
  // The delimiter "xml" is needed because the Filter attribute ends in a parenthesis followed by a
  // quote, which would close a plain raw string. The &quot; and &lt; escapes are undone by the XML
  // parser, so the summary's expression is SUM(<db."Amount">, MasterData1).
  constexpr const char* xml = R"xml(<TfrxReport><TfrxReportPage>
    <TfrxReportTitle Name="T" Top="0" Height="20">
      <TfrxMemoView Name="A" Text="[_Title] [Page#] of [TotalPages#] [FormatDateTime('dd', Date)]"/>
    </TfrxReportTitle>
    <TfrxMasterData Name="MasterData1" Top="30" Height="20" DataSet="db" Filter="[ShowDeleted] or (db.&quot;Deleted&quot; = 0)">
      <TfrxMemoView Name="B" Text="[db.&quot;Cust_name&quot;] [db.&quot;File_id&quot;] [FF1]"/>
    </TfrxMasterData>
    <TfrxReportSummary Name="S" Top="60" Height="20">
      <TfrxMemoView Name="C" Text="[SUM(&lt;db.&quot;Amount&quot;&gt;, MasterData1)] [db2.&quot;X&quot;]"/>
    </TfrxReportSummary>
  </TfrxReportPage></TfrxReport>)xml";
  Template t = ReadTemplate(xml, ".", "t");
  EXPECT_TRUE(t.uses_total_pages);
  UsedNames used = CollectUsedNames(t);
  // Page#, TotalPages# and Date are built in and MasterData1 is a band, so none of them counts as
  // a variable. ShowDeleted comes from the band's Filter, which is searched as well as the memos.
  EXPECT_EQ(used.variables, (std::set<std::string>{"_Title", "ShowDeleted", "FF1"}));
  EXPECT_EQ(used.datasets, (std::set<std::string>{"db", "db2"}));

  ReportData data;
  // "DB" and "cust_name" differ in case from the template's spelling and still match, as does
  // "_title" below. The set has no rows, because the check needs only the field names.
  data.AddDataSet("DB", test::Rows({"cust_name", "File_id", "Deleted"}, {}));
  data.SetVariable("_title", db::Variant("x"));
  // Names in the third argument are accepted without being in the data, so FF1 is not reported.
  auto problems = CheckTemplateNames(t, data, {"FF1"});
  // Missing data sets come first, then missing fields, then variables. Field X of db2 gets no line
  // of its own, as its whole set is already listed.
  EXPECT_EQ(problems, (std::vector<std::string>{"data set \"db2\" is not supplied",
                                                "data set \"db\" has no field \"Amount\"",
                                                "variable \"ShowDeleted\" is not supplied"}));
}

}  // namespace
}  // namespace report
