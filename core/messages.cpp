/*
 * Puts messages and failures in front of the user as boxes on a web session. The plain messages
 * all end in Show, which finds the session and hands it the box; ShowFailure first has the session
 * turn the exception into a sentence, then takes the same way. The variants that abort do so only
 * after Show has returned.
 */
#include "core/messages.h"

#include <string>

#include "core/log_file.h"
#include "core/uni_main_module.h"
#include "platform/failure/failure.h"
#include "platform/web/failure_text.h"
#include "platform/web/form.h"
#include "platform/web/message_box.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"

namespace core {
namespace {

// A form's own session wins over the current one; null means there is neither a form nor a current
// session.
web::Session* SessionOf(web::Form* form) {
  if (form) return &form->owner();
  return web::Session::current();
}

// Without a session only the English text is logged.
void Show(web::Form* form, const web::Text& text, web::BoxKind kind) {
  try {
    web::Session* session = SessionOf(form);
    if (!session) {
      WriteLog(text.en);
      return;
    }
    web::MessageBox box;
    box.kind = kind;
    box.text = text;
    box.buttons = {web::mrOk};
    box.defaultButton = web::mrOk;
    session->messageBox(std::move(box));
  } catch (...) {
    // A box that cannot be shown (a form being destroyed, say) must not change what the caller does next.
  }
}

}  // namespace

web::Text FailureMessage(const std::exception& e, std::string_view Where, const web::Text& Unexpected) {
  if (web::Session* session = web::Session::current()) return session->reportFailure(e, Where, Unexpected);
  // No browser session (a tool, a test): the same sentence, and the detail in the log.
  if (failure::KindOf(e) == failure::Kind::Refusal) return web::Text::Same(e.what());
  // One reference goes into both the log line and the sentence, so the number a user quotes leads
  // to the logged detail.
  const std::string reference = web::NewFailureReference();
  WriteLog(web::FailureLogLine(reference, Where, e.what()));
  return web::FailureText(failure::KindOf(e), reference, Unexpected);
}

void ShowFailure(web::Form* Form, const std::exception& e, std::string_view Where,
                 const web::Text& Unexpected) {
  try {
    web::Session* session = SessionOf(Form);
    if (!session) {
      FailureMessage(e, Where, Unexpected);  // logs the detail; there is nobody to tell
      return;
    }
    // The session that reports the failure is the one that shows the box, even when Form belongs
    // to a session other than the current one.
    Show(Form, session->reportFailure(e, Where, Unexpected), web::BoxKind::Error);
  } catch (...) {
    // As ShowMsg: a box that cannot be shown must not change what the caller does next.
  }
}

void ShowMsg(web::Form* Form, std::string_view Text) {
  Show(Form, web::Text::Same(std::string(Text)), web::BoxKind::Error);
}

void ShowMainMsg(std::string_view Text) {
  ShowMsg(nullptr, Text);
}

void ShowFormMsg(web::Form* Form, std::string_view Text) {
  ShowMsg(Form, Text);
}

// The abort stays outside Show, whose catch (...) would swallow an exception thrown there.
void ShowMsgAndAbort(std::string_view Text, web::Form* Form) {
  ShowMsg(Form, Text);
  web::Abort();
}

void ShowInfoAndAbort(std::string_view Text, web::Form* Form) {
  Show(Form, web::Text::Same(std::string(Text)), web::BoxKind::Information);
  web::Abort();
}

// The result points into the static table or into the caller's own text, so Text must outlive it.
std::string_view TranslateFixedText(std::string_view Text, bool arabic) {
  if (!arabic) return Text;
  struct Fixed {
    std::string_view en;
    std::string_view ar;
  };
  // Keys match character for character, spelling slips included: correcting one here alone would
  // leave callers that pass the old spelling with English text.
  static constexpr Fixed kTable[] = {
      {.en = "Port already used by another program", .ar = "رقم البورت مشغول بواسطة برنامج اخر"},
      {.en = "You have no premission to do this task", .ar = "ليس لديك الصلاحية لتنفيذ هذا الامر"},
      {.en = "Select directory", .ar = "اختيار مجلد"},
      {.en = "You do not have permission to do this task", .ar = "ليس لديك الصلاحية لعمل هذه الوظيفة"},
      {.en = "Data Already used.It will not be deleted", .ar = "البيان مستخدم بالفعل . لن يتم حذف البيان"},
  };
  for (const auto& [english, arabicText] : kTable) {
    if (Text == english) return arabicText;
  }
  return Text;
}

void TranslateAndAbort(std::string_view Text, web::Form* Form) {
  ShowMsgAndAbort(TranslateFixedText(Text, CurrentIsArabic()), Form);
}

void OpenDrugDatabase() {
  ShowMainMsg(CurrentIsArabic() ? "قاعدة بيانات الأدوية غير متاحة على هذا النظام."
                                : "The drug database is not available on this system.");
}

}  // namespace core
