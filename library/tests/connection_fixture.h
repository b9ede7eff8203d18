// A fresh database on each engine with a Tx11AdoConnection open on it, for the data-access tests.
#pragma once

#include <gtest/gtest.h>

#include "library/tx11_ado_connection.h"
#include "tests/support/test_database.h"

namespace lib::test {

class ConnectionFixture : public testdb::BothEngines {
 protected:
  void SetUp() override {
    testdb::BothEngines::SetUp();
    if (IsSkipped()) return;
    conn_.ConnectionParams = database().params();
    conn_.Open();
  }
  void TearDown() override {
    conn_.Close();
    testdb::BothEngines::TearDown();
  }
  void Run(const char* sql) { ASSERT_TRUE(conn_.Exec(sql)) << conn_.ErrorMessage; }

  Tx11AdoConnection conn_;
};

}  // namespace lib::test
