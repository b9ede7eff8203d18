/*
 * Turns the rows of an open dataset into key and text pairs for a grid's lookup column, in the
 * dataset's own row order. Both overloads work alike and differ only in where the shown text comes
 * from: one field for both languages, or an English and Arabic pair.
 */
#include "masterdata/lists/lookup_choices.h"

#include "library/tx60_ado_dataset.h"
#include "platform/web/record_name.h"

namespace masterdata {

std::vector<std::pair<std::string, web::Text>> LookupChoices(const lib::Tx60ADODataSet& ds,
                                                             std::string_view keyField,
                                                             std::string_view textField) {
  std::vector<std::pair<std::string, web::Text>> choices;
  if (!ds.Active()) return choices;
  ds.ForEachRow([&](const lib::DataSetRow& row) {
    // Rows are neither filtered nor merged: two rows with the same key give two choices.
    choices.emplace_back(row.Value(keyField).AsText(), web::Text::Same(row.Value(textField).AsText()));
  });
  return choices;
}

std::vector<std::pair<std::string, web::Text>> LookupChoices(const lib::Tx60ADODataSet& ds,
                                                             std::string_view keyField,
                                                             std::string_view englishField,
                                                             std::string_view arabicField) {
  std::vector<std::pair<std::string, web::Text>> choices;
  if (!ds.Active()) return choices;
  ds.ForEachRow([&](const lib::DataSetRow& row) {
    // The English field goes first and the Arabic second; swapped arguments would still compile.
    choices.emplace_back(row.Value(keyField).AsText(),
                         web::NameText(row.Value(englishField).AsText(), row.Value(arabicField).AsText()));
  });
  return choices;
}

}  // namespace masterdata
