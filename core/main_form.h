// The main form: the first page of every session. Header with the clinic's name, the login and language
// buttons; after login, a bar of sections that each open a panel of screen buttons; a footer with the
// clinic's address. Every screen of the program is reached from here, through the openers of the other
// subsystems (service_openers.h) and the named commands.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/interned_text.h"
#include "core/service_registry.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/form.h"

namespace web {
class Button;
class Image;
class Label;
class Panel;
class Timer;
}  // namespace web

namespace core {

class TMainForm : public web::Form {
 public:
  explicit TMainForm(web::Session& session);

  // Header and footer.
  web::Image* ImgLogo = nullptr;
  web::Label *xappName = nullptr, *xFirmName = nullptr, *xLogedin = nullptr;
  web::Button *btnLogin = nullptr, *UniSpeedButton1 = nullptr;
  web::Label *xFirmName2 = nullptr, *Adress = nullptr, *Phone = nullptr, *Fax = nullptr;
  // Section bar (shown after login) and the five panels of screen buttons.
  web::Panel* PF1 = nullptr;
  web::Button *btnc_Setupdata = nullptr, *btnc_Systemcontrol = nullptr, *btnc_Reports = nullptr,
              *btnc_Transactions = nullptr, *btnc_Utils = nullptr, *btn_Financials = nullptr,
              *UniImage1 = nullptr;
  web::Panel *scr2 = nullptr, *scr3 = nullptr, *scr4 = nullptr, *scr5 = nullptr, *Scf5 = nullptr;
  web::Panel* pnlWelcome = nullptr;
  web::Timer* Timer1 = nullptr;
  lib::Tx60MsgHolder Fx{"Fx", "TMainForm"};

  // The screen buttons of a panel, in their order.
  std::vector<web::Button*> PanelButtons(const web::Panel* panel) const;

  // Handlers (the buttons call them; tests and other screens may too).
  void UniFormShow();
  void btnLoginClick();
  void UniSpeedButton1Click();  // language switch, asked first while a user is logged in
  void UniImage1Click();        // log off
  void ShowSection(web::Panel* panel);
  void Timer1Timer();
  void RecalculateLedgers();
  void ResetFixedListsClick();
  void RepairDatabaseClick();
  void CompanyClaimClick();

 private:
  using Action = void (*)();
  struct Tile {
    const char* name;
    const char* english;
    const char* arabic;
    const char* glyph;
  };
  web::Panel* addSection(const char* name, web::Text caption);
  web::Button* addTile(web::Panel* panel, const Tile& tile);
  // A button that opens a screen: its panel hides first, then the action runs. The button needs the Open
  // right of openKey (none when empty).
  web::Button* addOpener(web::Panel* panel, const Tile& tile, Action action, std::string_view openKey = {});
  // The same running a service; the button needs the Open right its screen's own opener checks.
  web::Button* addOpener(web::Panel* panel, const Tile& tile, const Service<void()>& opener);
  // A button that runs the named command kept in its hint (Tag 100); it needs the Open right of openKey.
  web::Button* addCommand(web::Panel* panel, const Tile& tile, const char* command, std::string_view openKey);
  web::Button* addCommand(web::Panel* panel, const Tile& tile, const Service<void()>& command);
  // The button shows only to users holding the Open right of the key (an empty key: to everybody).
  void needOpenRight(web::Button* button, std::string_view key);
  void buildHeader();
  void buildSections();
  void buildPanels();
  void buildFooter();
  void fillFirmTexts();
  void afterLogin(int modalResult);
  // Stores the other language for this client and starts a new session in it.
  void SwitchLanguage();
  // After login: the screen buttons the user may open, and the sections that keep at least one.
  void showPermittedButtons();

  // The screen buttons that need an Open right, with its key (shared by every session's form).
  std::vector<std::pair<web::Button*, InternedText>> openRights_;
  bool mailCheckRunning_ = false;
};

}  // namespace core
