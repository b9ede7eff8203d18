#include "core/start_form.h"

#include "core/data_folder.h"
#include "core/form_setup.h"
#include "core/log_file.h"
#include "core/main_form.h"
#include "core/session_message_sink.h"
#include "core/uni_main_module.h"
#include "library/bidi_mode.h"
#include "library/message_boxes.h"
#include "library/program_paths.h"
#include "platform/web/button.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/web_config.h"

namespace core {

TStartForm::TStartForm(web::Session& session) : web::Form(session, "TStartForm") {
  setPlacement(Placement::Page);
  setCaption({.en = "Sorvaldi web 5.0", .ar = "سورفالدي ويب 5.0"});
  auto* header =
      add<web::Panel>("FormCap", web::Align::Top, web::Text{.en = "Sorvaldinet", .ar = "سورفالدي نت"});
  header->setStyle(web::Panel::Style::Title);
  auto* body = add<web::Panel>("pnlBody", web::Align::Client);
  body->setVertical(true);
  body->setStyle(web::Panel::Style::Card);
  lblTitle = body->add<web::Label>(
      "lblTitle", web::Text{.en = "Clinic management system", .ar = "نظام إدارة العيادات والمجمعات الطبية"});
  lblTitle->setStyle(web::Label::Style::Title);
  auto* buttons = body->add<web::Panel>("pnlLanguage");
  btnEnglish = buttons->add<web::Button>("btnEnglish", web::Text::Same("English"));
  btnArabic = buttons->add<web::Button>("btnArabic", web::Text::Same("عربي"));
  btnEnglish->OnClick.connect([this](web::Button*) { LanguageClick(false); });
  btnArabic->OnClick.connect([this](web::Button*) { LanguageClick(true); });
  SetupForm(*this);
}

void TStartForm::LanguageClick(bool arabic) {
  TUniMainModule* module = UniMainModule();
  if (!module) return;
  module->IsArabic = arabic;
  module->SaveLanguage(arabic);
}

void ConfigureSessions(web::WebConfig& config) {
  config.aroundRequest = [](web::Session& session, const std::function<void()>& run) {
    // The library's boxes raised while this request runs go to this session's browser.
    lib::ScopedMessageSink sink(&SessionMessageSink::Instance());
    // ... in this session's language and direction, whatever another session chose.
    lib::ScopedThreadDirection direction([&session] { return session.isArabic(); });
    // The database connection the request borrowed goes back to the pool when it ends, however it ends:
    // an idle session holds none.
    struct GiveBack {
      web::Session& session;
      ~GiveBack() {
        if (auto* module = session.find<TUniMainModule>()) module->Conn.ReleaseLease();
      }
    } giveBack{session};
    run();
  };
  // The detail of a failure shown to a user goes to the log of the session's data folder, under the
  // reference the user was given.
  config.log = [](web::Session& session, const std::string& line) {
    const auto* module = session.find<TUniMainModule>();
    WriteLogIn(module != nullptr ? module->DataFolder : ReadDataFolder(lib::AppPath()), line);
  };
  config.onSessionStart = [](web::Session& session) {
    session.get<TUniMainModule>();
    session.get<TMainForm>().Show();
  };
}

}  // namespace core
