/*
 * Hands out single lines of the list, checking the index before the vector is touched.
 */
#include "library/tx11_strings.h"

#include "library/message_boxes.h"

namespace lib {

const std::string& Tx11Strings::GetString(int index) const {
  if (index < 0 || index >= Count()) ShowErrorAbort(name_ + ".GetString: Index out of range.");
  return strings_[static_cast<size_t>(index)];
}

}  // namespace lib
