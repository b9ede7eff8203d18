/*
 * Holds the fixed table of reports and the two ways of reading it: one entry by its key, and the
 * list of opener names. The table is built on the first call of Categories(), and the tree, the
 * look-up and the opener registration all read that same constant object, so they agree on entries
 * and order. A key goes out as a tree node's id and comes back through FindEntry, whose entry
 * names the opener to run. An entry without an opener can still be found, but OpenerNames leaves
 * it out.
 */
#include "report_screens/catalogue/catalogue_entries.h"

#include <algorithm>

#include "platform/db/ascii_text.h"

namespace report_screens::catalogue {

// Names and titles are the catalogue's own texts, trailing blanks and spelling included.
const std::vector<CatalogueCategory>& Categories() {
  // The order of the categories sets their node ids: CategoryNodeId counts from 1, so "Clinic
  // Reports", the third, becomes "#3". A report's key is its node id as well, so keys must differ
  // by more than letter case and must not begin with "#", or the form would take the report for a
  // category. Write a missing opener as "", never as a null pointer, because callers test it by
  // reading its first character.
  static const std::vector<CatalogueCategory> categories = {
      {"تقارير عامة ",
       "General Reports",
       {
           {"الإجراءات والخدمات العلاجية", "Medical services", "PrintRep400", "PrintRep400"},
           {"التحاليل", "Analysis", "PrintRep432", "PrintRep432"},
           {"بيانات التحاليل", "Analysis Details", "PrintRep425", "PrintRep425"},
           {"الحجز اليومي", "Reservations", "PrintRep423b", "PrintRep423b"},
           {"تقرير الضريبة", "VAT Report ", "VAT_Report", "VAT_Report"},
       }},
      {"تقارير المرضى",
       "Patient Reports",
       {
           {"المعاملات لمرضى الشركات خلال فترة", "Bills for contract patients", "PrintRep429", "PrintRep429"},
           {"قوائم المرضى التابعين لشركات", "Company Contracts Patients", "PrintRep410", "PrintRep410"},
           {"الحركات المالية لمرضى الشركات", "Transaction for contracted patients", "PrintRep430",
            "PrintRep430"},
           {"الحركات المالية للمرضى العاديين", "Normal Patient Receipts report", "PrintRep412",
            "PrintRep412"},
           {"المعاملات للمرضى العاديين خلال فترة", "Bills for normal patients", "PrintRep409", "PrintRep409"},
           {"كشف حساب مريض", "Patient statement", "PrintRep411", "PrintRep411"},
           {"المستحقات المتبقية على المرضى", "The remaining receivables", "PrintRep401", "PrintRep401"},
           {"بطاقة زيارة مريض", "Patient visit card", "PrintRep418", "PrintRep418"},
           {"ملف الاسنان", "Teeth file", "PrintRep452", "PrintRep452"},
           {"تقرير جلسات مريض", "Patient Periodics", "PrintRep456", "PrintRep456"},
       }},
      {"تقارير عياده ",
       "Clinic Reports",
       {
           {"اجمالى الدخل اليومى للعيادات", "Clinics Total  income", "PrintRep436", "PrintClinicRep436"},
           {"الإيراد اليومي للعيادة", "Clinic's daily funds", "PrintRep415", "PrintRep415"},
           {"مقارنة إيرادات العيادات", "Clinics revenu chart", "PrintRep417", "PrintRep417"},
           {"تقرير احصائى ايرادات العيادة", "Statistical Clinic funds", "PrintRep437", "PrintRep437"},
           {"عدد زيارات المرضى للعيادا ت", "Number of patient visist in clinics", "PrintRep435",
            "PrintRep435"},
       }},
      {"تقارير الاطباء",
       "Doctor Reports",
       {
           {"الإيراد اليومي للطبيب", "Doctor's daily funds", "PrintRep414", "PrintRep414"},
           {"مقارنة إيرادات الأطباء", "Doctors revenu chart", "PrintRep416", "PrintRep416"},
           {"إيرادات الأطباء والعيادات", "Doctors-clinics funds", "PrintRep426", "PrintRep426"},
           {"تحليل المبالغ المتبقية تفصيلي", "Doctors funds in detail", "PrintRep419", "PrintRep419"},
           {"تقرير احصائى ايرادات طبيب", "Statistical Doctor  Income", "PrintRep448", "PrintRep448"},
           {"تحليل المبالغ المتبقية إجمالي", "Doctors Total funds income", "PrintRep420", "PrintRep420"},
           {"تقرير جلسات طبيب", "Doctor Periodics", "PrintRep457", "PrintRep457"},
           {"تقرير دخل الأطباء", "Doctors income", "PrintRep459", "PrintRep459"},
       }},
      {"تقارير الشركات",
       "Company Reports",
       {
           {"فواتير الشركة", "Company Bills", "printRep450", "PrintRep450"},
           {"ايرادات دخل شركات", "Companies Income", "PrintRep442", "PrintRep442"},
           {"كشف حساب شركة", "Company Statement", "PrintRep438", "PrintRep438"},
           {"كشف حساب شركة تأمين", "Insurance Company Statement", "PrintRep441", "PrintRep441"},
           {"كشف حساب مستفيد شركة تأمين", "Beneficiary Statement of Insurance Company", "PrintRep440",
            "PrintRep440"},
           {"تقرير كشف حساب مطالبات شركة", "Company Claims Statement", "PrintRep458", "PrintRep458"},
           {"معلومات عامة عن شركة", "General information about company", "PrintRep506", "PrintRep506"},
       }},
      {"تقارير المستخدم ",
       "User Reports",
       {
           {"اصدار فواتير", "Bills Release", "Printrep451", "PrintRep451"},
           {"دخل مستخدم", "User Income", "PrintRep443", "PrintRep443"},
           {"الإيراد اليومي للمستخدم", "User's daily funds", "PrintRep413", "PrintRep413"},
           {"ايراد مستخدم", "User Funds Income", "PrintRep445", "PrintRep445"},
           {"تقرير احصائى ايرادات", "Statistical Funds income report", "PrintRep447", "PrintRep447"},
       }},
      // The Arabic names stand in the opposite order to the English names and keys, as the catalogue has
      // always shown them; both keys do nothing.
      {"تصميم التقارير",
       "Design Reports",
       {
           {"تعديل تصميم سند القبض  لفاتورة المريض العادى", "Design Collecting receipt for company invoice",
            "DesignCompanyRep503", ""},
           {"تعديل تصميم سند القبض  لفاتورة الشركة", "Design collecting receipt for normal patient",
            "DesignRep503", ""},
       }},
      {"تقارير الفنيين",
       "Technical Reports",
       {
           {"قائمة الفنيين", "Technicals list", "PrintRep508", "PrintRep508"},
           {"الدخل اليومى للفنى", "Technical's daily Icome", "PrintRep509", "PrintRep509"},
       }},
  };
  // The reference is to a static object that is never changed, so pointers to its entries stay
  // valid while the program runs. C++ builds such a static once, even when several threads make
  // the first call together.
  return categories;
}

// Goes through the table in order and returns the first match. The form passes the chosen key in
// upper case, so "PRINTREP450" has to find the entry spelled "printRep450", whose opener is
// "PrintRep450"; an exact comparison would miss it. The entry belongs to the table, so the caller
// must not delete it.
const CatalogueEntry* FindEntry(std::string_view key) {
  // The form keeps an empty key for a chosen category, so this case ends before the scan.
  if (key.empty()) return nullptr;
  for (const auto& category : Categories()) {
    for (const auto& entry : category.entries) {
      // Both loops take references, so this is the address of the table's own entry; a loop over
      // copies would return a pointer to an object already gone.
      if (db::detail::EqualsIgnoreCase(entry.key, key)) return &entry;
    }
  }
  // The form checks for this null before reading the opener, so an unknown key opens nothing.
  return nullptr;
}

// Collects openers, not keys: for the key "PrintRep436" the list holds "PrintClinicRep436".
std::vector<std::string> OpenerNames() {
  std::vector<std::string> names;
  for (const auto& category : Categories()) {
    for (const auto& entry : category.entries) {
      // The first character is tested first, so the empty openers of the design entries never
      // reach the list. The search compares text, not pointers, and minds letter case: two entries
      // sharing one opener give one name, while spellings that differ in case would both be kept.
      if (*entry.opener && std::find(names.begin(), names.end(), entry.opener) == names.end())
        names.emplace_back(entry.opener);
    }
  }
  return names;
}

}  // namespace report_screens::catalogue
