/*
 * Tests one limit or percentage before a save; zero fails both ranges, while exactly 100 is still
 * a valid percentage.
 */
#include "masterdata/contract_classes/class_term_rules.h"

#include "core/field_values.h"
#include "core/messages.h"
#include "library/field.h"
#include "masterdata/contract_classes/contract_class_terms.h"

namespace masterdata {

bool TermValueValid(db::Currency Value, TTermRange Range) {
  if (Value <= db::Currency()) return false;
  return Range == TTermRange::Positive || Value <= db::Currency::FromUnits(100);
}

void ApplyTerm(bool Chosen, lib::TField& Field, TTermRange Range, const std::string& Message,
               web::Form* Form) {
  if (!Chosen) {
    Field.SetAsInteger(kTermNotSet);
    return;
  }
  // Null is tested first, so an empty box is refused whatever FieldAsCurr makes of it.
  if (Field.IsNull() || !TermValueValid(core::FieldAsCurr(&Field), Range))
    core::ShowMsgAndAbort(Message, Form);
}

}  // namespace masterdata
