// The service screens' tests: the master-data list session on a fresh clinic database of each engine, with
// a few insurance contracts to follow the services and a way to reach the shown form.
#pragma once

#include <string>

#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/register_services.h"
#include "masterdata/tests/service_contracts_setup.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace masterdatatest {

class ServicesScreenTest : public ListScreenTest {
 protected:
  void AddContracts(int contracts, int classes) { AddContractsWithClasses(conn(), contracts, classes); }
  std::string Count(const std::string& table, const std::string& where) {
    return Scalar("Select Count(*) From " + table + " Where " + where);
  }
  void AddInvoiceLine(int procId) {
    conn().Execute("Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id) Values (1, ?, 1, ?)",
                   db::Row{procId, procId});
  }
  // Runs a registered opener as the main form's menu does, and gives the form it showed.
  template <class F>
  F* OpenByName(const char* openerName) {
    driver->run([] { masterdata::RegisterServiceScreens(); });
    driver->run([&] { core::RunOpener(openerName); });
    F* form = nullptr;
    driver->run([&] { form = dynamic_cast<F*>(driver->session().formById(driver->topFormId())); });
    return form;
  }
  // The grid row (0-based) holding key in field, -1 when none.
  static int RowOf(const lib::Tx60ADODataSet& ds, const char* field, int key) {
    int row = -1;
    ds.ForEachRow([&](const lib::DataSetRow& r) {
      if (r.Value(field).AsInt() == key) row = r.RecNo() - 1;
    });
    return row;
  }
  // Sets fields of the current row as a grid cell would, inside the session.
  void Set(lib::Tx60ADODataSet& ds, const char* field, const std::string& text) {
    driver->run([&] { ds.FieldByName(field).SetText(text); });
  }
};

}  // namespace masterdatatest
