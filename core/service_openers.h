// The services the core calls upward: the screens of the other subsystems that the main form, the named
// commands and the shared screens open, and the administration's routines the session needs (login,
// connection, schema upgrade). Each subsystem provides its own at start (service_registry.h):
//
//   core::Provide(core::ShowFrontDesk, care::ShowFrontDesk);
//
// One not provided runs its default: the rights check the screen's own opener makes, then the plain message
// that the screen is not available yet.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace db {
class Connection;
}
namespace lib {
class Tx11AdoConnection;
}

namespace core {

// Patient care.
inline constexpr Service<void()> ShowCustList{"ShowCustList", "Patients Files", "ملفات المرضى",
                                              ServiceCheck::OpenRight, rights::Cust_New};
inline constexpr Service<void()> ShowFrontDesk{"ShowFrontDesk", "Front desk operations", "إستقبال المرضى",
                                               ServiceCheck::OpenRight, rights::Front_Desk};
inline constexpr Service<void()> ShowAnalysisFrontDesk{"ShowAnalysisFrontDesk", "Analysis Front Desk",
                                                       "استقبال التحاليل والأشعة", ServiceCheck::OpenRight,
                                                       rights::Analysis_Front_Desk};
inline constexpr Service<void()> ShowReservationsDay{"ShowReservationsDay", "Daily reservations",
                                                     "الحجز اليومى", ServiceCheck::OpenRight,
                                                     rights::Reservations_Day};
inline constexpr Service<void()> ShowFollowupToday{"ShowFollowupToday", "Followup Today", "مراجعات اليوم"};
inline constexpr Service<void()> ShowPatHistory{"ShowPatHistory", "Patient history file", "الملف الإلكتروني",
                                                ServiceCheck::OpenRight, rights::Pat_History};
inline constexpr Service<void()> ShowDoctorWaitingList{"ShowDoctorWaitingList", "Doctor Waiting List",
                                                       "قائمة انتظار الطبيب", ServiceCheck::OpenRight,
                                                       rights::Doctor_Waiting_List};
inline constexpr Service<void()> ShowAnalysisWaitingList{"ShowAnalysisWaitingList", "Rad And Lab List",
                                                         "قائمة التحاليل والاشعة", ServiceCheck::OpenRight,
                                                         rights::Analysis_Waiting_List};
inline constexpr Service<void()> ListDetalLab{"ListDetalLab", "Dental Labs", "معامل الأسنان"};
inline constexpr Service<void()> ListDetalTechnical{"ListDetalTechnical", "Dental Labs Technicals",
                                                    "فنيو معامل الأسنان"};
inline constexpr Service<void()> LoadTeethTransactions{"LoadTeethTransactions", "Teeth transactions",
                                                       "إجراءات الأسنان", ServiceCheck::OpenRight,
                                                       rights::Dental_Trans};
inline constexpr Service<void()> TeethList{"TeethList", "Teeth", "الأسنان", ServiceCheck::OpenRight,
                                           rights::Teeth_List};

// Cash, accounts and claims.
inline constexpr Service<void()> ShowRemainingReceivables{"ShowRemainingReceivables", "Remaining receivables",
                                                          "مستحقات المرضى", ServiceCheck::OpenRight,
                                                          rights::Remaining_Receivables};
inline constexpr Service<void()> ShowNewVoucherCollect{"ShowNewVoucherCollect", "Patient Collecting",
                                                       "سند قبض مريض", ServiceCheck::OpenRight,
                                                       rights::Voucher_Collect};
inline constexpr Service<void()> ShowNewVoucherOutlay{"ShowNewVoucherOutlay", "Patient Outlay",
                                                      "سند صرف مريض", ServiceCheck::OpenRight,
                                                      rights::Voucher_Outlay};
inline constexpr Service<void()> ShowNewVoucherAdjust{"ShowNewVoucherAdjust", "Patient Adjust",
                                                      "سند تسوية مريض", ServiceCheck::OpenRight,
                                                      rights::Voucher_Adjust};
// A deposit or draw by its number; 0 opens a new one.
inline constexpr Service<void(int32_t TransId)> ShowCashDeposit{
    "ShowCashDeposit", "Cash deposit", "إيداع بالصندوق", ServiceCheck::Premission, rights::Cash_Deposit};
inline constexpr Service<void(int32_t TransId)> ShowCashDraw{"ShowCashDraw", "Cash draw", "سحب من الصندوق",
                                                             ServiceCheck::Premission, rights::Cash_Deposit};
inline constexpr Service<void()> ShowDailyTrans{"ShowDailyTrans", "Daily transactions", "الحركات اليومية",
                                                ServiceCheck::OpenRight, rights::Daily_Trans};
// Shows the claim-type chooser; the callback receives the modal result (1 OK) and the chosen type (0 paper,
// 2 e-claims, -1 nothing chosen).
inline constexpr Service<void(std::function<void(int ModalResult, int ClaimType)> Callback)> SelectClaimType{
    "SelectClaimType", "Claim type", "نوع المطالبة"};
// A positive id recalculates one patient's ledgers, a negative one every patient's; true on success.
inline constexpr Service<bool(int32_t Cust_id)> RecalculateCustLedger{
    "RecalculateCustLedger", "Recalculate customer ledger", "اعادة حساب أرصدة العملاء"};
inline constexpr Service<void()> CompanyClaimForm{"CompanyClaimForm", "Company Claim", "مطالبة شركة",
                                                  ServiceCheck::OpenRight, rights::Company_Claim};
inline constexpr Service<void()> CashBook{"CashBook", "Cash book", "دفتر الصندوق", ServiceCheck::Premission,
                                          rights::Cash_Book};
inline constexpr Service<void()> CashTransfer{"CashTransfer", "Transfer Vouchers", "سندات التحويل",
                                              ServiceCheck::Silent, rights::Cash_Transfer};
inline constexpr Service<void()> ListDiagnosisCode{"ListDiagnosisCode", "Diagnosis Codes", "اكواد الأمراض"};
inline constexpr Service<void()> SendWaseelRequest{"SendWaseelRequest", "Waseel navigator", "مرسل وسيل",
                                                   ServiceCheck::OpenRight, rights::Waseel_Navigator};

// Reports.
inline constexpr Service<void()> ShowReportCatalogue{"ShowReportCatalogue", "Reports", "تقارير"};
inline constexpr Service<void()> PrintRep436{"PrintRep436", "Financial transactions", "الحركات المالية",
                                             ServiceCheck::Silent, rights::Rep436_FinancialTrans};

// Administration.
inline constexpr Service<void()> OpenGeneralSettings{"OpenGeneralSettings", "Options", "الاعدادات",
                                                     ServiceCheck::Premission, rights::Options_Edit};
inline constexpr Service<void()> OpenGroupsUsersSec{"OpenGroupsUsersSec", "Users and security",
                                                    "المستخدمين والصلاحيات", ServiceCheck::Silent,
                                                    rights::Group_Sec};
inline constexpr Service<void()> OpenMailSender{"OpenMailSender", "Mail Sender", "مرسل البريد",
                                                ServiceCheck::Silent, rights::Mail_Sender};
inline constexpr Service<void()> OpenSetupList{"OpenSetupList", "Setup programs lists",
                                               "اعداد قوائم البرنامج ", ServiceCheck::Silent,
                                               rights::Setup_list_Form};
inline constexpr Service<void()> RunAutomaticMail{"RunAutomaticMail", "Mail Sender", "مرسل البريد",
                                                  ServiceCheck::Silent, rights::Mail_Sender};
inline constexpr Service<void()> ShowAboutBox{"ShowAboutBox", "About Program", "عن البرنامج"};
// The login form; the callback receives its modal result (1 after a login).
inline constexpr Service<void(std::function<void(int ModalResult)> Callback)> ShowLogin{"ShowLogin", "Log in",
                                                                                        "دخول"};
// Connects the session's database at the main form's first show. Without it the session simply stays
// unconnected: the header then shows the default firm texts, as after a failed connection.
inline constexpr Service<void()> ConnectDatabase{"ConnectDatabase"};
// Upgrades the schema of a session's freshly opened connection; nothing to do without it.
inline constexpr Service<void(lib::Tx11AdoConnection& Conn)> UpgradeDatabase{"UpgradeDatabase"};
inline constexpr Service<void(db::Connection& Conn)> ResetFixedLists{"ResetFixedLists", "Fix arabic in db",
                                                                     "ضبط العربى فى الداتا"};
// How secret settings are kept in the table: sealed when saved, opened when loaded (encryption with a key
// kept outside the database). Without them values are stored as given. Open gives nullopt for a text that is
// not sealed (a value written before), which is then taken as it stands.
inline constexpr Service<std::string(std::string_view Plain)> SealSecret{"SealSecret"};
inline constexpr Service<std::optional<std::string>(std::string_view Sealed)> OpenSecret{"OpenSecret"};

// Master data.
inline constexpr Service<void()> OpenListClinic{"OpenListClinic", "Clinics", "العيادات"};
inline constexpr Service<void()> OpenListDoctors{"OpenListDoctors", "Doctors", "الاطباء"};
inline constexpr Service<void()> OpenListProc_a{"OpenListProc_a", "Master Medical Service",
                                                "الخدمات العلاجية الرئيسية"};
inline constexpr Service<void()> OpenListProc_b{"OpenListProc_b", "Detail Medical service",
                                                "الخدمات العلاجية الفرعية"};
inline constexpr Service<void()> OpenListFileTypes{"OpenListFileTypes", "Files Categories", "تصنيف الملفات"};
inline constexpr Service<void()> OpenListCreditCard{"OpenListCreditCard", "Credits cards", "بطاقات الائتمان",
                                                    ServiceCheck::OpenRight, rights::List_Credit_Card};
inline constexpr Service<void()> OpenListNational{"OpenListNational", "Nationals list", "الجنسيات"};
inline constexpr Service<void()> OpenListCompany{"OpenListCompany", "Contracted Companies",
                                                 "الشركات المتعاقد معها"};
inline constexpr Service<void()> OpenListIC{"OpenListIC", "Insurance Companies", "شركات التأمين",
                                            ServiceCheck::OpenRight, rights::List_IC};
inline constexpr Service<void()> OpenTestItemType{"OpenTestItemType", "Test Item Type", "انواع الاختبارات",
                                                  ServiceCheck::OpenRight, rights::Test_Item_Type};
inline constexpr Service<void()> OpenLabsTestsitemsDetails{"OpenLabsTestsitemsDetails",
                                                           "Clinical analysis Details", "بيانات التحاليل"};
inline constexpr Service<void()> ListNormalClasses{"ListNormalClasses", "Normal classes",
                                                   "الفئات العلاجية العادية", ServiceCheck::OpenRight,
                                                   rights::List_Normal_Classes};
inline constexpr Service<void()> OpenListTechnical{"OpenListTechnical", "Technical list", "قائمة الفنين"};

// Runs the opener stored under Name (a screen known by a name kept in data), else the default of the core's
// service of that name. A name that is neither shows the named-command message "The specified procedure
// [...] not registered.".
void RunOpener(std::string_view Name);
// The screen keys the defaults of the services above check rights on.
std::vector<std::string> DefaultOpenerKeys();

}  // namespace core
