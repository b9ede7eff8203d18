/*
 * Copies a dataset's rows into memory with calculated columns appended, and writes amounts as the
 * words a receipt carries. For the words, an amount is split into whole units and hundredths: the
 * whole units go to the converter of the chosen language and the hundredths follow as digits. The
 * language and the currency names are read from the session at each call, so the same amount can
 * give different text in different sessions. The other helpers read one value of a row, choose a
 * name or report a missing record.
 */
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
#include "platform/web/record_name.h"

namespace report_screens {

std::shared_ptr<report::MemoryRowSet> RowsWithCalcFields(const lib::Tx60ADODataSet& dataset,
                                                         const std::vector<std::string>& calcNames,
                                                         const TCalcFields& calc) {
  // Stored fields come first and calculated ones after them; the values of each row below are
  // pushed in the same order, and that order alone ties a value to its name.
  std::vector<std::string> names;
  for (int i = 0; i < dataset.FieldCount(); ++i) names.push_back(dataset.Fields(i).FieldName());
  const size_t stored = names.size();
  names.insert(names.end(), calcNames.begin(), calcNames.end());
  auto rows = std::make_shared<report::MemoryRowSet>(names);
  // A closed dataset gives a set without rows that still knows its column names.
  if (!dataset.Active()) return rows;
  // The calculation reads the stored values through the same names the template does.
  dataset.ForEachRow([&](const lib::DataSetRow& row) {
    std::vector<db::Variant> values;
    values.reserve(names.size());
    for (size_t i = 0; i < stored; ++i) values.push_back(row[dataset.Fields(static_cast<int>(i)).Index()]);
    // The calculation gets a one-row set of the stored columns only, so one calculated column
    // cannot read another. The set lives just for this row, so calc must not keep the cursor.
    report::MemoryRowSet current(
        std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(stored)));
    current.AddRow(values);
    std::vector<db::Variant> computed =
        calc ? calc(report::RowCursor{&current, 0}) : std::vector<db::Variant>{};
    // Keeps the row as wide as the names: a short or absent result is filled with default values
    // and a long one is cut.
    computed.resize(calcNames.size());
    for (auto& v : computed) values.push_back(std::move(v));
    rows->AddRow(std::move(values));
  });
  return rows;
}

namespace {

// An amount to the halala: its whole part and the hundredths that remain ("12.5" -> 12 and 50).
struct WholeAndCents {
  int64_t whole = 0;
  int cents = 0;
};
WholeAndCents Split(db::Currency amount) {
  // Rounding comes before the split, so the hundredths can carry into the whole part. 0.75 gives
  // 75 hundredths, hence 0 and 75. Callers turn away amounts not above 0, so the remainder is not
  // negative.
  const int64_t hundredths = amount.Round(2).Raw() / (db::Currency::kScale / 100);
  return {hundredths / 100, static_cast<int>(hundredths % 100)};
}

// " And 50/100" style tail for the hundredths; nothing for a whole amount.
std::string CentsText(int cents) {
  if (cents == 0) return "";
  // Padded to two digits: 5 gives "05/100", not "5/100".
  return (cents < 10 ? "0" : "") + std::to_string(cents) + "/100";
}

// The English name of the settings' currency, known by its Arabic singular; a currency not listed is
// written with the name the settings give it.
std::string EnglishCurrencyName(bool one) {
  struct Name {
    const char* arabic;
    const char* single;
    const char* plural;
  };
  static const Name kNames[] = {{"ريال", "Riyal", "Riyals"},   {"دينار", "Dinar", "Dinars"},
                                {"درهم", "Dirham", "Dirhams"}, {"جنيه", "Pound", "Pounds"},
                                {"ليرة", "Lira", "Liras"},     {"دولار", "Dollar", "Dollars"}};
  std::string arabic = core::SessionCurrencyNames()[0];
  // Outer spaces are dropped because the comparison below is exact. A name of blanks only becomes
  // empty here, and then npos + 1 wraps to 0 in the next line, which is harmless.
  arabic.erase(0, arabic.find_first_not_of(' '));
  arabic.erase(arabic.find_last_not_of(' ') + 1);
  for (const Name& n : kNames)
    if (arabic == n.arabic) return one ? n.single : n.plural;
  return arabic;
}

}  // namespace

std::string ArabicAmountWords(db::Currency amount) {
  if (amount.Raw() <= 0) return "";
  const WholeAndCents parts = Split(amount);
  std::string words = core::AmountToArabicWords(db::Currency::FromUnits(parts.whole));
  // Without words for the whole part the result is empty, so the hundredths are not printed alone
  // as if they were the amount.
  if (words.empty()) return "";
  if (parts.cents != 0) words += " و " + CentsText(parts.cents);
  return words;
}

std::string EnglishAmountWords(db::Currency amount) {
  if (amount.Raw() <= 0) return "";
  const WholeAndCents parts = Split(amount);
  std::string words;
  try {
    // Amounts below one unit get their "Zero" here rather than from the converter: 0.50 in riyals
    // reads "Zero Riyals And 50/100".
    words = parts.whole == 0 ? "Zero" : lib::AmountToEnglishWords(db::Currency::FromUnits(parts.whole));
  } catch (const std::out_of_range&) {
    return "";
  }
  // The singular is for exactly one unit: 1.00 gives "Riyal", while 1.50 gives "Riyals And
  // 50/100".
  words += " " + EnglishCurrencyName(parts.whole == 1 && parts.cents == 0);
  if (parts.cents != 0) words += " And " + CentsText(parts.cents);
  return words;
}

std::string SessionAmountWords(db::Currency amount) {
  return core::CurrentIsArabic() ? ArabicAmountWords(amount) : EnglishAmountWords(amount);
}

db::Currency RowMoney(const report::RowCursor& row, std::string_view field) {
  return row.Field(field).AsCurrency();
}

db::Variant PatientName(const report::RowCursor& row) {
  return db::Variant(web::PickName(row.Field("Cust_name_e").AsText(), row.Field("Cust_name").AsText(),
                                   core::CurrentIsArabic()));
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

int ReportPrinter() {
  return core::UniMainModule()->SetupData.Printer[2];
}

}  // namespace report_screens
