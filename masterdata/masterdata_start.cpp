#include "masterdata/masterdata_start.h"

namespace masterdata {

void RegisterMasterData() {
  // Each area registers its own openers; see the area's register_*.h.
}

}  // namespace masterdata
