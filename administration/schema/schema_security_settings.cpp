// Users, groups and their rights, the operation log, settings, grid widths, the user-defined lists, and the
// tables the program reads that older databases had to be given by hand (options, the migration list, clock
// types).
#include "administration/schema/schema_builder.h"
#include "administration/schema/schema_parts.h"

namespace admin::schema_parts {

using namespace schema_build;

namespace {

// The one row the migration tools expect in Table_List: the membership list read from the tables of the
// membership product (Agr, Join_types, Cust). The spacing is the stored text's own.
constexpr const char* kMembershipSql =
    "Select Agr.*,Agr.Net_cost - Agr.Credits As Balance,     Join_types.Name_a As JoinNameA,    "
    "Join_types.Name_e As JoinNameE,     Cust.Cust_name From   (      Agr Left JOIN Join_types ON "
    "Agr.Join_id = Join_types.Join_id   )  Left JOIN Cust ON Agr.Cust_id = Cust.Cust_id ";

}  // namespace

void AddSecurityAndSettings(Tables& out) {
  out.push_back(
      Table("secUsers",
            {Integer("User_id").NotNull(), Integer("Parent_id").Default(0),
             VarChar("User_name", 50).NotNull(), VarChar("User_pass", 128), Integer("Features").Default(4095),
             TinyInt("Expires").Default(0), Integer("Expire_date").Default(0), TinyInt("Expired").Default(0),
             VarChar("Phone", 15), VarChar("Email", 128), SmallInt("Doctor_id").Default(0),
             TinyInt("IS_Analyzes").Default(0), TinyInt("IS_Radiology").Default(0)},
            {"User_id"},
            {Index("secUsers_K0", {"User_id"}, true), Index("secUsers_K1", {"User_name"}, true),
             Index("secUsers_K2", {"Parent_id", "User_id"}, true)}));

  out.push_back(Table("secUsersList",
                      {Integer("User_id").NotNull(), SmallInt("Sec_ID").NotNull(),
                       VarChar("Sec_name", 50).NotNull(), Integer("Features").Default(0)},
                      {"User_id", "Sec_ID"}));

  out.push_back(Table("secLog",
                      {Integer("Log_date").NotNull(), Integer("Log_time").NotNull(),
                       Integer("User_id").NotNull(), SmallInt("Sec_ID"), VarChar("OP_Remarks", 100)},
                      {"Log_date", "Log_time", "User_id"}));

  // Login attempts counted per account ("user:" + the lower-cased name) and per client address ("addr:" +
  // the address) before each is checked, shared by every server process on the database (login_throttle.h);
  // Failures is the number counted, Attempt_time the last one, in seconds since 1970.
  out.push_back(Table("LoginAttempts",
                      {VarChar("Attempt_key", 120).NotNull(), Integer("Failures").NotNull().Default(0),
                       Make("Attempt_time", Type::BigInt).NotNull()},
                      {"Attempt_key"}, {Index("LoginAttempts_K1", {"Attempt_time"})}));

  // Row 1 is the schema version. The backup rows (3 to 6) are written with the first users when a database
  // is created, because the backup folder depends on where the data lives.
  TableDef settings =
      Table("Settings",
            {Integer("Setting_id").NotNull(), VarChar("Setting_name", 50), VarChar("Setting_value", 128),
             Integer("Dept_ID").Default(0), Integer("User_ID").Default(0)},
            {"Setting_id", "Dept_ID", "User_ID"});
  Seed(settings, {"Setting_id", "Setting_name", "Setting_value", "Dept_ID", "User_ID"},
       {{1, "Version", "5.0.22", 0, 0}});
  out.push_back(std::move(settings));

  out.push_back(Table("GridSettings",
                      {SmallInt("User_id").NotNull(), VarChar("Form_name", 50).NotNull(),
                       VarChar("Grid_name", 50).NotNull(), SmallInt("Col_Index"), SmallInt("Col_Width")},
                      {"User_id", "Form_name", "Grid_name", "Col_Index"}));

  // Both list tables start empty: the lists editor and the reset of the fixed lists fill them.
  out.push_back(Table("List_Names",
                      {Integer("List_Id").NotNull(), VarChar("Name_a", 50), VarChar("Name_e", 50),
                       Bit("Is_system").Default(0), Bit("Can_Add").Default(1)},
                      {"List_Id"}));
  out.push_back(Table("Lists",
                      {Integer("List_Id").NotNull(), Integer("Item_Id").NotNull(), VarChar("Name_a", 50),
                       VarChar("Name_e", 50), Bit("Can_Del").Default(1), Bit("Can_Edit").Default(1)},
                      {"List_Id", "Item_Id"}));

  // Per-user options: one row per (user, option name); user 0 holds the options of the whole database.
  out.push_back(Table(
      "Options",
      {Integer("User_id").NotNull().Default(0), VarChar("Option_name", 100).NotNull(), Memo("Option_data")},
      {"User_id", "Option_name"}));

  TableDef table_list = Table("Table_List",
                              {Integer("Table_id").NotNull(), VarChar("Table_Name", 100),
                               VarChar("Table_Display_Name", 100), Memo("Mig_SQL_Query"), Memo("CustomSQL"),
                               Memo("Lists"), Bit("IsJoinTable").Default(0), VarChar("ParentField", 50)},
                              {"Table_id"});
  Seed(table_list,
       {"Table_id", "Table_Name", "Table_Display_Name", "Mig_SQL_Query", "CustomSQL", "Lists", "IsJoinTable",
        "ParentField"},
       {{1, "MemberShip", "MemberShip ", "", kMembershipSql, "", 1, "0"}});
  out.push_back(std::move(table_list));

  // Time-clock makes, seeded by the lists editor when empty.
  out.push_back(Table("Clock_Types", {SmallInt("Type_ID").NotNull(), VarChar("Type_Name", 50)}, {"Type_ID"}));
}

}  // namespace admin::schema_parts
