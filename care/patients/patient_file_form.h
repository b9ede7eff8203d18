// TPatientFileForm: what the two patient file dialogs share (the new-patient screen TCustNew and the edit
// screen TCustEdit, "Patient details"): one dataset db on a row of Customers, the same fields bound to the
// same controls, the message holder Fx, the rights of the screen key on the record, the checks every save
// makes and the buttons Save, Cancel and Close. Each screen adds how its record starts, the order of its
// checks and how its numbers are given.
//
// The dataset reads the file's own columns, not the ledger balances Debits and Credits: those belong to the
// patient ledger, keep their table defaults (0) on a new file, and a voucher posted while the file is open
// never makes its save fail or get overwritten.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "care/patients/patient_file_open.h"
#include "core/data_form.h"
#include "core/dataset_grid_source.h"
#include "core/field_controls.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"
#include "platform/db/variant.h"

namespace web {
class CheckBox;
class Edit;
class Label;
class LookupCombo;
class Memo;
class Session;
class Button;
class SpeedButton;
}  // namespace web

namespace db {
class Connection;
}

namespace care {

class TPatientFileForm : public core::TDataForm, private lib::DataSetObserver {
 public:
  ~TPatientFileForm() override;

  // The screen key whose "Add", "Edit" and "Delete" rights the record asks for.
  const std::string& ScreenKey() const { return screenKey_; }
  // The Cust_id of the record saved last; 0 when none.
  int64_t LastCust_id = 0;

  // Shows the screen modally (core::ShowDialog); the callback (may be empty) gets what TPatientFileResult
  // says: values, not the form, since the core's callers of the patient services do not know this form.
  void ShowWith(PatientFileCallback Callback);
  // What the screen hands over when it closes with ModalResult.
  TPatientFileResult ResultOf(int ModalResult) const;

  lib::Tx60ADODataSet db;          // the patient file
  lib::Tx60ADODataSet dbNational;  // choices of National_id
  lib::Tx60ADODataSet dbClass;     // choices of Class_id: the cash-patient classes
  lib::Tx60ADODataSet dbFileType;  // choices of File_type (the new-patient screen)
  // Items 1 "Incorrect name. ...", 2 the FileTypes column of the session's language, 3 the duplicate-name
  // question and 4 "You did not enter birth date." on both screens; each screen adds its own from 5 on.
  lib::Tx60MsgHolder Fx;

  web::Button *btnSave_db = nullptr, *btnCancel_db = nullptr, *btnClose = nullptr, *btnPrint = nullptr;
  web::LookupCombo* xFile_type = nullptr;  // the new-patient screen picks the file type
  web::Label* FileType = nullptr;          // the edit screen shows it
  web::Edit *xFile_id = nullptr, *xCust_name = nullptr, *xCust_name_e = nullptr, *UniDBEdit1 = nullptr,
            *xBirth_date_ = nullptr, *xCust_Age = nullptr, *xPhone = nullptr, *xCard_id = nullptr;
  web::LookupCombo *xNational_id = nullptr, *xClass_id = nullptr;
  web::SpeedButton* xBirth_date = nullptr;  // the calendar
  web::CheckBox *xFemale = nullptr, *chMale = nullptr, *xIs_active = nullptr;
  web::Memo *xAddress = nullptr, *xRemarks = nullptr;

 protected:
  enum class FileTypeShown { Picked, Fixed };

  TPatientFileForm(web::Session& session, std::string name, std::string screenKey, FileTypeShown fileType);

  // How a new record starts (the dataset's OnNewRecord) and what a save checks (BeforePost), in the
  // screen's own order from the shared steps below.
  virtual void NewRecord() = 0;
  virtual void CheckBeforePost() = 0;
  // After the record moved or was started.
  virtual void RecordShown() {}
  // The Close button.
  virtual void CloseClick() = 0;

  // Opens db on the patient CustId (0: none) and, when Append, starts a new record. An error (a refused
  // right included) is shown as the form's name, ": " and the text, and leaves the screen without a new
  // record.
  void LoadPatient(int64_t CustId, bool Append);
  // --- the shared steps of a save; a refusal shows its message and ends the event ---
  // Both names blank: refused; then each blank name takes the other.
  void RequireSomeName();
  // The Arabic name has fewer than two words: refused.
  void RequireFirstAndLastName();
  // A file number other than the stored one that another file already has: refused with the item.
  void RequireFreeFileNumber(int Item);
  // A new record whose Arabic name another file bears: asked (No by default); No ends the save quietly.
  void AskAboutSameName();
  // With the setting CheckBirthDate on, a birth date that is no valid date: refused.
  void RequireBirthDateWhenAsked();
  // The phone normalised, the age from the birth date, no class kept as 0.
  void CompleteRecord();
  // The next number of a column (over the rows of Criteria) put into the record.
  void TakeNextNumber(const char* Field, std::string_view Criteria = "",
                      std::span<const db::Variant> Params = {});

  bool Editing() const;
  // Posts the record (the checks run inside); a refusal or an error leaves it being edited and goes on
  // to the event's handler.
  void SavePatient();
  // Closes with OK when a patient was saved.
  void CloseScreen();
  static int Today();
  static db::Connection& Database();

  bool Saved() const { return LastCust_id != 0; }

 private:
  void BuildControls(FileTypeShown fileType);
  void OpenLists();
  void SaveClick();
  void CancelClick();
  void BirthDateClick();
  void MaleClick();
  void ShowMale();
  void NavButtons();

  void StateChanged(lib::Tx60ADODataSet&) override { ShowMale(); }
  void DataSetChanged(lib::Tx60ADODataSet&) override { ShowMale(); }
  void DataSetScrolled(lib::Tx60ADODataSet&) override { ShowMale(); }
  void RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) override;

  std::string screenKey_;
  core::DataSetGridSource fileTypes_{dbFileType};
  core::DataSetGridSource nationals_{dbNational};
  core::DataSetGridSource classes_{dbClass};
  core::FieldControls fields_{db};
};

}  // namespace care
