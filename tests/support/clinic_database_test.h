// A fresh clinic database on each engine (the whole schema and its SQL routines) with the library connection
// `Conn` open on it: the base of the tests of routines that work on the database without a screen (account
// services, contract rules, vouchers and ledgers).
#pragma once

#include <gtest/gtest.h>

#include "library/tx11_ado_connection.h"
#include "tests/support/clinic_database.h"
#include "tests/support/test_database.h"

namespace admintest {

class ClinicDatabaseTest : public testdb::BothEngines {
 protected:
  const testdb::Prepared* Preparation() const override { return &testdb::ClinicDatabase(); }
  void SetUp() override {
    BothEngines::SetUp();
    if (IsSkipped()) return;
    Conn.ConnectionParams = database().params();
    Conn.Open();
  }
  void TearDown() override {
    Conn.Close();
    BothEngines::TearDown();
  }
  lib::Tx11AdoConnection Conn;
};

}  // namespace admintest
