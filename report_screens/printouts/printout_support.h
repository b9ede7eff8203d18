// What the document printouts share beyond the report-screen mechanism (reports/report_screen.h): a
// dataset's rows with the screen's calculated columns added, amounts in words for the receipts and
// vouchers, the message for a record that is not there and the printer reports go to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/currency.h"
#include "platform/db/variant.h"

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class MemoryRowSet;
struct RowCursor;
}  // namespace report

namespace report_screens {

// One value per calculated column, in the order of the names, computed from the dataset's row.
using TCalcFields = std::function<std::vector<db::Variant>(const report::RowCursor& row)>;

// The dataset's rows under its field names, followed by the calculated columns (what the templates read
// as calculated fields).
std::shared_ptr<report::MemoryRowSet> RowsWithCalcFields(const lib::Tx60ADODataSet& dataset,
                                                         const std::vector<std::string>& calcNames,
                                                         const TCalcFields& calc);

// An amount in words for a printed document, to the hundredth: the whole part in words with the currency
// (Arabic with the settings' currency names; English with the English name of the settings' currency), then
// any hundredths as "50/100" ("One Hundred Riyals And 50/100"; Arabic "... و 50/100"), so that a document
// that adds "only" says the whole amount. An amount that is not above 0 gives "", and so does one too large
// to be written.
std::string ArabicAmountWords(db::Currency amount);
std::string EnglishAmountWords(db::Currency amount);
// In the session's language.
std::string SessionAmountWords(db::Currency amount);

// The patient's name as the screens show names (web::PickName): the session's language's, else the other
// one, an Arabic name standing in for a missing English one marked so. Read from the row's Cust_name_e and
// Cust_name; the calculated column "PatientName" of the printouts that list patients.
db::Variant PatientName(const report::RowCursor& row);

// A value of a row as Currency (0 for null or no value) and as a whole number.
db::Currency RowMoney(const report::RowCursor& row, std::string_view field);
int RowInt(const report::RowCursor& row, std::string_view field);

// Tells the user that the record to print does not exist ("Voucher No. 12 was not found; nothing was
// printed." with its Arabic twin); the event goes on.
void ShowNothingToPrint(std::string_view whatEnglish, std::string_view whatArabic, long long number);

// The report printer: the third of the settings' printers.
int ReportPrinter();

}  // namespace report_screens
