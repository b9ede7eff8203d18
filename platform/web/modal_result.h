// Results of dialogs and message boxes, numbered as the system's callers expect them.
#pragma once

namespace web {

enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

}  // namespace web
