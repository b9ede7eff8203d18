// Runs a few statements as one unit on the session's library connection: all of them or none.
#pragma once

#include <string>
#include <vector>

#include "platform/db/variant.h"

namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

struct TStatement {
  std::string Sql;
  std::vector<db::Variant> Params;
};

// Runs the statements in order inside one transaction (a savepoint when the caller has one open). The first
// failure stops the run and undoes the statements already run: false, with Conn.ErrorMessage set. A closed
// connection gives false and leaves ErrorMessage alone.
bool RunStatements(lib::Tx11AdoConnection& Conn, const std::vector<TStatement>& Statements);

}  // namespace masterdata
