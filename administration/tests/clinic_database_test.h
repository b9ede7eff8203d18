// A fresh clinic database on each engine (the whole schema and its SQL routines) with the library connection
// `Conn` open on it: the base of the tests of the account services.
#pragma once

#include <gtest/gtest.h>

#include "administration/schema/clinic_schema.h"
#include "administration/sql_routines.h"
#include "library/tx11_ado_connection.h"
#include "tests/support/test_database.h"

namespace admintest {

class ClinicDatabaseTest : public testdb::BothEngines {
 protected:
  void SetUp() override {
    admin::InstallSqliteRoutines();
    BothEngines::SetUp();
    if (IsSkipped()) return;
    admin::CreateClinicSchema(conn());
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
