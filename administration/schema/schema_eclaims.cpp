// Electronic claims: the staging tables of the Waseel exchange, and the tables of the insurance switch (code
// lists, claim forms, messages, per-insurer switch settings). Where databases created by the old creation
// script and databases brought forward by the upgrade chain carried different forms of a table, the table
// here has the columns of both; a column that only one form had may be empty.
#include "administration/schema/schema_builder.h"
#include "administration/schema/schema_parts.h"

namespace admin::schema_parts {

using namespace schema_build;

namespace {

// Text-keyed code list of the switch: Item_id VarChar(key_size) and one name column.
TableDef CodeList(const std::string& table, int key_size, const std::string& name_column,
                  std::vector<std::vector<db::Variant>> rows) {
  // The key is text, so "01" keeps its leading zero and "1" would be a different code. Both
  // columns are required and the name holds up to 50 characters, whatever the list.
  TableDef t =
      Table(table, {VarChar("Item_id", key_size).NotNull(), VarChar(name_column, 50).NotNull()}, {"Item_id"});
  // Each row must hold two values, the code first and the name second, because Seed stores the
  // column list and the rows separately and pairs them by position.
  Seed(t, {"Item_id", name_column}, std::move(rows));
  return t;
}

// Adds the seven wsl_ tables, all without seed rows. PROVCLAIMNO ties the claim to its invoices,
// diagnoses, illness types and lab results and is 16 characters wide in each table that has it;
// INVOICENO ties the services to their invoice. No foreign key is declared here, so code that
// deletes or renumbers a claim has to take care of the dependent rows itself.
void AddWaseelStaging(Tables& out) {
  // The medical findings are listed apart and appended to the claim header further down. All of
  // them may be empty. TEMPERATURE has precision 4 and scale 1, so 38.5 is kept with its decimal,
  // while PULSE, RESPIRATORYRATE and WEIGH are whole numbers.
  const std::vector<Col> illness = {VarChar("MAINSYMPTOM", 1000),      VarChar("SIGNIFICANTSIGN", 200),
                                    VarChar("OTHERCOND", 1000),        Decimal("DURATIONOFILLNESS", 10, 0),
                                    VarChar("UNITOFDURATION", 20),     Decimal("TEMPERATURE", 4, 1),
                                    VarChar("BLOODPRESSURE", 10),      Integer("PULSE"),
                                    Integer("RESPIRATORYRATE"),        Integer("WEIGH"),
                                    DateTime("LASTMENSTRUATIONPERIOD")};
  // The first 25 columns of the claim header. The claim number, the patient file number, the
  // physician id and the claim date are required; a claim that lacks one of them cannot be
  // inserted, while the member and policy details may stay empty.
  std::vector<Col> geninfo = {VarChar("PROVCLAIMNO", 16).NotNull(),
                              VarChar("PROVIDERID", 20),
                              VarChar("PAYERID", 20),
                              VarChar("TPAID", 30),
                              VarChar("MEMBERID", 30),
                              VarChar("POLICYNO", 20),
                              VarChar("PLANTYPE", 40),
                              VarChar("FULLNAME", 100),
                              VarChar("FIRSTNAME", 30),
                              VarChar("MIDDLENAME", 30),
                              VarChar("LASTNAME", 30),
                              VarChar("PATFILENO", 30).NotNull(),
                              VarChar("ACCCODE", 200),
                              DateTime("MEMBERDOB"),
                              Decimal("MEMBERAGE", 3, 0),
                              VarChar("UNITAGE", 20),
                              VarChar("GENDER", 20),
                              VarChar("NATIONALITY", 120),
                              VarChar("PHYID", 30).NotNull(),
                              VarChar("PHYNAME", 60),
                              VarChar("PHYCATEGORY", 60),
                              VarChar("DEPTCODE", 60),
                              VarChar("VISITTYPE", 20),
                              DateTime("CLAIMDATE").NotNull(),
                              VarChar("CLAIMTYPE", 20)};
  // Appending keeps the column order fixed: 25 header columns, then the 11 findings, then the 4
  // totals added by the loop below, 40 in all.
  geninfo.insert(geninfo.end(), illness.begin(), illness.end());
  // The four claim totals share precision 14 and scale 2, that is up to 12 digits before the point
  // and two after it. The totals of the invoice and service tables use the same form, so sums
  // carry over without a change of scale.
  for (const char* c : {"TOTCLAIMGRSAMT", "TOTCLAIMDISC", "TOTCLAIMPATSHARE", "TOTCLAIMNETAMT"}) {
    geninfo.push_back(Decimal(c, 14, 2));
  }
  // One row per claim: the claim number alone is the key, so staging the same claim again means
  // updating or deleting the existing row first.
  out.push_back(Table("wsl_geninfo", geninfo, {"PROVCLAIMNO"}));

  // The invoice number alone is the key, so it must be unique over all claims and not just within
  // one. PROVCLAIMNO is outside the key and not declared NOT NULL, so the database itself does not
  // insist that an invoice names its claim.
  out.push_back(
      Table("wsl_invoices",
            {VarChar("INVOICENO", 20).NotNull(), VarChar("PROVCLAIMNO", 16), DateTime("INVOICEDATE"),
             VarChar("INVOICEDEPT", 20), Decimal("TOTINVGRSAMT", 14, 2), Decimal("TOTINVDISC", 14, 2),
             Decimal("TOTINVPATSHARE", 14, 2), Decimal("TOTINVNETAMT", 14, 2)},
            {"INVOICENO"}));
  // An invoice can list a service code once only. If the same service was given twice, a second
  // row would break the key; the repeats have to go into one row, for example with QTY 2 and the
  // totals of both. QTY has scale 0, so it counts whole units.
  out.push_back(
      Table("wsl_service_details",
            {VarChar("INVOICENO", 20).NotNull(), VarChar("SERVICECODE", 20).NotNull(),
             DateTime("SERVICEDATE"), VarChar("SERVICEDESC", 80), Decimal("UNITSERVICEPRICE", 14, 2),
             VarChar("UNITSERVICETYPE", 40), Decimal("QTY", 10, 0), VarChar("TOOTHNO", 10),
             Decimal("TOTSERVICEGRSAMT", 14, 2), Decimal("TOTSERVICEDISC", 14, 2),
             Decimal("TOTSERVICEPATSHARE", 14, 2), Decimal("TOTSERVICENETAMT", 14, 2)},
            {"INVOICENO", "SERVICECODE"}));
  // The key holds both the claim and the code, so a claim may carry many diagnoses but each code
  // once; the description is optional.
  out.push_back(Table("wsl_claim_diagnosis",
                      {VarChar("PROVCLAIMNO", 16).NotNull(), VarChar("DIAGNOSISCODE", 30).NotNull(),
                       VarChar("DIAGNOSISDESC", 256)},
                      {"PROVCLAIMNO", "DIAGNOSISCODE"}));
  // Both columns form the key and there are no others: the row itself says that the illness type
  // applies to the claim, and removing the type means deleting the row.
  out.push_back(Table("wsl_claim_illness",
                      {VarChar("PROVCLAIMNO", 16).NotNull(), VarChar("ILLNESSTYPE", 30).NotNull()},
                      {"PROVCLAIMNO", "ILLNESSTYPE"}));
  // SERIAL is part of the key, so the same test can appear several times on one claim, for example
  // as serials 1 and 2. The writer has to supply the number, since no default is set.
  out.push_back(
      Table("wsl_lab_result",
            {VarChar("PROVCLAIMNO", 16).NotNull(), VarChar("LABTESTCODE", 15).NotNull(),
             Integer("SERIAL").NotNull(), DateTime("LABTESTDATE").NotNull(), VarChar("LABDESC", 255)},
            {"PROVCLAIMNO", "LABTESTCODE", "SERIAL"}));
  // The components of a lab result. The first three key columns together name one row of
  // wsl_lab_result, and LABCOMPCODE tells its components apart. All three are needed in a join:
  // leaving out SERIAL would mix the components of a repeated test. The key starts with
  // LABTESTCODE here and with PROVCLAIMNO in wsl_lab_result, so a search by claim alone does not
  // match the leading key column.
  out.push_back(
      Table("wsl_lab_component",
            {VarChar("LABTESTCODE", 15).NotNull(), VarChar("PROVCLAIMNO", 16).NotNull(),
             Integer("SERIAL").NotNull(), VarChar("LABCOMPCODE", 15).NotNull(), VarChar("LABCOMPDESC", 256),
             VarChar("LABRESULT", 15), VarChar("LABRESULTUNIT", 15), VarChar("LABRESULTCOMMENT", 128)},
            {"LABTESTCODE", "PROVCLAIMNO", "SERIAL", "LABCOMPCODE"}));
}

// Adds the code lists of the switch, seeded except for DiagnosisCodes. Lists with just a code and
// a name go through CodeList; those with more columns, a numeric key or a two-column key are
// written out.
void AddSwitchCodeLists(Tables& out) {
  out.push_back(
      CodeList("VisitTypes", 5, "Visit_Name",
               {{"01", "New Visit"}, {"02", "Follow Up/Refill"}, {"03", "Walk-in"}, {"04", "Referral"}}));
  // The leading blanks from "02" on are part of the stored names. Code that compares or sorts by
  // name has to reckon with them, so rows are better found by Item_id. Codes have two characters,
  // which fits IllnessType_id in Forms_A, declared with a width of 2.
  out.push_back(CodeList("IllnessTypes", 5, "Type_Name",
                         {{"01", "Chronic"},
                          {"02", " Congenital/Developmental"},
                          {"03", " RTA"},
                          {"04", " Work Related Accident"},
                          {"05", " Vaccination"},
                          {"06", " Check UP"},
                          {"07", " Psychiatric"},
                          {"08", " Infertility"},
                          {"09", " Pregnancy"},
                          {"10", " Sport Related"},
                          {"11", " Orthodontics\\Esthetics"},
                          {"12", " Cleaning"}}));
  out.push_back(CodeList(
      "TreatmentTypes", 5, "Treat_Name",
      {{"01", "Medicine"}, {"02", "Services/Tarff"}, {"03", "Lab"}, {"04", "Optometry"}, {"05", "Dental"}}));

  // Written out instead of using CodeList because it has two more name columns, and its key is 2
  // wide. DxCodeType_id in DiagnosisCodes has the same width.
  TableDef dx_types = Table("DiagnosisCodeTypes",
                            {VarChar("Item_id", 2).NotNull(), VarChar("Diagnosis_Name", 50),
                             VarChar("Name_a", 50), VarChar("Name_e", 50)},
                            {"Item_id"});
  // Only the code and Diagnosis_Name are seeded. Name_a and Name_e get no value here and have no
  // default, so a reader must cope with NULL in them. The blank after "Free Text" is part of the
  // value.
  Seed(dx_types, {"Item_id", "Diagnosis_Name"},
       {{"01", "ICD 10"},
        {"02", "ICD10AM"},
        {"03", "Free Text "},
        {"04", "ICD 9"},
        {"05", "Provider Specific Code"}});
  out.push_back(std::move(dx_types));

  // Starts without rows. The numeric Item_id is the key, not DxCode, so the database accepts the
  // same diagnosis code more than once, for instance under two code types.
  out.push_back(Table("DiagnosisCodes",
                      {SmallInt("Item_id").NotNull(), VarChar("Diagnosis_Description", 70),
                       VarChar("DxCodeType_id", 2), VarChar("DxCode", 10), VarChar("Name_a", 70)},
                      {"Item_id"}));

  // The meaning of a result code depends on the transaction type, so both are in the key: "01" is
  // "Invalid" for 601 but "Accepted for Delivery" for 602. A lookup by Item_id alone can return up
  // to three seeded rows.
  TableDef results = Table("ResponseResultCodes",
                           {VarChar("Item_id", 2).NotNull(), SmallInt("Trans_Type").NotNull(),
                            VarChar("Res_Desc", 50), VarChar("Name_a", 50), VarChar("Name_e", 50)},
                           {"Item_id", "Trans_Type"});
  // Type 601 has its own three texts; the other two types are added by the loop below.
  std::vector<std::vector<db::Variant>> result_rows = {
      {"01", 601, "Invalid"}, {"02", 601, "Valid"}, {"03", 601, "Additional Info. Required"}};
  // Types 602 and 603 share seven texts, so each text is stored once per type: 3 rows for 601 plus
  // 2 times 7 gives 17 rows. A text that should differ between the two types has to be taken out
  // of this loop.
  for (int trans_type : {602, 603}) {
    for (const auto& [id, text] :
         std::vector<std::pair<const char*, const char*>>{{"01", "Accepted for Delivery"},
                                                          {"02", "Accepted for processing"},
                                                          {"03", "Rejected"},
                                                          {"04", "Accepted for Payment"},
                                                          {"05", "Approved for Part Payment"},
                                                          {"06", "Reversal Accepted"},
                                                          {"07", "Reversal Rejected"}}) {
      result_rows.push_back({id, trans_type, text});
    }
  }
  // Name_a and Name_e are not among the seeded columns, so they start as NULL and Res_Desc is the
  // text that is certain to be there.
  Seed(results, {"Item_id", "Trans_Type", "Res_Desc"}, std::move(result_rows));
  out.push_back(std::move(results));

  // As in IllnessTypes, the names begin with a blank that is stored with them. The width of the
  // key matches LensSpecification_id in Forms_A.
  out.push_back(CodeList("LensSpecifications", 5, "LensSp_Name",
                         {{"01", " Multi-coated"},
                          {"02", " Medium"},
                          {"03", " Anti Reflecting Coating"},
                          {"04", " Varilux"},
                          {"05", " Lenticular"},
                          {"06", " Photo Sensitive"},
                          {"07", " Light"},
                          {"08", " Single Vision"},
                          {"09", " High Index"},
                          {"10", " Aspheric"},
                          {"11", " Dark"},
                          {"12", " Coloured"},
                          {"13", " Bifocal"},
                          {"14", " Safety Thickness"},
                          {"15", " Anti Scratch"}}));
  // Code "00" is a real row meaning no lens, so a form can state "None" explicitly, which differs
  // from leaving LensType_id empty.
  out.push_back(CodeList("LensTypes", 5, "LensT_Name", {{"00", "None"}, {"01", "Glass"}, {"02", "Plastic"}}));

  // Unlike the text-keyed lists, this one is numbered. Form_Type in Forms_A is also a SmallInt and
  // is part of the key there, so renumbering these rows would detach forms already stored.
  TableDef forms =
      Table("FormTypes", {SmallInt("Item_id").NotNull(), VarChar("Form_Name", 5).NotNull()}, {"Item_id"});
  Seed(forms, {"Item_id", "Form_Name"}, {{1, "OCAF"}, {2, "UCAF"}, {3, "DCAF"}});
  out.push_back(std::move(forms));
}

// Claim forms: optical (OCAF), medical (UCAF) and dental (DCAF) parts in one row.
TableDef ClaimForms() {
  // The 36 columns that come before the eye measurements. Just Form_Id and Form_Type are required,
  // because a form fills in the part of its own type and leaves the others empty. Cust_ID is a
  // Money column, as Cust_id is in the message tables and in Customer_Contracts, so comparisons
  // between them stay within one type. Visit_Date and LMPDate are integers, unlike the DateTime
  // columns of the wsl_ tables, so a date needs converting between the two.
  std::vector<Col> cols = {Integer("Form_Id").NotNull(),
                           SmallInt("Form_Type").NotNull(),
                           Integer("Bill_Id"),
                           Integer("Bill_type"),
                           SmallInt("Row_ID"),
                           SmallInt("Proc_id"),
                           Integer("Doctor_Id"),
                           Integer("Clinic_Id"),
                           Money("Cust_ID"),
                           Integer("Contract_Id"),
                           Integer("FTime"),
                           Integer("Visit_Date"),
                           VarChar("VisitType_id", 5),
                           Bit("Deleted").Default(0),
                           VarChar("InPatient", 2),
                           Bit("EmergancyCase").Default(0),
                           VarChar("BP", 10),
                           Integer("Pulse"),
                           Integer("Temp"),
                           Integer("Duration"),
                           Memo("Main_symptoms"),
                           Memo("Significant_signs"),
                           Integer("Respiration"),
                           Integer("Height"),
                           Integer("Weight"),
                           Memo("Other_conditions"),
                           VarChar("Diagnosis", 200),
                           SmallInt("DxCode1_id"),
                           SmallInt("DxCode2_id"),
                           SmallInt("DxCode3_id"),
                           SmallInt("DxCode4_id"),
                           VarChar("ExtendDxType", 2),
                           VarChar("IllnessType_id", 2),
                           Integer("LMPDate"),
                           VarChar("ToothNoLetter", 2),
                           VarChar("ToothSurface", 7)};
  // Generates 2 eyes x 2 ranges x 6 values = 24 columns, from Right_eye_Distance_Sphere to
  // Left_eye_Near_PD. The strings become column names, so changing one renames several columns at
  // once: another spelling of "Axis" would affect four of them.
  for (const char* eye : {"Right", "Left"}) {
    for (const char* range : {"Distance", "Near"}) {
      for (const char* value : {"Sphere", "Cylinder", "Axis", "Prism", "V_A", "PD"}) {
        std::string name = std::string(eye) + "_eye_" + range + "_" + value;
        // One column is spelled with a small s, unlike the three other Sphere columns. This
        // matters wherever names are compared by case, as PostgreSQL does with quoted identifiers.
        if (name == "Left_eye_Near_Sphere") name = "Left_eye_Near_sphere";
        // Each measurement is text of up to 5 characters, so an entry such as "+1.25" keeps its
        // sign and its decimals as typed.
        cols.push_back(VarChar(name, 5));
      }
    }
  }
  // The rest of the optical part follows the measurements and brings the table to 36 + 24 + 10 =
  // 70 columns.
  for (Col c : {VarChar("Left_Bifocal", 10), VarChar("Vertex", 10), VarChar("Right_Bifocal", 10),
                VarChar("LensType_id", 5), VarChar("LensSpecification_id", 5), VarChar("ContactLensType", 1),
                VarChar("Frames_Lens", 1), Integer("No_of_pairs"), Money("Estimated_lenses_cost"),
                Money("Estimated_frame_cost")}) {
    cols.push_back(c);
  }
  // Form numbers need only be unique within a form type: form 7 may exist as type 1 and as type 2.
  // A reference to a form therefore has to carry both columns, as MessagesCenter does with Form_id
  // and Form_Type.
  return Table("Forms_A", cols, {"Form_Id", "Form_Type"}, {Index("Forms_a_Key_1", {"Form_Id", "Form_Type"})});
}

// The switch's message columns shared by the message centre and the request and response tables.
void AddSwitchMessages(Tables& out) {
  // IS_Request is part of the key, so a request and its answer can stand side by side under the
  // same number and type. It defaults to 1: code that stores an answer must set it to 0
  // explicitly, or the row counts as a request and may collide with the real one. Trans_id alone
  // is therefore not unique, and its index is a plain one.
  out.push_back(
      Table("MessagesCenter",
            {Integer("Trans_id").NotNull(),
             SmallInt("Trans_Type").NotNull(),
             Bit("IS_Request").NotNull().Default(1),
             Integer("Trans_Date"),
             Integer("Trans_Time"),
             VarChar("DHSSW_Version", 10),
             VarChar("PMA_Version", 30),
             VarChar("Destination_Code", 8),
             SmallInt("Contract_id"),
             SmallInt("IC_id").Default(0),
             Money("Cust_id").NotNull(),
             SmallInt("Clinic_id"),
             VarChar("Result_Code", 2),
             SmallInt("RespondingParty"),
             VarChar("SW_Ref", 30),
             Integer("File_date"),
             Integer("Start_date"),
             Integer("End_date"),
             Money("Max_Benefit"),
             Money("Used_Benefit"),
             Money("Available_Benefit"),
             VarChar("Source_id", 30),
             VarChar("UserPassword", 30),
             Memo("StatusDescription"),
             VarChar("Special_Condtion", 200),
             VarChar("Patient_Decuctible", 200),
             SmallInt("User_ID"),
             Memo("Conditions"),
             VarChar("User_Ref", 30),
             Memo("GeneralComments"),
             Memo("ResponseMessage"),
             VarChar("BatchRefNumber", 20),
             VarChar("UniqueMSVCode", 30),
             VarChar("AuthorizNumber", 30),
             Integer("EpisodeCode").Default(1),
             Integer("Form_id"),
             SmallInt("Form_Type"),
             Integer("BillingStart"),
             Integer("BillingEnd"),
             SmallInt("VisitType_id"),
             VarChar("PMARefNumber", 12),
             Bit("Send_Completed").Default(0),
             Integer("Request_No").Default(0),
             Integer("Batch_Req_No").Default(0),
             Integer("Claim_No").Default(0),
             Integer("Bill_Id").Default(0),
             SmallInt("Row_Id").Default(0)},
            {"Trans_id", "Trans_Type", "IS_Request"},
            {Index("MessagesCenter_Key_1", {"Trans_id"}), Index("MessagesCenter_Key_2", {"Trans_Date"}),
             Index("MessagesCenter_Key_3", {"Form_id", "Form_Type"})}));

  // Keyed by Trans_id alone, so a number can be used once whatever its type. Trans_Type may be
  // empty here but is required in MessagesCenter, so a row copied there needs it filled in.
  // EpisodeCode falls back to 1 when an insert leaves it out.
  out.push_back(
      Table("RequestMessages",
            {Integer("Trans_id").NotNull(),
             Integer("Trans_Date"),
             Integer("Trans_Time"),
             SmallInt("Trans_Type"),
             VarChar("DHSSW_Version", 10),
             VarChar("PMA_Version", 30),
             VarChar("Destination_Code", 8),
             SmallInt("Contract_id"),
             Money("Cust_id").NotNull(),
             SmallInt("Clinic_id"),
             VarChar("Source_id", 30),
             VarChar("UserPassword", 30),
             SmallInt("User_ID"),
             SmallInt("VisitType_id"),
             VarChar("PMARefNumber", 12),
             Integer("BillingStart"),
             Integer("BillingEnd"),
             VarChar("BatchRefNumber", 20),
             VarChar("UniqueMSVCode", 30),
             VarChar("AuthorizNumber", 30),
             Integer("EpisodeCode").Default(1),
             SmallInt("Form_id"),
             SmallInt("Form_Type")},
            {"Trans_id"},
            {Index("RequestMessages_Key_1", {"Trans_id"}), Index("RequestMessages_Key_2", {"Trans_Date"})}));

  // Holds one row per Trans_id; a further response under the same number has to update that row,
  // because a second insert would break the key. Result_Code takes 30 characters here but 2 in
  // MessagesCenter, which is the width of the codes in ResponseResultCodes.
  out.push_back(Table(
      "ResponseMessages",
      {Integer("Trans_id").NotNull(),
       Integer("Trans_Date"),
       Integer("Trans_Time"),
       SmallInt("Trans_Type"),
       VarChar("DHSSW_Version", 10),
       VarChar("PMA_Version", 30),
       VarChar("Destination_Code", 8),
       SmallInt("Contract_id"),
       Money("Cust_id").NotNull(),
       SmallInt("Clinic_id"),
       VarChar("Result_Code", 30),
       SmallInt("RespondingParty"),
       VarChar("SW_Ref", 30),
       Integer("File_date"),
       Integer("Start_date"),
       Integer("End_date"),
       Money("Max_Benefit"),
       Money("Used_Benefit"),
       Money("Available_Benefit"),
       VarChar("Source_id", 30),
       VarChar("UserPassword", 30),
       Memo("StatusDescription"),
       VarChar("UniqueMSVCode", 30),
       SmallInt("User_ID"),
       Memo("Conditions"),
       Memo("GeneralComments")},
      {"Trans_id"},
      {Index("ResponseMessages_Key_1", {"Trans_id"}), Index("ResponseMessages_Key_2", {"Trans_Date"})}));
}

}  // namespace

// Appends the electronic claims tables to the list it is given and leaves the entries already
// there alone. The helpers do not depend on each other; their order decides just the order of the
// tables in the list.
void AddEclaimsTables(Tables& out) {
  AddWaseelStaging(out);
  AddSwitchCodeLists(out);
  out.push_back(ClaimForms());
  AddSwitchMessages(out);

  // Each switch setting defaults to 0, so a new row has them all off until someone turns them on.
  // Item_id is the key and the index on IC_id is not unique, so the database allows several rows
  // for one insurer and a search by IC_id must be ready for that.
  out.push_back(Table(
      "DHSActivator",
      {SmallInt("Item_id").NotNull(), SmallInt("IC_id").NotNull(), VarChar("SDestination_Code", 8),
       VarChar("Provider_Code", 10), Bit("MSV").Default(0), Bit("Approval").Default(0),
       Bit("Claim").Default(0), SmallInt("FollowupDays").Default(0), Bit("AppNewRequest").Default(0),
       Bit("AppNewFollowup").Default(0), Bit("CEachVisit").Default(0), Bit("Approval_EachVisit").Default(0),
       Bit("CInitialVisitFollowup").Default(0), Bit("EachVisit").Default(0),
       Bit("InitialVisitFollowup").Default(0), SmallInt("User_ID").Default(0)},
      {"Item_id"}, {Index("DHSActivator_Key_1", {"Item_id"}), Index("DHSActivator_Key_2", {"IC_id"})}));

  // The claims administrator acting for an insurer.
  out.push_back(
      Table("TPACompany",
            {SmallInt("Item_id").NotNull(), VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull()},
            {"Item_id"}, {Index("TPACompany_Key_1", {"Item_id"})}));
}

}  // namespace admin::schema_parts
