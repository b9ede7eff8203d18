// The session's data access: thin wrappers over the current session's connection (UniMainModule()->Conn)
// and the dataset openers every screen uses. None of them raises: a failure leaves the connection's
// ErrorMessage set and gives the neutral value (0, false, an empty value, no dataset). Without a session or
// with the connection closed they give the neutral value and leave ErrorMessage alone.
//
// Table, field and criteria texts are program text. Values from users go in as bound parameters: every
// routine taking a criteria or a statement has an overload with "?" markers and a list of values, e.g.
//     core::DLookup("Customers", "Cust_name", "Cust_id = ?", db::Row{custId});
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string_view>

#include "platform/db/currency.h"
#include "platform/db/variant.h"
#include "platform/web/text.h"

namespace lib {
class TField;
class Tx11AdoConnection;
class Tx60ADODataSet;
}  // namespace lib
namespace web {
class Form;
}

namespace core {

using SqlParams = std::span<const db::Variant>;

// The current session's connection when it is open, else null.
lib::Tx11AdoConnection* SessionConnection();

// The first column of the first row; the connection's 0 when there is no row.
db::Variant DLookup(std::string_view Table, std::string_view Field, std::string_view Criteria,
                    SqlParams params = {});
// A record's name kept in an English and an Arabic column, both read in one look-up and chosen as each
// language's session shows a name (web::NameText): the session's own language where the record has it, else
// the other one (an Arabic stand-in marked as such). pick(CurrentIsArabic()) gives the current session's.
// Empty when there is no such record.
web::Text DLookupName(std::string_view Table, std::string_view EnglishField, std::string_view ArabicField,
                      std::string_view Criteria, SqlParams params = {});
// The two columns as stored (en: EnglishField, ar: ArabicField; a null is empty), for texts that choose by
// a rule of their own.
web::Text DLookupNames(std::string_view Table, std::string_view EnglishField, std::string_view ArabicField,
                       std::string_view Criteria, SqlParams params = {});
db::Variant LookupValue(std::string_view Table, std::string_view Expression, std::string_view Criteria,
                        SqlParams params = {});
db::Variant DMin(std::string_view Table, std::string_view Field, std::string_view Criteria,
                 SqlParams params = {});
int64_t DCount(std::string_view Table, std::string_view Criteria, SqlParams params = {});
db::Currency DSum(std::string_view Table, std::string_view Field, std::string_view Criteria,
                  SqlParams params = {});
// Largest + 1 among the rows matching Criteria (1 for none; text keys carry). Inside the caller's
// transaction the key lock holds until that transaction ends.
db::Variant GetNextID(std::string_view Table, std::string_view Field, std::string_view Criteria,
                      SqlParams params = {});
// A save's new key: Key := GetNextID(Table, Key's field name, Criteria). When no number can be taken the user
// is told so (ShowFailure: the database's message goes to the log) and the event ends silently, so nothing
// is saved without its key.
// Called inside the save's transaction, so the key lock holds until the row is in.
void TakeNextID(lib::TField& Key, std::string_view Table, std::string_view Criteria = {},
                SqlParams params = {}, web::Form* Form = nullptr);
// A script split at ";" outside quoted text (no transaction of its own), or one statement with values.
bool ExecSQL(std::string_view SQL);
bool ExecSQL(std::string_view SQL, SqlParams params);

// A dataset that could not be opened: the database's message and the statement go to the log file under a
// reference, the user is told plainly (over Form when given) that the data could not be read, or why when
// the failure's kind says (the database cannot be reached, say), with that reference. An engine's text
// means nothing to a user, and a statement holds whatever was typed into a search box, however long.
void ShowOpenError(web::Form* Form, std::string_view Where, const std::exception& Error,
                   std::string_view SQL);

// Opens DataSet on SQL over the session's connection: a new dataset when DataSet is null, else the given one
// closed and reopened with the new text. With the connection closed nothing happens (false). An open error
// is reported by ShowOpenError and clears DataSet (false).
bool OpenDataSet(std::unique_ptr<lib::Tx60ADODataSet>& DataSet, std::string_view SQL, bool ReadOnly = false,
                 SqlParams params = {});
// The same for a dataset a form declares as a member: on an open error it is left closed (false).
bool OpenDataSet(lib::Tx60ADODataSet& DataSet, std::string_view SQL, bool ReadOnly = false,
                 SqlParams params = {});
// The function form: the open dataset (DataSet reused when given), or null.
std::unique_ptr<lib::Tx60ADODataSet> OpenDataSetFn(std::unique_ptr<lib::Tx60ADODataSet> DataSet,
                                                   std::string_view SQL, bool ReadOnly = false,
                                                   SqlParams params = {});
// The settings loader's opener; every dataset here holds its rows on the client, so it is OpenDataSet.
bool OpenServerDataSet(std::unique_ptr<lib::Tx60ADODataSet>& DataSet, std::string_view SQL,
                       bool ReadOnly = false, SqlParams params = {});
// A new dataset over a given connection; a failure is reported by ShowOpenError.
std::unique_ptr<lib::Tx60ADODataSet> OpenRecordset(lib::Tx11AdoConnection& Connection, std::string_view SQL,
                                                   bool ReadOnly, SqlParams params = {});
// The hook screens may call after each post and delete; it does nothing.
bool AfterDataSetChange(lib::Tx60ADODataSet* DataSet, std::string_view Name, int Flag);

}  // namespace core
