// The laboratory catalogue a new database starts with: laboratories, their tests (one "Default Test" each)
// and the result items of the default tests.
#include <string>
#include <vector>

#include "administration/schema/schema_builder.h"
#include "administration/schema/schema_parts.h"

namespace admin::schema_parts {

using namespace schema_build;

namespace {

// One laboratory with its tests. The names are string literals, so the plain pointers stay valid
// for the whole run.
struct Lab {
  int id;
  const char* name;
  // Must be at least the length of the name list, since names beyond this count would never be
  // seeded.
  int named_tests;                 // tests besides the default one
  std::vector<const char*> tests;  // names of the first tests
};

// The order of this list decides the test numbers: AddLaboratoryTables counts upwards through it,
// so inserting a test or changing a count shifts the number of each later one.
const std::vector<Lab>& Labs() {
  // The counts add up to 166 (19 + 44 + 15 + 3 + 4 + 3 + 19 + 53 + 4 + 2), and kFirstDefaultTest
  // relies on that sum.
  static const std::vector<Lab> labs = {
      {1,
       "Hematology",
       19,
       {"C BC", "Hb %", "ESR", "Platelets count", "WBC count", "Differential count", "Reticulocyte count",
        "Bleeding time", "Clotting time", "PT", "PTT", "INR", "Blood group", "Sickling test", "G6PD"}},
      {2,
       "Biochemistry",
       44,
       {"Blood sugar fasting",
        "Blood sugar random",
        "Blood sugar 2h PP",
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
        "GGT",
        "Bilirubin total",
        "Bilirubin direct",
        "Total protein",
        "Albumin",
        "Calcium",
        "Phosphorus",
        "Sodium",
        "Potassium",
        "Chloride",
        "Iron",
        "TIBC",
        "Ferritin",
        "Amylase",
        "Lipase",
        "CK",
        "LDH"}},
      {3,
       "MicpBiology",
       15,
       {"Gram stain", "Ziehl-Neelsen stain", "KOH preparation", "Throat swab", "Ear swab", "Eye swab",
        "Wound swab", "Vaginal swab"}},
      {4, "Stool Analysis", 3, {"Stool analysis", "Occult blood", "H. pylori antigen"}},
      {5,
       "Urine Analysis",
       4,
       {"Urine analysis", "Microalbumin", "Urine protein 24h", "Creatinine clearance"}},
      {6, "Pregnancy", 3, {"Pregnancy test urine", "Beta HCG serum", "Beta HCG quantitative"}},
      {7,
       "Hormonal Assay",
       19,
       {"TSH", "Free T4", "Free T3", "Prolactin", "FSH", "LH", "Testosterone", "Estradiol", "Progesterone",
        "Cortisol", "Insulin", "PTH", "Vitamin D", "Vitamin B12", "PSA"}},
      {8,
       "Serology and immunology",
       53,
       {"Widal test",
        "Brucella test",
        "ASO titre",
        "CRP",
        "RF",
        "HBsAg",
        "HBs antibodies",
        "HBc antibodies",
        "HCV antibodies",
        "HIV antibodies",
        "VDRL",
        "Toxoplasma IgG",
        "Toxoplasma IgM",
        "Rubella IgG",
        "Rubella IgM",
        "CMV IgG",
        "CMV IgM",
        "ANA",
        "Anti ds-DNA",
        "Mono test"}},
      {9, "Semen Analysis", 4, {"Semen analysis", "Semen culture", "Fructose test", "Post coital test"}},
      {10, "Culture and Sensitivity", 2, {"Sensitivity CIS", "Culture Analysis"}},
  };
  return labs;
}

// One result line of a default test. The normal value is text for the reader, such as "4-11
// x10^9/L" or "Few", and cannot be compared as a number.
struct Item {
  const char* name;
  const char* normal;
  int type;  // Test_Item_Type: 0 none, 1 physical, 2 chemical, 3 microscopic
};

// The result lines of one laboratory's default test. The count covers named and numbered lines
// together, and fill_type is the item type given to the numbered ones.
struct LabItems {
  int lab_id;
  int count;
  std::vector<Item> items;  // the first items; the rest are numbered result lines of the laboratory
  int fill_type;
};

// Laboratories 3, 6 and 7 have no entry, so their default tests start without result items. Item
// numbers follow the order of this list, just as test numbers follow Labs().
const std::vector<LabItems>& Items() {
  // Laboratory 1, for example, names 14 of its 33 items; the other 19 become "Result 15" to
  // "Result 33".
  static const std::vector<LabItems> items = {
      {1,
       33,
       {{"HAEMOHGlOBIN ", "(M 14-18g/dl ) (F 12- 16 g/di)", 0},
        {"R.B.C", "(M 4.5-6.5) (F 3.8-5.8) x10^12/L", 0},
        {"W.B.C", "4-11 x10^9/L", 0},
        {"Platelets", "150-400 x10^9/L", 0},
        {"PCV", "(M 40-54 %) (F 37-47 %)", 0},
        {"MCV", "76-96 fl", 0},
        {"MCH", "27-32 pg", 0},
        {"MCHC", "32-36 g/dl", 0},
        {"Neutrophils", "40-75 %", 0},
        {"Lymphocytes", "20-45 %", 0},
        {"Monocytes", "2-10 %", 0},
        {"Eosinophils", "1-6 %", 0},
        {"Basophils", "0-1 %", 0},
        {"ESR 1st hour", "(M 0-10) (F 0-20) mm", 0}},
       0},
      {2,
       49,
       {{"Glucose", "70-110 mg/dl", 0},
        {"Urea", "15-45 mg/dl", 0},
        {"Creatinine", "0.6-1.3 mg/dl", 0},
        {"Uric acid", "2.5-7 mg/dl", 0},
        {"Cholesterol", "< 200 mg/dl", 0},
        {"Triglycerides", "< 150 mg/dl", 0},
        {"HDL", "> 35 mg/dl", 0},
        {"LDL", "< 130 mg/dl", 0},
        {"SGOT", "< 40 U/L", 0},
        {"SGPT", "< 41 U/L", 0},
        {"Sodium", "135-145 mmol/L", 0},
        {"Potassium", "3.5-5.1 mmol/L", 0}},
       0},
      {4,
       16,
       {{"Ova", "", 3},
        {"Cysts", "", 3},
        {"Pus cells", "0-2 /HPF", 3},
        {"R.B.Cs", "0 /HPF", 3},
        {"Fat globules", "", 3},
        {"Starch", "", 3},
        {"Undigested food", "", 3},
        {"Mucus", "", 3}},
       3},
      {5,
       23,
       {{"Colour", "Yellow", 1},       {"Aspect", "Clear", 1},
        {"Reaction", "Acidic", 1},     {"Specific gravity", "1.005-1.030", 1},
        {"Deposit", "Nil", 1},         {"Protein", "Nil", 2},
        {"Glucose", "Nil", 2},         {"Ketones", "Nil", 2},
        {"Bilirubin", "Nil", 2},       {"Urobilinogen", "Normal", 2},
        {"Blood", "Nil", 2},           {"Nitrite", "Negative", 2},
        {"Leucocytes", "Negative", 2}, {"Pus cells", "0-5 /HPF", 3},
        {"R.B.Cs", "0-2 /HPF", 3},     {"Epithelial cells", "Few", 3},
        {"Casts", "Nil", 3},           {"Crystals", "Nil", 3},
        {"Amorphous", "Nil", 3},       {"Bacteria", "Nil", 3},
        {"Yeast", "Nil", 3},           {"Mucus", "Nil", 3},
        {"Trichomonas", "Nil", 3}},
       3},
      {8,
       16,
       {{"Salmonella typhi O", "< 1/80", 0},
        {"Salmonella typhi H", "< 1/80", 0},
        {"Paratyphi A", "< 1/80", 0},
        {"Paratyphi B", "< 1/80", 0},
        {"Brucella abortus", "< 1/80", 0},
        {"Brucella melitensis", "< 1/80", 0}},
       0},
      {9,
       25,
       {{"Volume", "2-5 ml", 0},
        {"Colour", "Greyish white", 0},
        {"Liquefaction time", "< 30 min", 0},
        {"Viscosity", "Normal", 0},
        {"Reaction (pH)", "7.2-8", 0},
        {"Sperm count", "> 20 million/ml", 0},
        {"Total motility", "> 50 %", 0},
        {"Progressive motility", "> 25 %", 0},
        {"Normal forms", "> 30 %", 0},
        {"Abnormal forms", "< 70 %", 0},
        {"Pus cells", "< 5 /HPF", 0},
        {"R.B.Cs", "Nil", 0}},
       0},
      {10,
       34,
       {{"Amikacin", "", 0},
        {"Amoxicillin", "", 0},
        {"Amoxicillin/Clavulanate", "", 0},
        {"Ampicillin", "", 0},
        {"Azithromycin", "", 0},
        {"Cefazolin", "", 0},
        {"Cefixime", "", 0},
        {"Cefotaxime", "", 0},
        {"Ceftazidime", "", 0},
        {"Ceftriaxone", "", 0},
        {"Cefuroxime", "", 0},
        {"Cephalexin", "", 0},
        {"Ciprofloxacin", "", 0},
        {"Clarithromycin", "", 0},
        {"Clindamycin", "", 0},
        {"Co-trimoxazole", "", 0},
        {"Doxycycline", "", 0},
        {"Erythromycin", "", 0},
        {"Gentamicin", "", 0},
        {"Imipenem", "", 0},
        {"Levofloxacin", "", 0},
        {"Nalidixic acid", "", 0},
        {"Nitrofurantoin", "", 0},
        {"Norfloxacin", "", 0},
        {"Piperacillin", "", 0},
        {"Vancomycin", "", 0},
        {"SPECIMEN", "", 0},
        {"DIRECT EXAMINATION", "", 0},
        {"Wet Smear", "", 0},
        {"Gram stain", "", 0},
        {"ColonylBact. Count", "", 0},
        {"Organism Isolated 1", "", 0},
        {"Organism Isolated 2", "", 0},
        {"Organism Isolated 3 ", "", 0}},
       0},
  };
  return items;
}

// Follows directly on the 166 named tests of Labs(). If their total changes, this number has to
// change with it, or default tests would collide with named ones or leave a gap.
constexpr int kFirstDefaultTest = 167;  // the default test of laboratory n is 166 + n
// Amikacin to Vancomycin are the 26 sensitivity items; the 8 after them, from SPECIMEN on, are
// ordinary lines. A new antibiotic has to go before SPECIMEN and raise this number.
constexpr int kAntibioticItems = 26;    // the first items of the culture laboratory are sensitivity items

}  // namespace

// Adds four tables with their seed rows. Items refer to tests and tests to laboratories by numbers
// worked out here, so the loops below and the two lists have to stay in step.
void AddLaboratoryTables(Tables& out) {
  TableDef types =
      Table("Test_Item_Type",
            {Integer("Type_Id").NotNull(), VarChar("NameA", 100).NotNull(), VarChar("NameE", 100).NotNull()},
            {"Type_Id"}, {Index("Test_Item_Type_Key_1", {"Type_Id"})});
  // Type 0, used by items without a type, has no row here. A query that joins items to their types
  // needs an outer join to keep them.
  Seed(types, {"Type_Id", "NameA", "NameE"},
       {{1, "Physical Exam", "Physical Exam"},
        {2, "Chemical Exam", "Chemical Exam"},
        {3, "Microscopic Exam", "Microscopic Exam"}});
  out.push_back(std::move(types));

  TableDef labs = Table(
      "Labs", {Integer("Lab_Id").NotNull(), VarChar("NameA", 200), VarChar("NameE", 200), Memo("Remarks")},
      {"Lab_Id"}, {Index("Labs_Key_1", {"Lab_Id"})});
  std::vector<std::vector<db::Variant>> lab_rows;
  // The English name goes into both name columns; Remarks is not seeded.
  for (const Lab& lab : Labs()) lab_rows.push_back({lab.id, lab.name, lab.name});
  Seed(labs, {"Lab_Id", "NameA", "NameE"}, std::move(lab_rows));
  out.push_back(std::move(labs));

  TableDef tests = Table(
      "Lab_Tests",
      {Integer("Test_ID").NotNull(), Integer("Lab_ID").NotNull(), VarChar("NameA", 200),
       VarChar("NameE", 200), Money("Price").Default(0), Bit("CultureSenstivityTest").Default(0)},
      {"Test_ID", "Lab_ID"}, {Index("Lab_Tests_Key_1", {"Test_ID"}), Index("Lab_Tests_Key_2", {"Lab_ID"})});
  std::vector<std::vector<db::Variant>> test_rows;
  // Runs on across the laboratories instead of starting again in each: Hematology gets 1 to 19,
  // Biochemistry 20 to 63, and the last laboratory 165 and 166.
  int test_id = 0;
  for (const Lab& lab : Labs()) {
    for (int k = 0; k < lab.named_tests; ++k) {
      // Tests beyond the listed names get a numbered one. Hematology lists 15 names for 19 tests,
      // so k = 15 gives "Hematology test 16".
      const std::string name = static_cast<size_t>(k) < lab.tests.size()
                                   ? lab.tests[static_cast<size_t>(k)]
                                   : std::string(lab.name) + " test " + std::to_string(k + 1);
      // Marks the two named tests of laboratory 10, Culture and Sensitivity. The check is by
      // number, so it must follow if that laboratory is renumbered.
      const bool culture = lab.id == 10;
      test_rows.push_back({++test_id, lab.id, name, name, 0, culture ? 1 : 0});
    }
  }
  // A second pass, so that the default tests come after all named ones: laboratory 1 gets 167 and
  // laboratory 10 gets 176. The formula works because the laboratories are numbered 1 to 10
  // without gaps. The culture flag stays 0 on these rows.
  for (const Lab& lab : Labs()) {
    test_rows.push_back({kFirstDefaultTest + lab.id - 1, lab.id, "Default Test", "Default Test", 0, 0});
  }
  Seed(tests, {"Test_ID", "Lab_ID", "NameA", "NameE", "Price", "CultureSenstivityTest"},
       std::move(test_rows));
  out.push_back(std::move(tests));

  TableDef items =
      Table("Test_Items",
            {Integer("Item_ID").NotNull(), VarChar("NameA", 200), VarChar("NameE", 200),
             SmallInt("Item_Type"), Integer("Lab_ID").NotNull(), Integer("Test_ID").NotNull(),
             VarChar("Normal", 200), SmallInt("Item_Order").Default(0), Bit("SenstivityItem").Default(0)},
            {"Item_ID", "Lab_ID", "Test_ID"}, {Index("Test_Items_Key_1", {"Item_ID"})});
  std::vector<std::vector<db::Variant>> item_rows;
  // Also runs on across the laboratories: the first one uses 1 to 33, the second 34 to 82.
  int item_id = 0;
  for (const LabItems& lab : Items()) {
    for (int k = 0; k < lab.count; ++k) {
      // The cast is needed because k is signed and size() is not. Past the named items the name,
      // normal value and type fall back to generated ones.
      const bool named = static_cast<size_t>(k) < lab.items.size();
      const std::string name =
          named ? lab.items[static_cast<size_t>(k)].name : "Result " + std::to_string(k + 1);
      const std::string normal = named ? lab.items[static_cast<size_t>(k)].normal : "";
      const int type = named ? lab.items[static_cast<size_t>(k)].type : lab.fill_type;
      // Both conditions are needed, as other laboratories also have items at positions below 26.
      const bool sensitivity = lab.lab_id == 10 && k < kAntibioticItems;
      // The test number uses the same formula as the default tests above, so each item hangs on
      // its laboratory's default test; named tests get no items. Item_Order starts again at 1 in
      // each laboratory, unlike the item number: the first culture item is number 163 with order
      // 1.
      item_rows.push_back({++item_id, name, name, type, lab.lab_id, kFirstDefaultTest + lab.lab_id - 1,
                           normal, k + 1, sensitivity ? 1 : 0});
    }
  }
  Seed(items,
       {"Item_ID", "NameA", "NameE", "Item_Type", "Lab_ID", "Test_ID", "Normal", "Item_Order",
        "SenstivityItem"},
       std::move(item_rows));
  out.push_back(std::move(items));
}

}  // namespace admin::schema_parts
