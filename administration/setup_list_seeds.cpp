/*
 * Fills four lookup tables with built-in rows whenever one is found empty. SeedSetupLists calls
 * SeedTable once per table with the table name and a lambda that inserts the matching array row by
 * row. SeedTable decides whether the table qualifies, wraps the lambda in a transaction and
 * commits only when it returns true. The calls share one TSetupListSeedResult, so a failure is
 * reported through it and not through the ignored return values.
 */
#include "administration/setup_list_seeds.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace admin {
namespace {

struct ClockType {
  int id;
  const char* name;
};
// The entries carry their own numbers, so moving one changes only the insertion order, while
// renumbering one changes the stored Type_ID. An edit here reaches only databases whose
// Clock_Types is still empty.
constexpr ClockType kClockTypes[] = {
    {1, "Acroprint"}, {2, "HandPunch"},          {3, "IGuard"}, {4, "IDTI"}, {5, "VP-II S"}, {6, "ZKEM"},
    {7, "Amano"},     {8, "Suprema(VIGILANCE)"}, {9, "DuoPass"}};

struct ListName {
  int id;
  const char* arabic;
  const char* english;
  // The editor's left grid leaves out lists with this flag, so of the seeded ones the schedule
  // types (7) do not appear there.
  bool isSystem;
  // False for lists 6 and 7 only; both get their items from kListItems, twelve months and two
  // schedule types.
  bool canAdd;
};
// The numbers have a gap (1, 2, then 6 to 10) and must stay as they are, because kListItems refers
// to them. Only 6, 7 and 8 get items from this code; 1, 2, 9 and 10 start with none.
constexpr ListName kListNames[] = {
    {1, "أنواع الوظائف", "Job titles", false, true},
    {2, "المهمة", "Task titles", false, true},
    {6, "أسماء الشهور", "Months", false, false},
    {7, "أنواع الدوام", "Schedule types", true, false},
    {8, "الديانة", "Religion", false, true},
    {9, "ملاحظات الحضور", "Attendance remarks", false, true},
    {10, "نوع الأجازة", "Vacation Type", false, true},
};

// An item is identified by list and item together: item numbers start again at 1 in each list, so
// (6, 1) is January and (8, 1) is a religion.
struct ListItem {
  int list;
  int item;
  const char* arabic;
  const char* english;  // kept as the lists were first written, leading blanks included
  // Independent of canEdit: the months are stored as deletable but not editable, the schedule
  // types as neither, the religions as both.
  bool canDel;
  bool canEdit;
};
// Eighteen rows over three lists. A list number used here also needs its entry in kListNames,
// since the two arrays go into separate tables and nothing compares them.
constexpr ListItem kListItems[] = {
    {6, 1, "يناير", "Jan", true, false},
    {6, 2, "فبراير", " Feb", true, false},
    {6, 3, "مارس", " Mar", true, false},
    {6, 4, "أبريل", " Apr", true, false},
    {6, 5, "مايو", " May", true, false},
    {6, 6, "يونيو", " Jun", true, false},
    {6, 7, "يوليو", "Jul", true, false},
    {6, 8, "أغسطس", " Aug", true, false},
    {6, 9, "سبتمبر", " Sep", true, false},
    {6, 10, "أكتوبر", "Oct", true, false},
    {6, 11, "نوفمبر", " Nov", true, false},
    {6, 12, "ديسمبر", " Dec", true, false},
    {7, 1, "دوام ثابت", "Fixed shift", false, false},
    {7, 2, "دوام مفتوح", "Open Schedule", false, false},
    {8, 1, "مسلم", "Moslem", true, true},
    {8, 2, "مسيحي", "Christian", true, true},
    {8, 3, "يهودي", "Jewish", true, true},
    {8, 4, "أخرى", "Other", true, true},
};

struct Country {
  int code;  // the international dialling code
  const char* arabic;
  const char* english;
};
// The code becomes the row's Item_id, so it has to be unique here; the ascending order makes a
// duplicate easy to spot. Names are no key: 18093, 18096 and 18099 carry the same one.
constexpr Country kCountries[] = {
    {1, "كندا وأمريكا", "Canada & USA"},
    {7, "روسيا", "Russia"},
    {20, "مصر", "Egypt"},
    {27, "جنوب أفريقيا", "South Africa"},
    {30, "اليونان", "Greece"},
    {31, "هولندا", "Netherlands"},
    {32, "بلجيكا", "Belgium"},
    {33, "فرنسا", "France"},
    {34, "أسبانيا", "Spain"},
    {36, "المجر", "Hungary"},
    {39, "إيطاليا", "Italy"},
    {40, "رومانيا", "Romania"},
    {41, "سويسرا", "Switzerland"},
    {43, "النمسا", "Austria"},
    {44, "بريطانيا", "United Kingdom"},
    {45, "الدنمارك", "Denmark"},
    {46, "السويد", "Sweden"},
    {47, "النرويج", "Norway"},
    {48, "بولندا", "Poland"},
    {49, "ألمانيا", "Germany"},
    {51, "بيرو", "Peru"},
    {52, "المكسيك", "Mexico"},
    {53, "كوبا", "Cuba"},
    {54, "الأرجنتين", "Argentina"},
    {55, "البرازيل", "Brazil"},
    {56, "تشيلي", "Chile"},
    {57, "كولومبيا", "Colombia"},
    {58, "فنزويلا", "Venezuela"},
    {60, "ماليزيا", "Malaysia"},
    {61, "أستراليا", "Australia"},
    {62, "إندونيسيا", "Indonesia"},
    {63, "الفلبين", "Philippines"},
    {64, "نيوزيلندا", "New Zealand"},
    {65, "سنغافورة", "Singapore"},
    {66, "تايلاند", "Thailand"},
    {81, "اليابان", "Japan"},
    {82, "كوريا الجنوبية", "South Korea"},
    {86, "الصين", "China"},
    {90, "تركيا", "Turkey"},
    {91, "الهند", "India"},
    {92, "باكستان", "Pakistan"},
    {93, "أفغانستان", "Afghanistan"},
    {94, "سريلانكا", "Sri Lanka"},
    {95, "ميانمار", "Myanmar"},
    {98, "إيران", "Iran"},
    {212, "المغرب", "Morocco"},
    {213, "الجزائر", "Algeria"},
    {216, "تونس", "Tunisia"},
    {218, "ليبيا", "Libya"},
    {220, "جامبيا", "Gambia"},
    {221, "السنغال", "Senegal"},
    {222, "موريتانيا", "Mauritania"},
    {223, "مالي", "Mali"},
    {224, "غينيا", "Guinea"},
    {225, "ساحل العاج", "Ivory Coast"},
    {227, "النيجر", "Niger"},
    {228, "توجو", "Togo"},
    {229, "بنين", "Benin"},
    {231, "ليبيريا", "Liberia"},
    {232, "سيراليون", "Sierra Leone"},
    {233, "غانا", "Ghana"},
    {234, "نيجيريا", "Nigeria"},
    {235, "تشاد", "Chad"},
    {236, "أفريقيا الوسطى", "Central African Republic"},
    {237, "الكاميرون", "Cameroon"},
    {241, "الجابون", "Gabon"},
    {242, "الكونغو", "Congo"},
    {243, "الكونغو الديمقراطية", "DR Congo"},
    {244, "أنجولا", "Angola"},
    {245, "غينيا بيساو", "Guinea-Bissau"},
    {247, "جزيرة أسينشين", "Ascension Island"},
    {248, "سيشل", "Seychelles"},
    {249, "السودان", "Sudan"},
    {250, "رواندا", "Rwanda"},
    {251, "إثيوبيا", "Ethiopia"},
    {252, "الصومال", "Somalia"},
    {253, "جيبوتي", "Djibouti"},
    {254, "كينيا", "Kenya"},
    {255, "تنزانيا", "Tanzania"},
    {256, "أوغندا", "Uganda"},
    {257, "بوروندي", "Burundi"},
    {258, "موزمبيق", "Mozambique"},
    {260, "زامبيا", "Zambia"},
    {261, "مدغشقر", "Madagascar"},
    {262, "ريونيون", "Reunion"},
    {263, "زيمبابوي", "Zimbabwe"},
    {264, "ناميبيا", "Namibia"},
    {265, "ملاوي", "Malawi"},
    {266, "ليسوتو", "Lesotho"},
    {267, "بوتسوانا", "Botswana"},
    {268, "سوازيلاند", "Swaziland"},
    {269, "جزر القمر", "Comoros"},
    {290, "سانت هيلانة", "Saint Helena"},
    {291, "إريتريا", "Eritrea"},
    {297, "أروبا", "Aruba"},
    {298, "جزر فارو", "Faroe Islands"},
    {299, "جرينلاند", "Greenland"},
    {337, "337", "337"},
    {350, "جبل طارق", "Gibraltar"},
    {351, "البرتغال", "Portugal"},
    {352, "لوكسمبورج", "Luxembourg"},
    {353, "أيرلندا", "Ireland"},
    {354, "آيسلندا", "Iceland"},
    {355, "ألبانيا", "Albania"},
    {356, "مالطا", "Malta"},
    {357, "قبرص", "Cyprus"},
    {358, "فنلندا", "Finland"},
    {359, "بلغاريا", "Bulgaria"},
    {370, "ليتوانيا", "Lithuania"},
    {371, "لاتفيا", "Latvia"},
    {372, "إستونيا", "Estonia"},
    {374, "أرمينيا", "Armenia"},
    {375, "روسيا البيضاء", "Belarus"},
    {376, "أندورا", "Andorra"},
    {378, "سان مارينو", "San Marino"},
    {381, "صربيا", "Serbia"},
    {385, "كرواتيا", "Croatia"},
    {386, "سلوفينيا", "Slovenia"},
    {387, "البوسنة والهرسك", "Bosnia and Herzegovina"},
    {420, "التشيك", "Czech Republic"},
    {421, "سلوفاكيا", "Slovakia"},
    {500, "جزر فوكلاند", "Falkland Islands"},
    {501, "بليز", "Belize"},
    {502, "جواتيمالا", "Guatemala"},
    {503, "السلفادور", "El Salvador"},
    {504, "هندوراس", "Honduras"},
    {505, "نيكاراجوا", "Nicaragua"},
    {506, "كوستاريكا", "Costa Rica"},
    {507, "بنما", "Panama"},
    {509, "هايتي", "Haiti"},
    {590, "جوادلوب", "Guadeloupe"},
    {591, "بوليفيا", "Bolivia"},
    {592, "جيانا", "Guyana"},
    {593, "الإكوادور", "Ecuador"},
    {594, "جيانا الفرنسية", "French Guiana"},
    {595, "باراجواي", "Paraguay"},
    {596, "مارتينيك", "Martinique"},
    {597, "سورينام", "Suriname"},
    {599, "جزر الأنتيل الهولندية", "Netherlands Antilles"},
    {673, "بروناي", "Brunei"},
    {674, "ناورو", "Nauru"},
    {679, "فيجي", "Fiji"},
    {684, "ساموا الأمريكية", "American Samoa"},
    {685, "ساموا", "Samoa"},
    {687, "كاليدونيا الجديدة", "New Caledonia"},
    {852, "هونج كونج", "Hong Kong"},
    {853, "ماكاو", "Macau"},
    {855, "كمبوديا", "Cambodia"},
    {856, "لاوس", "Laos"},
    {880, "بنجلاديش", "Bangladesh"},
    {886, "تايوان", "Taiwan"},
    {960, "جزر المالديف", "Maldives"},
    {961, "لبنان", "Lebanon"},
    {962, "الأردن", "Jordan"},
    {963, "سوريا", "Syria"},
    {964, "العراق", "Iraq"},
    {965, "الكويت", "Kuwait"},
    {966, "السعودية", "Saudi Arabia"},
    {967, "اليمن", "Yemen"},
    {968, "عمان", "Oman"},
    {971, "الإمارات العربية", "UAE"},
    {973, "البحرين", "Bahrain"},
    {974, "قطر", "Qatar"},
    {975, "بوتان", "Bhutan"},
    {976, "منغوليا", "Mongolia"},
    {977, "نيبال", "Nepal"},
    {994, "أذربيجان", "Azerbaijan"},
    {995, "جورجيا", "Georgia"},
    {1242, "جزر الباهاما", "Bahamas"},
    {1246, "باربادوس", "Barbados"},
    {1264, "أنجويلا", "Anguilla"},
    {1268, "أنتيجوا وباربودا", "Antigua and Barbuda"},
    {1345, "جزر كايمان", "Cayman Islands"},
    {1441, "برمودا", "Bermuda"},
    {1473, "جرينادا", "Grenada"},
    {1787, "بورتوريكو", "Puerto Rico"},
    {1808, "هاواي", "Hawaii"},
    {1809, "الدومينيكان", "Dominican Republic"},
    {1876, "جامايكا", "Jamaica"},
    {1907, "ألاسكا", "Alaska"},
    {3471, "3471", "3471"},
    {18093, "الدومينيكان", "الدومينيكان"},
    {18096, "الدومينيكان", "الدومينيكان"},
    {18099, "الدومينيكان", "الدومينيكان"},
};

using RowWriter = std::function<bool(lib::Tx11AdoConnection&)>;

// Writes one table's seed rows while the table exists and is empty; true when nothing failed.
bool SeedTable(lib::Tx11AdoConnection& conn, std::string_view table, const RowWriter& write,
               TSetupListSeedResult& result) {
  // A missing table counts as nothing to do, so the shared result is left untouched.
  if (!conn.TableExists(table)) return true;
  // ErrorMessage belongs to the connection and may still hold the text of an earlier statement;
  // clearing it makes the test after the count see only an error of this count.
  conn.ErrorMessage.clear();
  // One row is enough to leave the table alone: a Lists table with a single item left gets
  // nothing, while an emptied one gets all eighteen rows again at the next call. A zero alone does
  // not prove emptiness, hence the look at ErrorMessage that follows.
  if (conn.DCount(table, "") != 0) return true;
  if (!conn.ErrorMessage.empty()) return true;  // a table that cannot be counted is not ours to seed
  // Opened only after the checks, so a skipped table starts no transaction. The writer must use
  // the connection it is given for its rows to be covered.
  db::Transaction tx(conn.Database());
  if (!write(conn)) {
    // Only the first failure keeps its text, so ok has to be tested before it is cleared. If
    // Clock_Types and Lists both fail, error still begins with "Clock_Types: ".
    if (result.ok) result.error = std::string(table) + ": " + conn.ErrorMessage;
    result.ok = false;
    return false;  // the transaction rolls the partial rows back
  }
  tx.Commit();
  return true;
}

}  // namespace

