// Service groups and the price list a new database starts with.
#include <algorithm>
#include <string>
#include <vector>

#include "administration/schema/schema_builder.h"
#include "administration/schema/schema_parts.h"

namespace admin::schema_parts {

using namespace schema_build;

namespace {

// Builds the service groups (Proc_a) and the price list (Proc_b) together with their starting
// rows. The groups are written out in full, while most services are generated from blocks of
// consecutive ids, each block giving its group, its first names and a base price. Consultations
// and radiology come from small tables of their own, because they have Arabic names and individual
// prices. Together they fill ids 1 to 406 without a gap or an overlap, and since Proc_id is the
// key, any change to a range must keep the ids distinct.
struct ServiceGroup {
  int group_id;
  // Both ends belong to the block: 9 to 12 is four services.
  int first_id;
  int last_id;
  const char* name;                   // English name of the group, used for services without their own name
  // May be shorter than the block, in which case the remaining ids get numbered names; entries
  // beyond last_id would never be used.
  std::vector<const char*> services;  // names of the first services of the block, in id order
  int base_cost;                      // price of the first service; the others step up from it
};

// Group 1 (consultations) and group 13 (radiology) carry Arabic names of their own; every other service of
// the starting list repeats its English name as the Arabic one until the clinic renames it.
const std::vector<ServiceGroup>& Blocks() {
  // Built once, on the first call, and shared by reference afterwards. The entry for group 12 must
  // stay, because the radiology rows are added when the loop reaches it.
  static const std::vector<ServiceGroup> blocks = {
      {2, 9, 12, "Internal medicine", {"ECG", "Nebulizer session", "IV fluids", "Injection"}, 30},
      {3,
       13,
       34,
       "Gynacology & obestetric",
       {"Pregnancy follow-up", "Obstetric ultrasound", "Pap smear", "IUD insertion", "IUD removal",
        "Normal delivery", "Cervical cautery", "CTG monitoring"},
       50},
      {4,
       35,
       53,
       "Pediatric",
       {"Newborn examination", "Vaccination", "Growth assessment", "Phototherapy"},
       30},
      {5,
       54,
       70,
       "Dermatology & venerology",
       {"Cryotherapy", "Skin biopsy", "Wart removal", "Chemical peeling", "Laser session"},
       50},
      {6, 71, 78, "Chest", {"Spirometry", "Peak flow test", "Tuberculin test", "Chest physiotherapy"}, 40},
      {7,
       79,
       93,
       "E.N.T.",
       {"Ear wax removal", "Audiometry", "Tympanometry", "Nasal packing", "Foreign body removal"},
       40},
      {8,
       94,
       106,
       "Surgery",
       {"Wound dressing", "Suturing", "Abscess drainage", "Circumcision", "Stitches removal",
        "Ingrown nail removal"},
       50},
      {9,
       107,
       133,
       "Ophthalmology",
       {"Visual acuity", "Refraction", "Fundus examination", "Tonometry", "Slit lamp examination",
        "Foreign body removal from eye"},
       40},
      {10,
       134,
       293,
       "Microbiology",
       {"C BC",
        "Hb %",
        "ESR",
        "Blood group",
        "Blood sugar fasting",
        "Blood sugar random",
        "HbA1c",
        "Urea",
        "Creatinine",
        "Uric acid",
        "Cholesterol",
        "Triglycerides",
        "HDL",
        "LDL",
        "SGOT",
        "SGPT",
        "Alkaline phosphatase",
        "Bilirubin total",
        "Bilirubin direct",
        "Total protein",
        "Albumin",
        "Calcium",
        "Sodium",
        "Potassium",
        "Urine analysis",
        "Stool analysis",
        "Pregnancy test",
        "TSH",
        "Free T4",
        "Free T3",
        "Widal test",
        "Brucella test",
        "ASO titre",
        "CRP",
        "RF",
        "HBsAg",
        "HCV antibodies",
        "HIV antibodies",
        "Semen analysis",
        "Urine culture"},
       20},
      {11,
       294,
       313,
       "Orthopedic",
       {"Plaster of paris", "Back slab", "Joint injection", "Cast removal", "Dislocation reduction"},
       60},
      {12, 314, 315, "Cosmedtic surgery", {"Botox injection", "Filler injection"}, 500},
      {14,
       325,
       406,
       "Dental",
       {"Dental examination", "Scaling and polishing", "Simple extraction", "Surgical extraction",
        "Amalgam filling", "Composite filling", "Root canal treatment", "Crown", "Bridge unit",
        "Complete denture", "Partial denture", "Dental X-ray", "Fluoride application", "Fissure sealant",
        "Teeth whitening"},
       50},
  };
  return blocks;
}

// A service with its own Arabic name and its own price. The group is not stored here; the loop
// that adds the rows supplies it.
struct NamedService {
  int id;
  const char* name_a;
  const char* name_e;
  int cost;
};

}  // namespace

void AddServiceTables(Tables& out) {
  TableDef groups =
      Table("Proc_a",
            {SmallInt("Item_id").NotNull(), VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull(),
             SmallInt("Clinic_id").Default(0), Money("VAT").Default(0)},
            {"Item_id"}, {Index("Proc_a_Key_1", {"Item_id"})});
  // VAT is not in the column list, so the groups take its default of 0. Item_id is the number that
  // Group_id in Proc_b refers to; group 15 starts without any services.
  Seed(groups, {"Item_id", "Name_a", "Name_e", "Clinic_id"},
       {{1, "الكشوفات", "Consultation", 0},
        {2, "الباطنة العامة", "Internal medicine", 0},
        {3, "النساء والولادة", "Gynacology & obestetric", 0},
        {4, "الأطفال", "Pediatric", 0},
        {5, "الجلدية والتناسلية", "Dermatology & venerology", 0},
        {6, "الصدر والحساسية والدرن", "Chest", 0},
        {7, "الأنف والأذن والحنجرة", "E.N.T.", 0},
        {8, "الجراحة العامة", "Surgery", 0},
        {9, "طب العيون", "Ophthalmology", 0},
        {10, "التحاليل الطبية", "Microbiology", 0},
        {11, "طب العظام", "Orthopedic", 0},
        {12, "التجميل", "Cosmedtic surgery", 0},
        {13, "الأشعة", "Radiology", 0},
        {14, "طب الأسنان", "Dental", 0},
        {15, "أدوية", "Medicine", 0}});
  out.push_back(std::move(groups));

  TableDef services =
      Table("Proc_b",
            {SmallInt("Proc_id").NotNull(), SmallInt("Group_id").NotNull(), VarChar("Name_a", 100).NotNull(),
             VarChar("Name_e", 100).NotNull(), SmallInt("Cost").Default(0), SmallInt("Offer_cost").Default(0),
             Bit("Is_active").Default(1), Money("VAT").Default(0)},
            {"Proc_id"}, {Index("Proc_b_Key_1", {"Group_id"}), Index("Proc_b_Key_2", {"Proc_id"})});
  std::vector<std::vector<db::Variant>> rows;
  // The values must stay in the order of the column list given to Seed below. The four fixed ones
  // are set here for every service: no offer price (0), active (1) and VAT 0 follow the cost.
  auto add = [&rows](int id, int group, const std::string& name_a, const std::string& name_e, int cost) {
    rows.push_back({id, group, name_a, name_e, cost, 0, 1, 0});
  };
  // The line an insured invoice adds for the rest of the class's daily patient share.
  add(-1, -1, "المتبقي من قيمة تحمل الزيارة", "The Remainder of Visit Bear", 0);

  static const NamedService consultations[] = {
      {1, "طبيب عام", "General Physician", 30},
      {2, "طبيب أخصائي", "Specialist Physician", 50},
      {3, "طبيب استشاري", "Consultant Physician", 100},
      {4, "طبيب أسنان", "Dentist", 35},
      {5, "أخصائي أسنان", "Specialist Dentist", 50},
      {6, "زيارة منزلية طبيب عام", "General Physician Home visit", 100},
      {7, "زيارة منزلية طبيب أخصائي", "Specialist Physician Home visit", 150},
      {8, "زيارة منزلية طبيب استشاري", "Consultant Physician Home visit", 300},
  };
  for (const NamedService& s : consultations) add(s.id, 1, s.name_a, s.name_e, s.cost);

  for (const ServiceGroup& g : Blocks()) {
    for (int id = g.first_id; id <= g.last_id; ++id) {
      // Zero-based position in the block; it selects the name and sets the price step.
      const size_t k = static_cast<size_t>(id - g.first_id);
      // Ids past the listed names are numbered from the start of the block, counting from 1. Group
      // 3 lists eight names from id 13, so id 21 has k = 8 and becomes "Gynacology & obestetric
      // service 9".
      const std::string name =
          k < g.services.size() ? g.services[k] : std::string(g.name) + " service " + std::to_string(k + 1);
      // Prices rise in steps of 10 from the group's base, never above 2000.
      const int cost = std::min(2000, g.base_cost + static_cast<int>(k % 20) * 10);
      // The price step starts over after every 20 services. In group 10, with base 20, id 153 (k =
      // 19) costs 210 and id 154 (k = 20) costs 20 again. The same name goes into both language
      // columns, which are NOT NULL.
      add(id, g.group_id, name, name, cost);
    }
    // Group 13 has no entry in Blocks(), so this branch is the only source of its rows. Ids 316 to
    // 324 fill the space between the blocks ending at 315 and starting at 325; extending either
    // block into it would duplicate a key.
    if (g.group_id == 12) {
      // Radiology (group 13) sits between cosmetic surgery and dental in the numbering.
      static const NamedService radiology[] = {
          {316, "أشعة صدر", "Chest X-ray", 100},
          {317, "أشعة عظام", "Bone X-ray", 100},
          {318, "أشعة بانوراما للأسنان", "Dental panoramic X-ray", 150},
          {319, "موجات فوق صوتية للبطن", "Abdominal ultrasound", 200},
          {320, "موجات فوق صوتية للحوض", "Pelvic ultrasound", 200},
          {321, "تصوير الثدي", "Mammography", 300},
          {322, "أشعة مقطعية", "CT scan", 800},
          {323, "رنين مغناطيسي", "MRI", 2000},
          {324, "دوبلر", "Doppler ultrasound", 400},
      };
      for (const NamedService& s : radiology) add(s.id, 13, s.name_a, s.name_e, s.cost);
    }
  }
  // These rows also serve upgrades: InsertMissingRows adds the ones it does not find, whereas
  // ReplaceRows empties the table first, which on this table would discard a clinic's own services
  // and prices.
  Seed(services, {"Proc_id", "Group_id", "Name_a", "Name_e", "Cost", "Offer_cost", "Is_active", "VAT"},
       std::move(rows));
  out.push_back(std::move(services));
}

}  // namespace admin::schema_parts
