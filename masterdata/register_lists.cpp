#include "masterdata/register_lists.h"

#include "core/service_openers.h"
#include "masterdata/lists/list_credit_card.h"
#include "masterdata/lists/list_file_types.h"
#include "masterdata/lists/list_national.h"
#include "masterdata/lists/test_item_type.h"

namespace masterdata {

// Each opener makes its own rights check: OpenListCreditCard and OpenTestItemType refuse a user without
// the screen's "Open" right; OpenListFileTypes and OpenListNational check none (the file categories list
// then stays empty for that user).
void RegisterListScreens() {
  core::RegisterOpener("OpenListFileTypes", OpenListFileTypes);
  core::RegisterOpener("OpenListNational", OpenListNational);
  core::RegisterOpener("OpenListCreditCard", OpenListCreditCard);
  core::RegisterOpener("OpenTestItemType", OpenTestItemType);
}

}  // namespace masterdata
