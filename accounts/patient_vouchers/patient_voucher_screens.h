// The three voucher screens of a patient's invoice and the ways to open them: from the main form (patient,
// then invoice, then a new voucher) and from other screens (a new voucher for a given invoice, or a stored
// voucher by its number). Every way checks the screen's "Open" right first.
#pragma once

#include <cstdint>
#include <optional>

#include "accounts/patient_vouchers/patient_voucher_form.h"

namespace accounts {

class TVoucherCollect : public TPatientVoucherForm {
 public:
  explicit TVoucherCollect(web::Session& s)
      : TPatientVoucherForm(s, VoucherKind::Receipt, "TVoucherCollect", "VoucherCollect") {}
};
class TVoucherOutlay : public TPatientVoucherForm {
 public:
  explicit TVoucherOutlay(web::Session& s)
      : TPatientVoucherForm(s, VoucherKind::Payment, "TVoucherOutlay", "VoucherOutlay") {}
};
class TVoucherAdjust : public TPatientVoucherForm {
 public:
  explicit TVoucherAdjust(web::Session& s)
      : TPatientVoucherForm(s, VoucherKind::Adjustment, "TVoucherAdjust", "VoucherAdjust") {}
};

// Trans_id <> 0 opens that voucher; otherwise a new one for the invoice (Bill_id 0 is refused). A receipt's
// PresetAmount, when given, is proposed and is the most it may take.
void ShowVoucherCollect(int32_t Bill_type, int32_t Bill_id, int32_t Trans_id,
                        std::optional<db::Currency> PresetAmount = std::nullopt);
void ShowVoucherOutlay(int32_t Bill_type, int32_t Bill_id, int32_t Trans_id);
void ShowVoucherAdjust(int32_t Bill_type, int32_t Bill_id, int32_t Trans_id);

// The main form's ways: the patient picker, that patient's invoices (owing, overpaid or all), a new voucher.
void ShowNewVoucherCollect();
void ShowNewVoucherOutlay();
void ShowNewVoucherAdjust();

}  // namespace accounts
