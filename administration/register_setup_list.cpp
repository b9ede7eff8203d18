/*
 * Hands the core the callback that opens the lists editor when called.
 */
#include "administration/register_setup_list.h"

#include "administration/setup_list_form.h"
#include "core/service_openers.h"

namespace admin {

void RegisterSetupListScreen() {
  core::Provide(core::OpenSetupList, [] { OpenSetupList(); });
}

}  // namespace admin
