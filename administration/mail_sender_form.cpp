/*
 * Builds the sender screen and carries its work from search to dispatch. SearchMembers copies the
 * query's rows into cds_, the in-memory source behind the grid; ticks are written into that
 * source, and the add buttons copy addresses or phone numbers from it into the MTo and SMSTo
 * memos. Sending reads only those memos, so a receiver typed by hand counts as much as one from
 * the list. LoadMailSettings has to run before a search, because it fills the dates CheckSearch
 * insists on. The button handlers and RunAutomaticSteps share the same steps, so a change to one
 * of them alters both the manual and the daily run.
 */
#include "administration/mail_sender_form.h"

#include <chrono>
#include <exception>

#include "administration/administration_records.h"
#include "administration/mail_sender_smtp.h"
#include "administration/sms_sending.h"
#include "core/code_combos.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/ascii_text.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/file_upload.h"
#include "platform/web/label.h"
#include "platform/web/memo.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/page_control.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/tab_sheet.h"

namespace admin {

namespace {

// Positions of the cells in a cds_ row. The order must match the column names given to cds_ in the
// constructor and the values SearchMembers passes to addRow; a column inserted in one place alone
// would make the ticks or addresses come from the wrong cell.
enum Column { cCust_id, cCustName, cJoinNameA, cJoinNameE, cPhone, cEmail, cChecked, cExpireDayNo };

// Indexed by the position chosen in cbbOperator, so the order must stay that of the combo's items
// in the constructor. The text goes straight into the SQL, which is why it comes from this fixed
// list and not from the combo's text.
const char* const kOperators[] = {"<=", "=", "<", ">"};

// Adds to the end and keeps what is there, typed addresses included. The comma goes in only when
// the memo already holds text: "a" then "b" gives "a,b", a form SplitMailAddresses takes apart
// again.
void AppendReceiver(web::Memo& memo, const std::string& address) {
  std::string text = memo.Text();
  if (!text.empty()) text += ",";
  memo.setText(text + address);
}

// Refuses zero and negative numbers as well as text that is no number. `value` has a meaning only
// when the result is true.
bool PositiveNumber(const std::string& text, int& value) {
  return lib::TryTextToInt(text, value) && value > 0;
}

}  // namespace

// Converts both dates to day counts before subtracting, since the plain numbers jump at the end of
// a month: 20240228 to 20240301 is 2 days, where subtracting the integers would give 73. An
// invalid date on either side gives 0, which a caller cannot tell from two equal dates.
int TMailSender::DaysBetween(int From, int To) {
  using namespace std::chrono;
  // Splits yyyymmdd by its digits: 20240301 / 10000 is 2024, / 100 % 100 is 3, and % 100 is 1.
  auto day = [](int d) {
    return sys_days(year_month_day(year(d / 10000), month(static_cast<unsigned>(d / 100 % 100)),
                                   std::chrono::day(static_cast<unsigned>(d % 100))));
  };
  if (!lib::IsValidIntDate(From) || !lib::IsValidIntDate(To)) return 0;
  return static_cast<int>((day(To) - day(From)).count());
}

TMailSender::TMailSender(web::Session& session) : web::Form(session, "TMailSender") {
  setCaption({.en = "(Mail - SMS) Sender ", .ar = "مرسل (البريد - SMS)"});
  // The names are what the grid's columns refer to, and their order is that of the Column enum.
  cds_ = std::make_unique<web::MemoryGridSource>(std::vector<std::string>{
      "Cust_id", "CustName", "JoinNameA", "JoinNameE", "Phone", "Email", "Checked", "ExpireDayNo"});

  auto* f = add<web::FieldGrid>("gFilter", 4);
  f->setAlign(web::Align::Top);
  XFrom = f->addField<web::Edit>({.en = "From", .ar = "من"}, "XFrom", web::EditKind::Date);
  XTo = f->addField<web::Edit>({.en = "To", .ar = "إلى"}, "XTo", web::EditKind::Date);
  XTo->OnChange.connect([this](web::Edit*) {
    // Picking the last day tells how many days ahead the search looks.
    int days = DaysBetween(XFrom->dateValue(), XTo->dateValue());
    // With either date empty the old number stays, instead of being replaced by the 0 DaysBetween
    // returns for an invalid date. From 20240101 to 20240111 writes 10.
    if (XFrom->dateValue() && XTo->dateValue()) ExpireDay->setText(std::to_string(days));
  });
  ExpireDay = f->addField<web::Edit>({.en = "Expire Day", .ar = "أيام الانتهاء"}, "ExpireDay");
  ExpireDay->setKeyFilter(web::KeyFilter::Digits);
  // Items in the order of kOperators, because SearchMembers uses the item's index and not its
  // text.
  cbbOperator =
      f->addField<web::ComboBox>({.en = "Operator", .ar = "المقارنة"}, "cbbOperator",
                                 std::vector<web::Text>{web::Text::Same("<="), web::Text::Same("="),
                                                        web::Text::Same("<"), web::Text::Same(">")});
  cbbOperator->setItemIndex(0);
  cJoin = f->add<web::CheckBox>("cJoin", web::Text{.en = "Membership  type", .ar = "نوع العضوية"});
  cJoin->OnChange.connect([this](web::CheckBox*) { UpdateFilterControls(); });
  xJoin_id = f->add<web::ComboBox>("xJoin_id");
  cMemberNo = f->add<web::CheckBox>("cMemberNo", web::Text{.en = "Membership no", .ar = "رقم العضوية"});
  cMemberNo->OnChange.connect([this](web::CheckBox*) { UpdateFilterControls(); });
  lblFrom = f->add<web::Label>("lblMemberFrom", web::Text{.en = "From", .ar = "من"});
  MemberNoFrom = f->add<web::Edit>("MemberNoFrom");
  MemberNoFrom->setKeyFilter(web::KeyFilter::Digits);
  lblTo = f->add<web::Label>("lblMemberTo", web::Text{.en = "To", .ar = "إلى"});
  MemberNoTo = f->add<web::Edit>("MemberNoTo");
  MemberNoTo->setKeyFilter(web::KeyFilter::Digits);

  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  btn_Ok = core::AddAction(*bar, "btn_Ok", {.en = "Search", .ar = "بحث"}, [this] { btn_OkClick(); });
  btnSelectAll = core::AddAction(*bar, "btnSelectAll", {.en = "Select All", .ar = "تحديد الكل"},
                                 [this] { buttonclick(Selection::SelectAll); });
  btnDeselectALl = core::AddAction(*bar, "btnDeselectALl", {.en = "Deselect All", .ar = "إلغاء تحديد الكل"},
                                   [this] { buttonclick(Selection::DeselectAll); });
  btnAddToReciver =
      core::AddAction(*bar, "btnAddToReciver", {.en = "Add to Receiver", .ar = "إضافة إلى المستلمين"},
                      [this] { buttonclick(Selection::AddToReceiver); });
  btn_Cancel =
      core::AddAction(*bar, "btn_Cancel", {.en = "Cancel", .ar = "إلغاء"}, [this] { Close(web::mrCancel); });
  // Serves two purposes: shown while a search runs, and given a new caption by SendMail to report
  // a sent mail.
  lblStatus = bar->add<web::Label>("lblStatus", web::Text{.en = "Searching...", .ar = "جاري البحث..."});
  lblStatus->setVisible(false);

  Pgcnt = add<web::PageControl>("Pgcnt");
  Pgcnt->setAlign(web::Align::Bottom);
  tsEmail = Pgcnt->addPage("tsEmail", {.en = "Email", .ar = "البريد"});
  auto* m = tsEmail->add<web::FieldGrid>("gMail", 2);
  edTUniForm = m->addField<web::Edit>({.en = "From", .ar = "من"}, "edTUniForm");
  edtPassword =
      m->addField<web::Edit>({.en = "Password", .ar = "كلمة المرور"}, "edtPassword", web::EditKind::Password);
  MTo = m->addWide<web::Memo>({.en = "To", .ar = "إلى"}, "MTo", 2);
  btnAddtoEmail =
      m->add<web::Button>("btnAddtoEmail", web::Text{.en = "Add from list", .ar = "إضافة من القائمة"});
  btnAddtoEmail->OnClick.connect([this](web::Button*) { btnAddtoEmailClick(); });
  edtSubject = m->addWide<web::Edit>({.en = "Subject ", .ar = "الموضوع"}, "edtSubject");
  edtSubject->setText("Absence alarm");
  MBody = m->addWide<web::Memo>({.en = "Body", .ar = "نص الرسالة"}, "MBody", 4);
  MBody->setText("Dear \nYour Memebership will expire soon ");
  edtAttachment = m->addField<web::Edit>({.en = "Attachment", .ar = "المرفق"}, "edtAttachment");
  // Read-only because the box shows just the name of the upload. The file itself is found through
  // attachmentPath_, which the upload handler sets together with the name, so the two must change
  // together.
  edtAttachment->setReadOnly(true);
  btnAttachment = m->add<web::FileUpload>("btnAttachment", web::Text{.en = "Attach", .ar = "إرفاق"});
  btnAttachment->OnUpload.connect([this](web::FileUpload*, const std::string& path, const std::string& name) {
    attachmentPath_ = path;
    edtAttachment->setText(name);
  });
  btnSendMail = m->add<web::Button>("btnSendMail", web::Text{.en = "Send Email", .ar = "إرسال البريد"});
  btnSendMail->OnClick.connect([this](web::Button*) { btnSendMailClick(); });

  tsSMS = Pgcnt->addPage("tsSMS", {.en = "SMS", .ar = "الرسائل القصيرة"});
  auto* s = tsSMS->add<web::FieldGrid>("gSms", 2);
  SMSTo = s->addWide<web::Memo>({.en = "To", .ar = "إلى"}, "SMSTo", 2);
  btnAddToSms =
      s->add<web::Button>("btnAddToSms", web::Text{.en = "Add from list", .ar = "إضافة من القائمة"});
  btnAddToSms->OnClick.connect([this](web::Button*) { btnAddToSmsClick(); });
  mmoMessage = s->addWide<web::Memo>({.en = "Message", .ar = "الرسالة"}, "mmoMessage", 4);
  mmoMessage->setText("Dear ");
  btn2 = s->add<web::Button>("btn2", web::Text{.en = "Send SMs", .ar = "إرسال الرسائل"});
  btn2->OnClick.connect([this](web::Button*) { btn2Click(); });

  // The grid holds a plain pointer to the source while the form owns it; the destructor has to
  // undo this link.
  G = add<web::DbGrid>("G", cds_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Checked", {.en = "Checked", .ar = "محدد"}, 70).lookup = {{"1", web::Text::Same("✔")}};
  G->addColumn("Cust_id", {.en = "Cust  Id", .ar = "رقم العضو"}, 90);
  G->addColumn("CustName", {.en = "Customer name", .ar = "اسم العضو"}, 200);
  G->addNameColumn("JoinNameE", "JoinNameA", {.en = "Join type", .ar = "نوع العضوية"}, 150);
  G->addColumn("ExpireDayNo", {.en = "Expire Day", .ar = "أيام الانتهاء"}, 80);
  G->addColumn("Phone", {.en = "Phone", .ar = "الجوال"}, 110);
  G->addColumn("Email", {.en = "Email", .ar = "البريد"}, 200);
  // The grid passes on the keys it knows (Enter, Delete, Insert, Escape, F2..F12): each toggles the tick,
  // as does a double click.
  G->OnKeyDown.connect([this](web::DbGrid*, const std::string&) { ToggleCurrentRow(); });
  G->OnDblClick.connect([this](web::DbGrid*) { ToggleCurrentRow(); });

  core::SetupForm(*this);
}

// cds_ is a member and is destroyed before the web::Form base, which holds the controls. Detaching
// the grid first keeps it from pointing at a source that is already gone.
TMailSender::~TMailSender() {
  G->setSource(nullptr);
}

// Hiding a filter does not clear its value. CheckSearch and SearchMembers look at the check box
// first, so what remains in a hidden box has no effect.
void TMailSender::UpdateFilterControls() {
  xJoin_id->setVisible(cJoin->Checked());
  for (web::Control* c : std::initializer_list<web::Control*>{MemberNoFrom, MemberNoTo, lblFrom, lblTo})
    c->setVisible(cMemberNo->Checked());
}

// The Join_id given here as the code column is what SearchMembers reads back through ComboCode to
// filter on the membership type.
void TMailSender::LoadJoinTypes() {
  core::FillCodeComboLang(*xJoin_id, kActiveJoinTypesSql, "Join_id", "Name_a", "Name_e");
}

// With SMS switched off the message keeps its text. Otherwise it is replaced, even by an empty
// text when neither header nor footer is wanted. Header "Gym" and footer "Thanks" give "Gym
// -Thanks".
void TMailSender::PresetSmsText() {
  const core::TAppSetupDataRec& setup = core::UniMainModule()->SetupData;
  if (!setup.SMSAllow) return;
  std::string text = setup.SMSSendHeader ? setup.SMSHeaderStr + "  " : "";
  if (setup.SMSSendFooter) text += "-" + setup.SMSfooterStr;
  mmoMessage->setText(text);
}

// Runs before each opening and each daily run, and overwrites the sender, the password box, the
// period and the number of days. The receivers, the subject and the mail body are not touched.
void TMailSender::LoadMailSettings() {
  const core::TAppSetupDataRec& setup = core::UniMainModule()->SetupData;
  edTUniForm->setText(setup.Mail.SenderAdress);
  // The stored password stays on the server: an empty box means "use the stored one", if there is one.
  edtPassword->setText("");
  edtPassword->setPlaceholder(setup.Mail.SenderPassword.empty()
                                  ? web::Text{.en = "(not set)", .ar = "(غير محددة)"}
                                  : web::Text{.en = "(stored password)", .ar = "(كلمة المرور المحفوظة)"});
  LoadJoinTypes();
  UpdateFilterControls();
  tsEmail->setVisible(setup.AllowMailSender);
  tsSMS->setVisible(setup.SMSAllow);
  PresetSmsText();
  const int today = core::TodayInt();
  XFrom->setDateValue(today);
  ExpireDay->setText(std::to_string(setup.Mail.ExpireDay));
  // The same number of days as in ExpireDay, counted from today, so period and limit agree at the
  // start: today 20240125 with 10 days gives 20240204.
  XTo->setDateValue(lib::IntDateAddDays(today, setup.Mail.ExpireDay));
}

// Tests the inputs in the order of the screen and reports the first that fails. The type and
// number filters are tested only when ticked. A range typed backwards passes, and the SQL Between
// then matches no row.
std::string TMailSender::CheckSearch() const {
  if (!XFrom->dateValue() || !XTo->dateValue())
    return core::LangText("مجال التاريخ غير صحيح.", "Incorrect date range.");
  if (cJoin->Checked() && (xJoin_id->ItemIndex() < 0 || lib::IsBlank(xJoin_id->Text())))
    return core::LangText("نوع العضوية غير صحصح", "Incorrect Memebership type");
  int from = 0, to = 0;
  if (cMemberNo->Checked() &&
      (!PositiveNumber(MemberNoFrom->Text(), from) || !PositiveNumber(MemberNoTo->Text(), to)))
    return core::LangText("مجال أرقام الأعضاء غير صحيحة.", "Incorrect Memebership numbers range.");
  return {};
}

void TMailSender::btn_OkClick() {
  std::string refused = CheckSearch();
  // There is no return here: the method relies on ShowMsgAndAbort to leave it, so that a refused
  // search never reaches SearchMembers. The daily run shows the message with ShowMsg instead and
  // returns false.
  if (!refused.empty()) core::ShowMsgAndAbort(refused, this);
  SearchMembers();
}

// True means the query opened, even when it found nobody; false means it did not. The list is
// emptied first, so a failed search leaves no rows of an earlier one to be mailed by mistake.
bool TMailSender::SearchMembers() {
  lblStatus->setVisible(true);
  cds_->clear();
  // Every value travels as a parameter; the operator is one of the four the combo offers.
  std::string where;
  // The values bind to the question marks by position, so each push must follow its condition in
  // the same order. With both filters ticked the order is type, first number, last number, period
  // start, period end, day limit.
  std::vector<db::Variant> params;
  if (cJoin->Checked()) {
    core::AddCondition("Agr.Join_id = ?", where, true);
    params.push_back(db::Variant(static_cast<int64_t>(lib::TextToInt(core::ComboCode(*xJoin_id)))));
  }
  if (cMemberNo->Checked()) {
    core::AddCondition("Agr.Cust_id Between ? And ?", where, true);
    params.push_back(db::Variant(static_cast<int64_t>(lib::TextToInt(MemberNoFrom->Text()))));
    params.push_back(db::Variant(static_cast<int64_t>(lib::TextToInt(MemberNoTo->Text()))));
  }
  // The period applies to every search, whatever is ticked. The day limit below is a further
  // condition on the same date, so a member must meet both.
  core::AddCondition("Agr.Date_end Between ? And ?", where, true);
  params.push_back(db::Variant(static_cast<int64_t>(XFrom->dateValue())));
  params.push_back(db::Variant(static_cast<int64_t>(XTo->dateValue())));
  int op = cbbOperator->ItemIndex();
  // Nothing chosen in the combo, or an index outside the list, falls back to "<=" and keeps the
  // array access in range.
  if (op < 0 || op > 3) op = 0;
  const int today = core::TodayInt();
  core::AddCondition(std::string("Agr.Date_end  ") + kOperators[op] + " ?", where, true);
  // Turns the number of days into a date to compare with Date_end. With today 20240125 and 10 days
  // the limit is 20240204: "<=" takes members ending by that day, "=" only those ending on it.
  params.push_back(
      db::Variant(static_cast<int64_t>(lib::IntDateAddDays(today, lib::TextToInt(ExpireDay->Text())))));

  if (!query_) query_ = std::make_unique<lib::Tx60ADODataSet>();
  bool opened = core::OpenDataSet(*query_, std::string(kMembersSql) + " Where " + where, true, params);
  if (opened) {
    for (query_->First(); !query_->Eof(); query_->Next()) {
      const int end = static_cast<int>(core::FieldAsInt(*query_, "Date_end"));
      // One value for each entry of Column, in its order. The empty one is the tick, so each
      // search starts with nobody selected. The last counts from today, not from XFrom, and is
      // negative for a membership that has already ended.
      cds_->addRow(
          {core::FieldAsIntText(query_->FindField("Cust_id")), core::FieldAsTrimmedText(*query_, "Cust_name"),
           core::FieldAsTrimmedText(*query_, "JoinNameA"), core::FieldAsTrimmedText(*query_, "JoinNameE"),
           core::FieldAsTrimmedText(*query_, "Mobile"), core::FieldAsTrimmedText(*query_, "Email"), "",
           std::to_string(DaysBetween(today, end))});
    }
  }
  lblStatus->setVisible(false);
  return opened;
}

void TMailSender::ToggleCurrentRow() {
  int row = cds_->currentRow();
  // Covers an empty list and a grid without a current row.
  if (row < 0 || row >= cds_->rowCount()) return;
  cds_->setCell(row, cChecked, cds_->row(row)[cChecked] == "1" ? "" : "1");
}

void TMailSender::buttonclick(Selection which) {
  switch (which) {
    case Selection::SelectAll:
    case Selection::DeselectAll:
      for (int r = 0; r < cds_->rowCount(); ++r)
        cds_->setCell(r, cChecked, which == Selection::SelectAll ? "1" : "");
      // Deselecting also empties the mail receivers, those typed by hand included. SMSTo keeps its
      // content.
      if (which == Selection::DeselectAll) MTo->setText("");
      break;
    case Selection::AddToReceiver:
      for (int r = 0; r < cds_->rowCount(); ++r) {
        const auto& row = cds_->row(r);
        // Members without an e-mail address are passed over silently, though their tick stays.
        if (row[cChecked] == "1" && !db::detail::Trim(row[cEmail]).empty())
          AppendReceiver(*MTo, std::string(db::detail::Trim(row[cEmail])));
      }
      break;
  }
}

// Takes each row that has an e-mail address, ticked or not, unlike Selection::AddToReceiver and
// btnAddToSmsClick, which ask for the tick.
void TMailSender::btnAddtoEmailClick() {
  for (int r = 0; r < cds_->rowCount(); ++r) {
    std::string email(db::detail::Trim(cds_->row(r)[cEmail]));
    if (!email.empty()) AppendReceiver(*MTo, email);
  }
}

void TMailSender::btnAddToSmsClick() {
  for (int r = 0; r < cds_->rowCount(); ++r) {
    const auto& row = cds_->row(r);
    if (row[cChecked] == "1" && !db::detail::Trim(row[cPhone]).empty())
      AppendReceiver(*SMSTo, std::string(db::detail::Trim(row[cPhone])));
  }
}

// Collects the boxes and the stored settings into one MailSendArgs. Host, port, CC and BCC come
// from the settings alone and cannot be changed on this screen.
bool TMailSender::SendMail() {
  const core::TAppSetupDataRec& setup = core::UniMainModule()->SetupData;
  MailSendArgs args;
  args.Host = setup.Mail.Host;
  args.Port = setup.Mail.Port;
  args.From = edTUniForm->Text();
  // Without a password typed or stored the sender logs in to nobody.
  args.Password = edtPassword->Text().empty() ? setup.Mail.SenderPassword : edtPassword->Text();
  args.To = MTo->Text();
  args.CC = setup.Mail.CC;
  args.BCC = setup.Mail.BCC;
  args.Subject = edtSubject->Text();
  args.Body = MBody->Text();
  // The shown name decides whether there is an attachment; without one the path stays empty and
  // SendMailThroughSmtp sends plain text.
  if (!edtAttachment->Text().empty()) {
    args.AttachmentPath = attachmentPath_;
    args.AttachmentName = edtAttachment->Text();
  }
  try {
    std::string status = SendMailThroughSmtp(args);
    // The English text is the status as returned. The Arabic one counts the three lists again with
    // the same splitter, so both give the same number: two in To and one in CC make 3.
    lblStatus->setCaption(web::Text{
        .en = status,
        .ar = "تم إرسال البريد إلى " +
              std::to_string(SplitMailAddresses(args.To).size() + SplitMailAddresses(args.CC).size() +
                             SplitMailAddresses(args.BCC).size()) +
              " مستلم."});
    lblStatus->setVisible(true);
    return true;
  } catch (const MailSendError& e) {
    core::WriteLog(std::string("Mail sender: ") + e.what());
    core::ShowMsg(this, core::LangText(std::string("تعذر إرسال البريد: ") + e.what(), e.what()));
    return false;
  }
}

// An empty receiver box is filled from the list first. If it is still blank, nobody found has an
// address, and the click ends without a message.
void TMailSender::btnSendMailClick() {
  if (lib::IsBlank(MTo->Text())) btnAddtoEmailClick();
  if (lib::IsBlank(MTo->Text())) return;
  SendMail();
}

// Works like btnSendMailClick, but its fallback takes ticked rows only, so with no ticks and an
// empty box nothing is sent.
void TMailSender::btn2Click() {
  if (lib::IsBlank(SMSTo->Text())) btnAddToSmsClick();
  if (lib::IsBlank(SMSTo->Text())) return;
  // The outcome goes to the log, as every SMS does.
  SendSMS(SMSTo->Text(), mmoMessage->Text());
}

// Performs the steps a user would click, in an order that matters: ticks need the rows of the
// search, and the receivers need the ticks. A refused search or a query that did not open ends the
// run before anything is sent.
bool TMailSender::RunAutomaticSteps() {
  std::string refused = CheckSearch();
  if (!refused.empty()) {
    core::ShowMsg(this, refused);
    return false;
  }
  if (!SearchMembers()) return false;
  buttonclick(Selection::SelectAll);
  buttonclick(Selection::AddToReceiver);
  if (lib::IsBlank(MTo->Text())) btnAddtoEmailClick();
  // Nobody to write to today is a finished run, not a failure.
  if (lib::IsBlank(MTo->Text())) return true;
  return SendMail();
}

namespace {

// Gate for both ways in. The module is tested first because the user is read through it, and a
// User_id of 0 is turned away before the right is asked for. The daily run passes the same gate,
// so it does nothing in a session without that right.
bool MayOpen() {
  core::TUniMainModule* module = core::UniMainModule();
  return module && module->UserInfo.User_id != 0 && core::CheckPermission(core::rights::Mail_Sender, "Open");
}

}  // namespace

void OpenMailSender() {
  if (!MayOpen()) return;
  TMailSender& form = web::CurrentSession().get<TMailSender>();
  // Done before Show, so the form appears with today's dates and an empty password box.
  form.LoadMailSettings();
  form.Show();
}

// Works on the form of the current session, as OpenMailSender does. The settings are loaded before
// the steps because those read their dates and sender from the boxes.
void RunAutomaticMail() {
  if (!MayOpen()) return;
  TMailSender& form = web::CurrentSession().get<TMailSender>();
  form.SetAutomatic(true);
  form.LoadMailSettings();
  if (form.RunAutomaticSteps()) form.Show();
}

}  // namespace admin
