// The library's message boxes. A box never blocks: it is described and handed to the current thread's
// message sink, which the web session installs while it runs a request; a question carries a continuation
// that the sink calls once the user has answered. With no sink installed the box is written to the trace log
// and a question is answered at once with its default button (there is nobody to ask).
//
// Two families: the Q11 boxes (ShowError, SelectYes) follow the program-wide reading direction; the Q60 boxes
// (ErrorBox, Confirm, ConfirmSure) choose Arabic or English by the letters of the message itself.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/bidi_mode.h"

namespace lib {

enum class MessageKind { Error, Question, Info };
enum class MessageButton { Ok, Cancel, Yes, No };

struct MessageBoxButton {
  MessageButton id;
  std::string caption;
};

struct MessageBox {
  MessageKind kind = MessageKind::Error;
  std::string caption;
  std::string text;
  bool rightToLeft = false;  // mirrored layout, right-aligned text
  bool boldText = false;
  // In reading order: the first button is leftmost in a left-to-right box, rightmost in a right-to-left one.
  std::vector<MessageBoxButton> buttons;
  MessageButton defaultButton = MessageButton::Ok;  // the one Enter presses
  // Questions only: called once with true when the user chose Yes (or Ok), false for No, Cancel or a box
  // closed any other way.
  std::function<void(bool yes)> answer;
};

// Where boxes go: the web session implements this and shows the box in the browser.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Deliver(MessageBox box) = 0;
};

// The calling thread's sink (nullptr: none). Not owned.
MessageSink* CurrentMessageSink();
// Installs a sink for the calling thread and returns the one it replaces.
MessageSink* SetMessageSink(MessageSink* sink);

// Installs a sink for the lifetime of the guard, then puts back the previous one.
class ScopedMessageSink {
 public:
  explicit ScopedMessageSink(MessageSink* sink) : previous_(SetMessageSink(sink)) {}
  ~ScopedMessageSink() { SetMessageSink(previous_); }
  ScopedMessageSink(const ScopedMessageSink&) = delete;
  ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

 private:
  MessageSink* previous_;
};

using Answer = std::function<void(bool yes)>;
// Moves the input focus to the control that relates to an error (a field's editor, a window control).
using FocusAction = std::function<void()>;

// Q11 family.
// Shows Msg in an error box captioned "Error" ("خطأ" when right-to-left); a message equal to
// "Operation aborted" in any letter case shows nothing. Then runs focus, ignoring any failure of it.
void ShowError(std::string_view msg, const FocusAction& focus = nullptr);
[[noreturn]] void ShowErrorAbort(std::string_view msg, const FocusAction& focus = nullptr);
// Yes/No question captioned "Alert" ("تنبيه" when right-to-left).
void SelectYes(std::string_view msg, bool defaultYes, Answer answer);

// Q60 family.
void ErrorBox(std::string_view msg);
// A failure caught by the library (a database or file error), told as Text (its words and the statement):
// in a browser session an ErrorBox of the plain sentence the failure's kind gives, in the session's
// language, naming the reference under which Text goes to the log (web::Session::reportFailure), since an
// engine's words and SQL mean nothing to a user; outside one (a tool) the ErrorBox of Text itself.
void FailureBox(const std::exception& e, std::string_view text);
[[noreturn]] void ErrorBoxAbort(std::string_view msg);
void ErrorBoxLang(std::string_view textA, std::string_view textE, BiDiMode mode);
[[noreturn]] void ErrorBoxLangAbort(std::string_view textA, std::string_view textE, BiDiMode mode);
// Msg followed by a line asking "Are you sure ?" (or its Arabic twin).
void ConfirmSure(std::string_view msg, bool defaultYes, Answer answer);
// Msg alone as a Yes/No question.
void Confirm(std::string_view msg, bool defaultYes, Answer answer);

// True when Text (UTF-8) holds a letter of U+0621..U+063A, U+0640..U+064A or the sign U+00D7.
bool HasArabicChar(std::string_view text);

}  // namespace lib
