/*
 * Builds the main page and takes a session from the welcome card to the permitted menus. The
 * constructor lays out the header, section bar, footer and drop-down panels, and notes each tile
 * that has an open key in openRights_. A successful login walks that list to show or hide tiles,
 * then derives from what is left which section buttons appear. Tiles run a service, a command by
 * name or a handler of this form, while a timer checks whether the day's automatic mail run is
 * due. User, settings and connection live in the module, which handlers fetch anew from
 * UniMainModule() instead of keeping a pointer.
 */
#include "core/main_form.h"

#include "core/app_format_settings.h"
#include "core/app_settings.h"
#include "core/form_setup.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/named_commands.h"
#include "core/screen_rights.h"
#include "core/service_openers.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/web/button.h"
#include "platform/web/image.h"
#include "platform/web/label.h"
#include "platform/web/message_box.h"
#include "platform/web/panel.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"
#include "platform/web/timer.h"

namespace core {

namespace {
// The items of the screen's message holder, by what they say.
enum MainFormItem { kAskRecalculateLedgers = 10, kLedgersRecalculated = 11, kLedgersNotRecalculated = 12 };
}  // namespace
namespace {

// Marks a button whose hint holds a command name; the click handler in addCommand tests it before
// passing the hint to CallProc.
constexpr int kCommandTag = 100;
constexpr int kTileWidth = 320;

// "hh:mm" as hhmm; -1 when the text is no time of day.
int TimeOfDay(const std::string& text) {
  // Splits at the first colon, so the hour may have one digit or two: "7:05" gives 705.
  auto colon = text.find(':');
  if (colon == std::string::npos) return -1;
  int hours = 0, minutes = 0;
  if (!lib::TryTextToInt(text.substr(0, colon), hours) ||
      !lib::TryTextToInt(text.substr(colon + 1), minutes)) {
    return -1;
  }
  // Checked before the two parts are joined: "9:75" would otherwise become 975, a number that
  // looks like a time but lies between 9:59 and 10:00.
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return -1;
  // The joined number keeps the order of the day (9:30 is 930, 14:05 is 1405), so times compare
  // with a plain less-than. Differences between two such numbers are not minutes.
  return hours * 100 + minutes;
}

// Counts only a session with a non-zero User_id. An employee login that leaves User_id at 0 is
// accepted by afterLogin but is not a login here, so it gets no language question and no automatic
// mail run.
bool LoggedIn() {
  auto* module = UniMainModule();
  return module && module->UserInfo.User_id != 0;
}

}  // namespace

TMainForm::TMainForm(web::Session& session) : web::Form(session, "TMainForm") {
  setPlacement(Placement::Page);
  setCaption({.en = "Sorvaldi web 5.0", .ar = "سورفالدي ويب 5.0"});
  Fx.Add(kAskRecalculateLedgers, "سيتم اعاده حساب رصيد عميل (عملاء).",
         "Customer(s) ledger will be recalculated.");
  Fx.Add(kLedgersRecalculated, "تم اعادة حساب أرصدة العملاء.",
         "The customers' ledgers have been recalculated.");
  Fx.Add(kLedgersNotRecalculated,
         "تعذر اعادة حساب أرصدة العملاء:", "The customers' ledgers could not be recalculated:");

  buildHeader();
  buildSections();
  buildFooter();
  buildPanels();
  // The list is complete once buildPanels has run and does not grow afterwards, so its spare
  // capacity is given back; each session has a form of its own.
  openRights_.shrink_to_fit();

  Timer1 = add<web::Timer>("Timer1", 1000);
  Timer1->OnTimer.connect([this](web::Timer*) { Timer1Timer(); });
  // Connecting the database and loading the settings wait for the form to be shown, so the
  // constructor builds its controls without needing either.
  OnShow.connect([this] { UniFormShow(); });

  SetupForm(*this);
}

void TMainForm::buildHeader() {
  auto* header = add<web::Panel>("pnlHeader", web::Align::Top);
  header->setStyle(web::Panel::Style::Title);
  ImgLogo = header->add<web::Image>("ImgLogo");
  ImgLogo->setPicture("logo.svg");
  ImgLogo->setWidth(44);
  ImgLogo->setHeight(44);
  ImgLogo->setStretch(true);
  auto* titles = header->add<web::Panel>("pnlTitles");
  titles->setVertical(true);
  xappName = titles->add<web::Label>(
      "xappName", web::Text{.en = "Sorvaldi  Management System", .ar = "نظام حسابات المرضى والعيادات"});
  xappName->setStyle(web::Label::Style::Title);
  // Left without a caption: the firm's name is known only after the settings are loaded, and
  // fillFirmTexts puts it in.
  xFirmName = titles->add<web::Label>("xFirmName");
  xFirmName->setStyle(web::Label::Style::Strong);

  auto* account = header->add<web::Panel>("pnlAccount", web::Align::Right);
  // Empty until afterLogin writes who is logged in; a failed or cancelled login empties it again.
  xLogedin = account->add<web::Label>("xLogedin");
  xLogedin->setStyle(web::Label::Style::Note);
  btnLogin = account->add<web::Button>("btnLogin", web::Text{.en = "Log  in ", .ar = "دخول "});
  btnLogin->setGlyph("login.svg");
  btnLogin->setDefault(true);
  btnLogin->OnClick.connect([this](web::Button*) { btnLoginClick(); });
  // The button names the other language, in that language: its languages swapped on purpose.
  UniSpeedButton1 = account->add<web::Button>("UniSpeedButton1", web::Text{.en = "عربى", .ar = "English"});
  UniSpeedButton1->setGlyph("language.svg");
  UniSpeedButton1->OnClick.connect([this](web::Button*) { UniSpeedButton1Click(); });
}

void TMainForm::buildSections() {
  PF1 = add<web::Panel>("PF1", web::Align::Top);
  PF1->setStyle(web::Panel::Style::Toolbar);
  // The bar stays hidden until afterLogin has set which of its buttons may show. Nothing here
  // hides it again, since logging off restarts the session.
  PF1->setVisible(false);
  auto section = [this](const char* name, web::Text caption, const char* glyph) {
    auto* b = PF1->add<web::Button>(name, std::move(caption));
    b->setGlyph(glyph);
    return b;
  };
  btnc_Setupdata = section("btnc_Setupdata", {.en = "Setup data", .ar = "التجهيز"}, "setup.svg");
  btnc_Transactions =
      section("btnc_Transactions", {.en = "Transactions", .ar = "الاجراءات"}, "transactions.svg");
  btn_Financials = section("btn_Financials", {.en = "Financials", .ar = "الماليات"}, "financials.svg");
  btnc_Reports = section("btnc_Reports", {.en = "Reports", .ar = "تقارير"}, "print.svg");
  btnc_Systemcontrol =
      section("btnc_Systemcontrol", {.en = "System control", .ar = "اعدادت عامة"}, "system.svg");
  btnc_Utils = section("btnc_Utils", {.en = "Utils", .ar = "وظائف اخرى"}, "utils.svg");
  UniImage1 = section("UniImage1", {.en = "Log off", .ar = "خروج"}, "exit.svg");

  // The section panels do not exist yet when these handlers are connected, because buildPanels
  // runs later. The handlers capture the form and read scr2 and the others at the click; capturing
  // the panel pointers here would keep their values from before they were set.
  btnc_Setupdata->OnClick.connect([this](web::Button*) { ShowSection(scr2); });
  btnc_Systemcontrol->OnClick.connect([this](web::Button*) { ShowSection(scr4); });
  btnc_Transactions->OnClick.connect([this](web::Button*) { ShowSection(scr3); });
  btnc_Utils->OnClick.connect([this](web::Button*) { ShowSection(scr5); });
  btn_Financials->OnClick.connect([this](web::Button*) { ShowSection(Scf5); });
  // Reports has no drop-down panel of its own: passing nullptr closes whichever section is open
  // before the catalogue appears.
  btnc_Reports->OnClick.connect([this](web::Button*) {
    ShowSection(nullptr);
    ShowReportCatalogue();
  });
  UniImage1->OnClick.connect([this](web::Button*) { UniImage1Click(); });
}

// Makes a hidden drop-down panel and leaves it to the caller to store the pointer. A new section
// must also be added to the list in ShowSection, or it will stay open beside the others, and to
// showPermittedButtons if its button should follow its tiles.
web::Panel* TMainForm::addSection(const char* name, web::Text caption) {
  // Loose on the form, the panels get the page's margins and scroll with it. A section drops down in front
  // of the screens already open, so its buttons can always be reached.
  auto* panel = add<web::Panel>(name, web::Align::None, std::move(caption));
  panel->setStyle(web::Panel::Style::Menu);
  panel->setVisible(false);
  return panel;
}

// Sets only the looks; the tile does nothing until the caller connects a click, and has no right
// attached until needOpenRight is called for it.
web::Button* TMainForm::addTile(web::Panel* panel, const Tile& tile) {
  auto* b = panel->add<web::Button>(tile.name, web::Text{.en = tile.english, .ar = tile.arabic});
  b->setGlyph(tile.glyph);
  b->setWidth(kTileWidth);
  return b;
}

// For openers that need an argument, a condition or a call by name. The key is passed separately
// because it cannot be read from the action, and it must belong to the screen the action opens, or
// the tile's visibility will follow the wrong right.
web::Button* TMainForm::addOpener(web::Panel* panel, const Tile& tile, Action action,
                                  std::string_view openKey) {
  auto* b = addTile(panel, tile);
  // The panel is hidden before the action runs, so the menu is gone when the screen opens and also
  // if the action refuses or fails.
  b->OnClick.connect([panel, action](web::Button*) {
    panel->setVisible(false);
    action();
  });
  needOpenRight(b, openKey);
  return b;
}

web::Button* TMainForm::addOpener(web::Panel* panel, const Tile& tile, const Service<void()>& opener) {
  auto* b = addTile(panel, tile);
  // The service is captured by reference, not copied, so it must outlive the button; a temporary
  // must not be passed here.
  b->OnClick.connect([panel, &opener](web::Button*) {
    panel->setVisible(false);
    opener();
  });
  needOpenRight(b, opener.Info().OpenKey());
  return b;
}

void TMainForm::needOpenRight(web::Button* button, std::string_view key) {
  // A button with an empty key is left out of the list, so showPermittedButtons never changes its
  // visibility. The key comes as a view that may point into a caller's temporary, so an interned
  // text is stored rather than the view itself.
  if (!key.empty()) openRights_.emplace_back(button, InternedText(key));
}

// The command's name is kept in the button's hint and read back at the click, so changing the hint
// later also changes what runs.
web::Button* TMainForm::addCommand(web::Panel* panel, const Tile& tile, const char* command,
                                   std::string_view openKey) {
  auto* b = addTile(panel, tile);
  b->Tag = kCommandTag;
  // The hint is the command's name in both languages: it is what runs, not a text for the user.
  b->setHint(web::Text{.en = command, .ar = command});
  b->OnClick.connect([panel](web::Button* sender) {
    panel->setVisible(false);
    // Both languages of the hint hold the same name, so the English side serves an Arabic session
    // too.
    if (sender->Tag == kCommandTag) CallProc(sender->Hint().en);
  });
  needOpenRight(b, openKey);
  return b;
}

web::Button* TMainForm::addCommand(web::Panel* panel, const Tile& tile, const Service<void()>& command) {
  // Takes only the name and key from the service. The click still goes through CallProc by name,
  // unlike addOpener, which calls the service object directly.
  return addCommand(panel, tile, command.Info().Name, command.Info().OpenKey());
}

void TMainForm::buildPanels() {
  // Shown from the start, as the page's content before anyone is logged in; afterLogin hides it.
  pnlWelcome = add<web::Panel>("pnlWelcome");
  pnlWelcome->setStyle(web::Panel::Style::Card);
  pnlWelcome->setVertical(true);
  auto* welcome = pnlWelcome->add<web::Label>(
      "lblWelcome", web::Text{.en = "Welcome. Log in to reach the clinic's screens.",
                              .ar = "مرحباً بك. سجل الدخول للوصول إلى شاشات العيادة."});
  welcome->setStyle(web::Label::Style::Strong);
  pnlWelcome
      ->add<web::Label>(
          "lblWelcomeNote",
          web::Text{.en = "Patients, appointments, invoices, vouchers and reports in one place.",
                    .ar = "ملفات المرضى والمواعيد والفواتير والسندات والتقارير في مكان واحد."})
      ->setStyle(web::Label::Style::Note);

  scr2 = addSection("scr2", {.en = "Setup data", .ar = "التجهيز"});
  // The screen is opened by command name, but the open key comes from the service, so the tile
  // still appears or hides by that screen's right.
  addOpener(
      scr2, {"btncOptions", "Options", "الاعدادات", "options.svg"}, [] { CallProc("OpenGeneralSettings"); },
      OpenGeneralSettings.Info().OpenKey());
  addOpener(scr2, {"btncUsers", "Users and security", "المستخدمين والصلاحيات", "users.svg"},
            OpenGroupsUsersSec);
  // The lists editor has no button of its own in older layouts; users reach it beside the users screen.
  addOpener(scr2, {"btncLists", "Programs lists", "اعداد قوائم البرنامج", "list.svg"}, OpenSetupList);
  addOpener(scr2, {"btn_clinics", "Clinics", "العيادات", "clinic.svg"}, OpenListClinic);
  addOpener(scr2, {"btn__doctors", "Doctors", "الاطباء", "doctor.svg"}, OpenListDoctors);
  addOpener(scr2,
            {"btn_Master_Medical", "Master Medical Service", "الخدمات العلاجية الرئيسية", "services.svg"},
            OpenListProc_a);
  addOpener(scr2,
            {"btn_Detail_Medical", "Detail Medical service", "الخدمات العلاجية الفرعية", "services.svg"},
            OpenListProc_b);
  addOpener(scr2, {"btn_Files_Categories", "Files Categories", "تصنيف الملفات", "list.svg"},
            OpenListFileTypes);
  addOpener(scr2, {"btn_Creditscards", "Credits cards", "بطاقات الائتمان", "card.svg"}, OpenListCreditCard);
  addOpener(scr2, {"btn_ListNational", "Nationals list", "الجنسيات", "list.svg"}, OpenListNational);
  addOpener(scr2, {"btn_ContractedCompanies", "Contracted Companies", "الشركات المتعاقد معها", "company.svg"},
            OpenListCompany);
  addOpener(scr2, {"btn_InsuranceCompanies", "Insurance Companies", "شركات التأمين", "insurance.svg"},
            OpenListIC);
  addOpener(scr2, {"btn_PatientsFiles", "Patients Files", "ملفات المرضى", "visit.svg"}, ShowCustList);
  addOpener(scr2, {"btn_TestItemType", "Test Item Type", "انواع الاختبارات", "lab.svg"}, OpenTestItemType);
  addOpener(scr2, {"btn_CinicalanalysisDetails", "Clinical analysis Details", "بيانات التحاليل", "lab.svg"},
            OpenLabsTestsitemsDetails);
  addOpener(
      scr2, {"btn_Normalclasses", "Normal classes", "الفئات العلاجية العادية", "list.svg"},
      [] { CallProc("ListNormalClasses"); }, ListNormalClasses.Info().OpenKey());
  addOpener(scr2, {"btn_Technicallist", "Technical list", "قائمة الفنين ", "users.svg"}, OpenListTechnical);
  addCommand(scr2, {"x60ColorButton2", "Teeth Technicals", "فنيى الاسنان", "teeth.svg"}, ListDetalTechnical);
  addCommand(scr2, {"x60ColorButton5", "Teeth ", "الاسنان", "teeth.svg"}, TeethList);
  addCommand(scr2, {"x60ColorButton6", "Teeth  lab", "معمل الاسنان ", "teeth.svg"}, ListDetalLab);
  addCommand(scr2, {"x60ColorButton1", "Diagnosis Code", "اكواد الأمراض", "list.svg"}, ListDiagnosisCode);

  scr3 = addSection("scr3", {.en = "Transactions", .ar = "الاجراءات"});
  addOpener(scr3, {"btn_FrontDesk", "Front Desk", "إستقبال المرضى", "frontdesk.svg"}, ShowFrontDesk);
  addOpener(scr3,
            {"btn_AnalysisFrontDesk", "Analysis - X-Ray - Ultrasound Front Desk",
             "التحاليل - الاشعة السينية -  رنين مغناطيسى", "lab.svg"},
            ShowAnalysisFrontDesk);
  addOpener(scr3, {"btn_Reservations", "Reservations", "الحجز اليومى", "calendar.svg"}, ShowReservationsDay);
  addOpener(scr3, {"btn_Followup_Today", "Followup Today", "مراجعات اليوم", "calendar.svg"},
            ShowFollowupToday);
  addOpener(scr3, {"btn_Remainingreceivables", "Remaining receivables", "مستحقات المرضى", "financials.svg"},
            ShowRemainingReceivables);
  addOpener(
      scr3, {"btnPatHistory", "Patient history", "الملف الإلكتروني", "history.svg"},
      [] {
        // The setting is read at the click, not when the tile is built, because no settings are
        // loaded yet at that point. With ShowPatientHistory off, the click closes the panel and
        // opens nothing.
        auto* module = UniMainModule();
        if (module && module->SetupData.ShowPatientHistory) ShowPatHistory();
      },
      ShowPatHistory.Info().OpenKey());
  addOpener(scr3, {"btnc_DoctorsFrontDesk", "Doctors operations", "اجراءات الاطباء", "doctor.svg"},
            ShowDoctorWaitingList);
  addOpener(scr3, {"btnc_AnalysisFrontDesk", "Rad And Lab List", "قائمة التحاليل والاشعة ", "lab.svg"},
            ShowAnalysisWaitingList);
  addCommand(scr3, {"x60ColorButton4", "Dental", "الاسنان ", "teeth.svg"}, LoadTeethTransactions);
  addOpener(scr3, {"btnc_Sender", "Mail Sender ", "مرسل البريد", "mail.svg"}, OpenMailSender);

  Scf5 = addSection("Scf5", {.en = "Financials", .ar = "الماليات"});
  addOpener(Scf5, {"btn_PatientCollecting", "Patient  Collecting", "سند قبض مريض", "collect.svg"},
            ShowNewVoucherCollect);
  addOpener(Scf5, {"btn_PatientOutlay", "Patient  Outlay", "سند صرف مريض", "outlay.svg"},
            ShowNewVoucherOutlay);
  addOpener(Scf5, {"btn_PatientAdjust", "Patient Adjust", "سند تسوية مريض", "adjust.svg"},
            ShowNewVoucherAdjust);
  // ShowCashDeposit takes an argument, so it does not fit the overload for services without one:
  // the lambda supplies 0 and the key is handed over separately. Cash draw below works the same
  // way.
  addOpener(
      Scf5, {"btn_Cashdeposit", "Cash deposit", "إيداع بالصندوق", "cashdeposit.svg"},
      [] { ShowCashDeposit(0); }, ShowCashDeposit.Info().OpenKey());
  addOpener(
      Scf5, {"btn_CashdRAW", "Cash draw", "سحب من الصندوق", "cashdraw.svg"}, [] { ShowCashDraw(0); },
      ShowCashDraw.Info().OpenKey());
  addOpener(Scf5, {"btn_Dailytransactions", "Daily transactions", "الحركات اليومية", "transactions.svg"},
            ShowDailyTrans);
  addCommand(Scf5, {"btnCashBook", "Cash  book", "يومية الصندوق", "ledger.svg"}, CashBook);
  addCommand(Scf5, {"btnTransferVoucher", " Transfer Vouchers", "سندات التحويل", "cashdraw.svg"},
             CashTransfer);
  addCommand(Scf5, {"btnFinancialTrans", "Financial transactions", "الحركات المالية", "transactions.svg"},
             PrintRep436);
  // Has no open key, so login leaves it as it is, and anyVisible then finds at least this tile in
  // the Financials section whatever the user's other rights.
  addTile(Scf5, {"btn_CompanyClaimForm", "Company Claim", "مطالبة شركة", "claim.svg"})
      ->OnClick.connect([this](web::Button*) {
        Scf5->setVisible(false);
        CompanyClaimClick();
      });

  scr4 = addSection("scr4", {.en = "System control", .ar = "اعدادت عامة"});
  addOpener(scr4, {"btncAbout", "About Program", "عن البرنامج", "about.svg"}, ShowAboutBox);
  // Shares the header button's handler, and so its question to a logged-in user. The panel is not
  // closed first, so a user who declines finds the menu as it was.
  addTile(scr4, {"btncLang", "عربى", "English", "language.svg"})->OnClick.connect([this](web::Button*) {
    UniSpeedButton1Click();
  });
  // Has no open key: the right is tested in RecalculateLedgers at the click, and it is the right
  // to edit, not to open.
  addTile(scr4, {"btn_Recalculatecustomeledger", "Recalculate customer ledger", "اعادة حساب أرصدة العملاء",
                 "ledger.svg"})
      ->OnClick.connect([this](web::Button*) {
        scr4->setVisible(false);
        RecalculateLedgers();
      });

  scr5 = addSection("scr5", {.en = "Utils", .ar = "وظائف اخرى"});
  // The two database tiles carry no open key. They are kept from other users by hiding the Utils
  // button, and each handler tests for an administrator again.
  addTile(scr5, {"BtnFixAranic", "Fix arabic in db", "ضبط العربى فى الداتا", "database.svg"})
      ->OnClick.connect([this](web::Button*) {
        scr5->setVisible(false);
        ResetFixedListsClick();
      });
  addTile(scr5, {"btn_RepairDB", "Repair DB", "اصلاح قاعدة البانات ", "database.svg"})
      ->OnClick.connect([this](web::Button*) {
        scr5->setVisible(false);
        RepairDatabaseClick();
      });
  // The connection wizard, once a database is connected: the wizard itself lets only an administrator in.
  addCommand(scr5, {"btn_ConnectionWizard", "Database connection", "الاتصال بقاعدة البيانات", "database.svg"},
             "OpenConnectionWizard", {});
}

void TMainForm::buildFooter() {
  auto* footer = add<web::Panel>("pnlFooter", web::Align::Bottom);
  footer->setStyle(web::Panel::Style::Status);
  // The footer labels start empty and are filled, with their prefixes, by fillFirmTexts.
  xFirmName2 = footer->add<web::Label>("xFirmName2");
  Adress = footer->add<web::Label>("Adress");
  Phone = footer->add<web::Label>("Phone");
  Fax = footer->add<web::Label>("Fax");
}

// Looks at direct children only, so a button placed in a panel inside a section would not count
// for anyVisible. The pointers are borrowed from the panel and must not be kept beyond its
// children's lives.
std::vector<web::Button*> TMainForm::PanelButtons(const web::Panel* panel) const {
  std::vector<web::Button*> buttons;
  for (const auto& child : panel->children()) {
    if (auto* b = dynamic_cast<web::Button*>(child.get())) buttons.push_back(b);
  }
  return buttons;
}

void TMainForm::UniFormShow() {
  TUniMainModule* module = UniMainModule();
  if (!module) return;
  // A form shown while the connection is already open skips the upgrade and the loading of
  // settings and only refreshes the texts.
  if (!module->Conn.Connected()) {
    // Each step runs whatever the one before achieved: without a connection the upgrade and the settings
    // find nothing to do, and the header shows the default firm texts.
    ConnectDatabase();
    // The upgrade comes before the settings, so that they are read from the database as the
    // upgrade leaves it.
    module->RunUpgrade();
    LoadSettings(0);
  }
  fillFirmTexts();
}

// Called on showing the form and again after login. It replaces whole captions instead of adding
// to them, so it can be repeated at will.
void TMainForm::fillFirmTexts() {
  TUniMainModule* module = UniMainModule();
  if (!module) return;
  const auto& firm = module->SetupData.FirmInfo;
  // Puts each prefix before the value of its own language. The Arabic prefix is the first argument
  // although English comes first in web::Text, so the order matters at the calls.
  auto text = [&](const char* arabic, const char* english, const web::Text& value) {
    return web::Text{.en = english + value.en, .ar = arabic + value.ar};
  };
  // The firm's name and address as the other names show: English in English sessions where the clinic gave
  // them in English (in their English settings, or in English words in the main ones), else the Arabic ones
  // marked as such.
  const web::Text name = web::BilingualNameText(firm.FirmName, firm.FirmNameE);
  const web::Text address = web::BilingualNameText(firm.Address, firm.AddressE);
  xFirmName->setCaption(name);
  xFirmName2->setCaption(text("اسم الشركة :", "Firm name :", name));
  Adress->setCaption(text("العنوان :", "Adress :", address));
  // Numbers read alike in both languages, so one value fills both sides.
  Phone->setCaption(text("الهاتف :", "Phone :", web::Text::Same(firm.Phone)));
  Fax->setCaption(text("الفاكس :", "Fax :", web::Text::Same(firm.Fax)));
}

void TMainForm::btnLoginClick() {
  // The outcome arrives through the callback, so whatever depends on a login belongs in
  // afterLogin, not after this call.
  ShowLogin([this](int modalResult) { afterLogin(modalResult); });
}

void TMainForm::afterLogin(int modalResult) {
  TUniMainModule* module = UniMainModule();
  // Three cases end here: no module, a dialog closed other than by OK, and an OK that left neither
  // a user nor an employee. The welcome card and the login button stay visible, so the user can
  // try again.
  if (!module || modalResult != web::mrOk || (module->UserInfo.User_id == 0 && !module->EmployeeLogin)) {
    xLogedin->setCaption({});
    return;
  }
  // Tested first, so a session with both an employee and a user set is shown as the employee's.
  if (module->EmployeeLogin) {
    std::string id = module->SecEmp.Emp_ID.ToString();
    xLogedin->setCaption(web::Text{.en = "Employee logged in :" + id, .ar = "تم دخول الموظف :" + id});
  } else {
    const std::string& name = module->UserInfo.User_name;
    xLogedin->setCaption(web::Text{.en = "User logged in :" + name, .ar = "تم دخول المستخدم :" + name});
  }
  ApplyDateTimeFormats();
  // Repeated because the firm's settings may have changed since the form was first shown.
  fillFirmTexts();
  pnlWelcome->setVisible(false);
  btnLogin->setVisible(false);  // the section bar's log off ends this user's session
  // Runs before the bar is shown, so the user does not see section buttons appear and then vanish.
  showPermittedButtons();
  PF1->setVisible(true);
}

// Hiding only spares the user buttons that would refuse: every opener still checks its right when it runs.
// Log off restarts the session, so the next user starts from a fresh form.
void TMainForm::showPermittedButtons() {
  // Sets the visibility both ways, so a tile hidden by an earlier call comes back if the right is
  // there now.
  for (auto& [button, key] : openRights_) button->setVisible(CheckPermission(key, "Open"));
  // The section panels are usually closed at this point, so this relies on Visible() giving the
  // button's own setting, not whether it can be seen on the page.
  auto anyVisible = [this](const web::Panel* panel) {
    for (auto* b : PanelButtons(panel)) {
      if (b->Visible()) return true;
    }
    return false;
  };
  auto* module = UniMainModule();
  // The two database utilities change every session's data: only the administrators see and run them.
  bool admin = module && IsAdministrator(module->UserInfo);
  // Must follow the loop over openRights_, since it reads the visibility set there. A user with no
  // right to any tile of a section loses that section's button; Reports and Log off are not
  // touched and stay.
  btnc_Setupdata->setVisible(anyVisible(scr2));
  btnc_Transactions->setVisible(anyVisible(scr3));
  btn_Financials->setVisible(anyVisible(Scf5));
  btnc_Systemcontrol->setVisible(anyVisible(scr4));
  btnc_Utils->setVisible(admin && anyVisible(scr5));
}

void TMainForm::UniSpeedButton1Click() {
  TUniMainModule* module = UniMainModule();
  if (!module) return;
  // The switch starts a new session: a logged-in user would lose the login and whatever the open screens
  // hold, so that user is asked first, and Enter keeps things as they are.
  if (LoggedIn()) {
    owner().Confirm(
        {.en = "Changing the language logs you off and closes every open screen; what is not saved is "
               "lost. Change the language?",
         .ar = "تغيير اللغة يسجل خروجك ويغلق كل الشاشات المفتوحة، وما لم يُحفظ يضيع. هل تريد تغيير "
               "اللغة؟"},
        [this] { SwitchLanguage(); }, {}, /*defaultYes=*/false);
    // The answer comes later through the callback; without this return the language would change
    // before the user had replied.
    return;
  }
  SwitchLanguage();
}

void TMainForm::SwitchLanguage() {
  TUniMainModule* module = UniMainModule();
  if (!module) return;
  // The new language is derived once from the module's flag, and the same value goes to the
  // module, the page and the saved choice, so the three cannot disagree.
  bool arabic = !module->IsArabic;
  module->IsArabic = arabic;
  owner().setArabic(arabic);
  module->SaveLanguage(arabic);
}

void TMainForm::UniImage1Click() {
  if (auto* module = UniMainModule()) module->RestartSession();
}

void TMainForm::ShowSection(web::Panel* panel) {
  // Closes every section first, so at most one is open. Clicking the button of an open section
  // leaves it open rather than closing it.
  for (auto* p : {scr2, scr3, scr4, scr5, Scf5}) p->setVisible(false);
  if (panel) panel->setVisible(true);
}

void TMainForm::CompanyClaimClick() {
  SelectClaimType([](int modalResult, int claimType) {
    if (modalResult != web::mrOk) return;
    // Type 0 opens the claim form, -1 and 1 do nothing, and any other number, such as 2, sends the
    // request. A new claim type therefore falls into the last branch unless it is given one of its
    // own.
    if (claimType == 0) {
      CallProc("CompanyClaimForm");
    } else if (claimType != -1 && claimType != 1) {
      CallProc("SendWaseelRequest");
    }
  });
}

void TMainForm::RecalculateLedgers() {
  if (!CheckPermission(rights::Recalculatecustomerledger, "Edit")) return;
  // Tested before the question, so the user is not asked to confirm a recalculation that cannot
  // run.
  if (!RecalculateCustLedger.Provided()) {
    RecalculateCustLedger(-1);  // tells the user the service is not available yet
    return;
  }
  owner().Confirm(
      web::Text{.en = Fx.GetStrE(kAskRecalculateLedgers), .ar = Fx.GetStrA(kAskRecalculateLedgers)}, [this] {
        // A negative id asks for every patient's ledgers.
        if (RecalculateCustLedger(-1)) {
          owner().ShowMessage(
              web::Text{.en = Fx.GetStrE(kLedgersRecalculated), .ar = Fx.GetStrA(kLedgersRecalculated)});
        } else {
          std::string error;
          // Read straight after the failed call, before another action of the session can replace
          // it. Without a module the message ends with no detail.
          if (auto* module = UniMainModule()) error = module->LastError;
          ShowMsg(this, LangText(Fx.GetStrA(kLedgersNotRecalculated), Fx.GetStrE(kLedgersNotRecalculated)) +
                            " " + error);
        }
      });
}

void TMainForm::ResetFixedListsClick() {
  auto* module = UniMainModule();
  // Tested here as well as by hiding the Utils button, because visibility alone does not stop a
  // click from being handled.
  if (!module || !IsAdministrator(module->UserInfo)) return;
  owner().Confirm({.en = "Fix arbic in database", .ar = "سيتم اعادة ضبط اللغة فى قاعدة البيانات "}, [this] {
    // Fetched again because the answer comes later, when the module or its connection may no
    // longer be there.
    auto* m = UniMainModule();
    if (!m || !m->Conn.Connected()) {
      ShowMsg(this, LangText("قاعدة البيانات غير متصلة.", "The database is not connected."));
      return;
    }
    try {
      ResetFixedLists(m->Conn.Database());
    } catch (const std::exception& e) {
      // Reports the exception here so that it does not leave the callback.
      ShowFailure(this, e, "ResetFixedLists");
    }
  });
}

void TMainForm::RepairDatabaseClick() {
  auto* module = UniMainModule();
  if (!module || !IsAdministrator(module->UserInfo)) return;
  owner().Confirm({.en = "Database will be repaired", .ar = "سيتم اصلاح قاعدة البيانات "}, [this] {
    // Copied into both callbacks below, since this local is gone by the time the second question
    // is answered.
    auto repair = [this](bool rebuild) {
      try {
        UniMainModule()->ShrinkDatabase(rebuild);
        owner().ShowMessage({.en = "Process done", .ar = "تم الاجراء"});
      } catch (const std::exception& e) {
        ShowFailure(this, e, "ShrinkDatabase");
      }
    };
    // Both answers run the repair: yes with a rebuild, no without one. Only the first question
    // offers a way to leave the database as it is.
    owner().Confirm(
        {.en = "All post will be canceled ", .ar = "ستم ازالة الترحيل للبيانات"}, [repair] { repair(true); },
        [repair] { repair(false); });
  });
}

void TMainForm::Timer1Timer() {
  // Stops a tick that arrives while an earlier one is still at work, for example during a long
  // mail run, from starting a second check.
  if (mailCheckRunning_) return;
  mailCheckRunning_ = true;
  // Clears the flag on each of the returns below and when an exception passes through. Clearing it
  // by hand at the end would let one early return block all later ticks.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{mailCheckRunning_};

  TUniMainModule* module = UniMainModule();
  // The cheap tests on settings and user come first and the database last, because this runs on
  // every tick for the whole session.
  if (!module || !module->SetupData.AllowMailSender) return;
  // The run needs a user allowed to send mail: a session without one leaves the day to a session that has
  // one, instead of using it up with a run that sends nothing.
  if (!RunAutomaticMail.Provided() || !LoggedIn() || !CheckPermission(rights::Mail_Sender, "Open")) return;
  int sendTime = TimeOfDay(module->SetupData.Mail.sendTime);
  // An empty or malformed send time gives -1 and so switches the run off, instead of counting as
  // midnight.
  if (sendTime < 0) return;
  int today = 0, now = 0;
  GetNowDateTime(today, now);
  // With a send time of 18:30 (1830), a tick at 1829 waits and one at 1830 goes on. A session that
  // starts at 2100 still qualifies, so a missed time is made up later the same day. The date test
  // then ends the matter until tomorrow.
  if (now < sendTime || today <= module->SetupData.AutoMailSendLastDate) return;
  // Comes before the claim and leaves the last send date alone, so a later tick tries again once
  // the connection is back.
  if (!module->Conn.Connected()) return;
  bool claimed = false;
  try {
    // Sessions of the same server may all reach this point on the same day; the result tells this
    // one whether it is the one to send.
    claimed = ClaimAutoMailDay(module->Conn.Database(), today);
  } catch (const std::exception& e) {
    // A failed claim is logged and not shown, as no user asked for it. The last send date is
    // unchanged, so the next tick tries again.
    WriteLog(std::string("AutoMail: ") + e.what());
    return;
  }
  // Claimed here or by another session of the server: either way this session is done for today.
  module->SetupData.AutoMailSendLastDate = today;
  module->SetupData.Mail.IsSentEmail = true;
  // The day is claimed and the date set before the mail goes out, so a run that fails halfway is
  // not repeated today by this session, and patients already written to do not get the same mail
  // twice from it.
  if (claimed) RunAutomaticMail();
}

}  // namespace core
