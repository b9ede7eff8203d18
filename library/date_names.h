// Program-wide names of days and months: English first, then Arabic.
#pragma once

#include <array>
#include <string_view>

namespace lib {

// One line per language.
// clang-format off
// Saturday first: English 0..6, Arabic 7..13.
inline constexpr std::array<std::string_view, 14> DayNames = {
    "Sat.", "Sun.", "Mon.", "Tue.", "Wed.", "Thu.", "Fri.",
    "السبت", "الأحد", "الإثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة"};

// Month m: English at m - 1, Arabic at m + 11.
inline constexpr std::array<std::string_view, 24> GregorianMonthNames = {
    "January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
    "November", "December",
    "يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو", "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر",
    "ديسمبر"};

inline constexpr std::array<std::string_view, 24> HijriMonthNames = {
    "Muharram", "Safar", "Rabei 1st", "Rabei 2nd", "Jumada 1st", "Jumada 2nd", "Rajab", "Sha'ban", "Ramadan",
    "Shawwal", "Dul-Quida", "Dul-Hija",
    "محرم", "صفر", "ربيع أول", "ربيع ثان", "جماد أول", "جماد ثان", "رجب", "شعبان", "رمضان", "شوال",
    "ذوالقعدة", "ذوالحجة"};
// clang-format on

}  // namespace lib
