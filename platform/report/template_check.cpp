/*
 * Gathers the names that a parsed template's expressions and data set attributes mention, then
 * looks each one up in the data supplied for printing. Collecting needs only the template; the
 * check runs it first and turns each failed lookup into a message. The names are held in sets, so
 * a name repeated with the same spelling gives one message, while two spellings of it count as two
 * names.
 */
#include "platform/report/template_check.h"

#include "platform/report/evaluator.h"
#include "platform/report/expression.h"
#include "platform/report/text_util.h"

namespace report {

namespace {

bool IsSystemName(const std::string& name) {
  for (const char* s : {"Line#", "Page#", "TotalPages#", "Date", "Time", "Now"})
    if (EqualsNoCase(name, s)) return true;
  return false;
}

void Collect(const Expr& root, const std::set<std::string>& band_names, UsedNames& out) {
  VisitExpr(root, [&](const Expr& e) {
    if (e.kind == Expr::Kind::Field) {
      out.datasets.insert(e.dataset);
      out.fields.insert({e.dataset, e.name});
    } else if (e.kind == Expr::Kind::Name && !IsSystemName(e.name) && !band_names.count(LowerAscii(e.name))) {
      // A data band named in SUM(x, MasterData1) is not a variable.
      out.variables.insert(e.name);
    }
  });
}

}  // namespace

UsedNames CollectUsedNames(const Template& t) {
  UsedNames out;
  for (const Page& page : t.pages) {
    std::set<std::string> band_names;
    // The page's band names are gathered before its first expression is read, because an
    // expression can name a band that stands further down. They are stored in lower case, as
    // Collect looks them up.
    for (const Band& b : page.bands) band_names.insert(LowerAscii(b.name));
    for (const Band& b : page.bands) {
      if (!b.dataset.empty()) out.datasets.insert(b.dataset);
      for (const auto* e : {b.filter.get(), b.condition.get(), b.visible_expr.get()})
        if (e) Collect(*e, band_names, out);
      for (const View& v : b.views) {
        if (!v.dataset.empty()) out.datasets.insert(v.dataset);
        for (const auto& p : v.text)
          if (p.expr) Collect(*p.expr, band_names, out);
        for (const auto* e :
             {v.visible_expr.get(), v.checked.get(), v.chart_label.get(), v.chart_value.get()})
          if (e) Collect(*e, band_names, out);
      }
    }
  }
  return out;
}

std::vector<std::string> CheckTemplateNames(const Template& t, const ReportData& data,
                                            const std::set<std::string>& provided_later) {
  std::vector<std::string> problems;
  UsedNames used = CollectUsedNames(t);
  auto known_set = [&](const std::string& name) { return data.DataSet(name) || data.Detail(name); };
  for (const auto& name : used.datasets)
    if (!known_set(name)) problems.push_back("data set \"" + name + "\" is not supplied");
  for (const auto& [set, field] : used.fields) {
    const RowSet* rows = data.DataSet(set);
    // A data set that is wholly absent was already reported above, so its fields add no further
    // messages. Fields are checked only where DataSet returns rows; a set known through Detail
    // alone passes with its fields unchecked.
    if (rows && !rows->FindColumn(field))
      problems.push_back("data set \"" + set + "\" has no field \"" + field + "\"");
  }
  for (const auto& name : used.variables) {
    bool later = false;
    for (const auto& p : provided_later) later = later || EqualsNoCase(p, name);
    if (!data.Variable(name) && !later) problems.push_back("variable \"" + name + "\" is not supplied");
  }
  return problems;
}

}  // namespace report
