// Report engine timings: a 1,000-row grouped tabular report to PDF (target under 1 s) and a one-page
// receipt with lines, totals and a QR code (target under 50 ms). Layout alone is timed beside each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"
#include "platform/report/tabular_template.h"

namespace {

// A fixed path per name, such as bench-report-tabular.pdf in the system's temporary folder. Each
// pass of a benchmark writes to the same file, and the caller removes it.
std::string TempPdf(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("bench-report-") + name + ".pdf")).string();
}

// Builds the grouped report in full, with its template generated from the spec and its rows held
// in memory, so no database time enters the figures.
report::Report TabularReport(int rows) {
  report::TabularSpec spec;
  spec.title_en = "Doctors income";
  spec.title_ar = "دخل الأطباء";
  // Names the variable that is set further down with the period text; the two spellings must
  // agree.
  spec.period_variable = "_Title";
  spec.group_field = "Doctor_id";
  spec.group_label_field_en = "DoctorName";
  // The third value of each column is a field of the row set below, so renaming a field there
  // means changing it here too.
  spec.columns = {{"", "Bill", "Bill_id", "", 60, report::HAlign::Left, "", false},
                  {"", "Date", "BillDate", "", 80, report::HAlign::Left, "", false},
                  {"", "Patient", "Cust_name", "", 200, report::HAlign::Left, "", false},
                  {"", "Cash", "Cash", "", 90, report::HAlign::Right, "#,##0.00", true},
                  {"", "Company", "Co_disc", "", 90, report::HAlign::Right, "#,##0.00", true}};
  // AddRow gives its values by position, so their order must follow these seven names.
  auto data = std::make_shared<report::MemoryRowSet>(std::vector<std::string>{
      "Doctor_id", "DoctorName", "Bill_id", "BillDate", "Cust_name", "Cash", "Co_disc"});
  // Integer division makes groups of 100 consecutive rows: 1000 rows give doctors 0 to 9, and row
  // 250 belongs to doctor 2. The rows therefore arrive already ordered by the group field.
  for (int i = 0; i < rows; ++i)
    data->AddRow({db::Variant(int64_t{i / 100}), db::Variant("Dr. Number " + std::to_string(i / 100)),
                  db::Variant(int64_t{10000 + i}), db::Variant("01/05/2026"),
                  db::Variant("Patient with a fairly long name " + std::to_string(i)),
                  db::Variant(db::Currency::FromRaw(1505000 + i)),
                  db::Variant(db::Currency::FromUnits(i % 7))});
  auto rep = report::Report::LoadString(report::TabularTemplateXml(spec, false), ".", "bench");
  rep.Data().AddDataSet("db", data);
  rep.Data().SetVariable("FirmName", db::Variant("Alshifa Medical Centre"));
  rep.Data().SetVariable("_Title", db::Variant("(1 May 2026  --  31 May 2026)"));
  return rep;
}

