// Every delivered template laid out with long data, as staff meet it: names and descriptions longer than
// their columns, Latin normal ranges and units in the Arabic templates, big amounts. Each template gets three
// rows in every data set it reads and a value for every variable it prints, made up from the names (a date
// for "..._date", money for "Amount", an Arabic name for "..NameA", ...). No printed text may run out of its
// box into the next column or row: a long text is cut with an ellipsis or wrapped inside its box, as its
// object asks; an amount is set smaller rather than cut. The first page of each is kept as a PNG in
// test-artifacts/reports/long-data for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/db/currency.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/template_check.h"
#include "tests/support/report_test_support.h"

namespace reports {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Has(const std::string& lowerName, std::initializer_list<const char*> parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](const char* p) { return lowerName.find(p) != std::string::npos; });
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const char* kLongArabic = "عيادة الأمراض الباطنية والجهاز الهضمي والكبد والغدد الصماء للكبار";
const char* kLongEnglish = "Internal Medicine, Gastroenterology, Hepatology and Endocrinology of Adults";

// A value for a field or variable, made up from its name the way the screens fill it.
db::Variant ValueFor(const std::string& name, bool arabicTemplate, int row) {
  const std::string n = Lower(name);
  if (Has(n, {"deleted", "female", "checked", "iscompleted", "isperiodic", "hasspecial", "must_pay",
              "is_active", "isactive", "excepted", "ismaxdaybear", "showdeleted"}))
    return db::Variant(false);
  if (Has(n, {"hasnormal"})) return db::Variant(std::string("1"));
  if (Has(n, {"notable", "showhijri"})) return db::Variant(std::string("0"));
  // Names and descriptions: "..NameA", "..TypeE", "Cust_name_e", "Desc_a".
  const bool named = n.find("name") != std::string::npos || name.back() == 'A' || name.back() == 'E' ||
                     EndsWith(n, "_a") || EndsWith(n, "_e") || Has(n, {"remark", "desc", "notes", "status"});
  if (named && !Has(n, {"date", "time", "words"})) {
    const bool arabic = EndsWith(n, "_a") || name.back() == 'A' ||
                        (arabicTemplate && !EndsWith(n, "_e") && name.back() != 'E');
    return db::Variant(std::string(arabic ? kLongArabic : kLongEnglish));
  }
  if (Has(n, {"normal", "result", "unit"}))
    return db::Variant(std::string("3.5 - 5.0 mg/dL (adult, fasting) x10^9/L"));
  if (Has(n, {"timestr", "time_str", "transtimestr"})) return db::Variant(std::string("10:45 PM"));
  if (Has(n, {"datestr", "strdate", "strbilldate", "strprocdate", "procactdate", "billdate"}) &&
      !Has(n, {"bill_date"}))
    return db::Variant(std::string("12-05-2026"));
  if (Has(n, {"date"}) && !Has(n, {"name"})) return db::Variant(20260512 + row);
  if (Has(n, {"time"}) && !Has(n, {"name"})) return db::Variant(1045);
  if (Has(n, {"qty", "counter", "count", "line#", "_age", "days", "dayno"})) return db::Variant(12 + row);
  if (Has(n, {"cost",  "amount", "debit", "credit",   "disc",      "price", "income",
              "total", "cash",   "span",  "adjust",   "vat",       "due",   "balance",
              "gross", "bear",   "net",   "coverage", "reqfrcomp", "ratio", "ff"}) ||
      n == "db" || n == "cr")
    return db::Variant(*db::Currency::Parse(row == 0 ? "1234567.89" : "98765.4"));
  if (EndsWith(n, "_id") || EndsWith(n, "id") || EndsWith(n, "no") || Has(n, {"number", "type", "method"}))
    return db::Variant(int64_t{1234567} + row);
  // Any other text: the template's language.
  return db::Variant(std::string(arabicTemplate ? kLongArabic : kLongEnglish));
}

bool IsArabicTemplate(const std::string& file, const std::set<std::string>& all) {
  if (file == "eUserLog.fr3") return false;
  const std::string stem = file.substr(0, file.size() - 4);
  return !(EndsWith(stem, "e") && all.count(stem.substr(0, stem.size() - 1) + ".fr3"));
}

