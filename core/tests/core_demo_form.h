// The page the core's browser tests drive: buttons that open the shared dialogs (calendar, value prompt,
// date range, Yes/No question, error box) and labels that show what each dialog answered.
#pragma once

#include "platform/web/form.h"

namespace web {
class Label;
}

namespace core_demo {

class TCoreDemoForm : public web::Form {
 public:
  explicit TCoreDemoForm(web::Session& session);

  web::Label *lblDate = nullptr, *lblValue = nullptr, *lblRange = nullptr, *lblAnswer = nullptr;

 private:
  void OpenCalendar(bool hijri);
  void AskValue();
  void AskRange();
  void AskYesNo();
  void LanguageClick(bool arabic);
};

// Session hooks of the test server: the core's session set-up, a logged-in test user (the shared prompts
// open only for one) and this page as the first page.
void StartSession(web::Session& session);

}  // namespace core_demo
