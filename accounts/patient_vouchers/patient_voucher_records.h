// The statements the patient voucher screens read, as named queries returning plain rows. The voucher itself
// is read and written by the voucher record (accounts/vouchers/voucher_record.h), never here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

// The invoice a voucher belongs to, as the screens read it when they open.
struct VoucherBill {
  int32_t Bill_type = 0;
  int32_t Bill_id = 0;
  int32_t Duty_type = 0;
  int32_t Doctor_id = 0;
  int32_t Clinic_id = 0;
  int64_t Cust_id = 0;
  // The patient's part (Total_cost - Co_disc - Pat_disc) minus what is paid so far (Amount): above zero
  // the amount still owed, below zero the amount paid beyond the invoice.
  db::Currency Due;
};

// The undeleted invoice of that kind and number; nothing when there is none.
std::optional<VoucherBill> LoadVoucherBill(lib::Tx11AdoConnection& Conn, int32_t Bill_type, int32_t Bill_id);

// One item of a coded list (pay methods, credit card kinds), in the order of its code.
struct CodeListItem {
  int32_t Item_id = 0;
  std::string Name_a, Name_e;
};
// The items of Table, one of the coded lists' tables this program names ("PayMethods", "LCreditCard"),
// never a typed text.
std::vector<CodeListItem> ReadCodeList(lib::Tx11AdoConnection& Conn, const char* Table);

// The name of a kind of invoice in NameColumn ("Name_a" or "Name_e", the screen's own choice by language),
// or empty when there is no such kind.
std::string ReadBillTypeName(lib::Tx11AdoConnection& Conn, const std::string& NameColumn, int32_t Bill_type);

// A patient's undeleted invoice as the invoice picker lists it, newest first.
struct PatientBillRow {
  int32_t Bill_type = 0;
  int32_t Bill_id = 0;
  int32_t Bill_date = 0;
  db::Currency Due;  // as VoucherBill::Due
  std::string BillTypeNameA, BillTypeNameE;
};
// Kind 0: the invoices paid beyond their part; 1: the invoices still owing; any other: all of them.
std::vector<PatientBillRow> ReadPatientBills(lib::Tx11AdoConnection& Conn, int Kind, int64_t Cust_id);

}  // namespace accounts
