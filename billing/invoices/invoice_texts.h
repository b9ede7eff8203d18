// The invoice screens' own messages, English and Arabic, as both screens show them. The two screens word
// some checks differently (the cash screen's "Invalid doctor id." is the insured screen's "Invalid doctor
// name."); the pair to show is chosen by the bill type.
#pragma once

namespace billing::texts {

struct Pair {
  const char* English;
  const char* Arabic;
};

inline constexpr Pair kDeleted{"This record has been deleted.", "هذا السجل ملغي."};
inline constexpr Pair kBadAmount{"Incorrect amount of money.", "قيمة المبلغ غير صحيحة."};
inline constexpr Pair kPaidOverDue{"The amount paid is greater than required amount.",
                                   "لايمكن تسديد مبلغ أكبر من القيمة المطلوبة."};
inline constexpr Pair kCreditOverTotal{"The credit amount becomes greatter than the total cost.",
                                       "المبلغ المسدد صار أكبر من قيمة الفاتورة."};
inline constexpr Pair kNoPermission{"You do not have permission to do this task",
                                    "ليس لديك الصلاحية لعمل هذه الوظيفة"};
// A renumbered bill must keep its vouchers pointing at it: while it has any, its number stays.
inline constexpr Pair kRenumberWithVouchers{"A bill that has vouchers keeps its number.",
                                            "لا يمكن تغيير رقم فاتورة لها سندات."};
inline constexpr Pair kChangesSaved{"Changes will be saved.", "سيتم حفظ التغييرات."};
inline constexpr Pair kNoLinesToCollect{"No deserved money for this transaction.",
                                        "لا يوجد مبلغ مستحق لهذه الحركة."};

// Cash screen.
inline constexpr Pair kCashBillIdTaken{"This Bill Id already exist.", "رقم الفاتورة موجود مسبقاً."};
inline constexpr Pair kCashBadDoctor{"Invalid doctor id.", "رقم الطبيب غير صحيح."};
inline constexpr Pair kCashBadClinic{"Invalid clinic id.", "رقم العيادة غير صحيح."};
inline constexpr Pair kCashBadService{"Invalid consult or proc id.", "رقم الكشف أو الخدمة غير صحيح."};
inline constexpr Pair kCashBadDiscount{"Invalid discount value.", "قيمة الخصم غير صحيحة."};
inline constexpr Pair kCashNoCost{"No cost exist.", "لا توجد تكلفة."};
inline constexpr Pair kCashDiscountPercent{"Discount %", "نسبة الخصم %"};
inline constexpr Pair kCashDiscountPercentage{"Discount percentage", "نسبة الخصم"};
// A bill discount lasts while the lines stay as they are; a change of lines asks before it goes.
inline constexpr Pair kBillDiscountGoes{"The bill's discount will be replaced by the discounts of its lines.",
                                        "سيستبدل خصم الفاتورة بخصومات بنودها."};

// Insured screen.
inline constexpr Pair kInsuredBillIdTaken{"Duplicated invoice no.", "رقم الفاتورة مكرر."};
inline constexpr Pair kInsuredBadDoctor{"Invalid doctor name.", "اسم الطبيب غير صحيح."};
inline constexpr Pair kInsuredBadClinic{"Invalid clinic name.", "اسم العيادة غير صحيح."};
inline constexpr Pair kInsuredBadService{"Invalid procedure or consult name .",
                                         "اسم الخدمة أو الكشف غير صحيح."};
inline constexpr Pair kInsuredBadQty{"Incorrect Qty.", "الكمية غير صحيحة."};
// Both screens' item 10.
inline constexpr Pair kInsuredBadCost{"Incorrect service cost.", "تكلفة الخدمة غير صحيحة."};
// A service the patient's class has no terms for is not billed to the company at 0: the user bills it on a
// cash invoice or asks for the class's terms to be completed.
inline constexpr Pair kNotCovered{"This service is not covered by the patient's class.",
                                  "هذه الخدمة غير مشمولة بفئة المريض."};
inline constexpr Pair kContractExpired{
    "Can't continue because the contract with the specified company has been expired.",
    "لا يمكن المتابعة لأن العقد مع الشركة المحددة منتهي."};

}  // namespace billing::texts
