/*
 * Builds a modal box with fixed name and version labels first, then the deployer's lines from the
 * ini file, then a bottom button that closes it. The constructor makes all the controls before it
 * hands the form to SetupForm; ShowAppAbout takes the form from the current session and shows it.
 */
#include "administration/app_about.h"

#include <string>

#include "core/form_setup.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "platform/web/button.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace admin {

TAppAbout::TAppAbout(web::Session& session) : web::Form(session, "TAppAbout") {
  setCaption({.en = "About", .ar = "معلومات"});
  auto* body = add<web::Panel>("pnlBody", web::Align::Client);
  xappName = body->add<web::Label>("xappName",
                                   web::Text{.en = "Sorvaldi System", .ar = "نظام حسابات المرضى والعيادات"});
  xappName->setStyle(web::Label::Style::Title);
  LVer = body->add<web::Label>("LVer", web::Text{.en = "Ver: 5.0.22", .ar = "الإصدار: 5.0.22"});
  // Without a main module the ini name stays empty, and the loop below then adds no label.
  core::TUniMainModule* m = core::UniMainModule();
  std::string ini = m ? m->IniFileName() : std::string();
  int line = 0;
  for (const char* key : {"Rights", "Address", "Support"}) {
    std::string text = ini.empty() ? "" : lib::ReadIniValue(ini, "About", key, "");
    // Counts only the lines shown: with Rights unset and Address set, Address becomes lblInfo1.
    if (!text.empty()) body->add<web::Label>("lblInfo" + std::to_string(++line), web::Text::Same(text));
  }
  auto* buttons = add<web::Panel>("pnlButtons", web::Align::Bottom);
  auto* ok = buttons->add<web::Button>("btnOk", web::Text{.en = "Ok", .ar = "موافق"});
  ok->setDefault(true);
  ok->setCancel(true);
  ok->OnClick.connect([this](web::Button*) { Close(web::mrOk); });
  core::SetupForm(*this);
}

void ShowAppAbout() {
  web::CurrentSession().get<TAppAbout>().ShowModal();
}

}  // namespace admin
