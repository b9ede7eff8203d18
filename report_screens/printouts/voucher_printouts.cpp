/*
 * Prints four kinds of voucher through one shared routine. Each public function passes its kind's
 * constants, and the routine checks the right, queries the voucher, picks and loads the template,
 * fills it and shows it. A step that fails returns false and skips the rest, so a template is
 * loaded only for a voucher that exists.
 */
#include "report_screens/printouts/voucher_printouts.h"

#include <optional>

#include "core/date_texts.h"
#include "core/report_tools.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"
#include "reports/report_screen.h"

namespace report_screens {

std::string Rep405Template(int Pay_method) {
  return Pay_method == 0 ? "405a" : "405b";
}

void FillVoucherReport(report::ReportData& data, const lib::Tx60ADODataSet& db, int Trans_type) {
  const bool payment = Trans_type == 1;
  std::vector<std::string> calc{"TransTimeStr"};
  if (payment) calc.push_back("DebitsToWords");
  data.AddDataSet("db", RowsWithCalcFields(db, calc, [&](const report::RowCursor& row) {
                    std::vector<db::Variant> v{db::Variant(core::IntTimeToStr(RowInt(row, "Trans_time")))};
                    // This value and its name in calc are added under the same flag and in the
                    // same order; a change to one needs the same change to the other.
                    if (payment) v.emplace_back(SessionAmountWords(RowMoney(row, "Debits")));
                    return v;
                  }));
  if (payment) {
    const auto& captions = core::UniMainModule()->SetupData.Audit_2;
    // The template's variables count from 1, so captions[0] becomes Audit_1.
    for (size_t i = 0; i < captions.size(); ++i)
      data.SetVariable("Audit_" + std::to_string(i + 1), db::Variant(captions[i]));
  }
}

namespace {

// The key must begin with a four-character prefix such as "Rep_", because the template's name is
// cut from it. The two names go into the message for a voucher that is not found.
struct TVoucherKind {
  int Trans_type;
  const char* key;
  bool silent;
  const char* nameEnglish;
  const char* nameArabic;
};

bool PrintVoucher(const TVoucherKind& kind, int Trans_id) {
  if (!reports::CheckPrintRight(kind.key, kind.silent)) return false;
  auto* m = core::UniMainModule();
  lib::Tx60ADODataSet db(&m->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(db, VoucherPrintSQL(kind.Trans_type), {db::Variant(Trans_id)}))
    return false;
  if (db.IsEmpty()) {
    ShowNothingToPrint(kind.nameEnglish, kind.nameArabic, Trans_id);
    return false;
  }
  std::string name = kind.key + 4;  // "Rep_406" -> "406"
  // The pay method comes from the voucher's own row, so it is read after the empty check: 0 gives
  // "405a", 2 gives "405b".
  if (kind.Trans_type == 1)
    name = Rep405Template(static_cast<int>(db.FieldByName("Pay_method").Value().AsInt()));
  // Vouchers go to the report printer, the third of the settings' printers.
  std::optional<report::Report> rep;
  // rep is empty until a load succeeds, so it must not be dereferenced before this check.
  if (!core::LoadReport(rep, name, m->SetupData.Printer[2])) return false;
  FillVoucherReport(rep->Data(), db, kind.Trans_type);
  return core::DataFrTools().MyFrxShow(*rep);
}

}  // namespace

bool PrintRep405(int Trans_id) {
  return PrintVoucher({1, core::rights::Rep_405, true, "Payment voucher", "سند الصرف"}, Trans_id);
}

bool PrintRep406(int Trans_id) {
  return PrintVoucher({2, core::rights::Rep_406, false, "Adjustment voucher", "سند التسوية"}, Trans_id);
}

bool PrintRep407(int Trans_id) {
  return PrintVoucher({3, core::rights::Rep_407, true, "Cash deposit voucher", "سند الإيداع"}, Trans_id);
}

bool PrintRep408(int Trans_id) {
  return PrintVoucher({4, core::rights::Rep_408, true, "Cash draw voucher", "سند السحب"}, Trans_id);
}

}  // namespace report_screens
