/*
 * Prints single cash-box vouchers and a list of vouchers from templates in the "cashbox" folder. A
 * table ties each voucher kind to its report number, names and manner of refusal;
 * PrintCashBoxVoucher goes from there to the right, the query, the template for the pay method and
 * the report's variables. FillCashBoxListData supplies the rows with their added texts for lists
 * and single vouchers alike, and FillCashBoxVoucherReport builds on it with the amount in words,
 * the long date and the signature captions. The cash book reports use the template, list and user
 * name helpers too.
 */
#include "report_screens/cash_box/cash_box_printouts.h"

#include <optional>

#include "accounts/cash_box_vouchers/cash_box_voucher_query.h"
#include "accounts/cash_box_vouchers/cash_box_voucher_records.h"
#include "core/date_texts.h"
#include "core/messages.h"
#include "core/report_tools.h"
#include "core/rights_keys.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"
#include "report_screens/cash_box/cash_box_records.h"
#include "report_screens/printouts/printout_support.h"
#include "reports/report_screen.h"

namespace report_screens {
namespace {

// One member: its report number (the right Rep_<number>), whether a refusal is told, its names.
struct TMember {
  int kind;
  // Also the template's name, or the start of it where the pay method adds a suffix. Kind 10 is
  // the exception: its right is Rep_417 but its template is 468.
  const char* number;
  // PrintCashBoxVoucher passes this on negated, because the flag CheckPrintRight takes asks for
  // silence.
  bool tellsRefusal;
  const char* english;
  const char* arabic;
};

constexpr TMember kMembers[] = {
    {0, "402", false, "Collecting receipt", "سند القبض"},
    {1, "410", false, "Outlay receipt", "سند الصرف"},
    {2, "406", true, "Adjustment receipt", "سند التسوية"},
    {3, "411", false, "Cash deposit receipt", "سند الإيداع"},
    {4, "412", false, "Cash draw receipt", "سند السحب"},
    {5, "443", true, "Insurance collecting receipt", "سند قبض التأمين"},
    {6, "444", true, "Insurance outlay receipt", "سند صرف التأمين"},
    {7, "440", true, "Insurance deposit receipt", "سند إيداع التأمين"},
    {8, "441", true, "Insurance draw receipt", "سند سحب التأمين"},
    {9, "413", false, "Cheque draw receipt", "سند سحب الشيكات"},
    {10, "417", false, "Credit card draw receipt", "سند سحب البطاقات"},
};

// Returns a pointer into the constant table, or nullptr for a kind outside 0 to 10, so a caller
// must test it unless the kind is known to be listed.
const TMember* MemberOf(int kind) {
  for (const TMember& m : kMembers)
    if (m.kind == kind) return &m;
  return nullptr;
}

// 0 or below means no date and gives an empty text instead of a formatted zero.
std::string DateText(int date) {
  return date > 0 ? core::IntDateToStr(date) : "";
}
// The Hijri twin: the stored one, else the stored Gregorian day converted.
int HijriOf(int stored, int gregorian) {
  // With neither date present the result is 0, which DateText then turns into an empty text.
  return stored > 0 ? stored : (gregorian > 0 ? lib::ConvertDate(gregorian) : 0);
}

// The numbering is the one CashBoxVoucherTemplate uses for its suffixes; a method outside 0 to 2
// gets an empty name.
std::string PaymentName(int method) {
  switch (method) {
    case 0:
      return core::LangText("نقدى", "Cash");
    case 1:
      return core::LangText("شيك", "Check");
    case 2:
      return core::LangText("كارت إئتمان", "Credit card");
  }
  return "";
}

// "ONLY" and the amount in words; "" for an amount that is not above 0.
std::string OnlyWords(db::Currency amount) {
  std::string words = SessionAmountWords(amount);
  // The test keeps a lone "ONLY" from being printed when there are no words to follow it.
  return words.empty() ? "" : core::LangText("فقط ", "ONLY ") + words;
}

std::shared_ptr<report::MemoryRowSet> WithTexts(const lib::Tx60ADODataSet& db) {
  // The lambda's values must stay in the order of these names. Dates and times become texts here,
  // so the templates need no date conversion of their own.
  return RowsWithCalcFields(
      db, {"Voucherdate", "VoucherdateH", "Vouchertime", "Checkdate", "CheckdateH", "PaymentMethodName"},
      [](const report::RowCursor& row) {
        const int date = RowInt(row, "Trans_date"), check = RowInt(row, "Check_date");
        return std::vector<db::Variant>{db::Variant(DateText(date)),
                                        db::Variant(DateText(HijriOf(RowInt(row, "Voucher_dateH"), date))),
                                        db::Variant(core::IntTimeToStr(RowInt(row, "Trans_time"))),
                                        db::Variant(DateText(check)),
                                        db::Variant(DateText(HijriOf(RowInt(row, "Check_dateH"), check))),
                                        db::Variant(PaymentName(RowInt(row, "Pay_method")))};
      });
}

void SetShowHijri(report::ReportData& data) {
  data.SetVariable("ShowHijriInReport",
                   db::Variant(core::UniMainModule()->SetupData.ShowHijriInReport ? "1" : "0"));
}

}  // namespace

std::string CashBoxTemplate(std::string_view Name) {
  return "cashbox/" + std::string(Name);
}

std::string CashBoxVoucherTemplate(int Kind, int Pay_method) {
  // Indexed by Pay_method, hence the range checks before each use. Kind 0 paid by card (2) gives
  // "402-3"; kind 5 paid by cheque (1) gives "443-2".
  const char* byMethod[3] = {"-1", "-2", "-3"};
  switch (Kind) {
    case 0:
      return Pay_method >= 0 && Pay_method <= 2 ? std::string("402") + byMethod[Pay_method] : "";
    case 1:
    case 5:
    case 6:
      // Paid by card, these have no design.
      return Pay_method == 0 || Pay_method == 1 ? std::string(MemberOf(Kind)->number) + byMethod[Pay_method]
                                                : "";
    case 10:
      return "468";
    // Kinds 2, 3, 4, 7, 8 and 9 have one design whatever the pay method, named by their number; an
    // unlisted kind gives "".
    default:
      return MemberOf(Kind) ? MemberOf(Kind)->number : "";
  }
}

void FillCashBoxListData(report::ReportData& Data, const lib::Tx60ADODataSet& Db) {
  Data.AddDataSet("db", WithTexts(Db));
  SetShowHijri(Data);
}

void FillCashBoxVoucherReport(report::ReportData& Data, const lib::Tx60ADODataSet& Db, int Kind) {
  FillCashBoxListData(Data, Db);
  // Reads the current record, so Db must not be empty; PrintCashBoxVoucher checks that before
  // calling. A null amount counts as 0, which leaves its words empty.
  const db::Currency credits = Db.FieldByName("Credits").Value().IsEmptyOrNull()
                                   ? db::Currency()
                                   : Db.FieldByName("Credits").Value().AsCurrency();
  const db::Currency debits = Db.FieldByName("Debits").Value().IsEmptyOrNull()
                                  ? db::Currency()
                                  : Db.FieldByName("Debits").Value().AsCurrency();
  // An adjustment may carry an amount on either side, so each side gets its own variable.
  if (Kind == 2) {
    Data.SetVariable("_CreditWords", db::Variant(OnlyWords(credits)));
    Data.SetVariable("_DebitWords", db::Variant(OnlyWords(debits)));
  } else {
    // Kinds 0, 3, 5 and 7 take their amount from Credits, the remaining ones from Debits. A new
    // kind that brings money in must be added here, or its words would come from the wrong column.
    const bool in = Kind == 0 || Kind == 3 || Kind == 5 || Kind == 7;
    Data.SetVariable("_Words", db::Variant(OnlyWords(in ? credits : debits)));
  }
  const int date = static_cast<int>(Db.FieldByName("Trans_date").Value().AsInt());
  Data.SetVariable("_VoucherDate", db::Variant(core::IntDateToLongText(date)));
  const auto& captions = core::UniMainModule()->SetupData.Audit_1;
  // The variables count from 1 while the captions count from 0: the first caption becomes Audit_1.
  for (size_t i = 0; i < captions.size(); ++i)
    Data.SetVariable("Audit_" + std::to_string(i + 1), db::Variant(captions[i]));
}

std::string CashBoxUserName(int32_t User_id) {
  // 0 is not a real user but stands for all of them, so it is answered without reading the
  // database.
  if (User_id == 0) return core::LangText("جميع المستخدمين", "All users");
  return accounts::ReadUserName(core::UniMainModule()->Conn, User_id);
}

bool PrintCashBoxVoucher(int Kind, int32_t Voucher_id) {
  const TMember* member = MemberOf(Kind);
  if (!member || Voucher_id <= 0) return false;
  // The right is checked before any query runs, and the member was tested above because its number
  // forms the right's name.
  if (!reports::CheckPrintRight(std::string("Rep_") + member->number, !member->tellsRefusal)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, CashBoxVoucherSql(Kind), {db::Variant(Voucher_id)})) return false;
  if (db.IsEmpty()) {
    ShowNothingToPrint(member->english, member->arabic, Voucher_id);
    return false;
  }
  // The template can be chosen only now, since the pay method comes from the voucher's own record.
  const std::string name =
      CashBoxVoucherTemplate(Kind, static_cast<int>(db.FieldByName("Pay_method").Value().AsInt()));
  if (name.empty()) return false;  // no design for this pay method
  std::optional<report::Report> rep;
  if (!core::LoadReport(rep, CashBoxTemplate(name), -1)) return false;
  FillCashBoxVoucherReport(rep->Data(), db, Kind);
  return core::DataFrTools().MyFrxShow(*rep);
}

bool PrintRep432_(const accounts::CashBoxVoucherFilter& Filter, int32_t User_id) {
  // Passing false means that a missing right is told to the user.
  if (!reports::CheckPrintRight(core::rights::Rep_432, false)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  db::Row params;
  const std::string sql = accounts::CashBoxVouchersSQL(Filter, params);
  if (!reports::OpenReportDataSet(db, sql, params)) return false;
  std::optional<report::Report> rep;
  if (!core::LoadReport(rep, CashBoxTemplate("432"), -1)) return false;
  FillCashBoxListData(rep->Data(), db);
  // User_id serves only for this heading; Filter alone decides which vouchers are listed, so the
  // caller must keep the two in step.
  rep->Data().SetVariable("UserName", db::Variant(CashBoxUserName(User_id)));
  return core::DataFrTools().MyFrxShow(*rep);
}

}  // namespace report_screens
