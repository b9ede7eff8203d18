#include "report_screens/printouts/printout_support.h"

#include <stdexcept>

#include "core/arabic_amount_words.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/amount_words.h"
#include "library/field.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"

namespace report_screens {

std::shared_ptr<report::MemoryRowSet> RowsWithCalcFields(const lib::Tx60ADODataSet& dataset,
                                                         const std::vector<std::string>& calcNames,
                                                         const TCalcFields& calc) {
  std::vector<std::string> names;
  for (int i = 0; i < dataset.FieldCount(); ++i) names.push_back(dataset.Fields(i).FieldName());
  const size_t stored = names.size();
  names.insert(names.end(), calcNames.begin(), calcNames.end());
  auto rows = std::make_shared<report::MemoryRowSet>(names);
  if (!dataset.Active()) return rows;
  // The calculation reads the stored values through the same names the template does.
  dataset.ForEachRow([&](const lib::DataSetRow& row) {
    std::vector<db::Variant> values;
    values.reserve(names.size());
    for (size_t i = 0; i < stored; ++i) values.push_back(row[dataset.Fields(static_cast<int>(i)).Index()]);
    report::MemoryRowSet current(
        std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(stored)));
    current.AddRow(values);
    std::vector<db::Variant> computed =
        calc ? calc(report::RowCursor{&current, 0}) : std::vector<db::Variant>{};
    computed.resize(calcNames.size());
    for (auto& v : computed) values.push_back(std::move(v));
    rows->AddRow(std::move(values));
  });
  return rows;
}

std::string ArabicAmountWords(db::Currency amount) {
  if (amount.Raw() <= 0) return "";
  return core::AmountToArabicWords(amount);
}

std::string EnglishAmountWords(db::Currency amount) {
  if (amount.Raw() <= 0) return "";
  try {
    return lib::AmountToEnglishWords(amount);
  } catch (const std::out_of_range&) {
    return "";
  }
}

std::string SessionAmountWords(db::Currency amount) {
  return core::CurrentIsArabic() ? ArabicAmountWords(amount) : EnglishAmountWords(amount);
}

db::Currency RowMoney(const report::RowCursor& row, std::string_view field) {
  return row.Field(field).AsCurrency();
}

int RowInt(const report::RowCursor& row, std::string_view field) {
  return static_cast<int>(row.Field(field).AsInt());
}

void ShowNothingToPrint(std::string_view whatEnglish, std::string_view whatArabic, long long number) {
  std::string n = std::to_string(number);
  core::ShowMsg(nullptr, core::LangText(std::string(whatArabic) + " رقم " + n + " غير موجود، لم تتم الطباعة.",
                                        std::string(whatEnglish) + " No. " + n +
                                            " was not found; nothing was printed."));
}

}  // namespace report_screens
