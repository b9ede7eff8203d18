// The administration screens' reading of the database: the accounts the groups-and-users tree and the
// directory import list, the user log's search, the options' look-ups, the lists of the set-up list
// editor, the members the mail sender searches and the databases a PostgreSQL server offers. Writes to the
// accounts go through the account services (user_security.h) and the directory import
// (LDAP/import_directory_users.h); every value a user types reaches SQL bound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace lib {
class Tx11AdoConnection;
}

namespace admin {

// An account of secUsers: a group (Parent_id 0) or a user of the group Parent_id.
struct AccountRow {
  int32_t User_id = 0;
  int32_t Parent_id = 0;
  std::string User_name;
  int32_t Features = 0;
};

// Every group and user (User_id above 0), groups first, then by number. Throws on a database failure.
std::vector<AccountRow> ListAccounts(db::Connection& Conn);
// The groups alone (Parent_id 0), by number; only User_id and User_name are read. Throws on a failure.
std::vector<AccountRow> ListGroups(db::Connection& Conn);
// An account of that name exists, in any letter case.
bool AccountNameTaken(lib::Tx11AdoConnection& Conn, const std::string& Name);

// The statements the account services and the directory import run inside their own transactions; each
// throws on a failure, so the transaction is rolled back.
// A group's stored administration rights (Features), nullopt when no group has that number.
std::optional<int64_t> GroupFeatures(db::Connection& Conn, int32_t GroupId);
// An account of that name exists, in any letter case.
bool AccountNameExists(db::Connection& Conn, const std::string& Name);
// A user of a group who logs in through the directory only: no local password, no expiry, no phone or
// e-mail.
void InsertDirectoryUser(db::Connection& Conn, int64_t UserId, int32_t GroupId, const std::string& Name,
                         int64_t Features);
// The screen rights stored for an account, in their order: Sec_name and Features as stored.
db::Result StoredRightRows(db::Connection& Conn, int64_t UserId);
// One stored screen right of an account, SecId its place in the account's order.
void InsertStoredRight(db::Connection& Conn, int64_t UserId, int32_t SecId, const db::Variant& Sec_name,
                       const db::Variant& Features);

// The doctors a user may be tied to: the active ones and DoctorId even when no longer active (so an
// unchanged save keeps it), by number, as Doctor_id, Name_e, Name_a. Throws on a failure.
struct DoctorChoice {
  std::string Doctor_id;
  std::string Name_e;
  std::string Name_a;
};
std::vector<DoctorChoice> DoctorsForUser(db::Connection& Conn, int32_t DoctorId);

// The user log's rows of one user from secLog with the user's name, oldest first: the bounds are
// included when set (0 = not set). Every value is bound.
struct TUserLogQuery {
  std::string SQL;
  std::vector<db::Variant> Params;
};
TUserLogQuery UserLogQuery(int userId, int dateFrom, int dateTo);

// The services a consultation may be (Item_id, Name_a, Name_e), by number: the options' consultation box.
inline constexpr const char* kConsultServicesSql =
    "SELECT Item_id, Name_a, Name_e FROM Proc_a ORDER BY Item_id";
// Invoices or vouchers are stored, so their dates are written in the calendar already chosen.
bool DatedMoneyStored();

// The user-defined lists (not the system's own) and the items of one list (List_ID bound), by number.
inline constexpr const char* kSetupListsSql = "Select * from List_Names where Is_system=0 Order By List_Id";
inline constexpr const char* kSetupListItemsSql = "Select * from Lists where List_ID=? Order By Item_Id";

// The memberships with their join type's names and the member's contact data and balance; the mail
// sender adds " Where " and its bound conditions on Agr.
inline constexpr const char* kMembersSql =
    "Select Agr.*, Join_types.Name_a As JoinNameA, Join_types.Name_e As JoinNameE, "
    "Cust.Cust_name,Cust.Mobile "
    ",Cust.Email, Net_cost - Agr.Credits As Balance From ( Agr left JOIN Join_types ON Agr.Join_id = "
    "Join_types.Join_id ) Left JOIN Cust ON Agr.Cust_id = Cust.Cust_id";
// The active join types (Join_id, Name_a, Name_e) by Arabic name.
inline constexpr const char* kActiveJoinTypesSql =
    "Select Join_id, Name_a, Name_e From Join_types  Where Is_active=1 Order By Name_a";

// The databases of a PostgreSQL server that take connections (templates left out), by name. Throws on a
// failure.
std::vector<std::string> ServerDatabases(db::Connection& Conn);

}  // namespace admin
