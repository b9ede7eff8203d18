/*
 * Supplies one calculated column that turns the numeric Trans_time of a voucher row into time text
 * for printing.
 */
#include "report_screens/clinic_doctor/voucher_rows_fields.h"

#include "core/date_texts.h"

namespace report_screens {

std::vector<TCalculatedField> VoucherRowsCalculated() {
  return {{"TransTimeStr", [](const TRowValue& row) {
             return db::Variant(core::IntTimeToStr(static_cast<int>(row("Trans_time").AsInt())));
           }}};
}

}  // namespace report_screens
