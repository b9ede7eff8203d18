#include "billing/pricing/pricing_records.h"

#include <utility>

#include "core/bill_kinds.h"
#include "core/contracted_cust_info_rec.h"
#include "core/data_access.h"

namespace billing::pricing {
namespace {

// The patient's insured bills of the day, on Bills_a, with DayArgs. The date is compared as an expression
// (Bill_date + 0), which no index serves: the statistics never know today's bills yet, so PostgreSQL would
// read the day through the dates' index, every patient's bills of the day; the patient's own index leads.
constexpr const char* kDayBillsWhere =
    "(Cust_id = ?) and (Contract_id = ?) and (Deleted = 0) and (Bill_Type = ?) and (Bill_date + 0 = ?)";

// Their lines, on Bills_b, with DayLinesArgs.
std::string DayLinesWhere() {
  return std::string("(Bill_type = ?) and (Bill_id in (Select Bill_id From Bills_a Where ") + kDayBillsWhere +
         "))";
}

// Generated lines (below 0) are found among the day's lines, not through the services' index, whose
// statistics know of none.
std::string DayBearLinesWhere() {
  return "(Proc_id + 0 < 0) and " + DayLinesWhere();
}

}  // namespace

db::Row DayArgs(const core::ContractedCustInfoRec& Patient, int32_t Bill_date) {
  return db::Row{Patient.Cust_id, Patient.Contract_Id, core::kInsuredBill, Bill_date};
}

db::Row DayLinesArgs(const core::ContractedCustInfoRec& Patient, int32_t Bill_date) {
  db::Row args{core::kInsuredBill};
  for (db::Variant& v : DayArgs(Patient, Bill_date)) args.push_back(std::move(v));
  return args;
}

const std::string& DayLinesSql() {
  static const std::string sql =
      "Select * From Bills_b Where " + DayLinesWhere() + " Order by Bill_id, Row_id";
  return sql;
}

const std::string& DeleteDayLinesSql() {
  static const std::string sql = "Delete From Bills_b Where " + DayLinesWhere();
  return sql;
}

const std::string& DayBearLinesSql() {
  static const std::string sql = "Select Bill_id, Row_id From Bills_b Where " + DayBearLinesWhere();
  return sql;
}

const std::string& DeleteDayBearLinesSql() {
  static const std::string sql = "Delete From Bills_b Where " + DayBearLinesWhere();
  return sql;
}

const std::string& DayBillsSql() {
  static const std::string sql =
      std::string("Select Bill_type, Bill_id, Total_Cost, Co_disc, VAT_B From Bills_a Where ") +
      kDayBillsWhere + " Order by Bill_id";
  return sql;
}

const std::string& DayTotalsSql() {
  static const std::string sql =
      std::string("Select Coalesce(Sum(Total_Cost), 0), Coalesce(Sum(Co_disc), 0) From Bills_a Where ") +
      kDayBillsWhere;
  return sql;
}

std::string InsertLineSql(const std::string& Columns, const std::string& Markers) {
  return "Insert Into Bills_b (" + Columns + ") Values (" + Markers + ")";
}

bool ServiceExists(int32_t Proc_id) {
  return core::DCount("Proc_b", "Proc_id = ?", db::Row{Proc_id}) >= 1;
}

}  // namespace billing::pricing
