// The list screens' session on a fresh clinic database of each engine, with two contracted companies and
// their contracts, for the tests of the contract classes and contract prices dialogs. The service groups
// and services are the ones database creation seeds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/uni_main_module.h"
#include "platform/db/connection.h"
#include "platform/web/modal_result.h"
#include "tests/support/list_screen_fixture.h"

namespace mdtest {

class ContractTermsTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    Today = [] {
      int date = 0, time = 0;
      core::GetNowDateTime(date, time);
      return date;
    }();
    // Company 1 has a running contract 1 and an ended one (2); company 2 a running contract 3.
    Sql("INSERT INTO Company (Company_id, Name_a, Name_e, Is_active) VALUES (1, 'شركة النور', 'Alnoor Co', "
        "1), "
        "(2, 'شركة الأمل', 'Alamal Co', 1)");
    AddContract(1, 1, 20200101, 20991231);
    AddContract(2, 1, 20180101, 20181231);
    AddContract(3, 2, 20200101, 20991231);
  }

  void AddContract(int contract, int company, int start, int stop, bool active = true) {
    Sql("INSERT INTO company_Contracts (Contract_id, Company_id, Is_active, Contract_Name_a, "
        "Contract_Name_e, "
        "Responsible_Name_a, Responsible_Name_e, Date_Contract, Date_Start, Date_End, Date_Stop, "
        "HasSpecialCost, "
        "ExtendedContract_id, ShowWarning) VALUES (?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, 1, -1, 1)",
        {contract, company, active ? 1 : 0, "عقد " + std::to_string(contract),
         "Contract " + std::to_string(contract), start, start, stop, stop});
  }

  void Sql(const std::string& sql, std::vector<db::Variant> params = {}) { conn().Execute(sql, params); }
  // Rows of a query as text ("a|b|\n" per row), money in its shortest form ("12.5") and flags as 0 or 1,
  // for comparisons.
  std::string Dump(const std::string& sql, std::vector<db::Variant> params = {}) {
    std::string out;
    for (const auto& row : conn().Query(sql, params).rows) {
      for (const auto& v : row) {
        bool number = v.Type() == db::VarType::Currency || v.Type() == db::VarType::Float;
        bool flag = v.Type() == db::VarType::Bool;
        out += (v.IsNull() ? "<null>"
                : number   ? v.AsCurrency().ToString()
                : flag     ? (v.AsBool() ? "1" : "0")
                           : v.AsText()) +
               "|";
      }
      out += "\n";
    }
    return out;
  }
  int64_t Count(const std::string& sql, std::vector<db::Variant> params = {}) {
    return conn().Query(sql, params).rows.at(0).at(0).AsInt();
  }

  // The text of the newest box; every box is then answered with the given button (its last one, No or OK,
  // when none is given).
  std::string LastBox(int answer = 0) {
    auto boxes = driver->boxes();
    std::string text = boxes.empty() ? "" : boxes.back().text;
    for (const auto& b : boxes)
      driver->answer(answer ? answer : (b.buttons.empty() ? web::mrOk : b.buttons.back()));
    return text;
  }

  int Today = 0;
};

}  // namespace mdtest
