// A message box as the session queues it for the browser. Boxes never block: the answer arrives later in
// the callback, which therefore holds whatever it acts on.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/web/modal_result.h"
#include "platform/web/text.h"

namespace web {

enum class BoxKind { Information, Warning, Error, Confirmation };

struct MessageBox {
  BoxKind kind = BoxKind::Information;
  Text title;  // empty: the kind's usual title
  Text text;
  std::vector<int> buttons{mrOk};     // results offered, in reading order
  std::vector<Text> captions;         // the buttons' own captions; empty: OK, Cancel, Yes, No
  int defaultButton = mrOk;           // answered by Enter
  std::optional<bool> rightToLeft;    // empty: the session's direction
  std::function<void(int)> callback;  // receives the chosen result
};

}  // namespace web
