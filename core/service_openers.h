// The services the core calls upward: the screens of the other subsystems that the main form, the named
// commands and the shared screens open, and the administration's routines the session needs (login,
// connection, schema upgrade). Each subsystem provides its own at start (service_registry.h):
//
//   core::Provide(core::ShowFrontDesk, care::ShowFrontDesk);
//
// Each names the right the registry checks before it runs (ServiceCheck::Guard where the screen's own
// opener names none, so its button still shows to every user). One not provided runs its default: that
// check, then the plain message that the screen is not available yet.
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
inline constexpr Service<void()> ShowFollowupToday{"ShowFollowupToday", "Followup Today", "مراجعات اليوم",
                                                   ServiceCheck::Guard, rights::Followup_Today};
inline constexpr Service<void()> ShowPatHistory{"ShowPatHistory", "Patient history file", "الملف الإلكتروني",
                                                ServiceCheck::OpenRight, rights::Pat_History};
inline constexpr Service<void()> ShowDoctorWaitingList{"ShowDoctorWaitingList", "Doctor Waiting List",
                                                       "قائمة انتظار الطبيب", ServiceCheck::OpenRight,
                                                       rights::Doctor_Waiting_List};
inline constexpr Service<void()> ShowAnalysisWaitingList{"ShowAnalysisWaitingList", "Rad And Lab List",
                                                         "قائمة التحاليل والاشعة", ServiceCheck::OpenRight,
                                                         rights::Analysis_Waiting_List};
inline constexpr Service<void()> ListDetalLab{"ListDetalLab", "Dental Labs", "معامل الأسنان",
                                              ServiceCheck::Guard, rights::Dental_Lab_list};
inline constexpr Service<void()> ListDetalTechnical{"ListDetalTechnical", "Dental Labs Technicals",
                                                    "فنيو معامل الأسنان", ServiceCheck::Guard,
                                                    rights::Dental_Technical};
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
// The chooser holds nothing of its own: the claim screen it leads to checks its right.
inline constexpr Service<void(std::function<void(int ModalResult, int ClaimType)> Callback)> SelectClaimType{
    "SelectClaimType", "Claim type", "نوع المطالبة", ServiceCheck::None};
// A positive id recalculates one patient's ledgers, a negative one every patient's; true on success.
// A routine of the main form's button, which asks for its Edit right first.
inline constexpr Service<bool(int64_t Cust_id)> RecalculateCustLedger{
    "RecalculateCustLedger", "Recalculate customer ledger", "اعادة حساب أرصدة العملاء", ServiceCheck::None};
inline constexpr Service<void()> CompanyClaimForm{"CompanyClaimForm", "Company Claim", "مطالبة شركة",
                                                  ServiceCheck::OpenRight, rights::Company_Claim};
inline constexpr Service<void()> CashBook{"CashBook", "Cash book", "دفتر الصندوق", ServiceCheck::Premission,
                                          rights::Cash_Book};
inline constexpr Service<void()> CashTransfer{"CashTransfer", "Transfer Vouchers", "سندات التحويل",
                                              ServiceCheck::Silent, rights::Cash_Transfer};
inline constexpr Service<void()> ListDiagnosisCode{"ListDiagnosisCode", "Diagnosis Codes", "اكواد الأمراض",
                                                   ServiceCheck::Guard, rights::List_DiagnosisCodes};
inline constexpr Service<void()> SendWaseelRequest{"SendWaseelRequest", "Waseel navigator", "مرسل وسيل",
                                                   ServiceCheck::OpenRight, rights::Waseel_Navigator};

// Reports.
// The catalogue only lists the reports: each report checks its own right when it is opened.
inline constexpr Service<void()> ShowReportCatalogue{"ShowReportCatalogue", "Reports", "تقارير",
                                                     ServiceCheck::None};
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
inline constexpr Service<void()> ShowAboutBox{"ShowAboutBox", "About Program", "عن البرنامج",
                                              ServiceCheck::None};
// The login form; the callback receives its modal result (1 after a login).
inline constexpr Service<void(std::function<void(int ModalResult)> Callback)> ShowLogin{
    "ShowLogin", "Log in", "دخول", ServiceCheck::None};