// The raw string needs its xml delimiter because the template itself contains a closing
// parenthesis followed by a quote, in the Patient memo, which would end a plain one. Quotes and
// angle brackets inside expressions are written as XML entities. The db1 and db2 data sets and the
// bracketed variables must carry the names that ReceiptReport registers.
constexpr const char* kReceipt =
    R"xml(<TfrxReport><TfrxReportPage Name="P" PaperWidth="148" PaperHeight="210">
  <TfrxReportTitle Name="Head" Top="0" Height="150">
    <TfrxMemoView Name="Firm" Left="0" Top="0" Width="480" Height="24" HAlign="haCenter" Font.Size="14" Font.Style="1" Text="[FirmName]"/>
    <TfrxMemoView Name="FirmA" Left="0" Top="24" Width="480" Height="24" HAlign="haCenter" RTLReading="True" Text="مجمع الشفاء الطبي"/>
    <TfrxMemoView Name="No" Left="0" Top="56" Width="240" Height="20" Text="Receipt [db1.&quot;Trans_id&quot;]  [IntDateToStr(db1.&quot;Trans_date&quot;)] [IntTimeToStr(db1.&quot;Trans_time&quot;)]"/>
    <TfrxMemoView Name="Patient" Left="0" Top="78" Width="300" Height="20" Text="[db1.&quot;Cust_name_e&quot;] ([db1.&quot;File_id&quot;])"/>
    <TfrxMemoView Name="PatientA" Left="240" Top="56" Width="240" Height="20" HAlign="haRight" RTLReading="True" Text="[db1.&quot;Cust_name&quot;]"/>
    <TfrxQRcode Name="Qr" Left="390" Top="78" Width="10" Height="10" CodeParams.PixelSize="2" Text="Alshifa|300012345600003|[db1.&quot;Trans_date&quot;]|[db1.&quot;Amount&quot;]|[db1.&quot;VAT_B&quot;]"/>
  </TfrxReportTitle>
  <TfrxColumnHeader Name="Cols" Top="160" Height="20">
    <TfrxMemoView Name="H1" Left="0" Top="0" Width="260" Height="20" Frame.Typ="15" Color="15132390" Text="Service"/>
    <TfrxMemoView Name="H2" Left="260" Top="0" Width="60" Height="20" Frame.Typ="15" Color="15132390" Text="Qty"/>
    <TfrxMemoView Name="H3" Left="320" Top="0" Width="80" Height="20" Frame.Typ="15" Color="15132390" Text="Price"/>
    <TfrxMemoView Name="H4" Left="400" Top="0" Width="80" Height="20" Frame.Typ="15" Color="15132390" Text="Net"/>
  </TfrxColumnHeader>
  <TfrxMasterData Name="Lines" Top="190" Height="20" DataSet="db2">
    <TfrxMemoView Name="L1" Left="0" Top="0" Width="260" Height="20" Frame.Typ="15" Text="[db2.&quot;ProcNameE&quot;]"/>
    <TfrxMemoView Name="L2" Left="260" Top="0" Width="60" Height="20" Frame.Typ="15" HAlign="haRight" Text="[db2.&quot;Qty&quot;]"/>
    <TfrxMemoView Name="L3" Left="320" Top="0" Width="80" Height="20" Frame.Typ="15" HAlign="haRight" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00" Text="[db2.&quot;Unit_price&quot;]"/>
    <TfrxMemoView Name="L4" Left="400" Top="0" Width="80" Height="20" Frame.Typ="15" HAlign="haRight" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00" Text="[db2.&quot;Qty&quot; * db2.&quot;Unit_price&quot;]"/>
  </TfrxMasterData>
  <TfrxReportSummary Name="Totals" Top="220" Height="90">
    <TfrxMemoView Name="T1" Left="260" Top="0" Width="140" Height="20" Text="Total"/>
    <TfrxMemoView Name="T2" Left="400" Top="0" Width="80" Height="20" HAlign="haRight" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00" Text="[SUM(&lt;db2.&quot;Qty&quot;&gt; * &lt;db2.&quot;Unit_price&quot;&gt;, Lines)]"/>
    <TfrxMemoView Name="Words" Left="0" Top="24" Width="480" Height="20" RTLReading="True" HAlign="haRight" Text="[AmountWordsAr]"/>
    <TfrxMemoView Name="Foot" Left="0" Top="50" Width="480" Height="20" HAlign="haCenter" Text="[CRFooter1]"/>
  </TfrxReportSummary>
</TfrxReportPage></TfrxReport>)xml";

