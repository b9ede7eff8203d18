#include "core/service_openers.h"

#include <map>
#include <mutex>
#include <string>

#include "core/log_file.h"
#include "core/messages.h"
#include "core/named_commands.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "platform/web/session.h"

namespace core {
namespace {

// What a screen's opener checks before it shows the screen.
enum class Check {
  None,        // nothing
  OpenRight,   // CheckOpenRight: "You do not have permission to do this task", then the silent abort
  Premission,  // "You have no premission to do this task" (translated in Arabic sessions), then the abort
  Silent,      // a refusal does nothing
};

struct DefaultOpener {
  const char* name;
  Check check;
  const char* key;
  const char* english;
  const char* arabic;
};

constexpr DefaultOpener kDefaults[] = {
    // Patient care.
    {"ShowCustList", Check::None, "", "Patients Files", "ملفات المرضى"},
    {"ShowFrontDesk", Check::OpenRight, "Front_Desk", "Front desk operations", "إستقبال المرضى"},
    {"ShowAnalysisFrontDesk", Check::OpenRight, "Analysis_Front_Desk", "Analysis Front Desk",
     "استقبال التحاليل والأشعة"},
    {"ShowReservationsDay", Check::OpenRight, "Reservations_Day", "Daily reservations", "الحجز اليومى"},
    {"ShowFollowupToday", Check::None, "", "Followup Today", "مراجعات اليوم"},
    {"ShowPatHistory", Check::OpenRight, "Pat_History", "Patient history file", "الملف الإلكتروني"},
    {"ShowDoctorWaitingList", Check::OpenRight, "Doctor_Waiting_List", "Doctor Waiting List",
     "قائمة انتظار الطبيب"},
    {"ShowAnalysisWaitingList", Check::OpenRight, "Analysis_Waiting_List", "Rad And Lab List",
     "قائمة التحاليل والاشعة"},
    {"ListDetalLab", Check::None, "", "Dental Labs", "معامل الأسنان"},
    {"ListDetalTechnical", Check::None, "", "Dental Labs Technicals", "فنيو معامل الأسنان"},
    {"LoadTeethTransactions", Check::OpenRight, "Dental_Trans", "Teeth transactions", "إجراءات الأسنان"},
    {"TeethList", Check::OpenRight, "Teeth_List", "Teeth", "الأسنان"},
    // Cash, accounts and claims.
    {"ShowRemainingReceivables", Check::OpenRight, "Remaining_Receivables", "Remaining receivables",
     "مستحقات المرضى"},
    {"ShowNewVoucherCollect", Check::OpenRight, "Voucher_Collect", "Patient Collecting", "سند قبض مريض"},
    {"ShowNewVoucherOutlay", Check::OpenRight, "Voucher_Outlay", "Patient Outlay", "سند صرف مريض"},
    {"ShowNewVoucherAdjust", Check::OpenRight, "Voucher_Adjust", "Patient Adjust", "سند تسوية مريض"},
    {"ShowCashDeposit", Check::Premission, "Cash_Deposit", "Cash deposit", "إيداع بالصندوق"},
    {"ShowCashDraw", Check::Premission, "Cash_Deposit", "Cash draw", "سحب من الصندوق"},
    {"ShowDailyTrans", Check::OpenRight, "Daily_Trans", "Daily transactions", "الحركات اليومية"},
    {"SelectClaimType", Check::None, "", "Claim type", "نوع المطالبة"},
    {"RecalculateCustLedger", Check::None, "", "Recalculate customer ledger", "اعادة حساب أرصدة العملاء"},
    {"CompanyClaimForm", Check::OpenRight, "Company_Claim", "Company Claim", "مطالبة شركة"},
    {"CashBook", Check::Premission, "Cash_Book", "Cash book", "دفتر الصندوق"},
    {"CashTransfer", Check::Silent, "Cash_Transfer", "Transfer Vouchers", "سندات التحويل"},
    {"ListDiagnosisCode", Check::None, "", "Diagnosis Codes", "اكواد الأمراض"},
    {"SendWaseelRequest", Check::OpenRight, "Waseel_Navigator", "Waseel navigator", "مرسل وسيل"},
    // Reports.
    {"ShowReportCatalogue", Check::None, "", "Reports", "تقارير"},
    {"PrintRep436", Check::Silent, "Rep436_FinancialTrans", "Financial transactions", "الحركات المالية"},
    // Administration.
    {"OpenGeneralSettings", Check::Premission, "Options_Edit", "Options", "الاعدادات"},
    {"OpenGroupsUsersSec", Check::Silent, "Group_Sec", "Users and security", "المستخدمين والصلاحيات"},
    {"OpenMailSender", Check::Silent, "Mail_Sender", "Mail Sender", "مرسل البريد"},
    {"OpenSetupList", Check::Silent, "Setup_list_Form", "Setup programs lists", "اعداد قوائم البرنامج "},
    {"RunAutomaticMail", Check::Silent, "Mail_Sender", "Mail Sender", "مرسل البريد"},
    {"ShowAboutBox", Check::None, "", "About Program", "عن البرنامج"},
    {"ShowLogin", Check::None, "", "Log in", "دخول"},
    {"ResetFixedLists", Check::None, "", "Fix arabic in db", "ضبط العربى فى الداتا"},
    // Master data.
    {"OpenListClinic", Check::None, "", "Clinics", "العيادات"},
    {"OpenListDoctors", Check::None, "", "Doctors", "الاطباء"},
    {"OpenListProc_a", Check::None, "", "Master Medical Service", "الخدمات العلاجية الرئيسية"},
    {"OpenListProc_b", Check::None, "", "Detail Medical service", "الخدمات العلاجية الفرعية"},
    {"OpenListFileTypes", Check::None, "", "Files Categories", "تصنيف الملفات"},
    {"OpenListCreditCard", Check::OpenRight, "List_Credit_Card", "Credits cards", "بطاقات الائتمان"},
    {"OpenListNational", Check::None, "", "Nationals list", "الجنسيات"},
    {"OpenListCompany", Check::None, "", "Contracted Companies", "الشركات المتعاقد معها"},
    {"OpenListIC", Check::OpenRight, "List_IC", "Insurance Companies", "شركات التأمين"},
    {"OpenTestItemType", Check::OpenRight, "Test_Item_Type", "Test Item Type", "انواع الاختبارات"},
    {"OpenLabsTestsitemsDetails", Check::None, "", "Clinical analysis Details", "بيانات التحاليل"},
    {"ListNormalClasses", Check::OpenRight, "List_Normal_Classes", "Normal classes",
     "الفئات العلاجية العادية"},
    {"OpenListTechnical", Check::None, "", "Technical list", "قائمة الفنين"},
};

const DefaultOpener* FindDefault(std::string_view name) {
  for (const auto& d : kDefaults) {
    if (name == d.name) return &d;
  }
  return nullptr;
}

std::mutex& OpenersMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, Opener, std::less<>>& Registered() {
  static std::map<std::string, Opener, std::less<>> openers;
  return openers;
}

Opener FindRegistered(std::string_view name) {
  std::lock_guard lock(OpenersMutex());
  auto it = Registered().find(name);
  return it == Registered().end() ? Opener{} : it->second;
}

// The default's rights check; false when the opener is to stop without a word.
bool PassesCheck(const DefaultOpener& d) {
  switch (d.check) {
    case Check::None:
      return true;
    case Check::OpenRight:
      return CheckOpenRight(d.key);
    case Check::Premission:
      if (!CheckPermission(d.key, "Open"))
        TranslateAndAbort("You have no premission to do this task", nullptr);
      return true;
    case Check::Silent:
      return CheckPermission(d.key, "Open");
  }
  return false;
}

void RunDefault(const DefaultOpener& d) {
  if (PassesCheck(d)) ShowNotAvailableYet(d.english, d.arabic);
}

void RunDefault(std::string_view name) {
  if (const auto* d = FindDefault(name)) RunDefault(*d);
}

}  // namespace

void RegisterOpener(std::string_view Name, Opener Routine) {
  std::lock_guard lock(OpenersMutex());
  Registered()[std::string(Name)] = std::move(Routine);
}

void UnregisterOpener(std::string_view Name) {
  std::lock_guard lock(OpenersMutex());
  if (auto it = Registered().find(Name); it != Registered().end()) Registered().erase(it);
}

bool IsKnownOpener(std::string_view Name) {
  return FindDefault(Name) != nullptr;
}

std::vector<std::string> DefaultOpenerKeys() {
  std::vector<std::string> keys;
  for (const auto& d : kDefaults) {
    if (d.check != Check::None) keys.emplace_back(d.key);
  }
  return keys;
}

std::string OpenerOpenKey(std::string_view Name) {
  const auto* d = FindDefault(Name);
  // Every kind of check but None asks for the Open right of the opener's key.
  return d && d->check != Check::None ? d->key : "";
}

void RunOpener(std::string_view Name) {
  if (Opener opener = FindRegistered(Name)) {
    opener();
  } else if (const auto* d = FindDefault(Name)) {
    RunDefault(*d);
  } else {
    ShowMsg(nullptr, "The specified procedure [" + std::string(Name) + "] not registered.");
  }
}

void ShowNotAvailableYet(std::string_view EnglishName, std::string_view ArabicName) {
  web::Text text("The screen \"" + std::string(EnglishName) + "\" is not available yet in this version.",
                 "الشاشة «" + std::string(ArabicName) + "» غير متاحة بعد في هذا الإصدار من البرنامج.");
  if (web::Session* session = web::Session::current()) {
    session->ShowMessage(text);
  } else {
    WriteLog(text.en);
  }
}

ServiceHooks& Services() {
  static ServiceHooks hooks;
  return hooks;
}

void ShowCustList() {
  RunOpener("ShowCustList");
}
void ShowFrontDesk() {
  RunOpener("ShowFrontDesk");
}
void ShowAnalysisFrontDesk() {
  RunOpener("ShowAnalysisFrontDesk");
}
void ShowReservationsDay() {
  RunOpener("ShowReservationsDay");
}
void ShowFollowupToday() {
  RunOpener("ShowFollowupToday");
}
void ShowPatHistory() {
  RunOpener("ShowPatHistory");
}
void ShowDoctorWaitingList() {
  RunOpener("ShowDoctorWaitingList");
}
void ShowAnalysisWaitingList() {
  RunOpener("ShowAnalysisWaitingList");
}
void ShowRemainingReceivables() {
  RunOpener("ShowRemainingReceivables");
}
void ShowNewVoucherCollect() {
  RunOpener("ShowNewVoucherCollect");
}
void ShowNewVoucherOutlay() {
  RunOpener("ShowNewVoucherOutlay");
}
void ShowNewVoucherAdjust() {
  RunOpener("ShowNewVoucherAdjust");
}
void ShowDailyTrans() {
  RunOpener("ShowDailyTrans");
}
void ShowReportCatalogue() {
  RunOpener("ShowReportCatalogue");
}
void OpenGeneralSettings() {
  RunOpener("OpenGeneralSettings");
}
void OpenGroupsUsersSec() {
  RunOpener("OpenGroupsUsersSec");
}
void OpenMailSender() {
  RunOpener("OpenMailSender");
}
void ShowAboutBox() {
  RunOpener("ShowAboutBox");
}
void OpenListClinic() {
  RunOpener("OpenListClinic");
}
void OpenListDoctors() {
  RunOpener("OpenListDoctors");
}
void OpenListProc_a() {
  RunOpener("OpenListProc_a");
}
void OpenListProc_b() {
  RunOpener("OpenListProc_b");
}
void OpenListFileTypes() {
  RunOpener("OpenListFileTypes");
}
void OpenListCreditCard() {
  RunOpener("OpenListCreditCard");
}
void OpenListNational() {
  RunOpener("OpenListNational");
}
void OpenListCompany() {
  RunOpener("OpenListCompany");
}
void OpenListIC() {
  RunOpener("OpenListIC");
}
void OpenTestItemType() {
  RunOpener("OpenTestItemType");
}
void OpenLabsTestsitemsDetails() {
  RunOpener("OpenLabsTestsitemsDetails");
}
void OpenListTechnical() {
  RunOpener("OpenListTechnical");
}

void ShowCashDeposit(int32_t TransId) {
  if (auto& hook = Services().ShowCashDeposit) return hook(TransId);
  RunDefault("ShowCashDeposit");
}

void ShowCashDraw(int32_t TransId) {
  if (auto& hook = Services().ShowCashDraw) return hook(TransId);
  RunDefault("ShowCashDraw");
}

void SelectClaimType(std::function<void(int ModalResult, int ClaimType)> Callback) {
  if (auto& hook = Services().SelectClaimType) return hook(std::move(Callback));
  RunDefault("SelectClaimType");
}

bool RecalculateCustLedger(int32_t Cust_id) {
  if (auto& hook = Services().RecalculateCustLedger) return hook(Cust_id);
  RunDefault("RecalculateCustLedger");
  return false;
}

void ShowLogin(std::function<void(int ModalResult)> Callback) {
  if (auto& hook = Services().ShowLogin) return hook(std::move(Callback));
  RunDefault("ShowLogin");
}

// Without a registered connection routine the session simply stays unconnected: the header then shows the
// default firm texts, as after a failed connection.
void ConnectDatabase() {
  if (auto& hook = Services().ConnectDatabase) hook();
}

void ResetFixedLists(db::Connection& Conn) {
  if (auto& hook = Services().ResetFixedLists) return hook(Conn);
  RunDefault("ResetFixedLists");
}

void RunAutomaticMail() {
  if (auto& hook = Services().RunAutomaticMail) return hook();
  RunDefault("RunAutomaticMail");
}

}  // namespace core
