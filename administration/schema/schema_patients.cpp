// Patient files, medical history, appointments, the waiting list, laboratory analyses, imaging reports and
// dental laboratory work. None is seeded.
#include "administration/schema/schema_builder.h"
#include "administration/schema/schema_parts.h"

namespace admin::schema_parts {

using namespace schema_build;

// Appends the tables for patient files and clinical work to the list the caller passes in, in a
// fixed order. Each entry gives a table's name, its columns, then its primary key and its further
// indexes where it has them. Tables refer to a patient through a Money column holding the patient
// number, and no foreign key is declared, so the code that writes rows has to keep those
// references valid. An upgrade looks tables, columns and indexes up here by name and stops or
// warns when it names one that is not described, so a rename must be matched in the upgrade steps.
void AddPatientTables(Tables& out) {
  // Patient numbers are whole numbers kept in Money columns throughout the system.
  out.push_back(Table("Customers",
                      {Money("Cust_id").NotNull(),
                       SmallInt("File_type").NotNull(),
                       Integer("File_id").NotNull(),
                       VarChar("Cust_name", 60),
                       VarChar("Cust_name_e", 60),
                       Integer("Reg_date"),
                       SmallInt("National_id"),
                       Integer("Birth_date"),
                       SmallInt("Cust_Age").Default(0),
                       Bit("Female").Default(0),
                       VarChar("Phone", 80),
                       SmallInt("Class_id").Default(0),
                       VarChar("Card_id", 20),
                       Money("Debits").Default(0),
                       Money("Credits").Default(0),
                       Memo("Address"),
                       Memo("Remarks"),
                       Bit("Is_active").Default(1),
                       SmallInt("User_id").Default(0),
                       SmallInt("iAdjust").Default(0),
                       VarChar("Title", 5),
                       VarChar("Family_nameA", 30),
                       VarChar("Family_nameE", 30),
                       VarChar("Passport_id", 15),
                       VarChar("Insurance_id", 20),
                       VarChar("Address_2", 35),
                       VarChar("City", 35),
                       Integer("Postal_Code"),
                       VarChar("Mobile", 12),
                       Money("Parent_id"),
                       VarChar("Relation_id", 3),
                       VarChar("Id_No", 20),
                       Bit("Has_Insurance").Default(0),
                       SmallInt("CardRevision").Default(1),
                       VarChar("Marital_Status", 1)},
                      {"Cust_id"},
                      {Index("Customers_Key_1", {"File_type", "File_id"}),
                       Index("Customers_Key_2", {"Cust_name"}), Index("Customers_Key_3", {"Class_id"}),
                       Index("Customers_Key_4", {"Card_id"}), Index("Customers_Key_5", {"Phone"}),
                       Index("Customers_Key_6", {"National_id"}), Index("Customers_Key_7", {"Cust_id"})}));

  // Check lists hold one character per box ("1" ticked); the width is the number of boxes. No key.
  out.push_back(Table("Cust_Med_History", {Money("Cust_id").NotNull(),
                                           SmallInt("Doctor_id").Default(0),
                                           Integer("User_id").Default(0),
                                           Integer("TheDate").NotNull(),
                                           Integer("Row_id").NotNull(),
                                           VarChar("Arthritis", 10).NotNull(),
                                           VarChar("PastMedical_1", 10).NotNull(),
                                           VarChar("PastMedical_2", 10).NotNull(),
                                           VarChar("PastMedical_3", 9).NotNull(),
                                           Integer("LasteyeExam_date"),
                                           Integer("LastXray_date"),
                                           Integer("LastBoneDensityTest_date"),
                                           VarChar("ResultLastTBTest", 3).NotNull(),
                                           VarChar("Symp_wor_1", 14).NotNull(),
                                           VarChar("Symp_wor_2", 14).NotNull(),
                                           VarChar("Mental_state", 47).NotNull(),
                                           VarChar("Diagnose", 255),
                                           VarChar("CT", 255),
                                           VarChar("CDT", 255),
                                           VarChar("MDT", 255),
                                           VarChar("Remarks", 255)}));

  // One appointment per clinic, doctor, date and time.
  out.push_back(Table("Reservations",
                      {Money("Booking_Id").Default(0), SmallInt("Clinic_id").NotNull().Default(0),
                       SmallInt("Doctor_id").NotNull().Default(0), Integer("Trans_date").NotNull().Default(0),
                       SmallInt("Trans_time").NotNull().Default(0), Money("Cust_id").Default(0),
                       SmallInt("Status_id").Default(0), SmallInt("iAdjust").Default(0)},
                      {"Clinic_id", "Doctor_id", "Trans_date", "Trans_time"},
                      {Index("Reservations_Key_1", {"Cust_id", "Trans_date", "Trans_time"}),
                       Index("Reservations_Key_2", {"Trans_date", "Trans_time"})}));

  // WaitingId is the whole key and defaults to 0, so an insert must supply its own number: one row
  // that leaves it out is stored under 0, and a second one breaks the key. Cust_id and Booking_Id
  // have the same Money type as in Reservations, which keeps comparisons between the two tables
  // free of conversions. InsertDate and InsertTime are split into an Integer and a SmallInt, as
  // the date and time of an appointment are. No index beyond the key is declared for searches by
  // doctor or patient.
  out.push_back(Table(
      "Wait_List",
      {Money("WaitingId").NotNull().Default(0), SmallInt("Doctor_id").Default(0),
       SmallInt("Clinic_id").Default(0), Money("Cust_id").Default(0), SmallInt("Counter").Default(0),
       Bit("IsReturn").Default(0), Bit("IsRad").Default(0), Bit("IsLab").Default(0), Bit("IsDoc").Default(0),
       Integer("Bill_id").Default(0), SmallInt("Bill_type").Default(0), Money("Booking_Id").Default(0),
       SmallInt("State").Default(0), Memo("MoreData"), SmallInt("ReferredBy").Default(0),
       SmallInt("InsertTime").Default(0), Integer("InsertDate").Default(0), SmallInt("ManId").Default(0)},
      {"WaitingId"}));

  // Trans_ID has no default, so the writer must supply an unused number. The patient, doctor and
  // laboratory columns accept NULL and have no default: a row saved without them holds NULL rather
  // than 0, and an inner join on such a column drops it. Deleted starts at 0, which lets a row be
  // marked instead of removed, so a query that wants only current analyses has to test it. Each of
  // the five indexes covers one column, for searches by patient, either doctor, laboratory or
  // date.
  out.push_back(Table(
      "Analysis_a",
      {Integer("Trans_ID").NotNull(), Money("Cust_ID"), Integer("Ref_Doctor_ID"), Integer("Pathologist_ID"),
       Integer("Lab_ID"), Integer("Analysis_Date"), SmallInt("Analysis_time"), SmallInt("User_Id"),
       Memo("Rep_Comment"), Bit("Deleted").Default(0), SmallInt("AnalysisType").Default(0)},
      {"Trans_ID"},
      {Index("Analysis_a_Key_1", {"Cust_ID"}), Index("Analysis_a_Key_2", {"Ref_Doctor_ID"}),
       Index("Analysis_a_Key_3", {"Pathologist_ID"}), Index("Analysis_a_Key_4", {"Lab_ID"}),
       Index("Analysis_a_Key_5", {"Analysis_Date"})}));

  // The four key columns together allow one result per item. With transaction 7, laboratory 1 and
  // test 3, items 2 and 4 are two rows, while a second row for item 2 is refused. Trans_Id leads
  // the key, so the key can also find all rows of a transaction; a search by test or item alone
  // cannot use it that way, which is where the single-column indexes help. There is no Deleted
  // column here, so a deletion mark has to be read from the Analysis_a row with the same number.
  out.push_back(Table(
      "Analysis_Test_Items",
      {Integer("Trans_Id").NotNull(), Integer("Lab_ID").NotNull(), Integer("Test_ID").NotNull(),
       Integer("Item_ID").NotNull(), VarChar("Test_Result", 200), Memo("Test_Result_Memo"),
       SmallInt("User_Id")},
      {"Trans_Id", "Lab_ID", "Test_ID", "Item_ID"},
      {Index("Analysis_Test_Items_Key_1", {"Trans_Id"}), Index("AAnalysis_Test_Items_Key_2", {"Lab_ID"}),
       Index("Analysis_Test_Items_Key_3", {"Test_ID"}), Index("Analysis_Test_Items_Key_4", {"Item_ID"})}));

  // Findings are columns, one text of up to 200 characters for each organ, so recording a further
  // organ means a new column. Describing it here is enough for a new database only: the upgrade's
  // CreateTable operation leaves an existing table alone, and an AddColumn operation is needed to
  // bring older databases along. The same holds for the spelling of the column names, which is
  // part of the stored table and of the SQL that reads it.
  out.push_back(Table(
      "UltraSoundTrans",
      {Integer("Trans_Id").NotNull(), Integer("Ref_Doctor_Id"), Integer("Trans_date"),
       Integer("Rad_Doctor_Id"), Integer("Trans_time"), Money("Cust_ID"), VarChar("Liver", 200),
       VarChar("Gall_bladder", 200), VarChar("Lf_Kidney", 200), VarChar("Rt_Kindney", 200),
       VarChar("Pancereas", 200), VarChar("Spleen", 200), VarChar("Otheres", 200),
       VarChar("Conclutions", 200), SmallInt("User_ID"), Bit("Deleted").Default(0)},
      {"Trans_Id"},
      {Index("UltraSoundTrans_Key_1", {"Trans_Id"}), Index("UltraSoundTrans_Key_2", {"Ref_Doctor_Id"}),
       Index("UltraSoundTrans_Key_3", {"Trans_date"}), Index("UltraSoundTrans_Key_4", {"Rad_Doctor_Id"}),
       Index("UltraSoundTrans_Key_5", {"Cust_ID"})}));

  // Unlike the ultrasound table, the whole finding is one Memo, so its length is not tied to a
  // column width and new kinds of finding need no schema change. Trans_Time is an Integer here but
  // the time in Analysis_a is a SmallInt, so a value that fits this column need not fit that one.
  // Neither doctor column is indexed; a search by doctor alone has no index to help it.
  out.push_back(Table("XRays",
                      {Integer("Trans_Id").NotNull(), Integer("Trans_date"), Integer("Trans_Time"),
                       Memo("Report"), Money("Cust_ID"), Integer("Ref_doctor_ID"), Integer("Rad_Doctor_Id"),
                       SmallInt("User_ID"), Bit("Deleted").Default(0)},
                      {"Trans_Id"},
                      {Index("XRays_Key_1", {"Trans_Id"}), Index("XRays_Key_2", {"Trans_date"}),
                       Index("XRays_Key_3", {"Trans_Time"}), Index("XRays_Key_4", {"Cust_ID"})}));

  // Tooth_id is required and has no default, while Trans_Id alone is the key, so a row describes
  // exactly one tooth: work on three teeth takes three rows with three different Trans_Id values.
  // Cost defaults to 0, which keeps a row saved without a price from holding NULL in later
  // arithmetic, though an explicit NULL is still accepted. Deleted works as a mark that readers
  // must test, as in the other transaction tables.
  out.push_back(
      Table("DentalLabTrans",
            {Integer("Trans_Id").NotNull(), Integer("Trans_date"), Integer("Trans_Time"), Money("Cust_ID"),
             Integer("Ref_doctor_ID"), Integer("Lab_ID"), Integer("Techn_Id"), SmallInt("Tooth_id").NotNull(),
             Integer("Test_ID"), Memo("Remarks"), Money("Cost").Default(0), SmallInt("User_ID"),
             Bit("Deleted").Default(0)},
            {"Trans_Id"},
            {Index("DentalLabTrans_Key_1", {"Trans_Id"}), Index("DentalLabTrans_Key_2", {"Trans_date"}),
             Index("DentalLabTrans_Key_3", {"Trans_Time"}), Index("DentalLabTrans_Key_4", {"Cust_ID"})}));
}

}  // namespace admin::schema_parts