// Parses the template and fills it anew on each call: db1 is a single row with the receipt's head,
// db2 holds its service lines. Both row sets are shared pointers, so the returned report can
// outlive this function's own handles.
report::Report ReceiptReport() {
  auto head = std::make_shared<report::MemoryRowSet>(std::vector<std::string>{
      "Trans_id", "Trans_date", "Trans_time", "Cust_name", "Cust_name_e", "File_id", "Amount", "VAT_B"});
  // Date and time are plain integers. The heading passes them through IntDateToStr and
  // IntTimeToStr, while the QR code takes the bare date number.
  head->AddRow({db::Variant(int64_t{4711}), db::Variant(int64_t{20260501}), db::Variant(int64_t{935}),
                db::Variant("محمد عبدالله"), db::Variant("Mohammed Abdullah"), db::Variant(int64_t{1200}),
                db::Variant(db::Currency::FromUnits(575)), db::Variant(db::Currency::FromUnits(75))});
  auto lines =
      std::make_shared<report::MemoryRowSet>(std::vector<std::string>{"ProcNameE", "Qty", "Unit_price"});
  // Eight lines of quantity 1 at prices 50 to 57, so the sum over the Lines band comes to 428.
  for (int i = 0; i < 8; ++i)
    lines->AddRow({db::Variant("Consultation and follow-up " + std::to_string(i + 1)),
                   db::Variant(int64_t{1}), db::Variant(db::Currency::FromUnits(50 + i))});
  auto rep = report::Report::LoadString(kReceipt, ".", "receipt");
  rep.Data().AddDataSet("db1", head);
  rep.Data().AddDataSet("db2", lines);
  rep.Data().SetVariable("FirmName", db::Variant("Alshifa Medical Centre"));
  // The words are supplied as finished text and spell the 575 of the head row's Amount; nothing
  // here derives them from it.
  rep.Data().SetVariable("AmountWordsAr", db::Variant("خمسمائة وخمسة وسبعون ريالا فقط لا غير"));
  rep.Data().SetVariable("CRFooter1", db::Variant("Thank you for your visit"));
  return rep;
}

// The report is built once before the loop, so template generation, parsing and row filling stay
// out of the time. What is measured is repeated export of one report, including the file write.
void BM_Tabular1000RowsToPdf(benchmark::State& state) {
  auto rep = TabularReport(1000);
  std::string pdf = TempPdf("tabular");
  size_t pages = 0;
  for (auto _ : state) pages = rep.ExportPdf(pdf).pages.size();
  // The page count of the last pass, set after timing has ended. A change in it tells that the
  // layout produces a different amount of output, and that times are no longer comparable with
  // earlier ones.
  state.counters["pages"] = static_cast<double>(pages);
  std::remove(pdf.c_str());
}
BENCHMARK(BM_Tabular1000RowsToPdf)->Unit(benchmark::kMillisecond);

// Same report and row count as the PDF benchmark, so the difference between the two figures is
// roughly what writing the PDF costs. The two must keep the same number of rows for that to hold.
void BM_Tabular1000RowsLayoutOnly(benchmark::State& state) {
  auto rep = TabularReport(1000);
  for (auto _ : state) benchmark::DoNotOptimize(rep.Prepare());
}
BENCHMARK(BM_Tabular1000RowsLayoutOnly)->Unit(benchmark::kMillisecond);

// Exports one receipt that was loaded beforehand; the template's parsing is left out, unlike in
// the benchmark that follows.
void BM_ReceiptToPdf(benchmark::State& state) {
  auto rep = ReceiptReport();
  std::string pdf = TempPdf("receipt");
  for (auto _ : state) benchmark::DoNotOptimize(rep.ExportPdf(pdf));
  std::remove(pdf.c_str());
}
BENCHMARK(BM_ReceiptToPdf)->Unit(benchmark::kMillisecond);

void BM_ReceiptFromTemplateText(benchmark::State& state) {
  // What a print form does each time: read the template, fill it, write the PDF.
  std::string pdf = TempPdf("receipt2");
  // ReceiptReport is called inside the loop, so each pass pays for parsing the XML and building
  // both row sets. The gap to BM_ReceiptToPdf is the price of that preparation.
  for (auto _ : state) benchmark::DoNotOptimize(ReceiptReport().ExportPdf(pdf));
  std::remove(pdf.c_str());
}
BENCHMARK(BM_ReceiptFromTemplateText)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the benchmarks registered above and handles the library's command-line
// flags.
BENCHMARK_MAIN();
