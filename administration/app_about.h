// TAppAbout: the program's name and version, and the deploying organisation's details (set in the
// "About" section of Sorvaldinet.ini: Rights, Address, Support; nothing shown when unset).
#pragma once

#include "platform/web/form.h"

namespace web {
class Label;
class Session;
}  // namespace web

namespace admin {

class TAppAbout : public web::Form {
 public:
  explicit TAppAbout(web::Session& session);
  web::Label *xappName = nullptr, *LVer = nullptr;
};

void ShowAppAbout();

}  // namespace admin
