// The tabular generator: both languages' templates from one column list, the Arabic one mirrored,
// group subtotals and totals; renders the two sample PDFs (kept with REPORT_TEST_KEEP=<folder>).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/tabular_template.h"
#include "platform/report/template_check.h"
#include "tests/support/report_test_support.h"

namespace report {
namespace {

// Turns one five-column list and a small in-memory row set into an English and an Arabic report,
// then checks the laid-out pages and the PDF written from them. IncomeSpec supplies the columns,
// IncomeRows the data, and LoadSample joins them by generating the template and registering the
// rows and the two variables it asks for. Object names such as Head1, Cell4, Sub5 and Total4 carry
// the column's position in the list, counted from 1. Moving or inserting a column therefore
// changes what the expectations refer to.
TabularSpec IncomeSpec() {
  TabularSpec spec;
  spec.title_ar = "دخل الأطباء";
  spec.title_en = "Doctors income";
  spec.period_variable = "_Title";
  spec.group_field = "Doctor_id";
  spec.group_label_field_ar = "DoctorNameA";
  spec.group_label_field_en = "DoctorNameE";
  // The fourth string is the field the English template reads instead of the third; where it is
  // empty both languages share one field. The last flag marks the two amount columns, the ones
  // whose subtotals and totals are checked below.
  spec.columns = {
      {"رقم الفاتورة", "Bill", "Bill_id", "", 60, HAlign::Left, "", false},
      {"التاريخ", "Date", "BillDate", "", 80, HAlign::Left, "", false},
      {"اسم المريض", "Patient", "Cust_name", "Cust_name_e", 200, HAlign::Left, "", false},
      {"نقدي", "Cash", "Cash", "", 90, HAlign::Right, "#,##0.00", true},
      {"خصم الشركة", "Company", "Co_disc", "", 90, HAlign::Right, "#,##0.00", true},
  };
  return spec;
}

std::shared_ptr<MemoryRowSet> IncomeRows(int per_doctor) {
  // AddRow fills the fields by position, so this list and the values in the loop must keep the
  // same order.
  auto rows = std::make_shared<MemoryRowSet>(
      std::vector<std::string>{"Doctor_id", "DoctorNameA", "DoctorNameE", "Bill_id", "BillDate", "Cust_name",
                               "Cust_name_e", "Cash", "Co_disc"});
  const char* names_a[] = {"د. سارة العتيبي", "د. خالد الحربي"};
  const char* names_e[] = {"Dr. Sara Alotaibi", "Dr. Khalid Alharbi"};
  int bill = 500;
  // All rows of doctor 1 come before those of doctor 2, so each doctor forms one unbroken group.
  // The raw amount 1505000 prints as 150.50, and the company amount is 1 for the first doctor and
  // 2 for the second.
  for (int d = 0; d < 2; ++d)
    for (int i = 0; i < per_doctor; ++i)
      rows->AddRow({db::Variant(int64_t{d + 1}), names_a[d], names_e[d], db::Variant(int64_t{++bill}),
                    "01/05/2026", "محمد عبدالله", "Mohammed Abdullah",
                    db::Variant(db::Currency::FromRaw(1505000)),
                    db::Variant(db::Currency::FromUnits(d + 1))});
  return rows;
}

Report LoadSample(const TabularSpec& spec, bool arabic, std::shared_ptr<MemoryRowSet> rows) {
  auto rep = Report::LoadString(TabularTemplateXml(spec, arabic), ".", arabic ? "900.fr3" : "900e.fr3");
  // The generated template asks for its data set under this name; another name would leave its
  // fields without data.
  rep.Data().AddDataSet("db", rows);
  rep.Data().SetVariable("FirmName", db::Variant(arabic ? "مجمع الشفاء الطبي" : "Alshifa Medical Centre"));
  // The name must equal period_variable in IncomeSpec.
  rep.Data().SetVariable("_Title", db::Variant(arabic ? "(الجمعة 1 مايو، 2026  --  الأحد 31 مايو، 2026)"
                                                      : "(Friday 1 May, 2026  --  Sunday 31 May, 2026)"));
  return rep;
}

TEST(ReportTabularTemplate, EnglishRunsLeftToRightWithSubtotalsAndTotals) {
  // Thirty rows for each doctor make 60 in all, enough to run past one page, which the repeated
  // heads and the page count need.
  auto rows = IncomeRows(30);
  auto rep = LoadSample(IncomeSpec(), false, rows);
  EXPECT_TRUE(CheckTemplateNames(rep.GetTemplate(), rep.Data()).empty());
  test::TempDir dir;
  // getenv gives null when the variable is not set, and the PDF then goes to the test's own
  // temporary folder.
  const char* keep = std::getenv("REPORT_TEST_KEEP");
  std::string pdf = keep ? std::string(keep) + "/tabular-english.pdf" : dir.File("english.pdf");
  auto doc = rep.ExportPdf(pdf);
  // An ASSERT, because the lines below index into the pages.
  ASSERT_GE(doc.pages.size(), 2u);
  const auto& first = doc.pages[0];
  // Columns from the left in list order; the heads repeat on every page.
  EXPECT_LT(first.FindName("Head1")->x, first.FindName("Head2")->x);
  EXPECT_LT(first.FindName("Head4")->x, first.FindName("Head5")->x);
  for (const auto& page : doc.pages) EXPECT_EQ(page.FindText("Patient").size(), 1u);
  EXPECT_EQ(first.FindName("Cell3")->text, "Mohammed Abdullah");  // the English name field
  EXPECT_EQ(first.FindName("Cell4")->text, "150.50");
  // Gathered in page and object order, so the list reads Cash then Company for doctor 1, then the
  // same for doctor 2: 30 x 150.50 = 4,515.00 and 30 x 1 = 30.00, then 4,515.00 and 30 x 2 =
  // 60.00.
  std::vector<std::string> subtotals;
  for (const auto& page : doc.pages)
    for (const auto& o : page.objects)
      if (o.name == "Sub4" || o.name == "Sub5") subtotals.push_back(o.text);
  EXPECT_EQ(subtotals, (std::vector<std::string>{"4,515.00", "30.00", "4,515.00", "60.00"}));
  EXPECT_EQ(doc.pages.back().FindName("Total4")->text, "9,030.00");
  std::string text = test::PdfText(pdf);
  EXPECT_NE(text.find("Doctors income"), std::string::npos);
  EXPECT_NE(text.find("Dr. Khalid Alharbi"), std::string::npos);
  // Looks for the last page's own number, for example "Page 2 of 2", so the total must be known
  // when the page text is written.
  EXPECT_NE(text.find("Page " + std::to_string(doc.pages.size()) + " of " + std::to_string(doc.pages.size())),
            std::string::npos);
}

TEST(ReportTabularTemplate, ArabicIsTheMirrorOfEnglish) {
  auto rows = IncomeRows(30);
  // Both reports read the same row set one after the other, so the second run has to start again
  // from the first row.
  auto english = LoadSample(IncomeSpec(), false, rows).Prepare();
  auto rep = LoadSample(IncomeSpec(), true, rows);
  test::TempDir dir;
  const char* keep = std::getenv("REPORT_TEST_KEEP");
  std::string pdf = keep ? std::string(keep) + "/tabular-arabic.pdf" : dir.File("arabic.pdf");
  auto arabic = rep.ExportPdf(pdf);
  ASSERT_EQ(arabic.pages.size(), english.pages.size());
  const auto& a = arabic.pages[0];
  const auto& e = english.pages[0];
  double page_w = a.width;
  for (const char* name : {"Head1", "Head3", "Cell1", "Cell5", "Sub4"}) {
    const LayoutObject* ao = a.FindName(name);
    const LayoutObject* eo = e.FindName(name);
    if (!ao) continue;  // subtotals are on later pages of this sample
    SCOPED_TRACE(name);
    // On a page 800 wide, an English object starting at 40 must have its Arabic twin end at 760.
    EXPECT_NEAR(ao->x + ao->width, page_w - eo->x, 0.01);  // mirrored about the page's middle
    EXPECT_TRUE(ao->rtl);
  }
  // Amounts keep to their column's inner edge: right in English, left in Arabic.
  const LayoutObject* amount = a.FindName("Cell4");
  // The column list says Right for both languages; the Arabic template turns it over.
  EXPECT_EQ(amount->halign, HAlign::Left);
  EXPECT_EQ(e.FindName("Cell4")->halign, HAlign::Right);
  EXPECT_EQ(a.FindName("Cell3")->text, "محمد عبدالله");
  EXPECT_EQ(a.FindName("GroupName")->text, "د. سارة العتيبي");
  // The patient's name hugs the right edge of its column.
  const LayoutObject* name = a.FindName("Cell3");
  // text_right is where the measured text ends on the page, not the box's edge, so the inner gap
  // is taken off.
  EXPECT_NEAR(name->text_right, name->x + name->width - name->gap_x, 0.5);
  EXPECT_EQ(arabic.pages.back().FindName("Total4")->text, "9,030.00");
  EXPECT_EQ(test::PdfPageCount(pdf), static_cast<int>(arabic.pages.size()));
}

TEST(ReportTabularTemplate, WritesBothFilesAndRefusesAnEmptyColumnList) {
  test::TempDir dir;
  // The base name alone becomes the Arabic file, and an added "e" marks the English one.
  WriteTabularTemplates(IncomeSpec(), dir.Path(), "459");
  EXPECT_TRUE(std::filesystem::exists(dir.File("459.fr3")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("459e.fr3")));
  auto rep = Report::LoadFile(dir.File("459e.fr3"));
  // One designed page, however many sheets the data later fills.
  EXPECT_EQ(rep.GetTemplate().pages.size(), 1u);
  // A default spec has no columns, and the generator throws rather than return a template with
  // nothing to show.
  TabularSpec empty;
  EXPECT_THROW(TabularTemplateXml(empty, false), ReportError);
}

}  // namespace
}  // namespace report
