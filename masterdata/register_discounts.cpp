/*
 * Hands the cash discount class list's opener to the core under its name.
 */
#include "masterdata/register_discounts.h"

#include "core/service_openers.h"
#include "masterdata/discounts/list_normal_classes.h"

namespace masterdata {

void RegisterDiscountScreens() {
  core::Provide(core::ListNormalClasses, OpenListNormalClasses);
}

}  // namespace masterdata
