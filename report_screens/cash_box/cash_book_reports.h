// The cash book's report of a day, the transfer vouchers of a period between two users, and the financial
// transactions filter report. Templates "cashbox/407", "cashbox/457" and "cashbox/436".
//
//   report_screens::PrintRep407_(day, user);   // the cash book's Print (user 0: every box)
//   report_screens::ShowRep456_();             // the transfer list's Print
//   core::RunOpener("PrintRep436");            // the named command
#pragma once

#include <cstdint>

#include "report_screens/patient_general/patient_general_dialog.h"

namespace accounts {
struct CashBookPanel;
}

namespace report_screens {

// The vouchers of the day with the balance panel; silent without the "Open" right of "Rep_407".
bool PrintRep407_(int32_t Date, int32_t User_id);
// The panel's variables: previous balances under ...PrevC (…PrevD 0), the day's receipts under …C and
// payments under …D, a current balance above 0 under …CurrC (…CurrD 0), else its negation under …CurrD,
// for Cash, Checks, Cards and the total (CurrC/CurrD; TotalPrevC, TotalC, TotalD).
void SetCashBookVariables(report::ReportData& Data, const accounts::CashBookPanel& Panel);

// "Transfer Vouchers": both users and both dates are needed; the dialog stays open after printing.
class TRep456_ : public TPatientGeneralDialog {
 public:
  explicit TRep456_(web::Session& s);
  web::ComboBox *From_User_id = nullptr, *To_User_id = nullptr;

 protected:
  void RunReport() override;
};
// Opens the dialog with the "Open" right of "Rep_456"; "You do not have permission to do this task" without.
void ShowRep456_();

// "Financial transaction": vouchers filtered by dates, patients, agreements, numbers, state, kind, pay
// method and user; every filter left empty lists every voucher, newest first.
class TRep436_ : public TPatientGeneralDialog {
 public:
  explicit TRep436_(web::Session& s);
  web::Edit *CustIds = nullptr, *AgrIds = nullptr, *AgrFrom = nullptr, *AgrTo = nullptr,
            *VoucherIds = nullptr;
  web::ComboBox *Status = nullptr, *VType = nullptr, *PayMode = nullptr, *dlUserName = nullptr;

 protected:
  void RunReport() override;
};
// The named command "PrintRep436": the dialog with the "Open" right of "Rep436_FinancialTrans", silent
// without.
void ShowRep436_();

}  // namespace report_screens
