// Start-up of the master-data subsystem: registers its screens' openers with the core, before the first
// session.
#pragma once

namespace masterdata {

void RegisterMasterData();

}  // namespace masterdata
