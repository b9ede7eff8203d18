// How the core reaches the screens and services of the other subsystems without depending on them: each
// subsystem registers its openers and services here at start (before the first session), and the main form
// and the named commands call them by name.
//
// An opener nobody has registered runs its default: the rights check the screen's own opener makes, then a
// plain message that the screen is not available yet. A registered opener replaces the default whole (it
// makes its own checks).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Connection;
}

namespace core {

using Opener = std::function<void()>;

// Registers (or replaces) the opener of a name, such as "ShowFrontDesk" or "OpenListClinic". Start-up only.
void RegisterOpener(std::string_view Name, Opener Routine);
// Removes a registration, so the default runs again (tools and tests).
void UnregisterOpener(std::string_view Name);
// Runs the registered opener of Name, else its default. A name without either shows the named-command
// message "The specified procedure [...] not registered.".
void RunOpener(std::string_view Name);
// True when Name has a default opener (one of the program's known screens).
bool IsKnownOpener(std::string_view Name);
// The screen keys the default openers check rights on.
std::vector<std::string> DefaultOpenerKeys();
// The screen key whose "Open" right the opener of Name checks before it shows anything; empty when it checks
// none or Name is no known opener.
std::string OpenerOpenKey(std::string_view Name);

// Tells the user plainly that a screen is not part of this build yet, naming it in the session's language.
void ShowNotAvailableYet(std::string_view EnglishName, std::string_view ArabicName);

// Services that take arguments or give results. Each is empty until its subsystem sets it at start; the
// calls below then run their defaults.
struct ServiceHooks {
  // Patient care, cash, claims and reports.
  std::function<void(int32_t TransId)> ShowCashDeposit;
  std::function<void(int32_t TransId)> ShowCashDraw;
  // Shows the claim-type chooser; the callback receives the modal result (1 OK) and the chosen type
  // (0 paper, 2 e-claims, -1 nothing chosen).
  std::function<void(std::function<void(int ModalResult, int ClaimType)>)> SelectClaimType;
  // A positive id recalculates one patient's ledgers, a negative one every patient's; true on success.
  std::function<bool(int32_t Cust_id)> RecalculateCustLedger;
  // Administration: the login form (the callback receives its modal result, 1 after a login), the session's
  // database connection at first show, the reset of the fixed lists, the automatic daily mail run.
  std::function<void(std::function<void(int ModalResult)>)> ShowLogin;
  std::function<void()> ConnectDatabase;
  std::function<void(db::Connection&)> ResetFixedLists;
  std::function<void()> RunAutomaticMail;
};
ServiceHooks& Services();

// Patient care.
void ShowCustList();
void ShowFrontDesk();
void ShowAnalysisFrontDesk();
void ShowReservationsDay();
void ShowFollowupToday();
void ShowPatHistory();
void ShowDoctorWaitingList();
void ShowAnalysisWaitingList();
// Cash, accounts and claims.
void ShowRemainingReceivables();
void ShowNewVoucherCollect();
void ShowNewVoucherOutlay();
void ShowNewVoucherAdjust();
void ShowCashDeposit(int32_t TransId);
void ShowCashDraw(int32_t TransId);
void ShowDailyTrans();
void SelectClaimType(std::function<void(int ModalResult, int ClaimType)> Callback);
bool RecalculateCustLedger(int32_t Cust_id);
// Reports.
void ShowReportCatalogue();
// Administration.
void OpenGeneralSettings();
void OpenGroupsUsersSec();
void OpenMailSender();
void ShowAboutBox();
void ShowLogin(std::function<void(int ModalResult)> Callback);
void ConnectDatabase();
void ResetFixedLists(db::Connection& Conn);
void RunAutomaticMail();
// Master data.
void OpenListClinic();
void OpenListDoctors();
void OpenListProc_a();
void OpenListProc_b();
void OpenListFileTypes();
void OpenListCreditCard();
void OpenListNational();
void OpenListCompany();
void OpenListIC();
void OpenTestItemType();
void OpenLabsTestsitemsDetails();
void OpenListTechnical();

}  // namespace core
