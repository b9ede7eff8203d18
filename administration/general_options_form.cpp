/*
 * Builds and runs the modal tabbed form that edits the program-wide setup record. The page
 * builders create the controls and register most of them in bindings_ together with an accessor to
 * the record field each one edits, so loading, checking and storing can walk the same lists.
 * Values that need converting, such as radio groups, the send time and the tax rate, are handled
 * by hand in both LoadGeneralOptions and StoreInto, and the two must stay mirror images. Opening
 * checks the right, reloads the stored settings into the form and shows it. Ok validates, writes
 * over freshly read rows in a transaction, and only then changes the session's own record.
 */
#include "administration/general_options_form.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "administration/administration_records.h"
#include "core/app_format_settings.h"
#include "core/app_settings.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/page_control.h"
#include "platform/web/panel.h"
#include "platform/web/radio_group.h"
#include "platform/web/session.h"
#include "platform/web/tab_sheet.h"

namespace admin {

namespace {

// Turns a field path such as Mail.Port into an accessor for it. The lambda captures nothing, so
// the unary + makes it a plain function pointer, and because it returns a reference the same
// accessor serves both reading and writing the field.
#define SETUP_FIELD(expr)                    \
  +[](core::TAppSetupDataRec & d) -> auto& { \
    return d.expr;                           \
  }

// Put in the folder box when the stored name is empty. StoreInto reads the box like any other, so
// pressing Ok then saves this name as the setting.
constexpr const char* kDefaultUploadFolder = "Shared Documents";

// The position in this list is the stored rounding code: 0 to 4 for normal invoices, and the same
// position plus 5 for insurance invoices. Reordering or inserting items would change the meaning
// of settings already saved.
const std::vector<web::Text> kFractionItems = {{.en = "No change", .ar = "بدون تغيير"},
                                               {.en = "Remove fractions", .ar = "حذف الكسور"},
                                               {.en = "Round to top half", .ar = "التقريب لأعلى نصف"},
                                               {.en = "Round to top integer", .ar = "التقريب لأعلى عدد صحيح"},
                                               {.en = "Normal rounding", .ar = "التقريب العادي"}};

// The stored "hh:mm" as the time box shows it; a stored text the box cannot take shows midnight.
std::string SendTimeText(const std::string& stored) {
  // A free-standing time box is used only for its checkText, so the stored text is judged by the
  // same rule as the visible box. An empty result from checkText means the text is acceptable.
  web::Edit probe("probe", web::EditKind::Time);
  // Empty text is tested separately, so a setting that was never filled in also shows as 00:00.
  return probe.checkText(stored).empty() && !stored.empty() ? stored : "00:00";
}

// The index of the first ticked choice, -1 when none is.
int FirstTicked(std::initializer_list<bool> choices) {
  int i = 0;
  // The position in the argument list is the answer, so callers must pass the flags in the order
  // of their radio items. With {false, true, true} the result is 1: the earlier flag wins if
  // several are set.
  for (bool c : choices) {
    if (c) return i;
    ++i;
  }
  return -1;
}

}  // namespace

// Builds all pages and the button bar once. The form outlives each closing, so no stored values
// are read here; LoadGeneralOptions does that at every opening.
TSetupOptionGeneral::TSetupOptionGeneral(web::Session& session) : web::Form(session, "TSetupOptionGeneral") {
  setCaption({.en = "Setup options", .ar = "خيارات الإعداد"});
  Pages = add<web::PageControl>("Pages");
  Pages->setAlign(web::Align::Client);
  // Each builder sets control pointers and adds to bindings_. All of them must have run before
  // LoadGeneralOptions or UpdateOptionControls, which use those pointers without testing them.
  BuildFirmPage();
  BuildTransactionsPage();
  BuildPrintingPage();
  BuildFractionsPage();
  BuildMailPage();
  BuildSmsPage();
  BuildSharePointPage();
  BuildWaseelPage();
  BuildVatPage();

  web::Panel* bar = core::AddToolbar(*this, "pnlButtons", web::Align::Bottom, core::ButtonKind::Push);
  // Carries the same right as OpenGeneralSettings, so saving is tied to Options_Edit as well as
  // opening.
  btnOk = core::AddAction(*bar, "btnOk", {.en = "Ok", .ar = "موافق"},
                          {core::rights::Options_Edit, "Open", core::Refusal::NoPremission},
                          [this] { btnOkClick(); });
  // There is no handler: the modal result set below is what ends the dialog. Edits need no
  // undoing, because they live only in the controls and the next opening reloads them.
  x11BitBtn1 = core::AddAction(*bar, "x11BitBtn1", {.en = "Cancel", .ar = "إلغاء"}, nullptr);
  x11BitBtn1->setCancel(true);  // also Escape
  x11BitBtn1->setModalResult(web::mrCancel);

  // The form is kept after closing and used again by the next OpenGeneralSettings, so anything a
  // user left in it has to be reset by LoadGeneralOptions.
  setFreeOnClose(false);
  core::SetupForm(*this);
}

// Makes a check box that governs other controls. Use it instead of a plain check box whenever
// UpdateOptionControls reads the box.
web::CheckBox* TSetupOptionGeneral::Switch(web::Control* parent, const char* name, web::Text caption) {
  auto* box = parent->add<web::CheckBox>(name, std::move(caption));
  // The handler recomputes the state of controls on several pages, not just of this box's own
  // page, so a switch must not be toggled before every page is built.
  box->OnChange.connect([this](web::CheckBox*) { UpdateOptionControls(); });
  return box;
}

web::TabSheet* TSetupOptionGeneral::BuildFirmPage() {
  auto* page = Pages->addPage("tsFirm", {.en = "Firm setup", .ar = "بيانات المنشأة"});
  auto* g = page->add<web::FieldGrid>("gFirm", 1);
  FirmName = g->addField<web::Edit>({.en = "Firm name :", .ar = "اسم المنشأة :"}, "FirmName");
  FirmName->setMaxLength(100);
  Address = g->addField<web::Edit>({.en = "Address :", .ar = "العنوان :"}, "Address");
  Address->setMaxLength(250);
  // What English sessions show in the header and footer; without it they show the Arabic ones, marked.
  FirmNameE = g->addField<web::Edit>({.en = "Firm name in English :", .ar = "اسم المنشأة بالإنجليزية :"},
                                     "FirmNameE");
  FirmNameE->setMaxLength(100);
  AddressE =
      g->addField<web::Edit>({.en = "Address in English :", .ar = "العنوان بالإنجليزية :"}, "AddressE");
  AddressE->setMaxLength(250);
  Phone = g->addField<web::Edit>({.en = "Phone :", .ar = "الهاتف :"}, "Phone");
  Phone->setMaxLength(50);
  Fax = g->addField<web::Edit>({.en = "Fax :", .ar = "الفاكس :"}, "Fax");
  Fax->setMaxLength(50);
  // The English name and address boxes are left out, so they keep the form's own direction.
  for (auto* e : {FirmName, Address, Phone, Fax}) e->setRightToLeft(true);
  // An entry here is what connects a box to the record: Show, Check and Store work through these
  // lists. A new box needs either an entry or its own lines in both LoadGeneralOptions and
  // StoreInto.
  bindings_.texts.push_back({FirmName, SETUP_FIELD(FirmInfo.FirmName)});
  bindings_.texts.push_back({Address, SETUP_FIELD(FirmInfo.Address)});
  bindings_.texts.push_back({FirmNameE, SETUP_FIELD(FirmInfo.FirmNameE)});
  bindings_.texts.push_back({AddressE, SETUP_FIELD(FirmInfo.AddressE)});
  bindings_.texts.push_back({Phone, SETUP_FIELD(FirmInfo.Phone)});
  bindings_.texts.push_back({Fax, SETUP_FIELD(FirmInfo.Fax)});
  return page;
}

web::TabSheet* TSetupOptionGeneral::BuildTransactionsPage() {
  auto* page = Pages->addPage("tsTransactions", {.en = "TransActions", .ar = "الحركات"});
  auto* g = page->add<web::FieldGrid>("gTransactions", 2);
  g->setAlign(web::Align::Top);
  // Not in bindings_, because the record holds a numeric code while the combo works with list
  // items. LoadGeneralOptions selects the item by code and StoreInto turns the selected code back
  // into a number.
  ConsultID =
      g->addField<web::ComboBox>({.en = "Consult group no. :", .ar = "رقم مجموعة الاستشارة :"}, "ConsultID");
  web::Text warnCaption{.en = "Number of days warning before company contract  end ",
                        .ar = "عدد أيام التنبيه قبل انتهاء عقد الشركة "};
  WarnDayInc = g->addField<web::Edit>(warnCaption, "WarnDayInc", web::EditKind::Integer);
  // The caption is registered with the box so that a message can name it, and the range starts at
  // 0 because a negative number of days has no meaning here.
  bindings_.numbers.push_back({WarnDayInc, SETUP_FIELD(WarnDayInc), warnCaption, 0, INT32_MAX, true});

  auto* boxes = page->add<web::Panel>("pnlTransactionSwitches", web::Align::Client);
  boxes->setVertical(true);
  // One row describes one check box completely, so a further yes/no setting needs only a new row.
  // The control name and the record field are independent: UseHijriCalender, for instance, is
  // bound to UseHijri.
  struct Flag {
    const char* name;
    web::Text caption;
    SetupField<bool> field;
    bool shown;
  };
  const Flag flags[] = {
      {"ConsultVoucherID_allowed",
       {.en = "Allow entering consultation serial no.", .ar = "السماح بإدخال رقم سند الاستشارة"},
       SETUP_FIELD(ConsultVoucherID_allowed),
       true},
      {"PreviewReceipt",
       {.en = "Preview receipts before printing", .ar = "معاينة الإيصالات قبل الطباعة"},
       SETUP_FIELD(PreviewReceipt),
       true},
      {"ReferalVoucherID_allowed",
       {.en = "Allow entering referal voucher serial no.", .ar = "السماح بإدخال رقم سند التحويل"},
       SETUP_FIELD(ReferalVoucherID_allowed),
       false},
      {"InvoiceVoucherID_allowed",
       {.en = "Allow entering company invoices serial number", .ar = "السماح بإدخال رقم فواتير الشركات"},
       SETUP_FIELD(InvoiceVoucherID_allowed),
       true},
      {"TimeAM_PM",
       {.en = "Use Time Fromat (AM/PM)", .ar = "استخدام صيغة الوقت (ص/م)"},
       SETUP_FIELD(TimeAM_PM),
       true},
      {"DateTime_allowed",
       {.en = "Allow entering date/time in receipts", .ar = "السماح بإدخال التاريخ والوقت في الإيصالات"},
       SETUP_FIELD(DateTime_allowed),
       true},
      {"UseHijriCalender",
       {.en = "Use Hijri Date ", .ar = "استخدام التاريخ الهجري "},
       SETUP_FIELD(UseHijri),
       false},
      {"Roundtonearesttwodecimalpoint",
       {.en = "Round to nearest two decimal point", .ar = "التقريب لأقرب منزلتين عشريتين"},
       SETUP_FIELD(RoundToNearestTwoDecimalPoint),
       false},
      {"ShowingPeriodics",
       {.en = "Allow showing periodics bills for patients", .ar = "السماح بعرض الفواتير الدورية للمرضى"},
       SETUP_FIELD(ShowingPeriodics),
       true},
      {"showtotalfrontdesk",
       {.en = "Show total cost in front desk", .ar = "عرض إجمالي التكلفة في الاستقبال"},
       SETUP_FIELD(ShowTotalonFrontDesk),
       true},
      {"ShowPatientHistory",
       {.en = "Show patient history screen", .ar = "عرض شاشة تاريخ المريض"},
       SETUP_FIELD(ShowPatientHistory),
       true},
      {"chForceChangeServiceCostinNoraml",
       {.en = "Change service  price  in invoice", .ar = "تغيير سعر الخدمة في الفاتورة"},
       SETUP_FIELD(ForceChangeServiceCostinNoraml),
       true},
  };
  // The hidden ones keep their stored values: nobody can tick them, and they are stored as they were shown.
  for (const auto& f : flags) {
    auto* box = boxes->add<web::CheckBox>(f.name, f.caption);
    box->setVisible(f.shown);
    bindings_.flags.push_back({box, f.field});
  }
  // The loop keeps no pointers, so this box is looked up by the name in its table row; the two
  // spellings must agree. LoadGeneralOptions needs the pointer to enable or disable the box.
  UseHijriCalender = findAs<web::CheckBox>("UseHijriCalender");
  return page;
}

web::TabSheet* TSetupOptionGeneral::BuildPrintingPage() {
  auto* page = Pages->addPage("tsPrinting", {.en = "Printing", .ar = "الطباعة"});
  auto* note = page->add<web::Label>(
      "lblPrinters",
      web::Text{.en = "Printouts open as PDF documents and are printed from the browser, so no server "
                      "printer is chosen here.",
                .ar = "تفتح المطبوعات كمستندات PDF وتطبع من المتصفح، لذلك لا تختار هنا طابعة على الخادم."});
  note->setStyle(web::Label::Style::Note);
  note->setWordWrap(true);
  note->setAlign(web::Align::Top);
  // One row describes the card of one invoice kind. The width and height members are addresses of
  // the form's own pointers, which lets the loop fill in xInv_width and the others.
  struct Size {
    const char* panel;
    web::Text caption;
    const char* widthName;
    const char* heightName;
    web::Edit** width;
    web::Edit** height;
    SetupField<int32_t> widthField;
    SetupField<int32_t> heightField;
  };
  const Size sizes[] = {
      {"gbNormalInvoice",
       {.en = "Normal invoice custom size ", .ar = "المقاس المخصص للفاتورة العادية "},
       "xInv_width",
       "xInv_hieght",
       &xInv_width,
       &xInv_hieght,
       SETUP_FIELD(Normal_Inv_width),
       SETUP_FIELD(Normal_Inv_height)},
      {"gbCompanyInvoice",
       {.en = "Company invoice custom size ", .ar = "المقاس المخصص لفاتورة الشركة "},
       "xCompInvWidth",
       "xCompInvHieght",
       &xCompInvWidth,
       &xCompInvHieght,
       SETUP_FIELD(Company_Inv_width),
       SETUP_FIELD(Company_Inv_height)},
  };
  for (const auto& s : sizes) {
    auto* group = page->add<web::Panel>(s.panel, web::Align::Top, s.caption);
    group->setStyle(web::Panel::Style::Card);
    // The panel name goes into the grid name, giving g_gbNormalInvoice and g_gbCompanyInvoice, so
    // the two grids do not share one name.
    auto* g = group->add<web::FieldGrid>(std::string("g_") + s.panel, 2);
    // Both cards label their boxes just "Width (mm) :" and "Height (mm) :", which would be
    // ambiguous in a message. The bindings get the full form instead, for example "Normal invoice
    // custom size - width (mm)".
    web::Text width{.en = s.caption.en + "- width (mm)", .ar = s.caption.ar + "- العرض (مم)"};
    web::Text height{.en = s.caption.en + "- height (mm)", .ar = s.caption.ar + "- الارتفاع (مم)"};
    *s.width = g->addField<web::Edit>({.en = "Width (mm) :", .ar = "العرض (مم) :"}, s.widthName,
                                      web::EditKind::Integer);
    *s.height = g->addField<web::Edit>({.en = "Height (mm) :", .ar = "الارتفاع (مم) :"}, s.heightName,
                                       web::EditKind::Integer);
    // Must follow the two addField calls: *s.width and *s.height point to real boxes only once
    // those have been assigned.
    bindings_.numbers.push_back({*s.width, s.widthField, width});
    bindings_.numbers.push_back({*s.height, s.heightField, height});
  }
  return page;
}

// Both groups offer the same items but store different codes, so neither is in bindings_.
// LoadGeneralOptions and StoreInto convert between the item index and the code.
web::TabSheet* TSetupOptionGeneral::BuildFractionsPage() {
  auto* page = Pages->addPage("tsFractions", {.en = " Invoice Fractions  ", .ar = " كسور الفواتير  "});
  rgNormalFractions = page->add<web::RadioGroup>(
      "rgNormalFractions", web::Text{.en = " Normal Invoice Fractions  ", .ar = " كسور الفاتورة العادية  "},
      kFractionItems);
  rgInsuranceFractions = page->add<web::RadioGroup>(
      "rgInsuranceFractions",
      web::Text{.en = " Insurance Invoice  Fractions  ", .ar = " كسور فاتورة التأمين  "}, kFractionItems);
  for (auto* g : {rgNormalFractions, rgInsuranceFractions}) g->setAlign(web::Align::Top);
  return page;
}

web::TabSheet* TSetupOptionGeneral::BuildMailPage() {
  auto* page = Pages->addPage("tsMail", {.en = "Mail Sender", .ar = "مرسل البريد"});
  // Stands on the page itself and not in pnl1. UpdateOptionControls disables the whole of pnl1
  // when this box is off, and a switch inside it could then not be turned on again.
  cAllowMailSender =
      Switch(page, "cAllowMailSender", {.en = "Allow Mail Sender", .ar = "السماح بمرسل البريد"});
  cAllowMailSender->setAlign(web::Align::Top);
  bindings_.flags.push_back({cAllowMailSender, SETUP_FIELD(AllowMailSender)});
  pnl1 = page->add<web::Panel>("pnl1", web::Align::Client);
  pnl1->setVertical(true);
  // Governs only the send time. It sits in pnl1, so it can be changed only while the mail sender
  // as a whole is allowed.
  cAllowAutomaticMail = Switch(pnl1, "cAllowAutomaticMail",
                               {.en = "Allow Auto  Mail Sender", .ar = "السماح بالإرسال الآلي للبريد"});
  bindings_.flags.push_back({cAllowAutomaticMail, SETUP_FIELD(Mail.Automatic)});
  auto* g = pnl1->add<web::FieldGrid>("gMail", 2);
  // Control names on this page do not always tell the field: edTUniForm holds the sender address
  // and edtTo holds the CC list. The bindings below are what counts.
  auto* from = g->addField<web::Edit>({.en = "From", .ar = "من"}, "edTUniForm");
  auto* host = g->addField<web::Edit>({.en = "Host", .ar = "الخادم"}, "edtHost");
  // The password and the box that clears it share a row.
  edtPassword =
      g->addField<web::Edit>({.en = "Password", .ar = "كلمة المرور"}, "edtPassword", web::EditKind::Password);
  // The label is empty because the check box carries its own caption.
  cClearMailPassword = g->addField<web::CheckBox>(
      {.en = "", .ar = ""}, "cClearMailPassword",
      web::Text{.en = "Clear the saved password", .ar = "مسح كلمة المرور المحفوظة"});
  web::Text portCaption{.en = "Port", .ar = "المنفذ"};
  edtPort = g->addField<web::Edit>(portCaption, "edtPort", web::EditKind::Integer);
  auto* bcc = g->addField<web::Edit>({.en = "BCC", .ar = "نسخة مخفية"}, "edtBCC");
  auto* cc = g->addField<web::Edit>({.en = "CC", .ar = "نسخة"}, "edtTo");
  web::Text expireCaption{.en = "Expire Memebership  day", .ar = "أيام انتهاء العضوية"};
  edtExpireDay = g->addField<web::Edit>(expireCaption, "edtExpireDay", web::EditKind::Integer);
  // Kept out of bindings_ since its text needs conversion both ways: SendTimeText replaces
  // unusable stored text on loading, and StoreInto rebuilds the "hh:mm" form on saving.
  FSendTime =
      g->addField<web::Edit>({.en = "Send Time", .ar = "وقت الإرسال"}, "FSendTime", web::EditKind::Time);
  bindings_.texts.push_back({from, SETUP_FIELD(Mail.SenderAdress)});
  bindings_.texts.push_back({host, SETUP_FIELD(Mail.Host)});
  bindings_.texts.push_back({bcc, SETUP_FIELD(Mail.BCC)});
  bindings_.texts.push_back({cc, SETUP_FIELD(Mail.CC)});
  // 65535 is the highest TCP port number, and 0 is accepted too.
  bindings_.numbers.push_back({edtPort, SETUP_FIELD(Mail.Port), portCaption, 0, 65535});
  bindings_.numbers.push_back({edtExpireDay, SETUP_FIELD(Mail.ExpireDay), expireCaption});
  // Passwords go into the secrets list and not into texts, which lets btnOkClick clear them apart
  // from the ordinary boxes after a save. This entry also names the box that clears the saved
  // password; the SMS and SharePoint entries have none.
  bindings_.secrets.push_back({edtPassword, SETUP_FIELD(Mail.SenderPassword), cClearMailPassword});
  return page;
}

web::TabSheet* TSetupOptionGeneral::BuildSmsPage() {
  auto* page = Pages->addPage("tsSMS", {.en = "SMS", .ar = "الرسائل القصيرة"});
  ChSendSMS = Switch(page, "ChSendSMS", {.en = "Send SMS", .ar = "إرسال الرسائل القصيرة"});
  ChSendSMS->setAlign(web::Align::Top);
  bindings_.flags.push_back({ChSendSMS, SETUP_FIELD(SMSAllow)});
  // Holds everything on the page except ChSendSMS, so one setEnabled call in UpdateOptionControls
  // covers all the SMS settings while the switch itself stays usable.
  gbSMSConfig = page->add<web::Panel>("gbSMSConfig", web::Align::Client,
                                      web::Text{.en = "SMS Configuration", .ar = "إعدادات الرسائل القصيرة"});
  gbSMSConfig->setStyle(web::Panel::Style::Card);
  gbSMSConfig->setVertical(true);

  auto* content = gbSMSConfig->add<web::FieldGrid>("gSMSContent", 2);
  // Added with Switch and not addField: the check box itself serves as the caption of the text box
  // after it, and ticking it enables that box.
  chHeader = Switch(content, "chHeader", {.en = "Header SMS", .ar = "رأس الرسالة"});
  txtHeader = content->add<web::Edit>("txtHeader");
  ChFooter = Switch(content, "ChFooter", {.en = "Footer SMS", .ar = "تذييل الرسالة"});
  txtfooter = content->add<web::Edit>("txtfooter");
  for (auto* e : {txtHeader, txtfooter}) e->setRightToLeft(true);
  bindings_.flags.push_back({chHeader, SETUP_FIELD(SMSSendHeader)});
  bindings_.flags.push_back({ChFooter, SETUP_FIELD(SMSSendFooter)});
  bindings_.texts.push_back({txtHeader, SETUP_FIELD(SMSHeaderStr)});
  bindings_.texts.push_back({txtfooter, SETUP_FIELD(SMSfooterStr)});

  auto* parts = gbSMSConfig->add<web::Panel>("pnlSMSParts");
  parts->setGridColumns(2);
  // These boxes need no member pointers, because nothing but their bindings ever uses them.
  bindings_.flags.push_back(
      {parts->add<web::CheckBox>("chPatient", web::Text{.en = "Send patient name", .ar = "إرسال اسم المريض"}),
       SETUP_FIELD(SMSSendPatient)});
  bindings_.flags.push_back(
      {parts->add<web::CheckBox>("chDoctor", web::Text{.en = "Send doctor name", .ar = "إرسال اسم الطبيب"}),
       SETUP_FIELD(SMSSendDoctor)});
  bindings_.flags.push_back(
      {parts->add<web::CheckBox>("chClinic", web::Text{.en = "Send clinic", .ar = "إرسال العيادة"}),
       SETUP_FIELD(SMSSendClinic)});
  bindings_.flags.push_back(
      {parts->add<web::CheckBox>("chRes", web::Text{.en = "Send reservation time", .ar = "إرسال وقت الحجز"}),
       SETUP_FIELD(SMSSendReservations)});

  auto* server = gbSMSConfig->add<web::Panel>(
      "gbSMSServer", web::Align::None, web::Text{.en = "Server Configuration", .ar = "إعدادات الخادم"});
  server->setStyle(web::Panel::Style::Card);
  auto* g = server->add<web::FieldGrid>("gSMSServer", 2);
  auto* domain = g->addField<web::Edit>({.en = " Domain", .ar = " النطاق"}, "txtDomain");
  auto* user = g->addField<web::Edit>({.en = "Username", .ar = "اسم المستخدم"}, "txtUserName");
  txtPassword =
      g->addField<web::Edit>({.en = "Password", .ar = "كلمة المرور"}, "txtPassword", web::EditKind::Password);
  auto* sender = g->addField<web::Edit>({.en = "Sender name", .ar = "اسم المرسل"}, "etSMSSenderName");
  bindings_.texts.push_back({domain, SETUP_FIELD(SMSDomainName)});
  bindings_.texts.push_back({user, SETUP_FIELD(SMSUserName)});
  bindings_.texts.push_back({sender, SETUP_FIELD(SMSSenderName)});
  bindings_.secrets.push_back({txtPassword, SETUP_FIELD(SMSPassword)});

  // The item order is tied to the stored SMSLang code in LoadGeneralOptions and StoreInto, and it
  // runs opposite to the codes: the first item, Arabic, is 2 and the second, English, is 1.
  rgSMSLang = gbSMSConfig->add<web::RadioGroup>(
      "rgSMSLang", web::Text{.en = "Language", .ar = "اللغة"},
      std::vector<web::Text>{{.en = "Arabic", .ar = "عربي"}, {.en = "English", .ar = "إنجليزي"}});
  rgSMSLang->setColumns(2);
  bindings_.flags.push_back({gbSMSConfig->add<web::CheckBox>(
                                 "ChUniformat", web::Text{.en = "Unicode format", .ar = "صيغة يونيكود"}),
                             SETUP_FIELD(smsUniFormat)});
  return page;
}

web::TabSheet* TSetupOptionGeneral::BuildSharePointPage() {
  auto* page = Pages->addPage("tsSharepoint", {.en = "Sharepoint", .ar = "شيربوينت"});
  chAllowSharePoint = Switch(page, "chAllowSharePoint", {.en = "Allow SharePoint", .ar = "السماح بشيربوينت"});
  chAllowSharePoint->setAlign(web::Align::Top);
  bindings_.flags.push_back({chAllowSharePoint, SETUP_FIELD(AllowSharePoint)});
  // Like the mail and SMS panels, this leaves the page's switch outside, so turning SharePoint off
  // also disables the test button but not the way back.
  pnlSharePoint = page->add<web::Panel>("pnlSharePoint", web::Align::Client);
  pnlSharePoint->setVertical(true);
  auto* g = pnlSharePoint->add<web::FieldGrid>("gSharePoint", 1);
  auto* site = g->addField<web::Edit>({.en = "SharePoint Site Url :", .ar = "عنوان موقع شيربوينت :"},
                                      "txtMainSiteUrl");
  auto* domain = g->addField<web::Edit>({.en = "User Domain :", .ar = "نطاق المستخدم :"}, "txtSpUser_DOMAIN");
  auto* user = g->addField<web::Edit>({.en = "User Name:", .ar = "اسم المستخدم:"}, "txtSP_USERNAME");
  txtSP_PASSWORD = g->addField<web::Edit>({.en = "Password :", .ar = "كلمة المرور :"}, "txtSP_PASSWORD",
                                          web::EditKind::Password);
  // Kept as a member, unlike the other text boxes of this page, because LoadGeneralOptions has to
  // put the default folder into it when it is empty.
  txtUpload_File_FolderName = g->addField<web::Edit>({.en = "Upload Folder name :", .ar = "اسم مجلد الرفع :"},
                                                     "txtUpload_File_FolderName");
  bindings_.texts.push_back({site, SETUP_FIELD(SP_MainSiteUrl)});
  bindings_.texts.push_back({domain, SETUP_FIELD(SpUser_DOMAIN)});
  bindings_.texts.push_back({user, SETUP_FIELD(SP_USERNAME)});
  bindings_.texts.push_back({txtUpload_File_FolderName, SETUP_FIELD(Upload_File_FolderName)});
  bindings_.secrets.push_back({txtSP_PASSWORD, SETUP_FIELD(SP_PASSWORD)});
  btnTestConn = pnlSharePoint->add<web::Button>("btnTestConn",
                                                web::Text{.en = "Test Connection", .ar = "اختبار الاتصال"});
  btnTestConn->OnClick.connect([this](web::Button*) { btnTestConnClick(); });
  return page;
}

web::TabSheet* TSetupOptionGeneral::BuildWaseelPage() {
  auto* page = Pages->addPage("tsWaseel", {.en = "Waseel Settings", .ar = "إعدادات وصيل"});
  // A plain check box and not a Switch: no control depends on it, since the provider panel below
  // is disabled whatever its state.
  chWaseelSwitchActive = page->add<web::CheckBox>("chWaseelSwitchActive",
                                                  web::Text{.en = "Allow Waseel ", .ar = "السماح بوصيل "});
  chWaseelSwitchActive->setAlign(web::Align::Top);
  bindings_.flags.push_back({chWaseelSwitchActive, SETUP_FIELD(WaseelSwitchActive)});
  // The provider data is shown for reference only; it is kept as stored.
  gbWaseel = page->add<web::Panel>("gbWaseel", web::Align::Client);
  gbWaseel->setEnabled(false);
  auto* g = gbWaseel->add<web::FieldGrid>("gWaseel", 2);
  // These boxes have no bindings; LoadGeneralOptions finds them by name. Names such as FirmName2,
  // Phone2 and Fax2 differ from those on the firm page so that a lookup by name stays unambiguous.
  // Address2 shows the Address field, while Address_2 shows the record's second address line.
  g->addField<web::Edit>({.en = "Provider name :", .ar = "اسم مقدم الخدمة :"}, "FirmName2");
  g->addField<web::Edit>({.en = "Waseel format Version #:", .ar = "رقم إصدار صيغة وصيل:"}, "SwitchFormatVer");
  g->addField<web::Edit>({.en = "PMA Version #:", .ar = "رقم إصدار PMA:"}, "PMAVer");
  g->addField<web::Edit>({.en = "Source ID:", .ar = "رقم المصدر:"}, "SourceID");
  Password =
      g->addField<web::Edit>({.en = "Password:", .ar = "كلمة المرور:"}, "Password", web::EditKind::Password);
  g->addField<web::Edit>({.en = "Address :", .ar = "العنوان :"}, "Address2");
  g->addField<web::Edit>({.en = "Address 2:", .ar = "العنوان 2:"}, "Address_2");
  g->addField<web::Edit>({.en = "City :", .ar = "المدينة :"}, "City");
  g->addField<web::Edit>({.en = "Postal code :", .ar = "الرمز البريدي :"}, "PostalCode");
  g->addField<web::Edit>({.en = "Phone :", .ar = "الهاتف :"}, "Phone2");
  g->addField<web::Edit>({.en = "Fax :", .ar = "الفاكس :"}, "Fax2");
  g->addField<web::Edit>({.en = "MOH number :", .ar = "رقم وزارة الصحة :"}, "MOHNumber",
                         web::EditKind::Integer);
  MohExpDate = g->addField<web::Edit>({.en = "MOH expiry date :", .ar = "تاريخ انتهاء وزارة الصحة :"},
                                      "MohExpDate", web::EditKind::Date);
  g->addField<web::Edit>({.en = "CCHI number :", .ar = "رقم مجلس الضمان الصحي :"}, "CCHINumber",
                         web::EditKind::Integer);
  CCHIExpDate = g->addField<web::Edit>({.en = "CCHI expiry date :", .ar = "تاريخ انتهاء مجلس الضمان :"},
                                       "CCHIExpDate", web::EditKind::Date);
  g->addField<web::Edit>({.en = "CR number :", .ar = "رقم السجل التجاري :"}, "CRNumber",
                         web::EditKind::Integer);
  CRExpDate = g->addField<web::Edit>({.en = "CR expiry date :", .ar = "تاريخ انتهاء السجل التجاري :"},
                                     "CRExpDate", web::EditKind::Date);
  g->addField<web::Edit>({.en = "Bank name :", .ar = "اسم البنك :"}, "BankName");
  g->addField<web::Edit>({.en = "Bank branch :", .ar = "فرع البنك :"}, "BankBranch");
  g->addField<web::Edit>({.en = "IBAN number :", .ar = "رقم الآيبان :"}, "IBANNumber");
  return page;
}

web::TabSheet* TSetupOptionGeneral::BuildVatPage() {
  auto* page = Pages->addPage("tsVAT", {.en = "VAT", .ar = "ضريبة القيمة المضافة"});
  chUseTax = Switch(page, "chUseTax", {.en = "Use Tax", .ar = "استخدام الضريبة"});
  chUseTax->setAlign(web::Align::Top);
  bindings_.flags.push_back({chUseTax, SETUP_FIELD(UseTax)});
  pnlTax = page->add<web::Panel>("pnlTax", web::Align::Client);
  pnlTax->setVertical(true);
  // The item order must match the order of the flags given to FirstTicked in LoadGeneralOptions
  // and the index tests in StoreInto. The same holds for rgAffectTax below.
  rgCalculateTax = pnlTax->add<web::RadioGroup>(
      "rgCalculateTax", web::Text{.en = "Calculate tax", .ar = "حساب الضريبة"},
      std::vector<web::Text>{
          {.en = "Calculate the tax on the price before deduction", .ar = "حساب الضريبة على السعر قبل الخصم"},
          {.en = "Calculate the tax on the price after deduction", .ar = "حساب الضريبة على السعر بعد الخصم"},
          {.en = "Calculating the tax on bear", .ar = "حساب الضريبة على التحمل"}});
  rgAffectTax = pnlTax->add<web::RadioGroup>(
      "rgAffectTax", web::Text{.en = "Affect tax on items", .ar = "تطبيق الضريبة على البنود"},
      std::vector<web::Text>{{.en = "Each service has its own ratio", .ar = "لكل خدمة نسبتها"},
                             {.en = "Each group is subject to its own ratio", .ar = "لكل مجموعة نسبتها"},
                             {.en = " One ratio for all services", .ar = " نسبة واحدة لكل الخدمات"}});
  auto* g = pnlTax->add<web::FieldGrid>("gTax", 2);
  // Converted to and from db::Currency by hand, so it has no binding; CheckBoxes tests its range
  // itself.
  txtTax_Ratio =
      g->addField<web::Edit>({.en = "Tax rate", .ar = "نسبة الضريبة"}, "txtTax_Ratio", web::EditKind::Amount);
  txtTax_Ratio->setPlaceholder(web::Text::Same("%"));
  bindings_.flags.push_back(
      {pnlTax->add<web::CheckBox>("chAvoid_Saudian_of_tax", web::Text{.en = "Avoid Saudian of tax",
                                                                      .ar = "إعفاء السعوديين من الضريبة"}),
       SETUP_FIELD(Avoid_Saudian_of_tax)});
  return page;
}

// Fills every control from the stored settings. The form object is reused, so each value must be
// set here at every opening, or an edit cancelled earlier would reappear.
void TSetupOptionGeneral::LoadGeneralOptions() {
  core::TUniMainModule& module = *core::UniMainModule();
  // The stored program-wide rows (user 0), read into a copy: the session's own record changes on "Ok" only.
  core::TAppSetupDataRec data = module.SetupData;
  // Without a connection a null database is passed. The copy already holds the session's values,
  // so whatever LoadSettings leaves untouched still shows those.
  core::LoadSettings(module.Conn.Connected() ? &module.Conn.Database() : nullptr, 0, module.StartPath, data);

  // The list has to be filled before a code can be selected in it. The index is first set to -1 so
  // that the search for the stored code starts from no selection, not from that of an earlier
  // opening.
  core::FillCodeCombo(owner().isArabic(), *ConsultID, kConsultServicesSql, "Item_id", "Name_a", "Name_e");
  ConsultID->setItemIndex(-1);
  core::SelectComboCode(*ConsultID, std::to_string(data.ConsultID));

  // Fills all bound controls. The lines after it set those without a binding, and the folder
  // default has to come later because it tests the text that Show has put in the box.
  bindings_.Show(data);
  FSendTime->setText(SendTimeText(data.Mail.sendTime));
  if (txtUpload_File_FolderName->Text().empty()) txtUpload_File_FolderName->setText(kDefaultUploadFolder);
  int normal = data.RoundingNormalInvoice;
  // Insurance codes run from 5 to 9, so 7 becomes index 2, "Round to top half". A stored 3 gives
  // -2, which is outside the list, and falls back to index 0 below.
  int insurance = data.RoundingInsuranceInvoice - 5;
  // A code outside 0 to 4 selects "No change", as an index past the list would match no item.
  rgNormalFractions->setItemIndex(normal >= 0 && normal <= 4 ? normal : 0);
  rgInsuranceFractions->setItemIndex(insurance >= 0 && insurance <= 4 ? insurance : 0);
  // Arabic is stored as 2 and English as 1. Any other code selects nothing, and StoreInto writes
  // an unselected group as 1.
  rgSMSLang->setItemIndex(data.SMSLang == 2 ? 0 : data.SMSLang == 1 ? 1 : -1);
  // The record keeps one flag for each choice, where the form has a single group. If no flag is
  // set the group stays unselected, and StoreInto then writes all three as false again.
  rgCalculateTax->setItemIndex(
      FirstTicked({data.Calculate_the_tax_on_the_price_before_deduction,
                   data.Calculate_the_tax_on_the_price_after_deduction, data.Calculating_the_tax_on_bear}));
  rgAffectTax->setItemIndex(
      FirstTicked({data.Each_Service_has_its_own_ratio, data.Each_group_is_subject_to_its_own_ratio,
                   data.One_ratio_for_all_services}));
  txtTax_Ratio->setText(data.Tax_Ratio.ToString());

  const core::TWFirmInfo& w = data.WaseelInfo;
  // Pairs control names with values. The lookup result is used without a test, so each name must
  // be that of a text box made in BuildWaseelPage. Numbers go through to_string, which shows an
  // unset 0 as "0".
  const std::pair<const char*, std::string> waseelTexts[] = {{"FirmName2", w.FirmName},
                                                             {"SwitchFormatVer", w.SwitchFormatVer},
                                                             {"PMAVer", w.PMAVer},
                                                             {"SourceID", w.SourceID},
                                                             {"Address2", w.Address},
                                                             {"Address_2", w.Address_2},
                                                             {"City", w.City},
                                                             {"PostalCode", w.PostalCode},
                                                             {"Phone2", w.Phone},
                                                             {"Fax2", w.Fax},
                                                             {"BankName", w.BankName},
                                                             {"BankBranch", w.BankBranch},
                                                             {"IBANNumber", w.IBANNumber},
                                                             {"MOHNumber", std::to_string(w.MOHNumber)},
                                                             {"CCHINumber", std::to_string(w.CCHINumber)},
                                                             {"CRNumber", std::to_string(w.CRNumber)}};
  for (const auto& [name, value] : waseelTexts) findAs<web::Edit>(name)->setText(value);
  MohExpDate->setDateValue(w.MOHExpDate);
  CCHIExpDate->setDateValue(w.CCHIExpDate);
  CRExpDate->setDateValue(w.CRExpDate);
  // The saved password is not put into the box. The placeholder tells only whether there is one.
  Password->setText("");
  Password->setPlaceholder(w.Password.empty() ? web::Text{.en = "(not set)", .ar = "(غير محددة)"}
                                              : web::Text{.en = "(saved)", .ar = "(محفوظة)"});

  // The calendar cannot change once invoices or vouchers carry dates of the other one.
  UseHijriCalender->setEnabled(!DatedMoneyStored());

  // Without this the reused form would open on the page where the user last left it.
  Pages->setActivePageIndex(0);
  // Must come after Show, because it reads the switches. It is called outright since a box whose
  // value did not change on loading may not have fired its OnChange handler.
  UpdateOptionControls();
}

// Derives the enabled state of the dependent controls from the switches alone, so it can be called
// at any time and as often as needed. Disabling only blocks editing: StoreInto does not look at
// it, so the send time and tax settings survive their switch being turned off.
void TSetupOptionGeneral::UpdateOptionControls() {
  pnlTax->setEnabled(chUseTax->Checked());
  // The box also lies inside pnl1, so a user needs both mail switches on to edit the time. The
  // header and footer boxes likewise depend on ChSendSMS through gbSMSConfig.
  FSendTime->setEnabled(cAllowAutomaticMail->Checked());
  pnl1->setEnabled(cAllowMailSender->Checked());
  gbSMSConfig->setEnabled(ChSendSMS->Checked());
  txtHeader->setEnabled(chHeader->Checked());
  txtfooter->setEnabled(ChFooter->Checked());
  pnlSharePoint->setEnabled(chAllowSharePoint->Checked());
}

// Returns the first complaint found, or nothing when all values can be stored. It must pass before
// StoreInto runs, because StoreInto reports no errors.
std::optional<web::Text> TSetupOptionGeneral::CheckBoxes() const {
  if (auto why = bindings_.Check()) return why;
  auto ratio = db::Currency::Parse(db::detail::Trim(txtTax_Ratio->Text()));
  // The test for an unreadable number comes first, since the comparisons use the parsed value.
  // Both ends are allowed: 0 and 100 pass, while -1 and 100.5 are refused. The rate is tested even
  // when "Use Tax" is off.
  if (!ratio || *ratio < db::Currency() || *ratio > db::Currency::FromUnits(100))
    return web::Text{.en = "\"Tax rate\" must be a percentage between 0 and 100.",
                     .ar = "يجب أن تكون \"نسبة الضريبة\" نسبة مئوية بين 0 و 100."};
  return std::nullopt;
}

// Writes the form's values over the given record and leaves the form unchanged, so btnOkClick can
// apply it to two records in turn. Fields the form does not edit, such as the Waseel provider
// data, keep what the record already held.
void TSetupOptionGeneral::StoreInto(core::TAppSetupDataRec& data) const {
  bindings_.Store(data);
  data.ConsultID = lib::TextToInt(core::ComboCode(*ConsultID));
  // The time comes as one number, hours times 100 plus minutes. A negative value stands for no
  // usable time and is stored as midnight.
  int time = FSendTime->timeValue();
  if (time < 0) time = 0;
  char hhmm[8];
  // 1430 splits into 14 and 30 and gives "14:30"; 905 gives "09:05". The remainders hold each part
  // to two digits, so the text and its end mark take 6 of the 8 bytes.
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", time / 100 % 100, time % 100);
  data.Mail.sendTime = hhmm;
  // An index of -1 means nothing is selected; the stored code is then left as it is.
  if (rgNormalFractions->ItemIndex() >= 0) data.RoundingNormalInvoice = rgNormalFractions->ItemIndex();
  // Reverses the shift made on loading: index 2 is stored as 7.
  if (rgInsuranceFractions->ItemIndex() >= 0)
    data.RoundingInsuranceInvoice = rgInsuranceFractions->ItemIndex() + 5;
  data.SMSLang = rgSMSLang->ItemIndex() == 0 ? 2 : 1;
  int calculate = rgCalculateTax->ItemIndex(), affect = rgAffectTax->ItemIndex();
  // Spreads one index over three flags. At most one can become true, so a choice made earlier is
  // cleared in the same step.
  data.Calculate_the_tax_on_the_price_before_deduction = calculate == 0;
  data.Calculate_the_tax_on_the_price_after_deduction = calculate == 1;
  data.Calculating_the_tax_on_bear = calculate == 2;
  data.Each_Service_has_its_own_ratio = affect == 0;
  data.Each_group_is_subject_to_its_own_ratio = affect == 1;
  data.One_ratio_for_all_services = affect == 2;
  // The zero is only a fallback for text that does not parse; btnOkClick has already had
  // CheckBoxes refuse such text.
  data.Tax_Ratio = db::Currency::Parse(db::detail::Trim(txtTax_Ratio->Text())).value_or(db::Currency());
}

// Saves in a fixed order: check the boxes, write to the database, update the session's record,
// then close. A failure at any step before the update leaves that record as it was and the form
// open with the user's input.
void TSetupOptionGeneral::btnOkClick() {
  const bool arabic = owner().isArabic();
  // The code below counts on ShowMsgAndAbort not returning, both here and for the connection test,
  // since it goes on to use the values and the connection.
  if (auto why = CheckBoxes()) core::ShowMsgAndAbort(why->pick(arabic), this);
  core::TUniMainModule& module = *core::UniMainModule();
  if (!module.Conn.Connected())
    core::ShowMsgAndAbort(core::LangText("لا يمكن حفظ الخيارات: لا يوجد اتصال بقاعدة البيانات.",
                                         "The options cannot be saved: there is no database connection."),
                          this);
  bool saved = false;
  try {
    db::Connection& conn = module.Conn.Database();
    // Covers the reading as well as the writing, so both work within one transaction. It is
    // committed only if SaveSettings reports success; a false result or an exception leaves the
    // block without a commit.
    db::Transaction tx(conn);
    // The rows as they are now, with this form's values put over them.
    core::TAppSetupDataRec stored = module.SetupData;
    // Read again rather than reusing what was shown at opening, so that changes made meanwhile to
    // settings outside this form are not overwritten with old values.
    core::LoadSettings(&conn, 0, module.StartPath, stored);
    StoreInto(stored);
    saved = core::SaveSettings(conn, stored);
    if (saved) tx.Commit();
  } catch (const std::exception&) {
    // An exception and a false result from SaveSettings end in the same message below, which is
    // shown only after the transaction object is gone.
    saved = false;
  }
  if (!saved)
    core::ShowMsgAndAbort(
        core::LangText("لم تحفظ الخيارات: رفضت قاعدة البيانات التعديل، والتفاصيل في ملف السجل.",
                       "The options were not saved: the database refused the change (see the log "
                       "file for details)."),
        this);
  // Done only after the commit, so the session never runs on settings that were not saved. The
  // form is applied again instead of copying the stored record over, which keeps the session's own
  // values in all fields this form does not edit.
  StoreInto(module.SetupData);
  // Takes no arguments, so the session's record must already hold the new date and time settings.
  core::ApplyDateTimeFormats();
  // Has to wait until both StoreInto calls are done, as each of them reads the typed passwords
  // from their boxes. The form stays alive after closing, so they would otherwise remain in it.
  bindings_.ClearSecrets();
  Close(web::mrOk);
}

// Testing the connection needs the site's own client library, which this server does not have; the
// settings are kept all the same, so the page is ready when a connector is added.
void TSetupOptionGeneral::btnTestConnClick() {
  owner().ShowMessage({.en = "Testing the SharePoint connection is not available on this system.",
                       .ar = "اختبار الاتصال بشيربوينت غير متاح على هذا النظام."});
}

// The entry point for showing the form. The right is required first, so a refused user causes
// neither the form to be built nor the settings to be read.
void OpenGeneralSettings() {
  core::RequireRight({core::rights::Options_Edit, "Open", core::Refusal::NoPremission});
  // Gives the session's own instance, which may have been used before; the load that follows
  // replaces whatever it still shows and must come before ShowModal.
  auto& form = web::CurrentSession().get<TSetupOptionGeneral>();
  form.LoadGeneralOptions();
  form.ShowModal();
}

}  // namespace admin
