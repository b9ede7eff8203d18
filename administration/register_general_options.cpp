/*
 * Hands the core a callback for the general settings; registering opens nothing by itself.
 */
#include "administration/register_general_options.h"

#include "administration/general_options_form.h"
#include "core/service_openers.h"

namespace admin {

void RegisterGeneralOptionsScreen() {
  core::Provide(core::OpenGeneralSettings, [] { OpenGeneralSettings(); });
}

}  // namespace admin
