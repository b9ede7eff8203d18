// The periodic screens' own texts, English and Arabic.
#pragma once

#include "billing/invoices/invoice_texts.h"

namespace billing::texts {

inline constexpr Pair kSessionActive{.English = "Active", .Arabic = "سارية"};
inline constexpr Pair kSessionExpired{.English = "Expired", .Arabic = "منتهية"};
inline constexpr Pair kSessionDeleted{.English = "Deleted", .Arabic = "ملغاه"};
inline constexpr Pair kSessionCompleted{.English = "Completed", .Arabic = "تمت"};
inline constexpr Pair kDeleteLineSessions{.English = "All procedures will be deleted.",
                                          .Arabic = "سيتم إلغاء كل مواعيد الجلسات."};
// A line's sessions are numbered in one byte.
inline constexpr Pair kTooManySessions{.English = "A periodic line holds at most 255 sessions.",
                                       .Arabic = "لا يزيد عدد جلسات البند الدوري على 255 جلسة."};

}  // namespace billing::texts