TSetupListSeedResult SeedSetupLists(lib::Tx11AdoConnection& Conn) {
  TSetupListSeedResult result;
  // Without a connection nothing is tried, and the result comes back with ok true and no error
  // text, the same as when all tables already had rows.
  if (!Conn.Connected()) return result;
  SeedTable(
      Conn, "Clock_Types",
      [](lib::Tx11AdoConnection& c) {
        // The first failed insert ends the loop. If the fifth row fails, the four before it are
        // undone by SeedTable.
        for (const auto& t : kClockTypes) {
          if (!c.Exec("Insert Into Clock_Types (Type_ID, Type_Name) Values (?, ?)", db::Row{t.id, t.name}))
            return false;
        }
        return true;
      },
      result);
  // List_Names goes before Lists, so the list numbers are in place when the items that carry them
  // arrive. The two are still judged separately: Lists is tried even if this call fails or finds
  // rows.
  SeedTable(
      Conn, "List_Names",
      [](lib::Tx11AdoConnection& c) {
        for (const auto& l : kListNames) {
          if (!c.Exec("Insert Into List_Names (List_Id, Name_a, Name_e, Is_system, Can_Add) Values (?, ?, ?, "
                      "?, ?)",
                      db::Row{l.id, l.arabic, l.english, l.isSystem ? 1 : 0, l.canAdd ? 1 : 0}))
            return false;
        }
        return true;
      },
      result);
  SeedTable(
      Conn, "Lists",
      [](lib::Tx11AdoConnection& c) {
        for (const auto& i : kListItems) {
          // Name_e is bound exactly as the array has it, so " Feb" is stored with its blank while
          // "Jan" has none; code that compares these names must allow for that.
          if (!c.Exec("Insert Into Lists (List_Id, Item_Id, Name_a, Name_e, Can_Del, Can_Edit) Values (?, ?, "
                      "?, ?, ?, ?)",
                      db::Row{i.list, i.item, i.arabic, i.english, i.canDel ? 1 : 0, i.canEdit ? 1 : 0}))
            return false;
        }
        return true;
      },
      result);
  SeedTable(
      Conn, "LNational",
      [](lib::Tx11AdoConnection& c) {
        // A failure at the last country leaves LNational empty again, so the next call starts over
        // from the first one.
        for (const auto& n : kCountries) {
          if (!c.Exec("Insert Into LNational (Item_id, Name_a, Name_e) Values (?, ?, ?)",
                      db::Row{n.code, n.arabic, n.english}))
            return false;
        }
        return true;
      },
      result);
  return result;
}

}  // namespace admin
