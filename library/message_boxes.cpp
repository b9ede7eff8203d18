/*
 * Builds message boxes and hands each one to the calling thread's sink, or to a fallback when none
 * is installed. The public calls fill a box through Q11Box or Q60Box, which settle its direction
 * and language, then add the buttons and pass it to Deliver. The sink pointer is per thread, so a
 * box raised on another thread does not reach a sink installed here. The Abort variants deliver
 * their box first and then call web::Abort.
 */
#include "library/message_boxes.h"

#include <cstdio>
#include <exception>

#include "library/text_routines.h"
#include "library/trace_log.h"
#include "library/utf16.h"
#include "platform/failure/failure.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"

namespace lib {

namespace {

thread_local MessageSink* current_sink = nullptr;

// Without a sink (start-up, batch work, tests that install none) the box goes to the trace log as one line
// and a question takes its default answer, as if the user had pressed Enter.
void DeliverWithoutSink(MessageBox& box) {
  std::string line = "[" + box.caption + "] ";
  // Dropping "\r" and turning "\n" into a space logs "a\r\nb" as "a b", with one space and not
  // two.
  for (char c : box.text) {
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  // The line goes to stderr when the log fails, so that a question below still gets its answer.
  try {
    TraceLog(line);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s (trace log not written: %s)\n", line.c_str(), e.what());
  }
  // Error boxes leave answer empty, and calling an empty std::function throws.
  if (box.answer) {
    box.answer(box.defaultButton == MessageButton::Yes || box.defaultButton == MessageButton::Ok);
  }
}

void Deliver(MessageBox box) {
  if (MessageSink* sink = current_sink) {
    sink->Deliver(std::move(box));
  } else {
    DeliverWithoutSink(box);
  }
}

MessageBoxButton Button(MessageButton id, bool arabic) {
  switch (id) {
    case MessageButton::Ok:
      return {id, arabic ? "موافق" : "Ok"};
    case MessageButton::Cancel:
      return {id, arabic ? "إهمال" : "Cancel"};
    case MessageButton::Yes:
      return {id, arabic ? "نعم" : "Yes"};
    case MessageButton::No:
      return {id, arabic ? "لا" : "No"};
  }
  return {id, ""};
}

// A box of the Q11 family: Arabic captions, mirrored layout and bold text when the program reads right to
// left.
MessageBox Q11Box(MessageKind kind, std::string_view msg) {
  const bool rtl = IsProgramRightToLeft();
  MessageBox box;
  box.kind = kind;
  box.text = std::string(msg);
  box.rightToLeft = rtl;
  box.boldText = rtl;
  return box;
}

// A box of the Q60 family: its language follows the letters of the message.
MessageBox Q60Box(MessageKind kind, std::string_view caption_a, std::string_view caption_e, std::string text,
                  bool arabic) {
  MessageBox box;
  box.kind = kind;
  box.caption = std::string(arabic ? caption_a : caption_e);
  box.text = std::move(text);
  box.rightToLeft = arabic;
  return box;
}

// Yes is listed first whatever the default is; defaultYes changes only which button Enter presses.
void YesNo(MessageBox& box, bool arabic, bool defaultYes, Answer answer) {
  box.buttons = {Button(MessageButton::Yes, arabic), Button(MessageButton::No, arabic)};
  box.defaultButton = defaultYes ? MessageButton::Yes : MessageButton::No;
  box.answer = std::move(answer);
}

void Question60(std::string_view msg, bool appendSure, bool defaultYes, Answer answer) {
  // Decided once from the bare message, so the appended line, the caption and the buttons all
  // share its language.
  const bool arabic = HasArabicChar(msg);
  std::string text(msg);
  if (appendSure) text += arabic ? "\r\nهل أنت متأكد ؟" : "\r\nAre you sure ?";
  MessageBox box = Q60Box(MessageKind::Question, " تنبيه ", " Alert ", std::move(text), arabic);
  YesNo(box, arabic, defaultYes, std::move(answer));
  Deliver(std::move(box));
}

}  // namespace

MessageSink* CurrentMessageSink() {
  return current_sink;
}

// The caller must put the returned pointer back when it is done, as ScopedMessageSink does; that
// is what lets sinks nest.
MessageSink* SetMessageSink(MessageSink* sink) {
  MessageSink* previous = current_sink;
  current_sink = sink;
  return previous;
}

void ShowError(std::string_view msg, const FocusAction& focus) {
  // Returning here also skips focus, which runs only after a box has been delivered.
  if (SameText(msg, "Operation aborted")) return;
  MessageBox box = Q11Box(MessageKind::Error, msg);
  box.caption = box.rightToLeft ? "خطأ" : "Error";
  box.buttons = {Button(MessageButton::Ok, box.rightToLeft)};
  box.defaultButton = MessageButton::Ok;
  Deliver(std::move(box));
  if (focus) {
    try {
      focus();
    } catch (...) {
      // A control that cannot take the focus just now is no reason to lose the message's operation.
    }
  }
}

// With "Operation aborted" no box is shown, but web::Abort is still called, because ShowError
// merely returns early.
void ShowErrorAbort(std::string_view msg, const FocusAction& focus) {
  ShowError(msg, focus);
  web::Abort();
}

void SelectYes(std::string_view msg, bool defaultYes, Answer answer) {
  MessageBox box = Q11Box(MessageKind::Question, msg);
  box.caption = box.rightToLeft ? "تنبيه" : "Alert";
  YesNo(box, box.rightToLeft, defaultYes, std::move(answer));
  Deliver(std::move(box));
}

void ErrorBox(std::string_view msg) {
  const bool arabic = HasArabicChar(msg);
  MessageBox box = Q60Box(MessageKind::Error, " خطأ ", " Error ", std::string(msg), arabic);
  box.buttons = {Button(MessageButton::Ok, arabic)};
  box.defaultButton = MessageButton::Ok;
  Deliver(std::move(box));
}

void FailureBox(const std::exception& e, std::string_view text) {
  // The session turns the failure's kind and text into a report, and pick chooses the sentence to
  // show from it. ErrorBox then takes caption and direction from the letters of that sentence, not
  // from those of text.
  if (web::Session* session = web::Session::current()) {
    ErrorBox(session->pick(session->reportFailure(failure::Error(failure::KindOf(e), std::string(text)))));
    return;
  }
  ErrorBox(text);
}

void ErrorBoxAbort(std::string_view msg) {
  ErrorBox(msg);
  web::Abort();
}

// The mode picks the text only. Caption, button and layout still follow the letters of the chosen
// text, so a textA without Arabic letters gives an English box even in RightToLeft mode.
void ErrorBoxLang(std::string_view textA, std::string_view textE, BiDiMode mode) {
  ErrorBox(mode == BiDiMode::RightToLeft ? textA : textE);
}

void ErrorBoxLangAbort(std::string_view textA, std::string_view textE, BiDiMode mode) {
  ErrorBoxLang(textA, textE, mode);
  web::Abort();
}

void ConfirmSure(std::string_view msg, bool defaultYes, Answer answer) {
  Question60(msg, true, defaultYes, std::move(answer));
}

void Confirm(std::string_view msg, bool defaultYes, Answer answer) {
  Question60(msg, false, defaultYes, std::move(answer));
}

// NextCodePoint moves pos past each character it reads, which is what ends the loop. One matching
// character is enough. Arabic-Indic digits (U+0660 to U+0669) lie outside the ranges, so a message
// made only of them, like an empty one, counts as not Arabic and gets an English box.
bool HasArabicChar(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t c = NextCodePoint(text, pos);
    if ((c >= 0x0621 && c <= 0x063A) || (c >= 0x0640 && c <= 0x064A) || c == 0x00D7) return true;
  }
  return false;
}

}  // namespace lib
