// The class members dialogs at program start.
#pragma once

namespace masterdata {

// Registers the openers the main form reaches by name; the membership dialogs have none (they are opened by
// the contract classes dialog and by the screens that enrol patients, through class_members_open.h).
void RegisterClassMemberScreens();

}  // namespace masterdata
