// How every screen reports problems and refusals: a message box in the browser of the calling session,
// optionally followed by the silent abort that ends the event being handled. Boxes never wait for the user:
// they travel with the response of the current request.
//
// Texts are already in the session's language (callers choose with LangText); the form argument names the
// screen the box belongs to, the session's main page when null.
#pragma once

#include <exception>
#include <string_view>

#include "platform/web/text.h"

namespace web {
class Form;
}

namespace core {

// An error box with one OK button. Never throws; outside a browser session the text goes to the log.
void ShowMsg(web::Form* Form, std::string_view Text);
void ShowMainMsg(std::string_view Text);
void ShowFormMsg(web::Form* Form, std::string_view Text);
// ShowMsg, then the silent abort: the standard refusal of a handler.
[[noreturn]] void ShowMsgAndAbort(std::string_view Text, web::Form* Form = nullptr);
// A failure the user must hear of (a database or file error a handler caught): its detail goes to the log
// under a reference number, and the box says plainly what happened, with that number, in the session's
// language (web::Session::reportFailure), never in the failure's own words (SQL, paths, a library's texts).
// Where names what was being done, for the log. Never throws.
// Unexpected, when given, is what the user hears of a failure of no known kind ("The data could not be
// read.").
void ShowFailure(web::Form* Form, const std::exception& e, std::string_view Where,
                 const web::Text& Unexpected = {});
// The same sentence for a caller that hands it back (a save's bilingual result) instead of showing it.
web::Text FailureMessage(const std::exception& e, std::string_view Where, const web::Text& Unexpected = {});
// An information box with one OK button, then the silent abort.
[[noreturn]] void ShowInfoAndAbort(std::string_view Text, web::Form* Form = nullptr);
// In an Arabic session a few fixed English texts are shown in Arabic (exact match); then the silent abort.
[[noreturn]] void TranslateAndAbort(std::string_view Text, web::Form* Form);
// The Arabic twin TranslateAndAbort shows for Text, or Text itself.
std::string_view TranslateFixedText(std::string_view Text, bool arabic);

// The outside drug database was a desktop program on the server machine; there is none here, so the user
// is told so plainly.
void OpenDrugDatabase();

}  // namespace core
