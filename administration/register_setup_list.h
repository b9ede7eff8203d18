// How the lists editor plugs into the core at program start: its opener "OpenSetupList" for the main form's
// menu. Call once at start, before the first session.
#pragma once

namespace admin {

void RegisterSetupListScreen();

}  // namespace admin
