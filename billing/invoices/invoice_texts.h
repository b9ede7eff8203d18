// The invoice screens' own messages, English and Arabic, as both screens show them. The two screens word
// some checks differently (the cash screen's "Invalid doctor id." is the insured screen's "Invalid doctor
// name."); the pair to show is chosen by the bill type.
#pragma once

namespace billing::texts {

struct Pair {
  const char* English;
  const char* Arabic;
};

inline constexpr Pair kDeleted{.English = "This record has been deleted.", .Arabic = "هذا السجل ملغي."};
inline constexpr Pair kBadAmount{.English = "Incorrect amount of money.", .Arabic = "قيمة المبلغ غير صحيحة."};
inline constexpr Pair kPaidOverDue{.English = "The amount paid is greater than required amount.",
                                   .Arabic = "لايمكن تسديد مبلغ أكبر من القيمة المطلوبة."};
inline constexpr Pair kCreditOverTotal{.English = "The credit amount becomes greatter than the total cost.",
                                       .Arabic = "المبلغ المسدد صار أكبر من قيمة الفاتورة."};
inline constexpr Pair kNoPermission{.English = "You do not have permission to do this task",
                                    .Arabic = "ليس لديك الصلاحية لعمل هذه الوظيفة"};
// A renumbered bill must keep its vouchers pointing at it: while it has any, its number stays.
inline constexpr Pair kRenumberWithVouchers{.English = "A bill that has vouchers keeps its number.",
                                            .Arabic = "لا يمكن تغيير رقم فاتورة لها سندات."};
inline constexpr Pair kChangesSaved{.English = "Changes will be saved.", .Arabic = "سيتم حفظ التغييرات."};
inline constexpr Pair kNoLinesToCollect{.English = "No deserved money for this transaction.",
                                        .Arabic = "لا يوجد مبلغ مستحق لهذه الحركة."};

// Cash screen.
inline constexpr Pair kCashBillIdTaken{.English = "This Bill Id already exist.",
                                       .Arabic = "رقم الفاتورة موجود مسبقاً."};
inline constexpr Pair kCashBadDoctor{.English = "Invalid doctor id.", .Arabic = "رقم الطبيب غير صحيح."};
inline constexpr Pair kCashBadClinic{.English = "Invalid clinic id.", .Arabic = "رقم العيادة غير صحيح."};
inline constexpr Pair kCashBadService{.English = "Invalid consult or proc id.",
                                      .Arabic = "رقم الكشف أو الخدمة غير صحيح."};
inline constexpr Pair kCashBadDiscount{.English = "Invalid discount value.",
                                       .Arabic = "قيمة الخصم غير صحيحة."};
inline constexpr Pair kCashNoCost{.English = "No cost exist.", .Arabic = "لا توجد تكلفة."};
inline constexpr Pair kCashDiscountPercent{.English = "Discount %", .Arabic = "نسبة الخصم %"};
inline constexpr Pair kCashDiscountPercentage{.English = "Discount percentage", .Arabic = "نسبة الخصم"};
// A bill discount lasts while the lines stay as they are; a change of lines asks before it goes.
inline constexpr Pair kBillDiscountGoes{
    .English = "The bill's discount will be replaced by the discounts of its lines.",
    .Arabic = "سيستبدل خصم الفاتورة بخصومات بنودها."};

// Insured screen.
inline constexpr Pair kInsuredBillIdTaken{.English = "Duplicated invoice no.",
                                          .Arabic = "رقم الفاتورة مكرر."};
inline constexpr Pair kInsuredBadDoctor{.English = "Invalid doctor name.", .Arabic = "اسم الطبيب غير صحيح."};
inline constexpr Pair kInsuredBadClinic{.English = "Invalid clinic name.", .Arabic = "اسم العيادة غير صحيح."};
inline constexpr Pair kInsuredBadService{.English = "Invalid procedure or consult name .",
                                         .Arabic = "اسم الخدمة أو الكشف غير صحيح."};
inline constexpr Pair kInsuredBadQty{.English = "Incorrect Qty.", .Arabic = "الكمية غير صحيحة."};
// Both screens' item 10.
inline constexpr Pair kInsuredBadCost{.English = "Incorrect service cost.",
                                      .Arabic = "تكلفة الخدمة غير صحيحة."};
// A service the patient's class has no terms for is not billed to the company at 0: the user bills it on a
// cash invoice or asks for the class's terms to be completed.
inline constexpr Pair kNotCovered{.English = "This service is not covered by the patient's class.",
                                  .Arabic = "هذه الخدمة غير مشمولة بفئة المريض."};
inline constexpr Pair kContractExpired{
    .English = "Can't continue because the contract with the specified company has been expired.",
    .Arabic = "لا يمكن المتابعة لأن العقد مع الشركة المحددة منتهي."};

}  // namespace billing::texts
