// What the program plugs in at start, before the first session: every subsystem's screens, commands and
// services in the core's registries. The server calls it once; so do the tests of the program as a whole.
#pragma once

namespace server {

void RegisterProgram();

}  // namespace server
