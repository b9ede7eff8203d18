#include "masterdata/register_class_members.h"

namespace masterdata {

// Nothing to register: the dialogs are reached through their openers' direct calls, never by name.
void RegisterClassMemberScreens() {}

}  // namespace masterdata
