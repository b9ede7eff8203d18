// WHERE-text built from what users type in search boxes: lists of numbers, number ranges, dates and date
// ranges, lists of codes. The text holds only program text and "?" markers; every typed value travels in
// Params, so nothing a user types becomes SQL. Malformed input is refused with the documented bilingual
// message and the silent abort that ends the event (the result stays empty).
//
//   TSqlCriteria c = NumbersToCriteria(edtBills->Text(), "Bill_id");   // "(Bill_id = ?) Or (...)"
//   OpenDataSet(ds, "Select * From Bills_a Where " + c.Text, true, c.Params);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/variant.h"

namespace core {

struct TSqlCriteria {
  std::string Text;
  std::vector<db::Variant> Params;
  bool Empty() const { return Text.empty(); }
  // Appends "(" + other + ")" joined by " And " / " Or " as AddCondition does, with its values.
  void Add(const TSqlCriteria& other, bool IsAnd);
};

// Numbers and ranges separated by blanks and commas ("3, 7-9") for FieldName:
// "(F = ?) Or (F Between ? And ?)". Blank text, or anything but whole numbers, aborts with "No numbers.";
// empty words (two separators in a row) are skipped.
TSqlCriteria NumbersToCriteria(std::string_view Text, std::string_view FieldName);
// Only digits, blanks and commas: "(F In (?,?,?))"; empty for an empty list; another character aborts
// with "No numbers.".
TSqlCriteria NumberListToInCriteria(std::string_view Text, std::string_view FieldName);
// Codes separated by "," (empty ones skipped): "F in (?,? )"; empty when there are none.
TSqlCriteria TextListToInCriteria(std::string_view ListText, std::string_view FieldName);
// One date ("F = ?") or two separated by blanks ("F Between ? And ?"), each day, month and year with any of
// the date separators; the values are yyyymmdd integers. Blank text or anything but one or two dates aborts
// with the documented message.
TSqlCriteria DateRangeCriteria(std::string_view RangeText, std::string_view FieldName);
// The same parsing: the first date and the second (or the first again).
void ParseDateRange(std::string_view RangeText, int& FromDate, int& ToDate);

// Typed search text as a LIKE pattern to bind: the user's "*" becomes the wildcard "%"; a typed "%", "_"
// or "\" is escaped, so it matches only itself. The pattern must be compared with kLikeEscape after it
// (SQLite knows no escape character of its own), most simply through TypedLikeCondition:
//   c.Add({TypedLikeCondition("Cust_name_e"), {TypedLikePattern(typed) + "%"}}, true);
std::string TypedLikePattern(std::string_view Typed);
// The escape clause that goes after every LIKE whose pattern came from TypedLikePattern.
inline constexpr std::string_view kLikeEscape = " ESCAPE '\\'";
// "lower(Column) LIKE lower(?) ESCAPE '\'": a typed pattern matched without regard to letter case.
std::string TypedLikeCondition(std::string_view Column);
// A typed pattern (from TypedLikePattern) matched as TypedLikeCondition matches it, against either of a
// record's two name columns: lists show an English session the Arabic name where a record has no English one
// (and the other way round), so a search finds a record by whichever name it shows. Empty for an empty
// pattern; otherwise "(E LIKE ?) Or (A LIKE ?)" with the pattern bound twice.
TSqlCriteria TypedNameCriteria(std::string_view EnglishColumn, std::string_view ArabicColumn,
                               std::string_view Pattern);
// A typed whole number above 0 (blanks around it allowed), else 0: file and patient numbers in search boxes.
int64_t TypedPositiveNumber(std::string_view Text);
// "(A.Year_id=?) And (A.Month_id=?)"; without Alias (blank) "(Year_id=?) And (Month_id=?)".
TSqlCriteria YearMonthCriteria(int Year, int Month, std::string_view Alias);

}  // namespace core
