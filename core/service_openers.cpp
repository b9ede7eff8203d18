/*
 * Turns a screen name held as text into a checked call. RunOpener asks the registry for a routine
 * of no arguments stored under the name and looks the same name up in the table of declared
 * services. Either one is enough to go on: the declaration supplies the right when there is one,
 * the registry supplies the routine. DefaultOpenerKeys walks the same table, so a service missing
 * from it is found by neither path unless it is provided by name.
 */
#include "core/service_openers.h"

#include "core/messages.h"

namespace core {
namespace {

// The core's services, found by name when a screen is opened by a name kept in data (a named command, a
// report catalogue entry) and nobody provides it.
constexpr const ServiceName* kCoreServices[] = {
    &ShowCustList.Info(),
    &ShowFrontDesk.Info(),
    &ShowAnalysisFrontDesk.Info(),
    &ShowReservationsDay.Info(),
    &ShowFollowupToday.Info(),
    &ShowPatHistory.Info(),
    &ShowDoctorWaitingList.Info(),
    &ShowAnalysisWaitingList.Info(),
    &ListDetalLab.Info(),
    &ListDetalTechnical.Info(),
    &LoadTeethTransactions.Info(),
    &TeethList.Info(),
    &ShowRemainingReceivables.Info(),
    &ShowNewVoucherCollect.Info(),
    &ShowNewVoucherOutlay.Info(),
    &ShowNewVoucherAdjust.Info(),
    &ShowCashDeposit.Info(),
    &ShowCashDraw.Info(),
    &ShowDailyTrans.Info(),
    &SelectClaimType.Info(),
    &RecalculateCustLedger.Info(),
    &CompanyClaimForm.Info(),
    &CashBook.Info(),
    &CashTransfer.Info(),
    &ListDiagnosisCode.Info(),
    &SendWaseelRequest.Info(),
    &ShowReportCatalogue.Info(),
    &PrintRep436.Info(),
    &OpenGeneralSettings.Info(),
    &OpenGroupsUsersSec.Info(),
    &OpenMailSender.Info(),
    &OpenSetupList.Info(),
    &RunAutomaticMail.Info(),
    &ShowAboutBox.Info(),
    &ShowLogin.Info(),
    &ConnectDatabase.Info(),
    &UpgradeDatabase.Info(),
    &ResetFixedLists.Info(),
    &SealSecret.Info(),
    &OpenSecret.Info(),
    &OpenListClinic.Info(),
    &OpenListDoctors.Info(),
    &OpenListProc_a.Info(),
    &OpenListProc_b.Info(),
    &OpenListFileTypes.Info(),
    &OpenListCreditCard.Info(),
    &OpenListNational.Info(),
    &OpenListCompany.Info(),
    &OpenListIC.Info(),
    &OpenTestItemType.Info(),
    &OpenLabsTestsitemsDetails.Info(),
    &ListNormalClasses.Info(),
    &OpenListTechnical.Info(),
};

// Compares the text, not the pointers. The result points at a constant of the whole program, so
// callers may keep it.
const ServiceName* FindCoreService(std::string_view name) {
  for (const ServiceName* s : kCoreServices) {
    if (name == s->Name) return s;
  }
  return nullptr;
}

}  // namespace

void RunOpener(std::string_view Name) {
  const service_detail::Provider opener = service_detail::FindOpener(Name);
  const ServiceName* declared = FindCoreService(Name);
  // Past this test at least one of the two is set, which the dereference of declared in the last
  // branch relies on.
  if (!opener.Routine && !declared) {
    ShowMsg(nullptr, "The specified procedure [" + std::string(Name) + "] not registered.");
    return;
  }
  // A core service keeps its declared right whoever provides it, by name or not.
  const bool admitted = declared ? service_detail::Admit(declared->Check, declared->RightKey())
                                 : service_detail::Admit(opener.Check, opener.RightKey);
  // False comes back here for a Silent refusal; the other refusals end the event inside Admit.
  if (!admitted) return;
  // The cast is right because FindOpener gives back nothing but routines of signature void().
  if (opener.Routine) {
    (*static_cast<const std::function<void()>*>(opener.Routine.get()))();
  } else {
    service_detail::SayNotAvailable(*declared);
  }
}

// Keys come in table order and may repeat: ShowCashDeposit and ShowCashDraw both give
// Cash_Deposit.
std::vector<std::string> DefaultOpenerKeys() {
  std::vector<std::string> keys;
  for (const ServiceName* s : kCoreServices) {
    if (!s->RightKey().empty()) keys.emplace_back(s->RightKey());
  }
  return keys;
}

}  // namespace core
