// Registers the openers of the service groups and services screens with the core.
#pragma once

namespace masterdata {

void RegisterServiceScreens();

}  // namespace masterdata
