/*
 * Turns a currency amount into list text by passing it as a variant to the report formatter.
 */
#include "accounts/amount_text.h"

#include "platform/db/variant.h"
#include "platform/report/value_format.h"

namespace accounts {

std::string WholeAmountText(db::Currency amount) {
  return report::FormatFloatPicture("#,#", db::Variant(amount));
}

}  // namespace accounts
