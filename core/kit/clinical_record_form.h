// TClinicalRecordForm: the base of the clinical-record screens (laboratory and culture-sensitivity
// analyses, X-ray and ultrasound reports, dental laboratory transactions). Each shows one record of one
// patient, kept in one table numbered "largest + 1", read and edited through one data set. The base holds
// what they share:
//
//   record      AddRecord names the data set, puts it on the session's connection and registers it;
//               OpenRecord reads the record by number (0: a new one for the patient), and says so when no
//               record has the number; RefreshRecord reads it again, giving up an unsaved edit
//   toolbar     AddRecordToolbar: Save, Cancel, Delete, Print, Refresh and Exit, as kit actions
//   header      AddRecordHeader: the number (read-only, given at the first save), patient, date and time;
//               AddCancelledStatus the "This record is deleted." line; ShowRecordTexts fills them
//   patient     PatientNames: the patient's Arabic name and the English one (the Arabic when blank)
//   numbering   TakeRecordNumber, from the save: a record still numbered 0 or less gets the table's largest
//               number plus one, under the key lock held by the save's transaction
//   cancel      CancelRecord ("Delete"): asks, then marks the record that was asked about cancelled
//               (Deleted = 1), whatever the screen shows when the answer comes; a cancelled record is
//               read-only (WireRecordEvents refuses its edit: RefuseCancelled)
//   printing    Print: a saved record goes to PrintRecord, which calls the screen's printout service
//               (core/service_registry.h: one not provided tells the user it is not available yet)
//
//   class TXRayReport : public core::TClinicalRecordForm {
//    public:
//     explicit TXRayReport(web::Session& s) : TClinicalRecordForm(s, Kind()) {
//       AddRecord(db);
//       WireRecordEvents();                                  // rights, cancelled, texts, navigator
//       db.BeforePost = [this](lib::Tx60ADODataSet&) { TakeRecordNumber(); };
//       AddRecordToolbar({.Save = "btn_Save_db", .Cancel = "btn_Cancel_db", .Delete = "btnDel_db"});
//       web::FieldGrid* g = AddRecordHeader(4);
//       AddCancelledStatus(*g);
//     }
//     lib::Tx60ADODataSet db;
//    protected:
//     void PrintRecord(int32_t Trans_id) override { PrintXRayReport(Trans_id); }
//   };
//   // opening: form.Prepare(transId, custId) calls RequireLogin() and OpenRecord(transId, custId)
#pragma once

#include <cstdint>
#include <string>

#include "core/data_form.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/text.h"

namespace lib {
class Tx60ADODataSet;
}
namespace web {
class Control;
class Edit;
class FieldGrid;
class Label;
class Panel;
class Session;
}  // namespace web

namespace core {

// What sets one clinical-record screen apart.
struct TClinicalRecordKind {
  std::string ScreenKey;  // rights of "Add", "Edit", "Delete"
  std::string FormName;   // the form's name, shown in loading errors
  web::Text Caption;
  std::string Table;        // the records' table
  std::string KeyField;     // its number column
  std::string DataSetName;  // the record's data set, whose name its navigator buttons carry
  std::string DateField{};  // the record's date and time columns shown in the header
  std::string TimeField{};
  web::Text CancelQuestion{};  // asked before a record is cancelled
};

// The record's toolbar buttons, by name; an empty name leaves the button out.
struct TRecordToolbar {
  std::string Save, Cancel, Delete;
  std::string Print = "btnprint";
  std::string Refresh = "btnRefresh";
  std::string Exit = "btnExit";
  web::Text ExitCaption{.en = "Exit", .ar = "خروج"};
};

// The header's controls, by name, and the number's caption.
struct TRecordHeader {
  std::string Number = "xTrans_ID";
  web::Text NumberCaption{.en = "No. :", .ar = "الرقم :"};
  std::string Date = "xTrans_date";
};

// A patient's name as each language's session shows it (DLookupName); empty for Cust_id 0 or below or an
// unknown patient.
web::Text PatientName(int64_t Cust_id);

class TClinicalRecordForm : public TDataForm {
 public:
  TClinicalRecordForm(web::Session& session, TClinicalRecordKind Kind);

