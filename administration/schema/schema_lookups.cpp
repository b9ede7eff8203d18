// The fixed lookup tables: small code lists with an Arabic and an English name, most of them seeded.
#include "administration/schema/schema_builder.h"
#include "administration/schema/schema_parts.h"

namespace admin::schema_parts {

using namespace schema_build;

namespace {

using Rows = std::vector<std::vector<db::Variant>>;

// Item_id Smallint key, Name_a and Name_e VarChar(name_size) not null, an index named after the table unless
// index_name is empty.
TableDef Lookup(const std::string& name, int name_size, const std::string& index_name, Rows rows) {
  // This starts empty and may stay so: an empty index_name leaves the table with its primary key
  // alone, as LDays and PayMethods ask for. The list must be complete before the Table call below,
  // which takes it over by move.
  std::vector<IndexDef> indexes;
  if (!index_name.empty()) indexes.push_back(Index(index_name, {"Item_id"}));
  // One name_size serves both languages, so it must fit the longest name in either column.
  // VoucherTypes passes 30, and its longest English name, "Insurance Collecting slip", takes 25.
  TableDef t = Table(name,
                     {SmallInt("Item_id").NotNull(), VarChar("Name_a", name_size).NotNull(),
                      VarChar("Name_e", name_size).NotNull()},
                     {"Item_id"}, std::move(indexes));
  // Each row must hold its values in the order of this column list: number, Arabic name, English
  // name. An empty list skips the seeding, which is how LMonth is defined without rows.
  if (!rows.empty()) Seed(t, {"Item_id", "Name_a", "Name_e"}, std::move(rows));
  return t;
}

}  // namespace

// Appends one definition per table to out and keeps what is already there, so a second call on the
// same list would add the same table names again. Lookup builds the tables of the common shape;
// those with other column names, a text or Integer key, nullable names or no Arabic name are put
// together by hand and seeded before they are moved into out.
void AddFixedLookups(Tables& out) {
  // The week starts on Saturday with 1 and ends on Friday with 7. This differs from the C
  // library's tm_wday, where Sunday is 0; (tm_wday + 1) % 7 + 1 converts, so Saturday 6 gives 1,
  // Sunday 0 gives 2 and Friday 5 gives 7.
  out.push_back(Lookup("LDays", 20, "",
                       {{1, "السبت", "Saturday"},
                        {2, "الأحد", "Sunday"},
                        {3, "الإثنين", "Monday"},
                        {4, "الثلاثاء", "Tuesday"},
                        {5, "الأربعاء", "Wednesday"},
                        {6, "الخميس", "Thursday"},
                        {7, "الجمعة", "Friday"}}));

  // Kinds 0 to 4 are the clinic's vouchers; 5 to 10 the cash box's, which share the Vouchers table.
  out.push_back(Lookup("VoucherTypes", 30, "VoucherTypes_1",
                       {{0, "سند قبض", "Collecting slip"},
                        {1, "سند صرف", "Outlay slip"},
                        {2, "تسوية", "Adjustment"},
                        {3, "إيداع", "Deposit"},
                        {4, "سحب", "Draw"},
                        {5, "سند قبض تأمين", "Insurance Collecting slip"},
                        {6, "سند صرف تأمين", "Insurance Outlay slip"},
                        {7, "إيداع تأمين", "Insurance Deposit"},
                        {8, "سحب تأمين", "Insurance Draw"},
                        {9, "سحب شيكات", "Cheque Draw"},
                        {10, "سحب بطاقات إئتمان", "Credit Card Draw"}}));

  // Numbering starts at 0, so 0 is a real method, cash, and cannot stand for "not chosen".
  out.push_back(Lookup("PayMethods", 30, "",
                       {{0, "نقداً", "Cash"}, {1, "شيك", "Cheque"}, {2, "بطاقة إئتمان", "Credit card"}}));
  // Here the numbers start at 1, so a bill type left at 0 matches no row.
  out.push_back(Lookup("BillTypes", 30, "BillTypes_1",
                       {{1, "مريض عادى", "Normal patient"}, {2, "مريض شركة", "Company patient"}}));
  out.push_back(Lookup(
      "DutyTypes", 30, "DutyTypes_1",
      {{0, "داخل الدوام", "In duty"}, {1, "خارج الدوام", "Out of duty"}, {2, "عمل إضافي", "Overtime"}}));
  // There is no row for 0, so an inner join from a doctor whose type is still 0 drops that doctor.
  out.push_back(Lookup("DoctorTypes", 30, "DoctorTypes_1",
                       {{1, "استشاري", "Consultant"}, {2, "أخصائي", "Specialist"}, {3, "طبيب عام", "G.P."}}));
  out.push_back(Lookup("StatusTypes", 30, "StatusTypes_1",
                       {{1, "محجوز", "Reserved"}, {2, "منتهي", "Expired"}, {3, "لم يحضر", "Missed"}}));

  // Lookup does not fit here: the column names are in lower case and the English name may be null.
  TableDef payment = Table("Contract_Payment_Type",
                           {SmallInt("id").NotNull(), VarChar("name_a", 10).NotNull(), VarChar("name_e", 10)},
                           {"id"}, {Index("Contract_Payment_Type_1", {"id"})});
  // The meaning is the reverse of PayMethods: 0 is credit here and cash there, so the two codes
  // must not be exchanged.
  Seed(payment, {"id", "name_a", "name_e"}, {{0, "آجل", "Credit"}, {1, "نقدي", "Cash"}});
  out.push_back(std::move(payment));

  // 1 means the patient's share is taken before the company's discount, 0 after it.
  TableDef bear = Table("Contract_Bear_Type",
                        {SmallInt("id").NotNull(), VarChar("name_a", 20).NotNull(), VarChar("name_e", 20)},
                        {"id"}, {Index("Contract_Bear_Type_1", {"id"})});
  // The key decides the meaning, not the place in the list. With a price of 200, a company
  // discount of 10% and a patient's share of 20%, 1 gives 20% of 200, which is 40, and 0 gives 20%
  // of 180, which is 36.
  Seed(bear, {"id", "name_a", "name_e"},
       {{1, "قبل الخصم ", "Before discount"}, {0, "بعد الخصم", "After discount"}});
  out.push_back(std::move(bear));

  out.push_back(Lookup("LMonth", 50, "LMonth_1", {}));
  out.push_back(Lookup("LCreditCard", 50, "LCreditCard_1", {{1, "فيزا", "VISA"}, {2, "ماستر", "MASTER"}}));
  // The keys are this table's own running numbers, not ISO country codes.
  out.push_back(Lookup("LNational", 50, "LNational_1",
                       {{1, "السعودية", "Saudi Arabia"},
                        {2, "الأردن", "Jordan"},
                        {3, "مصر", "Egypt"},
                        {4, "السودان", "Sudan"},
                        {5, "سوريا", "Syria"},
                        {6, "اليمن", "Yemen"}}));
  // The file types once carried their Arabic names in the English column too; a new database gets English
  // names, and databases made before keep what they hold.
  out.push_back(Lookup("FileTypes", 50, "FileTypes_1",
                       {{1, "طب بشري", "General medicine"},
                        {2, "طب أسنان", "Dentistry"},
                        {3, "متابعة حمل", "Pregnancy follow-up"},
                        {4, "متابعة ضغط الدم", "Blood pressure follow-up"},
                        {5, "مريض خارجي", "Outpatient"}}));

  // Kinship to the main insured member; the keys are texts.
  TableDef relations = Table(
      "Relations",
      {VarChar("Item_id", 3).NotNull(), VarChar("Name_a", 30).NotNull(), VarChar("Name_e", 30).NotNull()},
      {"Item_id"}, {Index("Relations_1", {"Item_id"})});
  // The keys are quoted because Item_id is a VarChar. They also sort as text, so a later "10"
  // would come before "2".
  Seed(relations, {"Item_id", "Name_a", "Name_e"},
       {{"1", "Main Member", "Main Member"},
        {"2", "Son", "Son"},
        {"3", "Spouse", "Spouse"},
        {"4", "Daughter", "Daughter"},
        {"5", "Mother", "Mother"},
        {"6", "Father", "Father"},
        {"7", "Other", "Other"}});
  out.push_back(std::move(relations));

  // Built by hand because the key is an Integer named status_ID and both names may be null.
  TableDef wait_status =
      Table("Wait_Status", {Integer("status_ID").NotNull(), VarChar("Name_a", 50), VarChar("Name_e", 50)},
            {"status_ID"});
  // The numbers are codes and not the order of a visit: "Transaction done" is 1, below the waiting
  // states 2, 3, 4 and 6, and the start of the visit is 7.
  Seed(wait_status, {"status_ID", "Name_a", "Name_e"},
       {{0, "معاملة جديدة", "New treatment"},
        {1, "تمت المعاملة ", "Transaction done"},
        {2, "انتظار الطبيب", "Waiting for the doctor"},
        {3, "انتظار قسم الاشعة ", "Waiting for the Radiology Section"},
        {4, "انتظار قسم التحاليل ", "Waiting for analysis"},
        {5, "عودة الى الاستقبال", "Return to reception"},
        {6, "انتظار الاستقبال ", "Waiting for reception"},
        {7, "بداية الزيارة", "Start visit "},
        {8, "نهاية الزيارة ", "End Vist "}});
  out.push_back(std::move(wait_status));

  // Claim channel of an insurer: paper, the DHS switch, the Waseel exchange.
  TableDef claim_type = Table("TCliamType", {SmallInt("Item_id").NotNull(), VarChar("Name_e", 50).NotNull()},
                              {"Item_id"}, {Index("TCliamType_Key_1", {"Item_id"})});
  // With no Arabic column, the column list and each row have two entries instead of three.
  Seed(claim_type, {"Item_id", "Name_e"}, {{0, "Paper"}, {1, "DHS"}, {2, "Waseel"}});
  out.push_back(std::move(claim_type));
}

}  // namespace admin::schema_parts
