// The report viewer: a window captioned "Report" showing one PDF of the session through a URL frame, with a
// close button on top. Each printout opens a new one.
#pragma once

#include "platform/web/form.h"

namespace web {
class Panel;
class SpeedButton;
class UrlFrame;
}  // namespace web

namespace core {

class TFormUrlView : public web::Form {
 public:
  explicit TFormUrlView(web::Session& session);

  web::Panel* PanelBotton = nullptr;
  web::SpeedButton* btnClose = nullptr;
  web::UrlFrame* URLFrame = nullptr;

 private:
  void UniFormShow();
};

}  // namespace core
