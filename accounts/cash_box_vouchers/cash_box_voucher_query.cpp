/*
 * Builds one select over Vouchers from a filter, runs it and turns its rows into plain records.
 * LoadCashBoxVouchers takes the text and the bound values from CashBoxVouchersSQL, which starts
 * from CashBoxVouchersSelect, adds a condition for each filter field that is set and ends with the
 * order. Values are matched to the "?" markers by position, so a condition and its values must be
 * added in the same order. A failure while loading is kept on the connection and not thrown on.
 */
#include "accounts/cash_box_vouchers/cash_box_voucher_query.h"

#include <cctype>
#include <exception>

#include "library/int_date.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"

namespace accounts {
namespace {

// Appends the values to params while writing their markers: kinds 9 and 10 give "?, ?" and two
// params. An empty list gives empty text, so the caller must skip it rather than write "In ()".
template <class T>
std::string Placeholders(const std::vector<T>& values, db::Row& params) {
  std::string text;
  for (const T& v : values) {
    text += text.empty() ? "?" : ", ?";
    params.push_back(v);
  }
  return text;
}

}  // namespace

// LoadCashBoxVouchers finds its columns by the aliases given here, so renaming one means changing
// both. The joins are Left so that a voucher without a matching type, customer, user or card stays
// listed. The guest's name is used just for kind 0 with Is_Guest_svc = 1.
std::string CashBoxVouchersSelect() {
  // The customer is the membership customer when there is one, else the clinic's patient.
  return "Select V.*, V.Trans_type As Voucher_type, V.Trans_id As Voucher_id, V.Trans_date As Voucher_date, "
         "V.Trans_time As Voucher_time, T.Name_a As VoucherTypeNameA, T.Name_e As VoucherTypeNameE, "
         "Case When V.Is_Guest_svc = 1 And V.Trans_type = 0 Then G.Guest_name Else Coalesce(K.Cust_name, "
         "P.Cust_name) End As CustNameA, "
         "Case When V.Is_Guest_svc = 1 And V.Trans_type = 0 Then G.Guest_name Else Coalesce(K.Cust_name, "
         "Case "
         "When P.Cust_name_e Is Null Or P.Cust_name_e = '' Then P.Cust_name Else P.Cust_name_e End) End As "
         "CustNameE, "
         "Case When V.Is_Guest_svc = 1 And V.Trans_type = 0 Then G.Guest_name Else Coalesce(K.Cust_name, "
         "P.Cust_name) End As Cust_name, U.User_name, C.Name_a As CreditCardNameA, C.Name_e As "
         "CreditCardNameE "
         "From Vouchers V Left Join VoucherTypes T On T.Item_id = V.Trans_type "
         "Left Join Cust K On K.Cust_id = V.Cust_id Left Join Customers P On P.Cust_id = V.Cust_id "
         "Left Join Guest_svc G On G.trans_id = V.Guest_svc_transID "
         "Left Join secUsers U On U.User_id = V.User_id Left Join LCreditCard C On C.Item_id = V.Card_type";
}

std::string CashBoxVouchersSQL(const CashBoxVoucherFilter& f, db::Row& params) {
  std::vector<std::string> where;
  if (f.User_id > 0) {
    where.push_back("V.User_id = ?");
    params.push_back(f.User_id);
  }
  if (!f.CustName.empty()) {
    where.push_back("Upper(Coalesce(K.Cust_name, P.Cust_name)) = Upper(?)");
    params.push_back(f.CustName);
  }
  if (!lib::IsBlank(f.AgrId)) {
    // The whole text must be one number: "12 " binds 12 because the rest is blank, while "12a"
    // throws on the rest "a". That, text without a number and a number too large all end in "1 =
    // 0", which finds no voucher instead of dropping the condition.
    try {
      size_t used = 0;
      long long id = std::stoll(f.AgrId, &used);
      if (!lib::IsBlank(f.AgrId.substr(used))) throw std::invalid_argument("agreement");
      where.push_back("V.Agr_id = ?");
      params.push_back(static_cast<int64_t>(id));
    } catch (const std::exception&) {
      where.push_back("1 = 0");
    }
  }
  if (!f.Kinds.empty()) where.push_back("V.Trans_type In (" + Placeholders(f.Kinds, params) + ")");
  if (f.From > 0) {
    where.push_back("V.Trans_date >= ?");
    params.push_back(f.From);
  }
  if (f.To > 0) {
    where.push_back("V.Trans_date <= ?");
    params.push_back(f.To);
  }
  if (f.PayMethod >= 0) {
    where.push_back("V.Pay_method = ?");
    params.push_back(f.PayMethod);
  }
  // A null Deleted counts as undeleted. State::All matches neither test and adds no condition.
  if (f.Status == CashBoxVoucherFilter::State::Undeleted) where.push_back("Coalesce(V.Deleted, 0) = 0");
  if (f.Status == CashBoxVoucherFilter::State::Deleted) where.push_back("V.Deleted <> 0");
  if (!f.Extra.empty()) {
    where.push_back(f.Extra);
    params.insert(params.end(), f.ExtraParams.begin(), f.ExtraParams.end());
  }
  std::string sql = CashBoxVouchersSelect();
  // The brackets keep an Or inside Extra from reaching into the other conditions.
  for (size_t i = 0; i < where.size(); ++i) sql += (i == 0 ? " Where (" : " And (") + where[i] + ")";
  // Kinds numbered apart share numbers: the kind settles the order of a day's equal numbers.
  return sql + " Order By V.Trans_date Desc, V.Trans_id Desc, V.Trans_type";
}

bool LoadCashBoxVouchers(lib::Tx11AdoConnection& Conn, const CashBoxVoucherFilter& Filter,
                         std::vector<CashBoxVoucherRow>& Out) {
  // Clearing first keeps an earlier call's rows out; use Out only when true is given.
  Out.clear();
  try {
    db::Row params;
    const std::string sql = CashBoxVouchersSQL(Filter, params);
    db::Result r = Conn.Database().Query(sql, params);
    auto at = [&](const char* name) { return r.ColumnIndex(name); };
    const int type = at("Voucher_type"), id = at("Voucher_id"), date = at("Voucher_date"),
              dateH = at("Voucher_dateH"), guest = at("Guest_svc_transID"), user = at("User_id"),
              method = at("Pay_method"), credits = at("Credits"), debits = at("Debits"),
              typeA = at("VoucherTypeNameA"), typeE = at("VoucherTypeNameE"), custA = at("CustNameA"),
              custE = at("CustNameE"), userName = at("User_name"), remarks = at("Remarks"),
              deleted = at("Deleted"), transfer = at("Is_Transfer"), insTransfer = at("Is_insTransfer");
    for (const db::Row& row : r.rows) {
      // These three readers turn a negative column index, a null or an empty value into 0, empty
      // text or a zero amount.
      auto i = [&](int c) {
        return c < 0 || row[c].IsEmptyOrNull() ? 0 : static_cast<int32_t>(row[c].AsInt());
      };
      auto t = [&](int c) { return c < 0 || row[c].IsEmptyOrNull() ? std::string() : row[c].AsText(); };
      auto m = [&](int c) { return c < 0 || row[c].IsEmptyOrNull() ? db::Currency() : row[c].AsCurrency(); };
      CashBoxVoucherRow v;
      v.Voucher_type = i(type);
      v.Voucher_id = i(id);
      v.Voucher_date = i(date);
      // The stored Hijri day is used when there is one; otherwise it is worked out from the
      // Gregorian day, and stays 0 without either.
      v.Voucher_dateH = i(dateH) > 0 ? i(dateH) : (v.Voucher_date > 0 ? lib::ConvertDate(v.Voucher_date) : 0);
      v.Guest_svc_transID = i(guest);
      v.User_id = i(user);
      v.Pay_method = i(method);
      v.Credits = m(credits);
      v.Debits = m(debits);
      v.TypeNameA = t(typeA);
      v.TypeNameE = t(typeE);
      v.CustNameA = t(custA);
      v.CustNameE = t(custE);
      v.User_name = t(userName);
      v.Remarks = t(remarks);
      v.Deleted = i(deleted) != 0;
      v.Is_Transfer = i(transfer) != 0 || i(insTransfer) != 0;
      Out.push_back(std::move(v));
    }
    return true;
  } catch (const std::exception& e) {
    Conn.KeepError(e);
    return false;
  }
}

}  // namespace accounts
