// The clinic's organisation: department codes of the insurance switch, clinics, doctors and their weekly
// duty, technicians, and the dental master tables.
#include <string>

#include "administration/schema/schema_builder.h"
#include "administration/schema/schema_parts.h"

namespace admin::schema_parts {

using namespace schema_build;

// Appends the organisation's tables to out in the order written, leaving earlier entries alone; it
// should run once per list, since nothing checks for a name already added. The department codes,
// the clinics and the two tooth lists come with rows. Doctors, duties, technicians and dental labs
// are defined empty. Tables refer to each other by equal values in their id columns, and no
// foreign key is declared in these definitions.
void AddMasterTables(Tables& out) {
  // The codes are kept as text because their leading zeros count: as a number, "001" would become
  // 1 and no longer match.
  TableDef dhs =
      Table("DHSDepartmentCodes", {VarChar("Item_id", 5).NotNull(), VarChar("Dept_Name", 50).NotNull()},
            {"Item_id"}, {Index("DHSDepartmentCodes_Key_1", {"Item_id"})});
  // The codes have gaps and need not be in order, since each row is found by its key; "020" stands
  // last without effect. A comparison must use the full three characters, as "20" does not equal
  // "020".
  Seed(dhs, {"Item_id", "Dept_Name"},
       {
           {"000", "No Speciality"},
           {"001", "Obsteric  and Gynaeco"},
           {"005", "General Practitioner"},
           {"006", "General Dentist"},
           {"007", "Psychiatry"},
           {"010", "Internal Medicine"},
           {"011", "Cardiology"},
           {"013", "Rheumatology"},
           {"014", "Nephrology"},
           {"016", "Hematology - Doctors"},
           {"017", "Pulmonary Medicine"},
           {"018", "Gastroenterology"},
           {"019", "Neurology"},
           {"030", "General Pediatrics"},
           {"040", "Neonatology"},
           {"042", "Laboratory technician"},
           {"043", "Pediatric Oncology"},
           {"044", "Liver Transplant and S"},
           {"050", "General Surgery"},
           {"051", "Orthopedic Surgery"},
           {"052", "Urology"},
           {"053", "Neurosurgery"},
           {"054", "Vascular Surgery"},
           {"055", "Plastic Surgery"},
           {"057", "ENT Surgery"},
           {"058", "Ophtalmology"},
           {"070", "Anesthesiology"},
           {"080", "Cardiac Intensive Care"},
           {"081", "Sugical Intensive care"},
           {"082", "General Intensive care"},
           {"083", "Nicu"},
           {"088", "Pharmacy"},
           {"091", "Inheridatery Genetics"},
           {"093", "Physical Medicine"},
           {"098", "Clinical Pathology"},
           {"109", "Critical care medicine"},
           {"111", "Psysiotherapy (Bacheler)"},
           {"119", "Radiotherapy"},
           {"121", "Infertility Medicine"},
           {"125", "Diabites"},
           {"128", "Nursing Technician"},
           {"130", "Hemapathology"},
           {"131", "Epidimiology "},
           {"153", "Bloob Bank"},
           {"167", "Microbiology"},
           {"182", "Niotrition"},
           {"218", "E.M.T"},
           {"232", "Nuclear Medicine"},
           {"020", "Dermatology"},
       });
  out.push_back(std::move(dhs));

  // DHSDepartmentCode_id has the same type and width as the key of DHSDepartmentCodes, so the two
  // compare directly. If one is widened, the other must follow.
  TableDef clinic =
      Table("LClinic",
            {SmallInt("Item_id").NotNull(), VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull(),
             VarChar("DHSDepartmentCode_id", 5).Default("0"),
             VarChar("WaseelDepartmentCode_id", 60).Default("0"), SmallInt("Form_type").Default(0)},
            {"Item_id"}, {Index("LClinic_Key_1", {"Item_id"})});
  // Only four of the six columns are filled; WaseelDepartmentCode_id and Form_type are left to
  // their defaults. Every clinic starts with "000", "No Speciality", even where the code list has
  // a closer match, such as "020" for the dermatology clinic.
  Seed(clinic, {"Item_id", "Name_a", "Name_e", "DHSDepartmentCode_id"},
       {{1, "عيادة الباطنه العامة", "Internal medicine", "000"},
        {2, "عيادة النساء والولاده", "Gynacology & obestetric", "000"},
        {3, "عيادة الأطفال", "Pediatric", "000"},
        {4, "عيادة الجلدية", "Dermatology & venerology", "000"},
        {5, "عيادة الصدر", "Chest", "000"},
        {6, "عيادة الأنف والأذن والحنجرة", "E.N.T.", "000"},
        {7, "عيادة الجراحة العامة", "Surgery", "000"},
        {8, "عيادة العيون", "Ophthalmology", "000"},
        {9, "عيادة العظام", "Orthopedic", "000"},
        {10, "عيادة العلاج الطبيعي", "Physical Therapy", "000"},
        {11, "عيادة الطب العام", "G.P.", "000"},
        {12, "عيادة الأسنان", "Dental", "000"},
        {13, "عيادة الأشعة", "Radiology", "000"},
        {14, "المختبر", "Laboratory", "000"}});
  out.push_back(std::move(clinic));

  // A doctor entered with just a number and the two names starts out active and with Has_res on,
  // because both bits default to 1. License_id has no default, so an unknown licence is null and
  // not an empty text.
  out.push_back(Table(
      "Doctors",
      {SmallInt("Doctor_id").NotNull(), VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull(),
       SmallInt("National_id").Default(0), SmallInt("Type_id").Default(0), VarChar("License_id", 30),
       SmallInt("Return_days").Default(0), Bit("Is_active").Default(1), Bit("Has_res").Default(1)},
      {"Doctor_id"}, {Index("Doctors_Key_1", {"Doctor_id"})}));

  // The key has four parts, so a doctor may have several shifts on one day and work in several
  // clinics, but the same shift in the same clinic on the same day exists once. Doctor 5 on day 1
  // in clinic 3 with shifts 1 and 2 makes two rows; a second row for shift 1 is refused. The key
  // starts with the doctor, so it does not help a search by clinic alone.
  out.push_back(
      Table("DoctorDuty",
            {SmallInt("Doctor_id").NotNull(), SmallInt("Day_id").NotNull(), SmallInt("Clinic_id").NotNull(),
             SmallInt("Shift_id").NotNull(), SmallInt("Time_start").Default(0),
             SmallInt("Time_end").Default(0), SmallInt("Time_slot").Default(0), Bit("IsHoliday").Default(0)},
            {"Doctor_id", "Day_id", "Clinic_id", "Shift_id"},
            {Index("DoctorDuty_Key_1", {"Doctor_id", "Day_id", "Clinic_id", "Shift_id"})}));

  // The key is Tech_id alone, so a person has one clinic and one procedure here. The two indexes
  // serve the opposite question, who belongs to a clinic or to a procedure. This list is separate
  // from Technicians below, which has its own key column.
  out.push_back(Table("technical_b",
                      {SmallInt("Tech_id").NotNull(), SmallInt("Clinic_id").NotNull(),
                       VarChar("TechName_a", 100).NotNull(), VarChar("TechName_e", 100).NotNull(),
                       VarChar("Job", 100), Bit("Is_active").Default(1), SmallInt("Proc_id").Default(0)},
                      {"Tech_id"},
                      {Index("technical_b_Key_1", {"Clinic_id"}), Index("technical_b_Key_2", {"Proc_id"})}));

  // Teeth in two-digit quadrant numbering, each with its picture.
  TableDef dental_teeth = Table("DentalTeeth", {SmallInt("Tooth_id").NotNull(), VarChar("Image_Path", 250)},
                                {"Tooth_id"}, {Index("Teeth_Key_1", {"Tooth_id"})});
  // The rows are computed because the number and the picture name follow from the quadrant and the
  // position. The two loops give 4 x 8 = 32 rows.
  std::vector<std::vector<db::Variant>> teeth_rows;
  // Quadrants 1 to 4 are the permanent teeth; in this numbering the milk teeth would be quadrants
  // 5 to 8, and they get no rows here.
  for (int quadrant = 1; quadrant <= 4; ++quadrant) {
    for (int tooth = 1; tooth <= 8; ++tooth) {
      // The quadrant is the tens digit and the position the units digit: quadrant 3, tooth 6 gives
      // 36. The numbers run from 11 to 18, 21 to 28, 31 to 38 and 41 to 48, with gaps between.
      const int id = quadrant * 10 + tooth;
      // The picture is a bare file name such as "36.jpg", so whoever loads it must supply the
      // folder.
      teeth_rows.push_back({id, std::to_string(id) + ".jpg"});
    }
  }
  Seed(dental_teeth, {"Tooth_id", "Image_Path"}, std::move(teeth_rows));
  out.push_back(std::move(dental_teeth));

  out.push_back(Table("Technicians",
                      {SmallInt("Techn_id").NotNull(), VarChar("Name_a", 250), VarChar("Name_e", 250)},
                      {"Techn_id"}, {Index("Technicians_Key_1", {"Techn_id"})}));
  out.push_back(Table("DentalLab",
                      {SmallInt("Lab_id").NotNull(), VarChar("Name_a", 250), VarChar("Name_e", 250)},
                      {"Lab_id"}, {Index("DentalLab_Key_1", {"Lab_id"})}));

  // An older tooth list that no screen reads any more: numbers 1 to 32 and the letters of the milk teeth.
  TableDef teeth =
      Table("Teeth", {VarChar("ThoothNoLetter", 2).NotNull(), VarChar("ThoothName", 50)}, {"ThoothNoLetter"});
  // The keys are text because numbers and letters share one column.
  std::vector<std::vector<db::Variant>> letter_rows;
  // The number serves as both key and name, written without a leading zero: "9", not "09". The
  // longest, "32", just fills the two characters of the key column.
  for (int n = 1; n <= 32; ++n) letter_rows.push_back({std::to_string(n), std::to_string(n)});
  for (char c = 'A'; c <= 'T'; ++c) {
    if (c == 'K') continue;
    // std::string(1, c) makes a text of one letter. std::to_string would turn the character into
    // its code, "65" for 'A'.
    letter_rows.push_back({std::string(1, c), std::string(1, c)});
  }
  Seed(teeth, {"ThoothNoLetter", "ThoothName"}, std::move(letter_rows));
  out.push_back(std::move(teeth));
}

}  // namespace admin::schema_parts
