// TMailSender, the "(Mail - SMS) Sender": finds the members whose membership ends within a period, lets the
// user tick them and sends them an e-mail (SMTP, see mail_sender_smtp.h) or an SMS (sms_sending.h).
// The main form also runs it once a day without a user: search, select all, add to receivers, send.
//
// The stored mail password never reaches the browser: the password box starts empty and, left empty,
// the stored one is used.
#pragma once

#include <memory>
#include <string>

#include "platform/web/form.h"

namespace lib {
class Tx60ADODataSet;
}
namespace web {
class Button;
class CheckBox;
class ComboBox;
class DbGrid;
class Edit;
class FileUpload;
class Label;
class Memo;
class MemoryGridSource;
class PageControl;
class Session;
class TabSheet;
}  // namespace web

namespace admin {

class TMailSender : public web::Form {
 public:
  explicit TMailSender(web::Session& session);
  ~TMailSender() override;

  // Presets every box from the session's settings and today's date.
  void LoadMailSettings();
  // The daily run: false when the search was refused or the mail could not be sent.
  bool RunAutomaticSteps();
  bool Automatic() const { return automatic_; }
  void SetAutomatic(bool v) { automatic_ = v; }

  void btn_OkClick();
  enum class Selection { SelectAll, DeselectAll, AddToReceiver };
  void buttonclick(Selection which);
  void btnAddtoEmailClick();
  void btnAddToSmsClick();
  void btnSendMailClick();
  void btn2Click();
  // Whole days from one yyyymmdd date to another (negative when To is earlier).
  static int DaysBetween(int From, int To);

  // Period and filters.
  web::Edit *XFrom = nullptr, *XTo = nullptr, *ExpireDay = nullptr, *MemberNoFrom = nullptr,
            *MemberNoTo = nullptr;
  web::Label *lblFrom = nullptr, *lblTo = nullptr, *lblStatus = nullptr;
  web::CheckBox *cJoin = nullptr, *cMemberNo = nullptr;
  web::ComboBox *xJoin_id = nullptr, *cbbOperator = nullptr;
  web::Button *btn_Ok = nullptr, *btnSelectAll = nullptr, *btnDeselectALl = nullptr,
              *btnAddToReciver = nullptr, *btn_Cancel = nullptr;
  web::DbGrid* G = nullptr;
  // Pages.
  web::PageControl* Pgcnt = nullptr;
  web::TabSheet *tsEmail = nullptr, *tsSMS = nullptr;
  web::Edit *edTUniForm = nullptr, *edtPassword = nullptr, *edtSubject = nullptr, *edtAttachment = nullptr;
  web::Memo *MTo = nullptr, *MBody = nullptr, *SMSTo = nullptr, *mmoMessage = nullptr;
  web::FileUpload* btnAttachment = nullptr;
  web::Button *btnAddtoEmail = nullptr, *btnSendMail = nullptr, *btnAddToSms = nullptr, *btn2 = nullptr;

  // The members found: Cust_id, CustName, JoinNameA, JoinNameE, Phone, Email, Checked ("1" ticked),
  // ExpireDayNo.
  web::MemoryGridSource& CDS() { return *cds_; }

 private:
  void UpdateFilterControls();
  void LoadJoinTypes();
  void PresetSmsText();
  // The message of a refused search, empty when the search may run.
  std::string CheckSearch() const;
  bool SearchMembers();
  void ToggleCurrentRow();
  // Sends the mail; false (the reason shown and logged) when it did not go.
  bool SendMail();

  bool automatic_ = false;
  std::string attachmentPath_;
  std::unique_ptr<web::MemoryGridSource> cds_;
  std::unique_ptr<lib::Tx60ADODataSet> query_;
};

void OpenMailSender();
void RunAutomaticMail();

}  // namespace admin
