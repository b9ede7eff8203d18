// Delivers the library's message boxes to the browser of the session whose request raised them: the box
// is queued in that session's response and a question's continuation runs when the user answers.
//
// The sink holds no state of its own (it looks up the session of the calling thread at each box), so one
// process-wide instance serves every request: the session hooks (start_form.h) install it around each one.
#pragma once

#include "library/message_boxes.h"

namespace web {
struct MessageBox;
}

namespace core {

class SessionMessageSink : public lib::MessageSink {
 public:
  void Deliver(lib::MessageBox box) override;
  static SessionMessageSink& Instance();
};

// The web form of a library box: caption, text, direction, buttons in reading order, the default button,
// and the answer (Yes or Ok counts as yes).
web::MessageBox ToWebMessageBox(lib::MessageBox box);

}  // namespace core
