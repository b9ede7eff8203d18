/*
 * Turns a library message box into its web form and hands it to the session current on the calling
 * thread. With no session there, the box goes to the trace log and its question is answered at
 * once. On either path the reply shrinks to the single bool that the box's answer function takes,
 * and that function may be empty for a plain notice.
 */
#include "core/session_message_sink.h"

#include <string>
#include <utility>

#include "library/trace_log.h"
#include "platform/web/message_box.h"
#include "platform/web/session.h"

namespace core {
namespace {

int ResultOf(lib::MessageButton button) {
  switch (button) {
    case lib::MessageButton::Ok:
      return web::mrOk;
    case lib::MessageButton::Cancel:
      return web::mrCancel;
    case lib::MessageButton::Yes:
      return web::mrYes;
    case lib::MessageButton::No:
      return web::mrNo;
  }
  return web::mrOk;
}

web::BoxKind KindOf(lib::MessageKind kind) {
  switch (kind) {
    case lib::MessageKind::Error:
      return web::BoxKind::Error;
    case lib::MessageKind::Question:
      return web::BoxKind::Confirmation;
    case lib::MessageKind::Info:
      return web::BoxKind::Information;
  }
  return web::BoxKind::Error;
}

}  // namespace

web::MessageBox ToWebMessageBox(lib::MessageBox box) {
  web::MessageBox out;
  out.kind = KindOf(box.kind);
  // The library has already chosen the language of its texts.
  out.title = web::Text::Same(box.caption);
  out.text = web::Text::Same(box.text);
  out.rightToLeft = box.rightToLeft;
  out.buttons.clear();
  for (const auto& button : box.buttons) out.buttons.push_back(ResultOf(button.id));
  // A box that names no buttons still gets one, so the user has something to press.
  if (out.buttons.empty()) out.buttons.push_back(web::mrOk);
  out.defaultButton = ResultOf(box.defaultButton);
  if (box.answer) {
    // The continuation moves into the callback because the user replies after Deliver has
    // returned. Cancel, No and other result codes arrive as false.
    out.callback = [answer = std::move(box.answer)](int result) {
      answer(result == web::mrYes || result == web::mrOk);
    };
  }
  return out;
}

void SessionMessageSink::Deliver(lib::MessageBox box) {
  if (web::Session* session = web::Session::current()) {
    session->messageBox(ToWebMessageBox(std::move(box)));
    return;
  }
  // No browser is waiting on this thread: keep the text, and let a question take its default answer.
  try {
    std::string line = "[" + box.caption + "] " + box.text;
    // Line breaks become blanks, so one box stays one line in the log.
    for (char& c : line) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    lib::TraceLog(line);
  } catch (...) {
  }
  // This stands after the catch-all, so a failure to log cannot leave the question unanswered. The
  // continuation runs here, before Deliver returns; a default of No or Cancel passes false.
  if (box.answer) {
    box.answer(box.defaultButton == lib::MessageButton::Yes || box.defaultButton == lib::MessageButton::Ok);
  }
}

SessionMessageSink& SessionMessageSink::Instance() {
  static SessionMessageSink sink;
  return sink;
}

}  // namespace core
