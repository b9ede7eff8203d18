// Every template delivered with the system parses. The templates of the routines below are also checked here
// name by name: every data set, field and variable they use is supplied by the routine that prints them, so
// no user meets a missing name. The report screens of the clinical and financial subsystems run the same
// check on their own templates in their own tests, where their printing routines are linked.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "administration/schema/clinic_schema.h"
#include "administration/sql_routines.h"
#include "administration/user_log_print.h"
#include "core/app_setup_data_rec.h"
#include "core/report_dataset.h"
#include "core/report_tools.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/laboratory/rep_425.h"
#include "platform/report/report_data.h"
#include "platform/report/template_check.h"
#include "platform/report/template_reader.h"
#include "tests/support/test_database.h"

namespace reports {
namespace {

namespace fs = std::filesystem;

// The data of each printing routine, filled the way the routine fills it, over the real statement's columns.
class Suppliers {
 public:
  Suppliers() : database_(db::Engine::SQLite) {
    admin::CreateClinicSchema(database_.conn());
    conn_.ConnectionParams = database_.params();
    conn_.Open();
  }

  std::map<std::string, std::function<report::ReportData()>> All() {
    std::map<std::string, std::function<report::ReportData()>> all;
    for (bool arabic : {true, false})
      all[admin::UserLogTemplateName(arabic)] = [this, arabic] {
        report::ReportData data;
        core::SetReportHeaderVariables(data, core::TFirmInfo{}, arabic);
        auto q = admin::UserLogQuery(1, 20260101, 20261231);
        lib::Tx60ADODataSet rows(&conn_);
        rows.CommandText = q.SQL;
        rows.Parameters = q.Params;
        rows.Open();
        admin::FillUserLogReport(data, rows, 20260101, 20261231, arabic);
        return data;
      };
    // The laboratory catalogue: the header variables and the catalogue's rows as "db".
    for (const char* name : {"425.fr3", "425e.fr3"})
      all[name] = [this, arabic = std::string(name) == "425.fr3"] {
        report::ReportData data;
        core::SetReportHeaderVariables(data, core::TFirmInfo{}, arabic);
        lib::Tx60ADODataSet rows(&conn_);
        rows.CommandText = masterdata::Rep425SQL();
        rows.Open();
        data.AddDataSet("db", core::DataSetRows(rows));
        return data;
      };
    return all;
  }

 private:
  testdb::TestDatabase database_;
  lib::Tx11AdoConnection conn_;
};

TEST(DeliveredTemplates, ParseAndUseOnlyWhatTheirReportSupplies) {
  admin::InstallSqliteRoutines();  // before the test database's connection is opened
  Suppliers suppliers;
  auto all = suppliers.All();
  size_t checked = 0;
  for (const auto& entry : fs::directory_iterator(REPORTS_TEMPLATES_DIR)) {
    if (entry.path().extension() != ".fr3") continue;
    std::string file = entry.path().filename().string();
    SCOPED_TRACE(file);
    report::Template t;
    ASSERT_NO_THROW(t = report::ReadTemplateFile(entry.path().string()));
    auto supplier = all.find(file);
    if (supplier == all.end()) continue;
    report::ReportData data = supplier->second();
    EXPECT_EQ(report::CheckTemplateNames(t, data), std::vector<std::string>{});
    ++checked;
  }
  // Every routine listed has its template delivered.
  EXPECT_EQ(checked, all.size());
}

}  // namespace
}  // namespace reports
