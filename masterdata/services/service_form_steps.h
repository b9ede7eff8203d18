// Steps the two service screens share around their own actions (Apply VAT, Delete and procs).
#pragma once

#include <string_view>

namespace lib {
class Tx11AdoConnection;
class Tx60ADODataSet;
}  // namespace lib
namespace web {
class Form;
}

namespace masterdata {

// A row still being edited or added is saved first (its save rules apply), so an action that reads the row
// and then reloads the list never loses what was typed.
void SavePendingRow(lib::Tx60ADODataSet& DataSet);
// The session's open connection; without one the user is told and the event ends.
lib::Tx11AdoConnection& RequireConnection(web::Form* Form);
// Shows what failed ("<what>: <database message>") and ends the event, undoing the save or delete it is
// part of.
[[noreturn]] void RefuseFailedStep(web::Form* Form, std::string_view ArabicWhat, std::string_view EnglishWhat,
                                   const lib::Tx11AdoConnection& Conn);

}  // namespace masterdata
