/*
 * Writes combo items as "code: name" and reads the code back out of that text, so no separate list
 * of codes is kept here. FillCodeCombo sets the format and ItemCode undoes it; SelectComboCode and
 * ComboCode both go through ItemCode, so a change of separator has to be made on both sides.
 * LookupComboCode parses its shown text by itself, as that text may use another separator.
 */
#include "core/code_combos.h"

#include <exception>
#include <vector>

#include "core/messages.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/combo_box.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/record_name.h"

namespace core {
namespace {

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

void FillCodeCombo(bool RightToLeft, web::ComboBox& Combo, std::string_view SQL, std::string_view CodeField,
                   std::string_view NameFieldA, std::string_view NameFieldE, SqlParams params) {
  std::vector<web::Text> items;
  if (lib::Tx11AdoConnection* conn = SessionConnection()) {
    if (auto ds = OpenRecordset(*conn, SQL, true, params)) {
      try {
        const lib::TField& code = ds->FieldByName(CodeField);
        const lib::TField& nameA = ds->FieldByName(NameFieldA);
        const lib::TField& nameE = ds->FieldByName(NameFieldE);
        for (ds->First(); !ds->Eof(); ds->Next())
          items.push_back(web::Text::Same(code.AsString() + ": " +
                                          web::PickName(nameE.AsString(), nameA.AsString(), RightToLeft)));
      } catch (const std::exception& e) {
        ShowFailure(nullptr, e, "Code list");
        // Rows read before the exception are dropped, so the combo never shows part of a list.
        items.clear();
      }
    }
  }
  // Reached on every path, so without a connection the previous items are cleared too.
  Combo.setItems(std::move(items));
}

void FillCodeComboLang(web::ComboBox& Combo, std::string_view SQL, std::string_view CodeField,
                       std::string_view NameFieldA, std::string_view NameFieldE, SqlParams params) {
  FillCodeCombo(CurrentIsArabic(), Combo, SQL, CodeField, NameFieldA, NameFieldE, params);
}

std::string ItemCode(std::string_view ItemText) {
  // Without this, ":12: Cash" would be cut at its first character and give an empty code; with it
  // the result is "12". A text with no ":" is taken whole.
  if (!ItemText.empty() && ItemText.front() == ':') ItemText.remove_prefix(1);
  return Trim(ItemText.substr(0, ItemText.find(':')));
}

int SelectComboCode(web::ComboBox& Combo, std::string_view Code) {
  const auto& items = Combo.items();
  for (size_t i = 0; i < items.size(); ++i) {
    // Items are built from one text for both languages; the English side is that text.
    if (ItemCode(items[i].pick(false)) == Code) {
      Combo.setItemIndex(static_cast<int>(i));
      return static_cast<int>(i);
    }
  }
  return 0;
}

std::string ComboCode(const web::ComboBox& Combo) {
  const int index = Combo.ItemIndex();
  // Both ends are checked, so an index past the last item gives "0" as well.
  if (index < 0 || index >= static_cast<int>(Combo.items().size())) return "0";
  return ItemCode(Combo.items()[static_cast<size_t>(index)].pick(false));
}

std::string LookupComboCode(const web::LookupCombo& Combo) {
  if (Combo.KeyValue().empty()) return "0";
  const std::string text = Combo.ListText();
  const size_t colon = text.find(':');
  // "12 - Cash" gives "12"; with neither separator find returns npos and the whole text is the
  // code.
  return Trim(text.substr(0, colon != std::string::npos ? colon : text.find('-')));
}

}  // namespace core
