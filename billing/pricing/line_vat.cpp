/*
 * Works out the VAT of one unit of an invoice line, for a line being entered and for an insured
 * line rewritten by a repricing. Both entry points settle the ratio first, then share one helper
 * that picks the amount by basis. The helper returns nothing when no basis is set, so each caller
 * applies its own fallback.
 */
#include "billing/pricing/line_vat.h"

#include <optional>

namespace billing::pricing {
namespace {

// The VAT of one unit on the basis chosen; nothing when no basis is set.
std::optional<db::Currency> VatPerUnit(BillKind Kind, db::Currency Ratio, db::Currency Unit_price, int Qty,
                                       db::Currency Pat_disc, db::Currency Co_disc, VatBasis Basis) {
  if (Qty < 1) Qty = 1;
  const db::Currency lineAmount = Unit_price * Qty;
  switch (Basis) {
    case VatBasis::BeforeDeduction:
      return PercentOf(Unit_price, Ratio);
    case VatBasis::AfterDeduction:
      // Two units at 100 with a discount of 20 and a ratio of 15 give (200 - 20) x 15 / (100 x 2)
      // = 13.5 a unit.
      return PercentOfPerUnit(lineAmount - Pat_disc, Ratio, Qty);
    case VatBasis::OnBear:
      // A cash line has no company share: its VAT is on the price.
      if (Kind == BillKind::Cash) return PercentOf(Unit_price, Ratio);
      return PercentOfPerUnit(lineAmount - Co_disc, Ratio, Qty);
    case VatBasis::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

LineVat CalcLineVat(const LineVatInput& Line, VatBasis Basis) {
  LineVat out{Line.VAT_Ratio, Line.VAT_B};
  if (out.VAT_Ratio == db::Currency()) out.VAT_Ratio = Line.ServiceRatio;
  if (out.VAT_Ratio == db::Currency()) {
    // A zero ratio clears the VAT even with no basis set; the line's old value survives only past
    // this point.
    out.VAT_B = {};
    return out;
  }
  if (auto v = VatPerUnit(Line.Kind, out.VAT_Ratio, Line.Unit_price, Line.Qty, Line.Pat_disc, Line.Co_disc,
                          Basis)) {
    out.VAT_B = *v;
  }
  return out;
}

db::Currency CalcDayLineVat(db::Currency Vat_Ratio, db::Currency Unit_price, int Qty, db::Currency Pat_disc,
                            db::Currency Co_disc, VatBasis Basis) {
  if (Vat_Ratio == db::Currency()) return {};
  return VatPerUnit(BillKind::Insured, Vat_Ratio, Unit_price, Qty, Pat_disc, Co_disc, Basis)
      .value_or(db::Currency());
}

}  // namespace billing::pricing
