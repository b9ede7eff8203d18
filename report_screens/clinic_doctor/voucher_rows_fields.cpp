#include "report_screens/clinic_doctor/voucher_rows_sql.h"

#include "core/date_texts.h"

namespace report_screens {

std::string VoucherRowsSQL() {
  return "Select Vouchers.Trans_date, Vouchers.Trans_time, BillTypes.Name_a As BillTypeA, BillTypes.Name_e "
         "As BillTypeE, "
         "Vouchers.Bill_id, Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, "
         "FileTypes.Name_e As FileTypeE, Customers.File_id, Vouchers.Debits, Vouchers.Credits From Vouchers"
         " Left Join Customers On Customers.Cust_id = Vouchers.Cust_id"
         " Left Join BillTypes On BillTypes.Item_id = Vouchers.Bill_type"
         " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Where @1 Order By Vouchers.Trans_date, Vouchers.Trans_time, Vouchers.Trans_type, "
         "Vouchers.Trans_id";
}

std::vector<TCalculatedField> VoucherRowsCalculated() {
  return {{"TransTimeStr", [](const TRowValue& row) {
             return db::Variant(core::IntTimeToStr(static_cast<int>(row("Trans_time").AsInt())));
           }}};
}

}  // namespace report_screens
