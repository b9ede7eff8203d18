// The session's main connection, which the billing screens save through.
#pragma once

#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"

namespace billing {

inline lib::Tx11AdoConnection& MainConn() {
  return core::UniMainModule()->Conn;
}

}  // namespace billing
