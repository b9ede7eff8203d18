#include "server/register_program.h"

#include "accounts/accounts_start.h"
#include "administration/administration_start.h"
#include "administration/register_general_options.h"
#include "administration/register_mail_sender.h"
#include "administration/register_setup_list.h"
#include "administration/register_user_screens.h"
#include "billing/billing_start.h"
#include "care/care_start.h"
#include "masterdata/masterdata_start.h"
#include "report_screens/report_screens_start.h"

namespace server {

void RegisterProgram() {
  // Administration plugs in before any connection opens: the SQL routines of every SQLite connection, the
  // schema upgrade, and the core's services for connecting a session and resetting the fixed lists.
  admin::RegisterAdministration();
  admin::RegisterUserScreens();
  admin::RegisterGeneralOptionsScreen();
  admin::RegisterSetupListScreen();
  admin::RegisterMailSender();
  masterdata::RegisterMasterData();
  accounts::RegisterAccounts();
  care::RegisterCare();
  billing::RegisterBilling();
  report_screens::RegisterReportScreens();
}

}  // namespace server
