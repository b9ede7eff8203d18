#include "masterdata/register_lists.h"

#include "core/service_openers.h"
#include "masterdata/clinics/list_clinic.h"
#include "masterdata/insurance/list_ic.h"
#include "masterdata/lists/list_credit_card.h"
#include "masterdata/lists/list_file_types.h"
#include "masterdata/lists/list_national.h"
#include "masterdata/lists/test_item_type.h"
#include "masterdata/technicians/list_technical.h"

namespace masterdata {

// Each opener makes its own rights check: OpenListCreditCard, OpenTestItemType and OpenListIC refuse a
// user without the screen's "Open" right; the others check none in the opener (the file categories and the
// clinics then load no rows for that user).
void RegisterListScreens() {
  core::Provide(core::OpenListFileTypes, OpenListFileTypes);
  core::Provide(core::OpenListNational, OpenListNational);
  core::Provide(core::OpenListCreditCard, OpenListCreditCard);
  core::Provide(core::OpenTestItemType, OpenTestItemType);
  core::Provide(core::OpenListClinic, OpenListClinic);
  core::Provide(core::OpenListIC, OpenListIC);
  core::Provide(core::OpenListTechnical, OpenListTechnical);
}

}  // namespace masterdata
