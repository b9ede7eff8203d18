// How the general options screen plugs into the core at program start: the "OpenGeneralSettings" command
// behind the main form's options button. Call once at start, before the first session.
#pragma once

namespace admin {

void RegisterGeneralOptionsScreen();

}  // namespace admin
