// The first page of a session until the main form takes its place: the product's title and the two
// language buttons (the choice is kept per client machine and restarts the session in that language).
#pragma once

#include "platform/web/form.h"

namespace web {
class Button;
class Label;
struct WebConfig;
}  // namespace web

namespace core {

class TStartForm : public web::Form {
 public:
  explicit TStartForm(web::Session& session);

  web::Label* lblTitle = nullptr;
  web::Button *btnEnglish = nullptr, *btnArabic = nullptr;

 private:
  void LanguageClick(bool arabic);
};

// Wires the web layer's session hooks: every new session gets its TUniMainModule (data folder, language)
// and its first page.
void ConfigureSessions(web::WebConfig& config);

}  // namespace core
