/*
 * Holds the captions of the check lists in both languages and converts between ticked boxes and
 * the texts that store them. Everything is keyed by position, so the order of the tables is part
 * of the storage format and not just screen layout. The form builds its boxes from ConditionLists,
 * MentalGroups and MentalFinding, fills them through UnpackChecks when it shows a record and reads
 * them back through PackChecks before a save. NewHistoryRecord takes its widths from the same
 * tables, so a fresh record matches the boxes on the screen.
 */
#include "care/pat_history/med_history.h"

namespace care {

// An item's place in its list is its character index in the stored column, so inserting, removing
// or swapping items would make saved records show other conditions. For example, "0010000000" in
// Arthritis ticks the third item, "Rheumatoid arthritis". The order of the lists matters too:
// NewHistoryRecord takes them as lists[0] to lists[3], and the form pairs them by index with the
// record's four fields.
const std::vector<TConditionList>& ConditionLists() {
  // Built once, on the first call; the reference returned stays valid for later callers.
  static const std::vector<TConditionList> lists = {
      {"Arthritis",
       {{.en = "Arthritis (unknown)", .ar = "التهاب مفاصل (غير محدد)"},
        {.en = "Osteoarthritis", .ar = "الفصال العظمي"},
        {.en = "Rheumatoid arthritis", .ar = "التهاب المفاصل الروماتويدي"},
        {.en = "Gout", .ar = "النقرس"},
        {.en = "Lupus or “SLE”", .ar = "الذئبة الحمراء"},
        {.en = "Ankylosing spondylitis", .ar = "التهاب الفقار اللاصق"},
        {.en = "Childhood arthritis", .ar = "التهاب مفاصل الأطفال"},
        {.en = "Sjogren's syndrome", .ar = "متلازمة شوغرن"},
        {.en = "Osteoporosis", .ar = "هشاشة العظام"},
        {.en = "Psoriasis/psoriatic arthritis", .ar = "الصدفية / التهاب المفاصل الصدفي"}}},
      {"PastMedical_1",
       {{.en = "Diabetes", .ar = "السكري"},
        {.en = "High blood pressure", .ar = "ارتفاع ضغط الدم"},
        {.en = "High cholesterol", .ar = "ارتفاع الكوليسترول"},
        {.en = "Hypothyroidism", .ar = "قصور الغدة الدرقية"},
        {.en = "Goiter", .ar = "تضخم الغدة الدرقية"},
        {.en = "Cancer (type) ", .ar = "السرطان (النوع) "},
        {.en = "Leukemia", .ar = "سرطان الدم"},
        {.en = "Psoriasis", .ar = "الصدفية"},
        {.en = "Angina", .ar = "الذبحة الصدرية"},
        {.en = "Heart problems", .ar = "أمراض القلب"}}},
      {"PastMedical_2",
       {{.en = "Heart murmur", .ar = "لغط القلب"},
        {.en = "Pneumonia", .ar = "الالتهاب الرئوي"},
        {.en = "Pulmonary embolism", .ar = "الانصمام الرئوي"},
        {.en = "Asthma", .ar = "الربو"},
        {.en = "Emphysema", .ar = "انتفاخ الرئة"},
        {.en = "Stroke", .ar = "السكتة الدماغية"},
        {.en = "Epilepsy (seizures)", .ar = "الصرع (النوبات)"},
        {.en = "Cataracts", .ar = "المياه البيضاء"},
        {.en = "Kidney disease", .ar = "أمراض الكلى"},
        {.en = "Kidney stones", .ar = "حصى الكلى"}}},
      {"PastMedical_3",
       {{.en = "Crohn's disease", .ar = "داء كرون"},
        {.en = "Colitis", .ar = "التهاب القولون"},
        {.en = "Anemia", .ar = "فقر الدم"},
        {.en = "Jaundice", .ar = "اليرقان"},
        {.en = "Hepatitis", .ar = "التهاب الكبد"},
        {.en = "Stomach  or peptic ulcer", .ar = "قرحة المعدة أو القرحة الهضمية"},
        {.en = "Rheumatic fever", .ar = "الحمى الروماتيزمية"},
        {.en = "Tuberculosis", .ar = "السل"},
        {.en = "HIV/AIDS", .ar = "الإيدز"}}},
  };
  return lists;
}

namespace {

// Finding n is entry n - 1. The text alone does not identify a finding, since "normal" stands at
// both 1 and 33 and the caption of the group tells them apart. A further finding belongs at the
// end, with kMentalFindings raised and its position added to a group; anywhere else it would shift
// the meaning of stored records.
const web::Text kFindings[kMentalFindings] = {
    {.en = "normal", .ar = "طبيعي"},
    {.en = "poor self care", .ar = "عناية ذاتية ضعيفة"},
    {.en = "well groomed", .ar = "حسن المظهر"},
    {.en = "cooperative", .ar = "متعاون"},
    {.en = "guarded", .ar = "متحفظ"},
    {.en = "poor eye contact", .ar = "تواصل بصري ضعيف"},
    {.en = "restless", .ar = "مضطرب الحركة"},
    {.en = "normal tone & flow", .ar = "نبرة وتدفق طبيعيان"},
    {.en = "talkative", .ar = "كثير الكلام"},
    {.en = "poverty", .ar = "فقر الكلام"},
    {.en = "long pauses", .ar = "توقفات طويلة"},
    {.en = "euthymic", .ar = "مزاج معتدل"},
    {.en = "cheerful", .ar = "مبتهج"},
    {.en = "depressed", .ar = "مكتئب"},
    {.en = "anxious", .ar = "قلق"},
    {.en = "organized", .ar = "منظم"},
    {.en = "circumstantial", .ar = "إسهابي"},
    {.en = "flight of idea", .ar = "تطاير الأفكار"},
    {.en = "loose associations", .ar = "تفكك الترابط"},
    {.en = "preoccupation", .ar = "انشغال"},
    {.en = "delusions", .ar = "أوهام"},
    {.en = "obsessions", .ar = "وساوس"},
    {.en = "death wishes", .ar = "رغبة في الموت"},
    {.en = "worries", .ar = "مخاوف"},
    {.en = "grossly intact", .ar = "سليم إجمالاً"},
    {.en = "Grossly not intact", .ar = "غير سليم إجمالاً"},
    {.en = "orientation", .ar = "التوجه"},
    {.en = "attention", .ar = "الانتباه"},
    {.en = "memory (short)", .ar = "الذاكرة (قصيرة المدى)"},
    {.en = "good", .ar = "جيدة"},
    {.en = "fair", .ar = "مقبولة"},
    {.en = "poor", .ar = "ضعيفة"},
    {.en = "normal", .ar = "طبيعي"},
    {.en = "rigidity", .ar = "تيبس"},
    {.en = "tremors", .ar = "رعاش"},
    {.en = "ataxia", .ar = "ترنح"},
    {.en = "-ve", .ar = "سلبي"},
    {.en = "+ve", .ar = "إيجابي"},
    {.en = "same", .ar = "كما هو"},
    {.en = "worse", .ar = "أسوأ"},
    {.en = "better", .ar = "أفضل"},
    {.en = "change diagnosis to :", .ar = "تغيير التشخيص إلى :"},
    {.en = "Continue same", .ar = "الاستمرار على نفس العلاج"},
    {.en = "psychotherapy referal", .ar = "إحالة للعلاج النفسي"},
    {.en = "start the following", .ar = "البدء بما يلي"},
    {.en = "modify treatments to the following :", .ar = "تعديل العلاج إلى ما يلي :"},
    {.en = "intrusive", .ar = "أفكار اقتحامية"},
};

}  // namespace

// Each position from 1 to 47 occurs exactly once over all the groups, and the form depends on it.
// BuildMentalPage starts with null pointers and fills them while walking the groups, so a position
// left out would later be dereferenced as null, and a repeated one would lose its first box.
const std::vector<TMentalGroup>& MentalGroups() {
  // "intrusive" (47) came last to the form and belongs with the thought content.
  static const std::vector<TMentalGroup> groups = {
      {{.en = "Appearance", .ar = "المظهر"}, {1, 2, 3}},
      {{.en = "Behavior", .ar = "السلوك"}, {4, 5, 6, 7}},
      {{.en = "Speech", .ar = "الكلام"}, {8, 9, 10, 11}},
      {{.en = "Affect", .ar = "الوجدان"}, {12, 13, 14, 15}},
      {{.en = "Thought Process", .ar = "سير التفكير"}, {16, 17, 18, 19}},
      {{.en = "Thought Content", .ar = "محتوى التفكير"}, {20, 21, 22, 23, 24, 47}},
      {{.en = "Cognition", .ar = "الإدراك"}, {25, 26, 27, 28, 29}},
      {{.en = "Insight/judgment", .ar = "البصيرة / الحكم"}, {30, 31, 32}},
      {{.en = "Motor exam (if needed)", .ar = "الفحص الحركي (عند الحاجة)"}, {33, 34, 35, 36}},
      {{.en = "Etoh/drug Screening", .ar = "فحص الكحول / المخدرات"}, {37, 38}},
      {{.en = "Impression (compared to last visit)", .ar = "الانطباع (مقارنة بالزيارة السابقة)"},
       {39, 40, 41}},
      {{.en = "plan", .ar = "الخطة"}, {42, 43, 44, 45, 46}},
  };
  return groups;
}

web::Text MentalFinding(int Position) {
  // Positions count from 1, so 47 reads kFindings[46], "intrusive". A position outside the range,
  // such as 0, gives an empty text instead of a read beyond the array.
  return Position >= 1 && Position <= kMentalFindings ? kFindings[Position - 1] : web::Text{};
}

std::string PackChecks(const std::vector<bool>& Ticked) {
  std::string out;
  out.reserve(Ticked.size());
  // {true, false, true} becomes "101", and an empty vector gives an empty text.
  for (bool t : Ticked) out += t ? '1' : '0';
  return out;
}

std::vector<bool> UnpackChecks(std::string_view Text, size_t Width) {
  std::vector<bool> out(Width, false);
  // The result has Width entries whatever the length of the text: "01" with Width 4 gives clear,
  // ticked, clear, clear, and characters beyond Width are ignored. A character other than '1'
  // counts as clear.
  for (size_t i = 0; i < Width && i < Text.size(); ++i) out[i] = Text[i] == '1';
  return out;
}

THistoryRecord NewHistoryRecord(int64_t Cust_id, int Date, int User_id, int Doctor_id) {
  // Row_id is not assigned here; SaveHistoryRecord gives the number when it finds 0 there.
  THistoryRecord r;
  r.Cust_id = Cust_id;
  r.TheDate = Date;
  r.User_id = User_id;
  r.Doctor_id = Doctor_id;
  const auto& lists = ConditionLists();
  // The widths follow the lists, so PastMedical_3 gets nine zeros and the other three get ten
  // each.
  r.Arthritis = std::string(lists[0].Items.size(), '0');
  r.PastMedical_1 = std::string(lists[1].Items.size(), '0');
  r.PastMedical_2 = std::string(lists[2].Items.size(), '0');
  r.PastMedical_3 = std::string(lists[3].Items.size(), '0');
  r.Mental_state = std::string(kMentalFindings, '0');
  return r;
}

}  // namespace care
