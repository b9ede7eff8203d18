// The import of directory accounts as users of a group: each name ("account@domain") becomes a user with no
// local password (it logs in through the directory only), the group's administration rights and, as
// explicit rights rows, the screen rights stored for the group itself. Names that already exist (in any
// letter case) are skipped. All in one transaction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lib {
class Tx11AdoConnection;
}

namespace admin {

struct ImportResult {
  int imported = 0;
  int skipped = 0;
  std::string error;  // not empty: nothing was imported
};

ImportResult ImportDirectoryUsers(lib::Tx11AdoConnection& conn, const std::vector<std::string>& names,
                                  int32_t groupId);

}  // namespace admin
