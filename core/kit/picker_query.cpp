/*
 * A blank search yields an empty pattern, which tells callers to add no filter.
 */
#include "core/kit/picker_query.h"

#include "core/criteria.h"
#include "library/text_routines.h"

namespace core {

std::string NameStartPattern(std::string_view Typed) {
  if (lib::IsBlank(Typed)) return {};
  return TypedLikePattern(Typed) + "%";
}

}  // namespace core
