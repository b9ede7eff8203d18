/*
 * Builds a closable report window, with a toolbar holding the close button above a URL frame that
 * fills the rest, and closes it on show when no user is logged in.
 */
#include "core/form_url_view.h"

#include "core/form_setup.h"
#include "core/uni_main_module.h"
#include "platform/web/panel.h"
#include "platform/web/speed_button.h"
#include "platform/web/url_frame.h"

namespace core {

TFormUrlView::TFormUrlView(web::Session& session) : web::Form(session, "TFormUrlView") {
  setCaption({.en = "Report", .ar = "تقرير"});
  setPlacement(Placement::Window);
  setClosable(true);  // Escape closes it
  setWidth(800);
  setHeight(426);
  PanelBotton = add<web::Panel>("PanelBotton", web::Align::Top);
  PanelBotton->setStyle(web::Panel::Style::Toolbar);
  btnClose = PanelBotton->add<web::SpeedButton>("btnClose", web::Text{.en = "Close", .ar = "خروج"});
  btnClose->setHint(web::Text{.en = "Close [ESC]", .ar = "خروج [ESC]"});
  btnClose->OnClick.connect([this](web::Button*) { Close(); });
  URLFrame = add<web::UrlFrame>("URLFrame");
  URLFrame->setAlign(web::Align::Client);
  // Runs after the controls are added because it walks the form's components: the name btnClose
  // contains "close", which selects Exit.svg if that file exists.
  SetupForm(*this);
  OnShow.connect([this] { UniFormShow(); });
}

// Reports are for logged-in users only; a viewer opened without one closes at once.
void TFormUrlView::UniFormShow() {
  auto* m = UniMainModule();
  // The null test comes first, since outside a session there is no module to read.
  if (!m || m->UserInfo.User_id == 0) Close();
}

}  // namespace core