// Connects the session's database at the main form's first show. Without it the session simply stays
// unconnected: the header then shows the default firm texts, as after a failed connection.
inline constexpr Service<void()> ConnectDatabase{"ConnectDatabase", "", "", ServiceCheck::None};
// Upgrades the schema of a session's freshly opened connection; nothing to do without it.
inline constexpr Service<void(lib::Tx11AdoConnection& Conn)> UpgradeDatabase{"UpgradeDatabase", "", "",
                                                                             ServiceCheck::None};
// A routine of the main form's utility, which only administrators reach.
inline constexpr Service<void(db::Connection& Conn)> ResetFixedLists{
    "ResetFixedLists", "Fix arabic in db", "ضبط العربى فى الداتا", ServiceCheck::None};
// How secret settings are kept in the table: sealed when saved, opened when loaded (encryption with a key
// kept outside the database). Without them values are stored as given. Open gives nullopt for a text that is
// not sealed (a value written before), which is then taken as it stands.
inline constexpr Service<std::string(std::string_view Plain)> SealSecret{"SealSecret", "", "",
                                                                         ServiceCheck::None};
inline constexpr Service<std::optional<std::string>(std::string_view Sealed)> OpenSecret{"OpenSecret", "", "",
                                                                                         ServiceCheck::None};

// Master data.
inline constexpr Service<void()> OpenListClinic{"OpenListClinic", "Clinics", "العيادات", ServiceCheck::Guard,
                                                rights::List_Clinic};
inline constexpr Service<void()> OpenListDoctors{"OpenListDoctors", "Doctors", "الاطباء", ServiceCheck::Guard,
                                                 rights::List_Doctors};
inline constexpr Service<void()> OpenListProc_a{"OpenListProc_a", "Master Medical Service",
                                                "الخدمات العلاجية الرئيسية", ServiceCheck::Guard,
                                                rights::List_Proc_a};
inline constexpr Service<void()> OpenListProc_b{"OpenListProc_b", "Detail Medical service",
                                                "الخدمات العلاجية الفرعية", ServiceCheck::Guard,
                                                rights::List_Proc_b};
inline constexpr Service<void()> OpenListFileTypes{"OpenListFileTypes", "Files Categories", "تصنيف الملفات",
                                                   ServiceCheck::Guard, rights::List_File_Types};
inline constexpr Service<void()> OpenListCreditCard{"OpenListCreditCard", "Credits cards", "بطاقات الائتمان",
                                                    ServiceCheck::OpenRight, rights::List_Credit_Card};
inline constexpr Service<void()> OpenListNational{"OpenListNational", "Nationals list", "الجنسيات",
                                                  ServiceCheck::Guard, rights::List_National};
inline constexpr Service<void()> OpenListCompany{"OpenListCompany", "Contracted Companies",
                                                 "الشركات المتعاقد معها", ServiceCheck::OpenRight,
                                                 rights::List_Company};
inline constexpr Service<void()> OpenListIC{"OpenListIC", "Insurance Companies", "شركات التأمين",
                                            ServiceCheck::OpenRight, rights::List_IC};
inline constexpr Service<void()> OpenTestItemType{"OpenTestItemType", "Test Item Type", "انواع الاختبارات",
                                                  ServiceCheck::OpenRight, rights::Test_Item_Type};
inline constexpr Service<void()> OpenLabsTestsitemsDetails{
    "OpenLabsTestsitemsDetails", "Clinical analysis Details", "بيانات التحاليل", ServiceCheck::Guard,
    rights::Labs_Tests_items_Details};
inline constexpr Service<void()> ListNormalClasses{"ListNormalClasses", "Normal classes",
                                                   "الفئات العلاجية العادية", ServiceCheck::OpenRight,
                                                   rights::List_Normal_Classes};
inline constexpr Service<void()> OpenListTechnical{"OpenListTechnical", "Technical list", "قائمة الفنين",
                                                   ServiceCheck::Guard, rights::List_technical};

// Runs the opener stored under Name (a screen known by a name kept in data), else the default of the core's
// service of that name. A name that is neither shows the named-command message "The specified procedure
// [...] not registered.".
void RunOpener(std::string_view Name);
// The screen keys the services above check rights on.
std::vector<std::string> DefaultOpenerKeys();

}  // namespace core
