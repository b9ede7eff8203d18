/*
 * Runs the registrations of the accounts subsystem one after another; each call comes from a
 * register header of its own, so start-up code makes a single call.
 */
#include "accounts/accounts_start.h"

#include "accounts/register_cash_screens.h"
#include "accounts/register_claims.h"
#include "accounts/register_eclaims.h"
#include "accounts/register_patient_vouchers.h"
#include "accounts/register_receivables.h"
#include "accounts/register_vouchers.h"

namespace accounts {

void RegisterAccounts() {
  RegisterVoucherServices();
  RegisterPatientVoucherScreens();
  RegisterCashScreens();
  RegisterClaimScreens();
  RegisterEClaimScreens();
  RegisterReceivablesScreen();
}

}  // namespace accounts
