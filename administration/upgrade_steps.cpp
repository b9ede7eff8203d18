/*
 * Lists, as plain data, the schema changes that bring an older clinic database up to the current
 * version; nothing here touches a database. Small helpers build single operations, the To
 * functions and WholeSchema string them into ordered lists, and UpgradeSteps ties each list to the
 * versions it starts from and the one it reaches. Order within a list matters, since later
 * operations retype, fill or index what earlier ones add. AlwaysRunOps belongs to no version. The
 * public lists are built on their first call and kept until the program ends.
 */
#include "administration/upgrade_steps.h"

#include "administration/schema/clinic_schema.h"

namespace admin {

namespace {

using K = UpgradeOpKind;

// The third field depends on the kind: a column here, an index name in Index, empty for a whole
// table.
UpgradeOp Add(const char* table, const char* column) {
  return {K::AddColumn, table, column};
}
UpgradeOp Create(const char* table) {
  return {K::CreateTable, table, ""};
}
UpgradeOp Index(const char* table, const char* index) {
  return {K::CreateIndex, table, index};
}

void AddColumns(std::vector<UpgradeOp>& ops, const char* table, std::initializer_list<const char*> columns) {
  for (const char* c : columns) ops.push_back(Add(table, c));
}

// The table with every index the clinic schema gives it.
void CreateWithIndexes(std::vector<UpgradeOp>& ops, const char* table) {
  ops.push_back(Create(table));
  // The indexes come from the clinic schema as it stands now, not as it stood at the step's
  // version, so an index added to the schema later joins older steps too. A table the schema lacks
  // gets no index operations.
  if (const auto* t = ClinicSchema().FindTable(table)) {
    for (const auto& ix : t->indexes) ops.push_back({K::CreateIndex, table, ix.name});
  }
}

std::vector<UpgradeOp> OfferCost() {
  return {Add("Proc_b", "Offer_cost")};
}

std::vector<UpgradeOp> To5020() {
  std::vector<UpgradeOp> ops = {Add("secUsers", "IS_Analyzes"),
                                Add("secUsers", "IS_Radiology"),
                                // The clinic joins the appointment key: a new key means a new table.
                                {K::RebuildTable, "Reservations", "Clinic_id"},
                                Add("Reservations", "Booking_Id"),
                                Create("Wait_List"),
                                Create("Wait_Status")};
  return ops;
}

std::vector<UpgradeOp> To5021() {
  std::vector<UpgradeOp> ops;
  AddColumns(ops, "Customers",
             {"Title", "Insurance_id", "Address_2", "City", "Passport_id", "Postal_Code", "Mobile",
              "Parent_id", "Relation_id"});
  ops.push_back(Add("Bills_a", "MSVCheck"));
  ops.push_back(Add("InsuranceCompany", "SwitchContracted"));
  CreateWithIndexes(ops, "Relations");
  ops.push_back({K::ReplaceRows, "Relations", ""});
  CreateWithIndexes(ops, "DHSActivator");
  AddColumns(ops, "Customers", {"Id_No", "Has_Insurance"});
  AddColumns(
      ops, "Bills_b",
      {"TreatmentType_id",  "TreatmentNumber",     "TStartDate",    "TStartTime",     "TEndDate",
       "TEndTime",          "AuthorizNumber",      "EpisodeNumber", "PMAClaimNumber", "BenefitType_id",
       "ReSubmission_Code", "OriginalClaimNumber", "ToothSurface",  "BToothNoLetter", "OriginalClaimTime",
       "OriginalClaimDate", "MedicineRegCode",     "Description",   "DailyDosage",    "TherapyDays"});
  AddColumns(ops, "Customers", {"Family_nameA", "Family_nameE", "CardRevision"});
  CreateWithIndexes(ops, "TPACompany");
  ops.push_back(Add("InsuranceCompany", "DestinationCode"));
  CreateWithIndexes(ops, "DHSDepartmentCodes");
  ops.push_back({K::ReplaceRows, "DHSDepartmentCodes", ""});
  ops.push_back(Add("LClinic", "DHSDepartmentCode_id"));
  ops.push_back(Create("VisitTypes"));
  ops.push_back(Create("IllnessTypes"));
  ops.push_back({K::ReplaceRows, "IllnessTypes", ""});
  ops.push_back(Create("TreatmentTypes"));
  ops.push_back({K::ReplaceRows, "TreatmentTypes", ""});
  for (const char* t : {"DiagnosisCodeTypes", "DiagnosisCodes", "ResponseResultCodes"})
    ops.push_back(Create(t));
  ops.push_back(Create("LensSpecifications"));
  ops.push_back({K::ReplaceRows, "LensSpecifications", ""});
  ops.push_back(Create("LensTypes"));
  ops.push_back({K::ReplaceRows, "LensTypes", ""});
  CreateWithIndexes(ops, "Forms_A");
  // The switch's first message tables gave way to the request and response tables; they held nothing
  // that the new ones take over.
  ops.push_back({K::DropTable, "MSVResponse", ""});
  ops.push_back({K::DropTable, "MSVRequest", ""});
  CreateWithIndexes(ops, "RequestMessages");
  CreateWithIndexes(ops, "ResponseMessages");
  // Id_No is added earlier in this same list, so this operation has to stay after that addition.
  ops.push_back({K::AlterColumnType, "Customers", "Id_No"});
  ops.push_back(Add("Forms_A", "Left_eye_Distance_PD"));
  for (const char* c : {"LensSpecification_id", "LensType_id", "VisitType_id"}) {
    ops.push_back({K::AlterColumnType, "Forms_A", c});
  }
  // VisitTypes was already asked for above; it is made anew only after Forms_A.VisitType_id has
  // been retyped.
  ops.push_back({K::RecreateTable, "VisitTypes", ""});
  for (const char* t : {"wsl_service_details", "wsl_invoices", "wsl_geninfo", "wsl_claim_diagnosis",
                        "wsl_claim_illness", "wsl_lab_result", "wsl_lab_component"}) {
    ops.push_back(Create(t));
  }
  ops.push_back(Add("Bills_a", "DIAGNOSISCODE"));
  ops.push_back(Add("Bills_b", "TOOTHNO"));
  ops.push_back({K::AlterColumnType, "DiagnosisCodes", "DxCodeType_id"});
  ops.push_back(Add("InsuranceCompany", "PAYERID"));
  AddColumns(ops, "Bills_a",
             {"MAINSYMPTOM", "SIGNIFICANTSIGN", "OTHERCOND", "DURATIONOFILLNESS", "UNITOFDURATION",
              "TEMPERATURE", "BLOODPRESSURE", "PULSE", "RESPIRATORYRATE", "WEIGH", "LASTMENSTRUATIONPERIOD"});
  ops.push_back(Add("LClinic", "WaseelDepartmentCode_id"));
  CreateWithIndexes(ops, "TCliamType");
  ops.push_back(Add("Company_Claims", "Claim_Type"));
  ops.push_back(Add("Bills_a", "Claim_Type"));
  ops.push_back(Add("InsuranceCompany", "Claim_Type"));
  for (const char* t : {"DentalTeeth", "Technicians", "DentalLab", "DentalLabTrans"})
    CreateWithIndexes(ops, t);
  ops.push_back({K::InsertMissingRows, "DentalTeeth", ""});
  ops.push_back(Add("DentalLabTrans", "Cost"));
  ops.push_back(Add("Customers", "Marital_Status"));
  ops.push_back(Add("InsuranceCompany", "TPACompany_id"));
  ops.push_back(Add("InsuranceCompany", "Billing_Period"));
  ops.push_back({K::DropColumn, "DiagnosisCodes", "Name_e"});
  ops.push_back(Add("DiagnosisCodes", "Diagnosis_Description"));
  ops.push_back(Create("FormTypes"));
  ops.push_back(Add("LClinic", "Form_type"));
  ops.push_back(Add("DiagnosisCodeTypes", "Diagnosis_Name"));
  return ops;
}

// The step with this list also starts from 5.0.18 and 5.0.19, so its columns may only go to tables
// that neither To5020 nor To5021 creates.
std::vector<UpgradeOp> To5022() {
  return {Add("Classes_Service_Info", "VAT"),
          Add("Classes_Group_Info", "VAT"),
          Add("Classes_cost", "VAT"),
          Add("Classes_cost", "GrVAT"),
          Add("Contract_Service_Cost", "VAT"),
          Add("Proc_a", "VAT"),
          Add("Proc_b", "VAT"),
          Add("Bills_a", "VAT_B"),
          Add("Bills_b", "VAT_Ratio"),
          Add("Bills_b", "VAT_B")};
}

// Whatever of the clinic schema is still missing: tables created by the old creation script only, the
// cash-box and membership tables, columns of the created forms. Code lists whose keys older upgrades kept
// as numbers become texts again and get their rows back; fixed lookups get any row they lack.
std::vector<UpgradeOp> WholeSchema() {
  // Each table yields one CreateTable and one AddColumn per column, so a table of three columns
  // gives four operations. The column operations are what completes a table that already exists.
  std::vector<UpgradeOp> ops;
  for (const auto& t : ClinicSchema().tables) {
    ops.push_back({K::CreateTable, t.name, ""});
    for (const auto& c : t.columns) ops.push_back({K::AddColumn, t.name, c.name});
  }
  const std::pair<const char*, const char*> retyped[] = {
      {"IllnessTypes", "Item_id"},
      {"TreatmentTypes", "Item_id"},
      {"LensSpecifications", "Item_id"},
      {"LensTypes", "Item_id"},
      {"DiagnosisCodeTypes", "Item_id"},
      {"ResponseResultCodes", "Item_id"},
      {"Forms_A", "InPatient"},
      {"Forms_A", "ExtendDxType"},
      {"Forms_A", "IllnessType_id"},
      {"Forms_A", "VisitType_id"},
      {"Forms_A", "LensType_id"},
      {"Forms_A", "LensSpecification_id"},
      {"Bills_b", "TOOTHNO"},
      {"Customers", "Id_No"},
      {"DiagnosisCodes", "DxCodeType_id"},
      // Password hashes need more room than the letter-encoded passwords of older databases.
      {"secUsers", "User_pass"}};
  // Stands between adding the columns and writing the rows: text codes would not fit into keys
  // that are still numbers.
  for (const auto& [table, column] : retyped) ops.push_back({K::AlterColumnType, table, column});
  for (const char* t : {"IllnessTypes", "TreatmentTypes", "LensSpecifications", "LensTypes"}) {
    ops.push_back({K::ReplaceRows, t, ""});
  }
  for (const char* t :
       {"LDays", "VoucherTypes", "PayMethods", "BillTypes", "DutyTypes", "DoctorTypes", "StatusTypes",
        "Contract_Payment_Type", "Contract_Bear_Type", "Wait_Status", "TCliamType", "FormTypes", "VisitTypes",
        "DiagnosisCodeTypes", "ResponseResultCodes", "Test_Item_Type"}) {
    // DiagnosisCodeTypes and ResponseResultCodes had their keys retyped too, yet they are topped
    // up here, not replaced like the four lists above.
    ops.push_back({K::InsertMissingRows, t, ""});
  }
  // A second pass over the schema, because an index can only be built once its columns exist.
  for (const auto& t : ClinicSchema().tables) {
    for (const auto& ix : t.indexes) ops.push_back({K::CreateIndex, t.name, ix.name});
  }
  return ops;
}

}  // namespace

// Kinds not named here, RebuildTable and DropTable among them, give false, so a new kind is not
// tolerant until it is added.
bool IsTolerant(UpgradeOpKind kind) {
  return kind == K::ReplaceRows || kind == K::InsertMissingRows || kind == K::RecreateTable ||
         kind == K::SeedIfEmpty;
}

// None of these versions starts a step in UpgradeSteps, whose earliest start is 5.0.9.
const std::vector<std::string>& VersionsBeforeTheChain() {
  static const std::vector<std::string> versions = {"1.0.0", "1.0.9", "5.0.0", "5.0.1", "5.0.2", "5.0.3",
                                                    "5.0.4", "5.0.5", "5.0.6", "5.0.7", "5.0.8"};
  return versions;
}

const std::vector<UpgradeStep>& UpgradeSteps() {
  static const std::vector<UpgradeStep> steps = {
      {{"5.0.9", "5.0.10"},
       "5.0.11",
       {Add("secUsers", "Doctor_id"), Add("Cust_Med_History", "Doctor_id"),
        Add("Cust_Med_History", "User_id")}},
      {{"5.0.11"}, "5.0.12", {}},
      {{"5.0.12"},
       "5.0.13",
       {Add("Bills_b", "Tech_id"), Create("technical_b"), Index("technical_b", "technical_b_Key_1"),
        Index("technical_b", "technical_b_Key_2")}},
      {{"5.0.13"}, "5.0.14", {Add("Proc_a", "Clinic_id")}},
      {{"5.0.14"}, "5.0.15", OfferCost()},
      {{"5.0.15"}, "5.0.16", OfferCost()},
      {{"5.0.16"}, "5.0.17", OfferCost()},
      {{"5.0.17"}, "5.0.18", {}},
      {{"5.0.18", "5.0.19"}, "5.0.20", To5020()},
      {{"5.0.20"}, "5.0.21", To5021()},
      {{"5.0.18", "5.0.19", "5.0.20", "5.0.21"}, "5.0.22", To5022()},
      {{"5.0.22"}, std::string(kSchemaVersion), WholeSchema()},
  };
  return steps;
}

// These operations must bear repeating on a database that already has their result. WholeSchema
// creates every index of the clinic schema, so an index dropped here must not be in that schema,
// or the two lists would undo each other's work.
const std::vector<UpgradeOp>& AlwaysRunOps() {
  // LoginAttempts and the patients' bills by contract and date came after the last version step: databases
  // already at the current version get them here.
  static const std::vector<UpgradeOp> ops = [] {
    std::vector<UpgradeOp> all = {{K::SeedIfEmpty, "Table_List", ""}};
    CreateWithIndexes(all, "LoginAttempts");
    all.push_back(Index("Bills_a", "Bills_a_Key_8"));
    // Indexes on the leading columns of their table's primary key: every insert paid for a second copy of
    // the key, and every read they could serve the key serves.
    for (const auto& [table, index] :
         {std::pair{"Bills_a", "Bills_a_Key_7"}, std::pair{"Bills_b", "Bills_b_Key_6"},
          std::pair{"Vouchers", "Vouchers_Key_7"}})
      all.push_back({K::DropIndex, table, index});
    return all;
  }();
  return ops;
}

}  // namespace admin
