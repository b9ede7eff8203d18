// The rule every limit and term box of the contract classes dialog follows when its row is saved: a term
// that is not chosen is stored as "not set" (-1); a chosen one must hold a value in its range, else the
// box's message is shown and the save refused.
#pragma once

#include <string>

#include "platform/db/currency.h"

namespace lib {
class TField;
}
namespace web {
class Form;
}

namespace masterdata {

enum class TTermRange {
  Positive,  // above 0 (amounts, limits)
  Percent,   // above 0 and at most 100
};

bool TermValueValid(db::Currency Value, TTermRange Range);

// Chosen false: Field := -1. Chosen true: an empty or out-of-range value shows Message (already in the
// session's language) on Form and aborts the save.
void ApplyTerm(bool Chosen, lib::TField& Field, TTermRange Range, const std::string& Message,
               web::Form* Form);

}  // namespace masterdata
