/*
 * Prints three cash-box reports: a day's vouchers with their balances, the transfers between two
 * users, and a filtered voucher list. The first and the last fill a CashBoxVoucherFilter, have
 * CashBoxVouchersSQL build the SQL along with its parameters, and share FillCashBoxListData; the
 * transfers run a fixed query and add their own text columns. The data set is opened before the
 * template is loaded, and rep may be used only after LoadReport has succeeded, since it starts out
 * empty. The two dialogs create their inputs in the constructor and read them in RunReport.
 */
#include "report_screens/cash_box/cash_book_reports.h"

#include <optional>

#include "accounts/cash_book/cash_book_day.h"
#include "accounts/cash_box_vouchers/cash_box_voucher_query.h"
#include "accounts/cash_transfer/cash_transfers.h"
#include "core/code_combos.h"
#include "core/criteria.h"
#include "core/date_texts.h"
#include "core/messages.h"
#include "core/report_tools.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "report_screens/cash_box/cash_box_printouts.h"
#include "report_screens/cash_box/cash_box_records.h"
#include "report_screens/printouts/printout_support.h"

namespace report_screens {
namespace {

void SetMoney(report::ReportData& data, const std::string& name, db::Currency value) {
  data.SetVariable(name, db::Variant(value));
}

// A current balance above 0 goes to the "C" side, else its negation to the "D" side.
void SetCurrent(report::ReportData& data, const std::string& prefix, db::Currency current) {
  // Zero counts as not positive, which leaves both sides 0. A balance of 300 gives CurrC 300 and
  // CurrD 0; one of -250 gives CurrC 0 and CurrD 250, so no minus sign reaches the report.
  const bool positive = current > db::Currency();
  SetMoney(data, prefix + "CurrC", positive ? current : db::Currency());
  SetMoney(data, prefix + "CurrD", positive ? db::Currency() : -current);
}

// The result is narrowed to int, so the codes must fit in one. Callers first make sure with
// ShowsChoice that a choice was made.
int ComboNumber(const web::ComboBox& combo) {
  return static_cast<int>(core::TypedPositiveNumber(core::ComboCode(combo)));
}

}  // namespace

void SetCashBookVariables(report::ReportData& Data, const accounts::CashBookPanel& Panel) {
  // The rows refer into Panel instead of copying its figures. The prefix is the spelling the
  // template uses: the Cheques row fills the variables that start with "Checks".
  const struct {
    const char* prefix;
    const accounts::CashBookRow& row;
  } rows[] = {{"Cash", Panel.Cash}, {"Checks", Panel.Cheques}, {"Cards", Panel.Cards}};
  for (const auto& r : rows) {
    // For "Cash" the names come out as CashPrevD, CashPrevC, CashD, CashC, CashCurrC and
    // CashCurrD; renaming a prefix breaks the templates that read them.
    const std::string p = r.prefix;
    SetMoney(Data, p + "PrevD", db::Currency());
    SetMoney(Data, p + "PrevC", r.row.Previous);
    SetMoney(Data, p + "D", r.row.Payments);
    SetMoney(Data, p + "C", r.row.Receipts);
    SetCurrent(Data, p, r.row.Current());
  }
  SetMoney(Data, "TotalPrevC", Panel.Total.Previous);
  SetMoney(Data, "TotalC", Panel.Total.Receipts);
  SetMoney(Data, "TotalD", Panel.Total.Payments);
  // The empty prefix gives plain CurrC and CurrD, without the "Total" that the other three names
  // of the total carry.
  SetCurrent(Data, "", Panel.Total.Current());
}

bool PrintRep407_(int32_t Date, int32_t User_id) {
  if (!reports::CheckPrintRight(core::rights::Rep_407, true)) return false;
  auto* m = core::UniMainModule();
  accounts::CashBoxVoucherFilter f;
  // Adjustments (2) and the insurance kinds (5 to 8) stay out of the cash book's list.
  f.Kinds = {0, 1, 3, 4, 9, 10};
  // Both ends are the same day, so the list covers Date alone. User_id goes to the filter and to
  // CashBookBalances, which keeps the vouchers and the panel on the same user.
  f.From = f.To = Date;
  f.User_id = User_id;
  db::Row params;
  lib::Tx60ADODataSet db(&m->Conn);
  db.Name = "db";
  const std::string sql = accounts::CashBoxVouchersSQL(f, params);
  if (!reports::OpenReportDataSet(db, sql, params)) return false;
  const accounts::CashBookPanel panel = accounts::CashBookBalances(m->Conn, Date, User_id);
  // Stopping here keeps the cash book from being printed with balances that could not be read; the
  // connection's last error is shown instead.
  if (!panel.Read) {
    core::ShowFailure(nullptr, m->Conn.LastError(), "Cash book report");
    return false;
  }
  std::optional<report::Report> rep;
  if (!core::LoadReport(rep, CashBoxTemplate("407"), -1)) return false;
  FillCashBoxListData(rep->Data(), db);
  rep->Data().SetVariable("UserName", db::Variant(CashBoxUserName(User_id)));
  rep->Data().SetVariable("DateName", db::Variant(core::IntDateToLongText(Date)));
  SetCashBookVariables(rep->Data(), panel);
  return core::DataFrTools().MyFrxShow(*rep);
}

// Both combos take their choices from the same query of transfer users, and the period starts as
// today alone, so only the users have to be chosen for today's transfers.
TRep456_::TRep456_(web::Session& s)
    : TPatientGeneralDialog(s, "TRep456_", {.en = "  Transfer Vouchers ", .ar = "سندات التحويل"}) {
  From_User_id = AddCodeCombo(web::Text{.en = "From user", .ar = "من المستخدم"}, "From_User_id",
                              accounts::kTransferUsersSQL, "User_id", "User_name", "User_name");
  To_User_id = AddCodeCombo(web::Text{.en = "To user", .ar = "إلى المستخدم"}, "To_User_id",
                            accounts::kTransferUsersSQL, "User_id", "User_name", "User_name");
  AddDateEdits(Filters(), web::Text{.en = "From", .ar = "من تاريخ"},
               web::Text{.en = "To", .ar = "حتى تاريخ"});
  DateFrom_->setDateValue(core::TodayInt());
  DateTo_->setDateValue(core::TodayInt());
}

void TRep456_::RunReport() {
  // These checks count on ShowMsgAndAbort not returning: nothing else keeps the code below from
  // going on with a missing user or date.
  if (!ShowsChoice(*From_User_id) || !ShowsChoice(*To_User_id))
    core::ShowMsgAndAbort(core::LangText("اسم المستخدم غير صحيح.", "Incorrect user name."));
  if (DateFrom_->IsEmpty() || DateTo_->IsEmpty())
    core::ShowMsgAndAbort(core::LangText("التاريخ غير صحيح.", "Incorrect date."));
  const int from = DateFrom_->dateValue(), to = DateTo_->dateValue();
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  // The values bind by position, so their order (from user, to user, first day, last day) must
  // match the placeholders in kUserTransfersSql.
  if (!reports::OpenReportDataSet(
          db, kUserTransfersSql,
          {db::Variant(ComboNumber(*From_User_id)), db::Variant(ComboNumber(*To_User_id)), db::Variant(from),
           db::Variant(to)}))
    return;
  std::optional<report::Report> rep;
  // The template's number is 457, although the dialog and its right are numbered 456.
  if (!core::LoadReport(rep, CashBoxTemplate("457"), -1)) return;
  // Adds three text columns to the rows of "db". The lambda must return its values in the order of
  // the names listed; TransferdateH is the same Transfer_date passed through ConvertDate.
  rep->Data().AddDataSet(
      "db", RowsWithCalcFields(db, {"Transferdate", "TransferdateH", "Transfertime"},
                               [](const report::RowCursor& row) {
                                 const int date = RowInt(row, "Transfer_date");
                                 return std::vector<db::Variant>{
                                     db::Variant(core::IntDateToStr(date)),
                                     db::Variant(core::IntDateToStr(lib::ConvertDate(date))),
                                     db::Variant(core::IntTimeToStr(RowInt(row, "Transfer_time")))};
                               }));
  // Only the heading's dates go through ToSessionCalendar; the query above was given the dates
  // just as the edits returned them.
  const std::string fromText = core::IntDateToStr(core::ToSessionCalendar(from)),
                    toText = core::IntDateToStr(core::ToSessionCalendar(to));
  rep->Data().SetVariable("DateMsg",
                          db::Variant(core::LangText("من تاريخ : " + fromText + " - حتى تاريخ : " + toText,
                                                     "From date : " + fromText + " - To date : " + toText)));
  rep->Data().SetVariable("ShowHijriInReport",
                          db::Variant(core::UniMainModule()->SetupData.ShowHijriInReport ? "1" : "0"));
  core::DataFrTools().MyFrxShow(*rep);
}

void ShowRep456_() {
  // Has to come first, as this is what stops a user without the right before the dialog is fetched
  // and shown.
  core::RequireRight({core::rights::Rep_456, "Open"});
  web::CurrentSession().get<TRep456_>().Show();
}

TRep436_::TRep436_(web::Session& s)
    : TPatientGeneralDialog(s, "TRep436_", {.en = "  Financial transaction", .ar = "الحركات المالية"}) {
  web::FieldGrid* g = Filters();
  AddDateEdits(g, web::Text{.en = "From", .ar = "من تاريخ"}, web::Text{.en = "To", .ar = "حتى تاريخ"});
  CustIds = g->addField<web::Edit>(web::Text{.en = "Patient numbers", .ar = "أرقام المرضى"}, "Cust_id");
  AgrIds = g->addField<web::Edit>(web::Text{.en = "Agreement numbers", .ar = "أرقام الاتفاقيات"}, "xAgr_ID");
  AgrFrom = g->addField<web::Edit>(web::Text{.en = "Agreements from", .ar = "الاتفاقيات من"}, "xMemberFrom");
  AgrTo = g->addField<web::Edit>(web::Text{.en = "Agreements to", .ar = "الاتفاقيات إلى"}, "xMemberTo");
  VoucherIds = g->addField<web::Edit>(web::Text{.en = "Voucher numbers", .ar = "أرقام السندات"}, "Trans_id");
  // The order of these choices matters: RunReport goes by their index, taking 1 as deleted, 2 as
  // undeleted and anything else as all records.
  Status = g->addField<web::ComboBox>(
      web::Text{.en = "Status", .ar = "الحالة"}, "Status",
      std::vector<web::Text>{web::Text{.en = "All records", .ar = "جميع السجلات"},
                             web::Text{.en = "Deleted records only", .ar = "السجلات المحذوفة فقط"},
                             web::Text{.en = "Undeleted records", .ar = "السجلات غير المحذوفة"}});
  Status->setItemIndex(0);
  VType = AddCodeCombo(web::Text{.en = "Voucher type", .ar = "نوع السند"}, "VType", kCashVoucherTypesSql,
                       "Item_id", "Name_a", "Name_e");
  PayMode = AddCodeCombo(web::Text{.en = "Payment", .ar = "طريقة الدفع"}, "PayMode", kPayMethodsSql,
                         "Item_id", "Name_a", "Name_e");
  dlUserName = AddCodeCombo(web::Text{.en = "User", .ar = "المستخدم"}, "dlUserName", kVoucherUsersSql,
                            "User_id", "User_name", "User_name");
}

// Turns the inputs into one filter. Status, dates, voucher type, payment and user have their own
// fields in CashBoxVoucherFilter; the number lists and the agreement range are gathered in extra
// as further SQL conditions.
void TRep436_::RunReport() {
  accounts::CashBoxVoucherFilter f;
  f.Status = Status->ItemIndex() == 1   ? accounts::CashBoxVoucherFilter::State::Deleted
             : Status->ItemIndex() == 2 ? accounts::CashBoxVoucherFilter::State::Undeleted
                                        : accounts::CashBoxVoucherFilter::State::All;
  const bool dated = !DateFrom_->IsEmpty() || !DateTo_->IsEmpty();
  // 0 stands for a date left empty; the heading built below tests for the same 0.
  f.From = DateFrom_->IsEmpty() ? 0 : DateFrom_->dateValue();
  f.To = DateTo_->IsEmpty() ? 0 : DateTo_->dateValue();
  // A combo without a choice leaves its filter field at the default, so that it does not narrow
  // the list.
  if (ShowsChoice(*VType)) f.Kinds = {ComboNumber(*VType)};
  if (ShowsChoice(*PayMode)) f.PayMethod = ComboNumber(*PayMode);
  if (ShowsChoice(*dlUserName)) f.User_id = ComboNumber(*dlUserName);
  // Typed lists travel as bound numbers; anything but numbers is refused with "No numbers.".
  core::TSqlCriteria extra;
  if (!lib::IsBlank(CustIds->Text()))
    extra.Add(core::NumberListToInCriteria(CustIds->Text(), "V.Cust_id"), true);
  if (!lib::IsBlank(AgrIds->Text()))
    extra.Add(core::NumberListToInCriteria(AgrIds->Text(), "V.Agr_id"), true);
  const int64_t agrFrom = core::TypedPositiveNumber(AgrFrom->Text()),
                agrTo = core::TypedPositiveNumber(AgrTo->Text());
  // Needs both ends above 0; one end alone adds no condition. From 100 to 200 binds 100 and 200,
  // and Between includes both of them.
  if (agrFrom > 0 && agrTo > 0)
    extra.Add({"V.Agr_id Between ? And ?", {db::Variant(agrFrom), db::Variant(agrTo)}}, true);
  if (!lib::IsBlank(VoucherIds->Text()))
    extra.Add(core::NumbersToCriteria(VoucherIds->Text(), "V.Trans_id"), true);
  // Text and parameters must move together, because each ? in the text takes its value by
  // position. The conditions use the alias V, so the SQL built from the filter has to define it.
  f.Extra = extra.Text;
  f.ExtraParams = extra.Params;
  db::Row params;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  const std::string sql = accounts::CashBoxVouchersSQL(f, params);
  if (!reports::OpenReportDataSet(db, sql, params)) return;
  std::optional<report::Report> rep;
  if (!core::LoadReport(rep, CashBoxTemplate("436"), -1)) return;
  FillCashBoxListData(rep->Data(), db);
  // The filter's user is looked up only when one was chosen; otherwise 0 asks for the "All users"
  // caption.
  rep->Data().SetVariable(
      "UserName", db::Variant(ShowsChoice(*dlUserName) ? CashBoxUserName(f.User_id) : CashBoxUserName(0)));
  std::string dates;
  // With a From date alone the heading is that date followed by " - "; with a To date alone it
  // starts with " - ". Without either it stays empty, so no lone dash is printed.
  if (dated)
    dates = (f.From ? core::IntDateToStr(core::ToSessionCalendar(f.From)) : "") + " - " +
            (f.To ? core::IntDateToStr(core::ToSessionCalendar(f.To)) : "");
  rep->Data().SetVariable("DateName", db::Variant(dates));
  core::DataFrTools().MyFrxShow(*rep);
}

// Unlike ShowRep456_, this leaves both the right and the opening of the dialog to
// OpenParameterReport.
void ShowRep436_() {
  reports::OpenParameterReport<TRep436_>(core::rights::Rep436_FinancialTrans);
}

}  // namespace report_screens