report::ReportData LongData(const report::Template& t, bool arabic) {
  report::ReportData data;
  const report::UsedNames used = report::CollectUsedNames(t);
  std::set<std::string> datasets;
  for (const auto& d : used.datasets) datasets.insert(Lower(d));
  for (const auto& [d, f] : used.fields) datasets.insert(Lower(d));
  for (const std::string& d : datasets) {
    std::vector<std::string> columns;
    for (const auto& [ds, field] : used.fields)
      if (Lower(ds) == d && std::find(columns.begin(), columns.end(), field) == columns.end())
        columns.push_back(field);
    auto rows = std::make_shared<report::MemoryRowSet>(columns);
    for (int r = 0; r < 3; ++r) {
      std::vector<db::Variant> values;
      for (const auto& c : columns) values.push_back(ValueFor(c, arabic, r));
      rows->AddRow(std::move(values));
    }
    data.AddDataSet(d, rows);
  }
  for (const auto& v : used.variables)
    if (Lower(v) != "date" && Lower(v) != "time" && Lower(v) != "now")
      data.SetVariable(v, ValueFor(v, arabic, 0));
  data.SetValueCallback([](std::string_view name, bool) -> std::optional<db::Variant> {
    return db::Variant(*db::Currency::Parse(name.substr(0, 2) == "FF" ? "45678.9" : "0"));
  });
  return data;
}

// The memos that print a number with a numeric display format (amounts, totals).
std::set<std::string> AmountMemos(const report::Template& t) {
  std::set<std::string> names;
  for (const auto& page : t.pages)
    for (const auto& band : page.bands)
      for (const auto& v : band.views)
        if (v.display.kind == report::DisplayKind::Numeric) names.insert(v.name);
  return names;
}

// A memo's text outside its box (more than a pixel): past its sides, or lines below it; or an amount cut
// short. One line taller than its box is not counted: Arabic faces have tall lines, and a row is drawn with
// its line whatever the box.
std::string Overflow(const report::LayoutObject& o, const std::set<std::string>& amounts) {
  if (o.kind != report::ViewKind::Memo || o.text.empty()) return {};
  // Only a printed number: the made-up data puts a text where a name does not tell an amount.
  const bool number = o.text.find_first_not_of("0123456789,.-") == std::string::npos;
  if (o.text_cut && number && amounts.count(o.name)) return "is an amount cut short";
  constexpr double kSlack = 1.0;
  if (o.text_left < o.x - kSlack || o.text_right > o.x + o.width + kSlack) return "runs past its sides";
  if (o.text_lines > 1 && o.text_height > o.height - 2 * o.gap_y + kSlack) return "runs below its box";
  return {};
}

TEST(TemplatesWithLongData, NoTextRunsOutOfItsBox) {
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(REPORTS_TEMPLATES_DIR))
    if (e.path().extension() == ".fr3") files.insert(e.path().filename().string());
  const fs::path out = fs::path(REPORTS_ARTIFACTS_DIR) / "long-data";
  fs::create_directories(out);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const bool arabic = IsArabicTemplate(file, files);
    report::Report rep = report::Report::LoadFile(std::string(REPORTS_TEMPLATES_DIR) + "/" + file);
    rep.Data() = LongData(rep.GetTemplate(), arabic);
    const std::set<std::string> amounts = AmountMemos(rep.GetTemplate());
    const std::string pdf = (out / (file.substr(0, file.size() - 4) + ".pdf")).string();
    report::LayoutDocument pages;
    try {
      pages = rep.ExportPdf(pdf);
    } catch (const report::ReportError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    report::test::Run("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" +
                      pdf.substr(0, pdf.size() - 4) + "'");
    ASSERT_FALSE(pages.pages.empty());
    for (const report::LayoutObject& o : pages.pages[0].objects)
      if (std::string why = Overflow(o, amounts); !why.empty())
        ADD_FAILURE() << o.band << "/" << o.name << " " << why << ": \"" << o.text << "\"";
  }
}

}  // namespace
}  // namespace reports
