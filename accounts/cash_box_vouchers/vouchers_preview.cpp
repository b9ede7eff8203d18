/*
 * Runs the voucher search screen: the entries become one filter, and the vouchers it matches fill
 * a read-only grid. The chosen user and days are written to filter_ as they are picked, while the
 * customer, agreement and kind are read from their boxes when Find runs. Find loads list_ and
 * copies it row by row into the grid's source, so the grid's current row is also the index into
 * list_, which PrintOne depends on. Choosing a user or clearing searches at once; a picked day
 * waits for the next Find.
 */
#include "accounts/cash_box_vouchers/vouchers_preview.h"

#include <string>

#include "accounts/amount_text.h"
#include "accounts/cash_box_vouchers/cash_box_printers.h"
#include "accounts/cash_box_vouchers/cash_box_screen_parts.h"
#include "accounts/cash_box_vouchers/cash_box_voucher_records.h"
#include "core/calendar_form.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/general_search_form.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"

namespace accounts {
namespace {

// The number of the "All users" text in Fx. The constructor stores the text under it, and the user
// menu and its click handler read it back.
enum PreviewItem { kPreviewAllUsers = 3 };

// An unset bound or a missing date is 0 and gives an empty text, so labels and grid cells stay
// blank instead of showing a false day.
std::string DateText(int32_t date) {
  return date > 0 ? core::IntDateToStr(date) : "";
}

}  // namespace

// Builds the controls and fills the kind list and the user menu, but searches for nothing; the
// first rows come from Empty in the opener. The user menu is filled last because it needs both
// mnuUsers and the texts in Fx.
TVouchersPreview::TVouchersPreview(web::Session& session)
    : web::Form(session, "VouchersPreview"), Fx("Fx", "TVouchersPreview") {
  setCaption({.en = "Vouchers Preview", .ar = "معاينة السندات"});
  Fx.Add(1, "Name_a", "Name_e");
  Fx.Add(2, "سيتم حذف السند (@).", "Attempt to delete voucher (@).");
  Fx.Add(kPreviewAllUsers, "جميع المستخدمين", "All users");
  Fx.Add(4, "لا يمكن حذف السندات المرتبطة بالحجوزات.", "Can't delete vouchers related to reservations.");

  web::Panel* bar = core::AddToolbar(*this);
  btnFind = core::AddAction(
      *bar, "btnFind", {.en = "Find", .ar = "بحث"}, [this] { Find(); }, "F3");
  btnEmpty = core::AddAction(
      *bar, "btnEmpty", {.en = "Clear", .ar = "مسح"}, [this] { Empty(); }, "F4");
  // This button has no click handler of its own; the menu attached to it below does the work.
  btnUser = core::AddAction(*bar, "btnUser", {.en = "User", .ar = "المستخدم"}, nullptr, "Alt+U");
  mnuUsers = add<web::PopupMenu>("mnuUsers");
  mnuUsers->OnItemClick.connect([this](web::PopupMenu*, const std::string& id) {
    // User 0 is the entry for all users, so its caption comes from Fx and not from the user table.
    const int32_t user = MenuUserId(id);
    const std::string name = ReadUserName(core::UniMainModule()->Conn, user);
    SelectUser(user, user == 0 || name.empty() ? Fx.GetItem(kPreviewAllUsers) : name);
  });
  btnUser->setDropDownMenu(mnuUsers);
  btnPrintOne = core::AddAction(
      *bar, "btnPrintOne", {.en = "Print Selected", .ar = "طباعة المحدد"}, [this] { PrintOne(); }, "F9");
  btnPrintAll = core::AddAction(
      *bar, "btnPrintAll", {.en = "Print List", .ar = "طباعة القائمة"}, [this] { PrintAll(); }, "F10");
  btnClose = core::AddAction(
      *bar, "btnClose", {.en = "Close", .ar = "إغلاق"}, [this] { Close(); }, "Escape");

  auto* g = add<web::FieldGrid>("gFilter", 4);
  g->setAlign(web::Align::Top);
  UserName = g->add<web::Button>("UserName", web::Text{.en = "User...", .ar = "المستخدم..."});
  // The search lists the users themselves (their groups have Parent_id 0).
  UserName->OnClick.connect([this](web::Button*) {
    core::ShowGeneralSearch(
        [this](core::TGeneralSearch& f, int result) {
          // The choice counts only when the search was closed with OK on a real key; otherwise the
          // filter keeps the user it had.
          if (result == web::mrOk && f.SelectedKey > 0)
            SelectUser(static_cast<int32_t>(f.SelectedKey), f.SelectedText);
        },
        kCashBoxUsersSql, "User_id", "User_name", "#", core::LangText(" اسم المستخدم", " User Name"));
  });
  UserName_ = g->add<web::Label>("UserName_");
  AgrList = g->addField<web::Edit>({.en = "Customer", .ar = "العميل"}, "AgrList");
  BillID = g->addField<web::Edit>({.en = "Agreement", .ar = "الاتفاقية"}, "BillID");
  VTypes = g->addField<web::ComboBox>({.en = "Type", .ar = "النوع"}, "VTypes");
  btn_From = g->add<web::Button>("btn_From", web::Text{.en = "From", .ar = "من"});
  // The four day buttons share PickDate: the first flag tells which bound is set, the second which
  // calendar is shown.
  btn_From->OnClick.connect([this](web::Button*) { PickDate(true, false); });
  XFrom = g->add<web::Label>("XFrom");
  btn_fromH = g->add<web::Button>("btn_fromH", web::Text{.en = "From (Hijri)", .ar = "من (هجري)"});
  btn_fromH->OnClick.connect([this](web::Button*) { PickDate(true, true); });
  XFromH = g->add<web::Label>("XFromH");
  btn_to = g->add<web::Button>("btn_to", web::Text{.en = "To", .ar = "إلى"});
  btn_to->OnClick.connect([this](web::Button*) { PickDate(false, false); });
  XTo = g->add<web::Label>("XTo");
  btn_ToH = g->add<web::Button>("btn_ToH", web::Text{.en = "To (Hijri)", .ar = "إلى (هجري)"});
  btn_ToH->OnClick.connect([this](web::Button*) { PickDate(false, true); });
  XToH = g->add<web::Label>("XToH");

  // These names tie the source to the grid columns below, and their order is the order in which
  // Find lists the values of a row. A new column has to be added in all three places.
  rows_ = std::make_unique<web::MemoryGridSource>(
      std::vector<std::string>{"Voucher_date", "Voucher_dateH", "VoucherTypeName", "Voucher_id",
                               "Guest_svc_transID", "CustName", "Credits", "Debits"});
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Voucher_date", {.en = "Date", .ar = "التاريخ"}, 90);
  G->addColumn("Voucher_dateH", {.en = "Date H", .ar = "التاريخ هـ"}, 90);
  G->addColumn("VoucherTypeName", {.en = "Type", .ar = "النوع"}, 140);
  G->addColumn("Voucher_id", {.en = "No.", .ar = "الرقم"}, 60);
  G->addColumn("Guest_svc_transID", {.en = "Vistit trans id", .ar = "رقم الزيارة"}, 90);
  G->addColumn("CustName", {.en = "Customer", .ar = "العميل"}, 200);
  G->addColumn("Credits", {.en = "Credits", .ar = "دائن"}, 90).alignment = web::GridColumn::Alignment::End;
  G->addColumn("Debits", {.en = "Debits", .ar = "مدين"}, 90).alignment = web::GridColumn::Alignment::End;
  core::SetupForm(*this);

  // The kinds: a blank first item for every kind.
  std::vector<web::Text> types{web::Text{.en = "", .ar = ""}};
  // Runs in step with the combo's items, so an item index gives the kind's code. If the first kind
  // read has Item_id 4, the codes are -1, 4 and item 1 means kind 4. The -1 belongs to the blank
  // item and never reaches the filter.
  typeCodes_ = {-1};
  try {
    for (const VoucherTypeName& type : ReadVoucherTypes(core::UniMainModule()->Conn)) {
      typeCodes_.push_back(type.Item_id);
      types.push_back({.en = type.Name_e, .ar = type.Name_a});
    }
  } catch (const std::exception& e) {
    // A failed read of the kinds is reported but does not stop the screen: the blank item is still
    // there, so a search over every kind remains possible.
    core::ShowFailure(this, e, name());
  }
  VTypes->setItems(types);
  VTypes->setItemIndex(0);
  FillUserMenu();
}

TVouchersPreview::~TVouchersPreview() {
  // rows_ is a member, so it is destroyed before the Form base that the grid was added to.
  // Detaching it first keeps the grid from pointing at a source that is gone.
  G->setSource(nullptr);
}

// Passes the text in both languages, so the menu can caption its first entry in either.
void TVouchersPreview::FillUserMenu() {
  FillCashBoxUserMenu(
      *mnuUsers, web::Text{.en = Fx.GetStrE(kPreviewAllUsers), .ar = Fx.GetStrA(kPreviewAllUsers)}, this);
}

// A negative number is stored as 0, which means no limit by user. The search runs at once, so text
// typed in the other boxes takes effect too.
void TVouchersPreview::SelectUser(int32_t User_id, const std::string& Name) {
  filter_.User_id = User_id > 0 ? User_id : 0;
  UserName_->setCaption(web::Text::Same(Name));
  Find();
}

// Only stores and shows the day; no search runs here. The Hijri label is worked out from the
// Gregorian day, and the conversion is skipped when there is none.
void TVouchersPreview::SetFrom(int32_t Date) {
  filter_.From = Date;
  XFrom->setCaption(web::Text::Same(DateText(Date)));
  XFromH->setCaption(web::Text::Same(Date > 0 ? DateText(lib::ConvertDate(Date)) : ""));
}

// Independent of SetFrom: either bound may be set while the other stays 0.
void TVouchersPreview::SetTo(int32_t Date) {
  filter_.To = Date;
  XTo->setCaption(web::Text::Same(DateText(Date)));
  XToH->setCaption(web::Text::Same(Date > 0 ? DateText(lib::ConvertDate(Date)) : ""));
}

void TVouchersPreview::PickDate(bool from, bool hijri) {
  core::ShowCalendar(
      [this, from](core::TTUniFormCalendar& f, int result) {
        // A cancelled calendar leaves the bound as it was, so the user clears a bound with Empty,
        // not here.
        if (result != web::mrOk || f.Date == 0) return;
        // Either calendar's day is kept as its Gregorian day, which the vouchers are stored with.
        const int32_t day = core::StoredDate(f.Date);
        from ? SetFrom(day) : SetTo(day);
      },
      hijri);
}

void TVouchersPreview::Find() {
  core::TUniMainModule* m = core::UniMainModule();
  const bool arabic = isArabic();
  filter_.CustName = AgrList->Text();
  filter_.AgrId = BillID->Text();
  const int type = VTypes->ItemIndex();
  // Cleared on each search so that an earlier choice doesn't linger. The blank item (index 0) or
  // no item (-1) leaves the list empty, which sets no limit by kind.
  filter_.Kinds.clear();
  if (type > 0 && type < static_cast<int>(typeCodes_.size()))
    filter_.Kinds = {typeCodes_[static_cast<size_t>(type)]};
  // After a failure the method goes on, so the grid and the print buttons still agree with
  // whatever list_ holds.
  if (!LoadCashBoxVouchers(m->Conn, filter_, list_)) core::ShowFailure(this, m->Conn.LastError(), name());
  std::vector<web::MemoryGridSource::Row> rows;
  for (const CashBoxVoucherRow& r : list_)
    rows.push_back({DateText(r.Voucher_date), DateText(r.Voucher_dateH),
                    web::PickName(r.TypeNameE, r.TypeNameA, arabic), std::to_string(r.Voucher_id),
                    r.Guest_svc_transID > 0 ? std::to_string(r.Guest_svc_transID) : "",
                    web::PickName(r.CustNameE, r.CustNameA, arabic), WholeAmountText(r.Credits),
                    WholeAmountText(r.Debits)});
  rows_->setRows(std::move(rows));
  // A current row is set only when there is one; with an empty list both print buttons go off as
  // well.
  if (!list_.empty()) rows_->setCurrentRow(0);
  btnPrintOne->setEnabled(!list_.empty());
  btnPrintAll->setEnabled(!list_.empty());
}

// The filter is reset first, but the labels and boxes hold their own texts and have to be cleared
// one by one. Find comes last because it reads the boxes back into the filter.
void TVouchersPreview::Empty() {
  filter_ = CashBoxVoucherFilter{};
  AgrList->setText("");
  BillID->setText("");
  VTypes->setItemIndex(0);
  UserName_->setCaption(web::Text());
  SetFrom(0);
  SetTo(0);
  Find();
}

void TVouchersPreview::PrintOne() {
  const int row = rows_->currentRow();
  // Covers both no current row (-1) and a row beyond list_, before the index is used.
  if (row < 0 || row >= static_cast<int>(list_.size())) return;
  const CashBoxVoucherRow& r = list_[static_cast<size_t>(row)];
  // Cheque and card draws are printed from the cash book and their own screens.
  if (r.Voucher_id > 0 && r.Voucher_type >= 0 && r.Voucher_type <= 8)
    PrintBoxVoucher(r.Voucher_type, r.Voucher_id);
}

// Hands over the filter, not the rows of list_. Text typed since the last Find is not in it,
// because only Find reads the boxes.
void TVouchersPreview::PrintAll() {
  PrintBoxVoucherList(filter_, filter_.User_id);
}

// The right is checked before the screen is fetched, and without a logged-in user nothing opens.
// Empty both resets the entries and runs the first search, so it comes before Show.
void ShowVouchersPreview() {
  core::RequireRight({core::rights::Vouchers_Preview, "Open", core::Refusal::NoPremission});
  if (core::UniMainModule()->UserInfo.User_id <= 0) return;
  web::Session& session = web::CurrentSession();
  TVouchersPreview& screen = session.get<TVouchersPreview>();
  screen.Empty();
  screen.Show();
}

}  // namespace accounts
