// The periodic screens' own texts, English and Arabic.
#pragma once

#include "billing/invoices/invoice_texts.h"

namespace billing::texts {

inline constexpr Pair kSessionActive{"Active", "سارية"};
inline constexpr Pair kSessionExpired{"Expired", "منتهية"};
inline constexpr Pair kSessionDeleted{"Deleted", "ملغاه"};
inline constexpr Pair kSessionCompleted{"Completed", "تمت"};
inline constexpr Pair kDeleteLineSessions{"All procedures will be deleted.", "سيتم إلغاء كل مواعيد الجلسات."};
// A line's sessions are numbered in one byte.
inline constexpr Pair kTooManySessions{"A periodic line holds at most 255 sessions.",
                                       "لا يزيد عدد جلسات البند الدوري على 255 جلسة."};

}  // namespace billing::texts