  // The toolbar's actions.
  void SaveRecord();    // posts an edit or a new record
  void CancelEdit();    // gives the edit up
  void CancelRecord();  // "Delete": asks, then marks the record asked about cancelled
  void Print();
  virtual void RefreshRecord();
  void Exit();

  int32_t TransId() const { return trans_id_; }
  int64_t CustId() const { return cust_id_; }
  // The record as stored is cancelled (a Deleted flag set in the pending edit is the cancel being saved).
  bool Cancelled() const;

  lib::Tx60MsgHolder Fx;  // the screen's own messages

  web::Edit* xTrans_ID = nullptr;  // named by TRecordHeader
  web::Label *xCustName = nullptr, *xDate = nullptr, *xTimeStr = nullptr, *xDeletedStatus = nullptr;

 protected:
  // Declares the record's data set (once, in the constructor) and a read-only list beside it.
  void AddRecord(lib::Tx60ADODataSet& ds);
  void AddLookup(lib::Tx60ADODataSet& ds, std::string Name);
  lib::Tx60ADODataSet& Record() const { return *record_; }

  // The standard record events: Add and Edit rights (CheckRecordEdit), the texts and navigator after every
  // change (RecordShown), the saved number remembered, and a new record given up closing the screen. A
  // screen that replaces one of them calls RecordShown itself.
  void WireRecordEvents();
  // Before an edit: the "Edit" right (RequireEditRight), then a cancelled record refused (RefuseCancelled).
  virtual void CheckRecordEdit();
  // The "Edit" right with the screen's refusal; also asked before a cancel reaches a record not shown.
  virtual void RequireEditRight();
  // After the record changed, moved or was read: ShowRecordTexts and the navigator buttons.
  virtual void RecordShown();
  // Prints record Trans_id (a screen without a printout leaves out the Print button).
  virtual void PrintRecord(int32_t) {}

  // Layout.
  web::Panel* AddRecordToolbar(const TRecordToolbar& Buttons);
  // A box the toolbar's Save must not leave empty, with the screen's message Item (after AddRecordToolbar).
  void RequireRecordBox(web::Control& Box, int Item);
  web::FieldGrid* AddRecordHeader(int Columns, const TRecordHeader& Names = {});
  void AddCancelledStatus(web::FieldGrid& Header, bool Wide = false);
  void ShowRecordTexts();

  // Nobody logged in: the screen closes (or is released when not shown) and false.
  bool RequireLogin();
  // Reads record TransId (0: appends a new one, for patient CustId). False when the number has no record
  // and the screen, not shown yet, has been released.
  bool OpenRecord(int32_t TransId, int64_t CustId);
  // From the record's BeforePost: numbers a record still numbered 0 or less.
  void TakeRecordNumber();
  // Gives an edit up without the closing of a new record that AfterCancel does.
  void CancelQuietly();
  // What closing the screen gives up: the record's edit (a screen with more data sets cancels theirs too).
  virtual void GiveUpEdits();

  bool Editing() const;
  int64_t RecordInt(const char* Field) const;
  std::string Item(int id) const { return Fx.GetItem(id); }
  // The refusals: "This record has been deleted, you can't change record." and "You don't have permition
  // to delete.", then the silent abort.
  [[noreturn]] void RefuseCancelled();
  [[noreturn]] void RefuseDelete();

  int32_t trans_id_ = 0;
  int64_t cust_id_ = 0;
  std::string saveButton_;
  bool closing_ = false;  // the screen is closing (or giving an edit up): a cancel does not close it

 private:
  TClinicalRecordKind kind_;
  lib::Tx60ADODataSet* record_ = nullptr;
};

}  // namespace core
