// Combo boxes of codes: each item reads code + ": " + name, filled from a query; the code of the chosen item
// is what screens store.
#pragma once

#include <string>
#include <string_view>

#include "core/data_access.h"

namespace web {
class ComboBox;
class LookupCombo;
}  // namespace web

namespace core {

// Items "code: name" from the rows of SQL (run read-only on the session's connection), the Arabic name
// column when RightToLeft, else the English one. A query that fails shows its error and leaves the combo
// empty.
void FillCodeCombo(bool RightToLeft, web::ComboBox& Combo, std::string_view SQL, std::string_view CodeField,
                   std::string_view NameFieldA, std::string_view NameFieldE, SqlParams params = {});
// The same with the name chosen by the session's language.
void FillCodeComboLang(web::ComboBox& Combo, std::string_view SQL, std::string_view CodeField,
                       std::string_view NameFieldA, std::string_view NameFieldE, SqlParams params = {});
// The code of an item text: up to the first ":", one leading ":" skipped.
std::string ItemCode(std::string_view ItemText);
// Selects the first item whose code equals Code and returns its index; 0 and no change when none matches.
int SelectComboCode(web::ComboBox& Combo, std::string_view Code);
// The code of the selected item; "0" when nothing is selected.
std::string ComboCode(const web::ComboBox& Combo);
// The code part of a lookup combo's shown text: before the first ":", or before the first "-" when it has no
// ":"; "0" when nothing is chosen.
std::string LookupComboCode(const web::LookupCombo& Combo);

}  // namespace core
