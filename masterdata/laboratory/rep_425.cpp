#include "masterdata/laboratory/rep_425.h"

#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "reports/report_screen.h"

namespace masterdata {

std::string Rep425SQL() {
  return "Select Labs.Lab_Id, Labs.NameA As LabNameA, Labs.NameE As LabNameE, Lab_Tests.Test_ID, "
         "Lab_Tests.NameA As TestNameA, Lab_Tests.NameE As TestNameE, Lab_Tests.Price, Test_Items.Item_ID, "
         "Test_Items.NameA As ItemNameA, Test_Items.NameE As ItemNameE, Test_Items.Normal, "
         "Test_Item_Type.NameA As TypeNameA, Test_Item_Type.NameE As TypeNameE "
         "From ((Labs Left Join Lab_Tests On Labs.Lab_Id = Lab_Tests.Lab_ID) "
         "Left Join Test_Items On (Lab_Tests.Lab_ID = Test_Items.Lab_ID) And (Lab_Tests.Test_ID = "
         "Test_Items.Test_ID)) "
         "Left Join Test_Item_Type On Test_Items.Item_Type = Test_Item_Type.Type_Id "
         "Order By Labs.Lab_Id, Lab_Tests.Test_ID, Test_Items.Item_ID";
}

void PrintRep425() {
  reports::CheckPrintRight(core::rights::Rep_425, false);
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, Rep425SQL())) return;
  reports::PrintReport("425", {{"db", &db}});
}

}  // namespace masterdata
