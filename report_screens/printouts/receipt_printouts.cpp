/*
 * Prints one receipt, found by a bill's number or by a voucher's. The three public print functions
 * only choose the source, the template and the contract, then hand over to PrintReceipt. That one
 * opens the header row first, because the bill type and number it holds are the key for the bill's
 * lines. It then loads the template, lets FillReceiptReport pass in rows and variables, and shows
 * the result. The contract number runs through the whole path: it decides the template of a
 * voucher receipt, the paper size and whether an insurer is named.
 */
#include "report_screens/printouts/receipt_printouts.h"

#include <optional>
#include <string>

#include "core/bill_kinds.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/report_dataset.h"
#include "core/report_tools.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/connection.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"
#include "reports/report_screen.h"

namespace report_screens {

// A contract takes precedence over the voucher count: contract 7 with one voucher gives "503_2",
// while without a contract one voucher gives "503" and three give "503_1".
std::string Rep503VoucherTemplate(int CollectVoucherCount, int Contract_id) {
  if (Contract_id != 0) return "503_2";
  return CollectVoucherCount == 1 ? "503" : "503_1";
}

namespace {

// The insurance company of the contract the caller names, for insured receipts; empty names otherwise.
std::pair<std::string, std::string> InsurCompanyNames(int Contract_id) {
  // Works in two steps, from contract to insurance company and from there to its names.
  // ContractParties answers 0 for a missing contract, so the icId test below also covers a
  // contract number that no longer exists.
  if (Contract_id <= 0) return {};
  int icId = static_cast<int>(ContractParties(db::Variant(Contract_id)).IC_id.AsInt());
  if (icId < 1) return {};
  const TStoredNames names = InsuranceCompanyNames(db::Variant(icId));
  return {names.Arabic.AsText(), names.English.AsText()};
}

}  // namespace

// Adds up the bill's receipts in one pass over the query, so numbers and amount come from the same
// rows. Receipts 12 for 50 and 15 for 30 give "12, 15" and 80. A bill without receipts gives an
// empty text.
ReceiptsAcknowledged BillReceipts(int Bill_type, int Bill_id) {
  ReceiptsAcknowledged out;
  const db::Result r =
      core::UniMainModule()->Conn.Database().Query(kBillReceiptsSql, db::Row{Bill_type, Bill_id});
  for (const db::Row& row : r.rows) {
    out.Numbers += (out.Numbers.empty() ? "" : ", ") + std::to_string(row[0].AsInt());
    out.Amount = out.Amount + row[1].AsCurrency();
  }
  return out;
}

void FillReceiptReport(report::ReportData& data, const lib::Tx60ADODataSet& db1,
                       const lib::Tx60ADODataSet& db2, int CollectVoucherCount, int Contract_id,
                       TReceiptSource Source) {
  auto insurer = InsurCompanyNames(Contract_id);
  // The values returned for a row match these names by position, so a field added here needs its
  // value at the same place in the list below.
  auto header = RowsWithCalcFields(
      db1, {"TransTimeStr", "StrDate", "InsurCompanyNameA", "InsurCompanyNameE", "FollowUpDayName"},
      [&](const report::RowCursor& row) -> std::vector<db::Variant> {
        // Time and date fall back to the bill's own, each by itself, when the voucher's is 0, as
        // for a bill that has no voucher.
        int time = RowInt(row, "Trans_time");
        if (time == 0) time = RowInt(row, "Bill_time");
        int date = RowInt(row, "Trans_date");
        if (date == 0) date = RowInt(row, "Bill_date");
        return {db::Variant(core::IntTimeToStr(time)), db::Variant(date), db::Variant(insurer.first),
                db::Variant(insurer.second), db::Variant(std::string())};
      });
  db::Currency amount, credits;
  ReceiptsAcknowledged acknowledged;
  // PrintReceipt has already turned away an empty header; the test keeps row 0 from being read
  // when another caller passes an empty set.
  if (header->RowCount() > 0) {
    report::RowCursor first{header.get(), 0};
    amount = RowMoney(first, "Amount");
    credits = RowMoney(first, "Credits");
    // For the bill with receipts 12 (50) and 15 (30), printing by voucher 15 acknowledges "15" and
    // 30; printing from the bill queries the vouchers again and acknowledges "12, 15" and 80.
    acknowledged = Source == TReceiptSource::ReceiptVoucher
                       ? ReceiptsAcknowledged{std::to_string(RowInt(first, "Trans_id")), credits}
                       : BillReceipts(RowInt(first, "Bill_type"), RowInt(first, "Bill_id"));
  }
  data.AddDataSet("db1", header);
  data.AddDataSet("db2", core::DataSetRows(db2));
  data.SetVariable("RecordCount", db::Variant(static_cast<int64_t>(db2.RecordCount())));
  data.SetVariable("CollectVoucherCount", db::Variant(static_cast<int64_t>(CollectVoucherCount)));
  // Both languages are given, so a site's own design in either language finds its words.
  data.SetVariable("AmountWordsAr", db::Variant(ArabicAmountWords(amount)));
  data.SetVariable("CreditWordsAr", db::Variant(ArabicAmountWords(credits)));
  data.SetVariable("AmountWordsEn", db::Variant(EnglishAmountWords(amount)));
  data.SetVariable("CreditWordsEn", db::Variant(EnglishAmountWords(credits)));
  // A receipt printed by its voucher acknowledges that voucher's money, not all the bill has been paid; one
  // printed from the bill acknowledges the bill's receipts, each by its number, and what they took in.
  const db::Currency received = acknowledged.Amount;
  data.SetVariable("ReceiptNumbers", db::Variant(acknowledged.Numbers));
  data.SetVariable("ReceivedAmount", db::Variant(received));
  data.SetVariable("ReceivedWordsAr", db::Variant(ArabicAmountWords(received)));
  data.SetVariable("ReceivedWordsEn", db::Variant(EnglishAmountWords(received)));
}

namespace {

// Loads the receipt's template on the clinic's receipt paper when the settings give one (cash bills:
// Normal_Inv_*, insured bills: Company_Inv_*), else on the template's own page.
bool LoadReceiptTemplate(std::optional<report::Report>& rep, const std::string& name, int Contract_id) {
  const auto& s = core::UniMainModule()->SetupData;
  const int receiptPrinter = s.Printer[0];
  // A configured size counts only when both width and height are positive, and only for its own
  // kind of receipt. If just the Normal_Inv_* size is set, an insured receipt passes both tests
  // and is printed on the template's own page.
  if (s.Normal_Inv_width > 0 && s.Normal_Inv_height > 0 && Contract_id == 0)
    return core::LoadReportPage(rep, name, core::TPrinterOrientation::poLandscape, 0, receiptPrinter,
                                s.Normal_Inv_width, s.Normal_Inv_height);
  if (s.Company_Inv_width > 0 && s.Company_Inv_height > 0 && Contract_id > 0)
    return core::LoadReportPage(rep, name, core::TPrinterOrientation::poLandscape, 0, receiptPrinter,
                                s.Company_Inv_width, s.Company_Inv_height);
  return core::LoadReport(rep, name, receiptPrinter);
}

// The key is a bill number or a voucher number depending on the source, which also selects the
// header statement. Gives false as soon as a data set or the template fails to open, or when no
// header row is found.
bool PrintReceipt(TReceiptSource source, long long key, const std::string& templateName,
                  int CollectVoucherCount, int Contract_id) {
  // The result is not looked at: called this way, a missing right ends the event here, so nothing
  // below runs without it.
  reports::CheckPrintRight(core::rights::Rep_503, false);
  auto* m = core::UniMainModule();
  lib::Tx60ADODataSet db1(&m->Conn), db2(&m->Conn);
  db1.Name = "db1";
  db2.Name = "db2";
  if (!reports::OpenReportDataSet(db1, Rep503HeaderSQL(source), {db::Variant(static_cast<int64_t>(key))}))
    return false;
  if (db1.IsEmpty()) {
    if (source == TReceiptSource::ReceiptVoucher)
      ShowNothingToPrint("Receipt voucher", "سند القبض", key);
    else
      ShowNothingToPrint(source == TReceiptSource::CashBill ? "Cash bill" : "Insured bill",
                         source == TReceiptSource::CashBill ? "فاتورة المريض النقدي" : "فاتورة مريض الشركة",
                         key);
    return false;
  }
  // The lines are found through the header row rather than through the key, since the key may be a
  // voucher's number. This must stay after the empty test, as it reads the current row of db1.
  if (!reports::OpenReportDataSet(db2, Rep503LinesSQL(),
                                  {db1.FieldByName("Bill_type").Value(), db1.FieldByName("Bill_id").Value()}))
    return false;
  std::optional<report::Report> rep;
  // The report exists only once the template has been loaded, so rep may be dereferenced only
  // after this succeeds.
  if (!LoadReceiptTemplate(rep, templateName, Contract_id)) return false;
  FillReceiptReport(rep->Data(), db1, db2, CollectVoucherCount, Contract_id, source);
  return core::DataFrTools().MyFrxShow(*rep);
}

}  // namespace

// Contract 0 selects the cash paper size and leaves the insurer's names empty.
bool PrintRep503(int CollectVoucherCount, int Bill_id) {
  return PrintReceipt(TReceiptSource::CashBill, Bill_id, "503", CollectVoucherCount, 0);
}

bool PrintCompanyRep503(int CollectVoucherCount, int Bill_id, int Contract_id) {
  return PrintReceipt(TReceiptSource::InsuredBill, Bill_id, "503_2", CollectVoucherCount, Contract_id);
}

bool PrintRep503Voucher(int CollectVoucherCount, int Trans_id, int Contract_id) {
  return PrintReceipt(TReceiptSource::ReceiptVoucher, Trans_id,
                      Rep503VoucherTemplate(CollectVoucherCount, Contract_id), CollectVoucherCount,
                      Contract_id);
}

}  // namespace report_screens
