#include "care/pat_history/med_history.h"

namespace care {

const std::vector<TConditionList>& ConditionLists() {
  static const std::vector<TConditionList> lists = {
      {"Arthritis",
       {{"Arthritis (unknown)", "التهاب مفاصل (غير محدد)"},
        {"Osteoarthritis", "الفصال العظمي"},
        {"Rheumatoid arthritis", "التهاب المفاصل الروماتويدي"},
        {"Gout", "النقرس"},
        {"Lupus or “SLE”", "الذئبة الحمراء"},
        {"Ankylosing spondylitis", "التهاب الفقار اللاصق"},
        {"Childhood arthritis", "التهاب مفاصل الأطفال"},
        {"Sjogren's syndrome", "متلازمة شوغرن"},
        {"Osteoporosis", "هشاشة العظام"},
        {"Psoriasis/psoriatic arthritis", "الصدفية / التهاب المفاصل الصدفي"}}},
      {"PastMedical_1",
       {{"Diabetes", "السكري"},
        {"High blood pressure", "ارتفاع ضغط الدم"},
        {"High cholesterol", "ارتفاع الكوليسترول"},
        {"Hypothyroidism", "قصور الغدة الدرقية"},
        {"Goiter", "تضخم الغدة الدرقية"},
        {"Cancer (type) ", "السرطان (النوع) "},
        {"Leukemia", "سرطان الدم"},
        {"Psoriasis", "الصدفية"},
        {"Angina", "الذبحة الصدرية"},
        {"Heart problems", "أمراض القلب"}}},
      {"PastMedical_2",
       {{"Heart murmur", "لغط القلب"},
        {"Pneumonia", "الالتهاب الرئوي"},
        {"Pulmonary embolism", "الانصمام الرئوي"},
        {"Asthma", "الربو"},
        {"Emphysema", "انتفاخ الرئة"},
        {"Stroke", "السكتة الدماغية"},
        {"Epilepsy (seizures)", "الصرع (النوبات)"},
        {"Cataracts", "المياه البيضاء"},
        {"Kidney disease", "أمراض الكلى"},
        {"Kidney stones", "حصى الكلى"}}},
      {"PastMedical_3",
       {{"Crohn's disease", "داء كرون"},
        {"Colitis", "التهاب القولون"},
        {"Anemia", "فقر الدم"},
        {"Jaundice", "اليرقان"},
        {"Hepatitis", "التهاب الكبد"},
        {"Stomach  or peptic ulcer", "قرحة المعدة أو القرحة الهضمية"},
        {"Rheumatic fever", "الحمى الروماتيزمية"},
        {"Tuberculosis", "السل"},
        {"HIV/AIDS", "الإيدز"}}},
  };
  return lists;
}

namespace {

const web::Text kFindings[kMentalFindings] = {
    {"normal", "طبيعي"},
    {"poor self care", "عناية ذاتية ضعيفة"},
    {"well groomed", "حسن المظهر"},
    {"cooperative", "متعاون"},
    {"guarded", "متحفظ"},
    {"poor eye contact", "تواصل بصري ضعيف"},
    {"restless", "مضطرب الحركة"},
    {"normal tone & flow", "نبرة وتدفق طبيعيان"},
    {"talkative", "كثير الكلام"},
    {"poverty", "فقر الكلام"},
    {"long pauses", "توقفات طويلة"},
    {"euthymic", "مزاج معتدل"},
    {"cheerful", "مبتهج"},
    {"depressed", "مكتئب"},
    {"anxious", "قلق"},
    {"organized", "منظم"},
    {"circumstantial", "إسهابي"},
    {"flight of idea", "تطاير الأفكار"},
    {"loose associations", "تفكك الترابط"},
    {"preoccupation", "انشغال"},
    {"delusions", "أوهام"},
    {"obsessions", "وساوس"},
    {"death wishes", "رغبة في الموت"},
    {"worries", "مخاوف"},
    {"grossly intact", "سليم إجمالاً"},
    {"Grossly not intact", "غير سليم إجمالاً"},
    {"orientation", "التوجه"},
    {"attention", "الانتباه"},
    {"memory (short)", "الذاكرة (قصيرة المدى)"},
    {"good", "جيدة"},
    {"fair", "مقبولة"},
    {"poor", "ضعيفة"},
    {"normal", "طبيعي"},
    {"rigidity", "تيبس"},
    {"tremors", "رعاش"},
    {"ataxia", "ترنح"},
    {"-ve", "سلبي"},
    {"+ve", "إيجابي"},
    {"same", "كما هو"},
    {"worse", "أسوأ"},
    {"better", "أفضل"},
    {"change diagnosis to :", "تغيير التشخيص إلى :"},
    {"Continue same", "الاستمرار على نفس العلاج"},
    {"psychotherapy referal", "إحالة للعلاج النفسي"},
    {"start the following", "البدء بما يلي"},
    {"modify treatments to the following :", "تعديل العلاج إلى ما يلي :"},
    {"intrusive", "أفكار اقتحامية"},
};

}  // namespace

const std::vector<TMentalGroup>& MentalGroups() {
  // "intrusive" (47) came last to the form and belongs with the thought content.
  static const std::vector<TMentalGroup> groups = {
      {{"Appearance", "المظهر"}, {1, 2, 3}},
      {{"Behavior", "السلوك"}, {4, 5, 6, 7}},
      {{"Speech", "الكلام"}, {8, 9, 10, 11}},
      {{"Affect", "الوجدان"}, {12, 13, 14, 15}},
      {{"Thought Process", "سير التفكير"}, {16, 17, 18, 19}},
      {{"Thought Content", "محتوى التفكير"}, {20, 21, 22, 23, 24, 47}},
      {{"Cognition", "الإدراك"}, {25, 26, 27, 28, 29}},
      {{"Insight/judgment", "البصيرة / الحكم"}, {30, 31, 32}},
      {{"Motor exam (if needed)", "الفحص الحركي (عند الحاجة)"}, {33, 34, 35, 36}},
      {{"Etoh/drug Screening", "فحص الكحول / المخدرات"}, {37, 38}},
      {{"Impression (compared to last visit)", "الانطباع (مقارنة بالزيارة السابقة)"}, {39, 40, 41}},
      {{"plan", "الخطة"}, {42, 43, 44, 45, 46}},
  };
  return groups;
}

web::Text MentalFinding(int Position) {
  return Position >= 1 && Position <= kMentalFindings ? kFindings[Position - 1] : web::Text{};
}

std::string PackChecks(const std::vector<bool>& Ticked) {
  std::string out;
  out.reserve(Ticked.size());
  for (bool t : Ticked) out += t ? '1' : '0';
  return out;
}

std::vector<bool> UnpackChecks(std::string_view Text, size_t Width) {
  std::vector<bool> out(Width, false);
  for (size_t i = 0; i < Width && i < Text.size(); ++i) out[i] = Text[i] == '1';
  return out;
}

std::string MedHistorySql() {
  return "Select * From Cust_Med_History Where Cust_id = ? Order By Row_id";
}

std::string MedHistoryPrintSql() {
  return "Select Cust_Med_History.*, Customers.Cust_name As CustNameA, Customers.Cust_name_e As CustNameE "
         "From Cust_Med_History Left Join Customers On Customers.Cust_id = Cust_Med_History.Cust_id "
         "Where Cust_Med_History.Cust_id = ? And Cust_Med_History.Row_id = ?";
}

}  // namespace care
