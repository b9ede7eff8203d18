// A logged-in administrator's session on a fresh clinic database of each engine, for the tests of the
// cash deposit, cash draw and daily transactions screens: vouchers are put in through the voucher record,
// the screens are reached through the core's openers, and what they print is recorded in Printed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/daily_trans/daily_trans_printer.h"
#include "accounts/register_cash_screens.h"
#include "accounts/register_patient_vouchers.h"
#include "accounts/vouchers/voucher_record.h"
#include "core/uni_main_module.h"
#include "platform/web/session.h"
#include "tests/support/contract_terms_fixture.h"

namespace accountstest {

// The contract terms session brings Dump and Exec; its companies and contracts play no part here.
class CashScreensTest : public mdtest::ContractTermsTest {
 protected:
  static constexpr int kUser = 2;  // the logged-in administrator

  void SetUp() override {
    ContractTermsTest::SetUp();
    if (IsSkipped()) return;
    accounts::RegisterCashScreens();
    core::Provide(accounts::PrintVoucher, [this](int kind, int id) {
      Printed.push_back((kind == static_cast<int>(accounts::VoucherKind::Draw) ? "draw " : "deposit ") +
                        std::to_string(id));
    });
    core::Provide(accounts::PrintDailyTrans, [this](int32_t day) {
      Printed.push_back("day " + std::to_string(day));
      return true;
    });
  }
  void TearDown() override {
    core::Withdraw(accounts::PrintVoucher);
    core::Withdraw(accounts::PrintDailyTrans);
    ContractTermsTest::TearDown();
  }

  // A voucher put in through the voucher record (amount on its kind's side); its number.
  int Put(accounts::VoucherKind kind, int date, const char* amount, int user = kUser, int cust = 0,
          int time = 900) {
    accounts::Voucher v = accounts::Voucher::New(kind, date);
    const bool in = kind == accounts::VoucherKind::Receipt || kind == accounts::VoucherKind::Deposit;
    (in ? v.Credits : v.Debits) = *db::Currency::Parse(amount);
    v.Cust_id = cust;
    v.User_id = user;
    v.Trans_time = time;
    driver->run([&] {
      accounts::VoucherResult r = accounts::InsertVoucher(core::UniMainModule()->Conn, v);
      EXPECT_TRUE(r.Done) << r.English;
    });
    return v.Trans_id;
  }
  void CancelDirectly(accounts::VoucherKind kind, int id) {
    driver->run([&] {
      accounts::VoucherResult r = accounts::CancelVoucher(core::UniMainModule()->Conn, kind, id);
      EXPECT_TRUE(r.Done) << r.English;
    });
  }

  // The cash box's movements of a month: "<money in>|<money out>|", or "" without a row.
  std::string CashMonth(int year, int month) {
    return Dump("SELECT Trans_debits, Trans_credits FROM Cash_ledger WHERE Year_id = ? AND Month_id = ?",
                {year, month});
  }
  std::string Voucher(int kind, int id) {
    return Dump(
        "SELECT Trans_date, Cust_id, Debits, Credits, Pay_method, User_id, Deleted, Remarks FROM Vouchers "
        "WHERE Trans_type = ? AND Trans_id = ?",
        {kind, id});
  }
  // The texts of the boxes shown so far; each is answered with its last button (OK, or No to a question).
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : driver->boxes()) {
      texts.push_back(b.text);
      driver->answer(b.buttons.empty() ? web::mrOk : b.buttons.back());
    }
    return texts;
  }
  bool ScreenShown() { return !driver->formIds().empty(); }
  void WithRights(std::vector<core::TzSecUsersFormPreviliges> rights) {
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->UserInfo.User_id = 11;
      m->UserInfo.Parent_ID = 10;
      m->ScreenRights = rights;
    });
  }

  std::vector<std::string> Printed;
};

}  // namespace accountstest
