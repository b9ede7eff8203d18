// TListDoctors: the clinic's doctors and, for each, the weekly duty plan. The left grid lists the doctors;
// the page "Doctor details" edits the current doctor; the page "Duty times" shows one day of the doctor's
// plan at a time (which clinics, from when to when, how long a visit lasts, or a holiday) and repeats a
// day on the whole week, copies the plan to other doctors or deletes it.
//
// Besides the list rules of the master-data screens (rights of "List_Doctors", names, in-use guard):
//   - a doctor that invoices or vouchers carry keeps its number and names and cannot be deleted;
//   - a new doctor gets the first number after the largest that no invoice carries, so it never inherits
//     the invoices of a doctor that was removed; a number typed by hand must be free in both;
//   - a doctor's duty rows follow it when its number changes and go with it when it is deleted;
//   - a holiday is the only row of its day; working rows are numbered per doctor, day and clinic on every
//     save (largest + 1);
//   - the whole-plan actions replace the plans they touch in one transaction and need the "Edit" right
//     ("Delete" for deleting a plan); a copy asks first, naming the doctors whose plans it replaces, and
//     a doctor without duty rows is no source (an empty plan would only wipe the others);
//   - a saved doctor takes its place in the list by number.
#pragma once

#include <memory>
#include <string>

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace core {
class DataSetGridSource;
class FieldControls;
}  // namespace core
namespace web {
class Button;
class CheckBox;
class DbGrid;
class Edit;
class LookupCombo;
class PageControl;
class Session;
class SpeedButton;
class TabSheet;
}  // namespace web

namespace masterdata {

class DutyGridSource;

class TListDoctors : public core::TListForm {
 public:
  explicit TListDoctors(web::Session& session);
  ~TListDoctors() override;

  // The day shown on the duty page: 1 Saturday .. 7 Friday.
  int ChosenDay() const { return day_; }
  // The current doctor's stored number; 0 when there is none (or it is a new doctor not saved yet).
  int CurrentDoctor() const;

  // A day button: a pending duty row is saved, then the doctor's rows of that day are shown.
  void Day_Click(int day);
  // Switching to the duty page shows Saturday.
  void PagesChange();
  void btnRpeatDutyClick();
  void BtnCopytoAnotherDocClick();
  void DeleteAll();
  // Copies the current doctor's plan to the doctors a picker list names ("4,5"), after a question naming
  // the doctors whose plans are replaced; the second form copies from the given doctor.
  void CopyDocDutyToAnother(const std::string& list);
  void CopyDocDutyToAnother(const std::string& list, int source);
  // Whether the current doctor is in use: number and names editable only when not.
  void RefreshDoctorInUse();

  lib::Tx60ADODataSet db1;  // the doctors
  lib::Tx60ADODataSet db2;  // the current doctor's duty rows of the chosen day
  lib::Tx60ADODataSet Q1;   // the clinics, for the duty rows
  lib::Tx60ADODataSet QNational, QTypes;
  lib::Tx60MsgHolder Msg{"Msg", "ListDoctors"};  // the statements

  web::DbGrid *G1 = nullptr, *G2 = nullptr;
  web::PageControl* Pages = nullptr;
  web::TabSheet *tsDetails = nullptr, *tsDuty = nullptr;
  web::Edit *edtDoctor_id = nullptr, *edtName_a = nullptr, *edtName_e = nullptr, *edtLicense_id = nullptr,
            *edtReturn_days = nullptr;
  web::LookupCombo *cmNational = nullptr, *cmType = nullptr, *cmClinic = nullptr;
  web::CheckBox *chIs_active = nullptr, *chHas_res = nullptr, *chIsHoliday = nullptr;
  web::Button* dayButtons[7] = {};
  web::Edit *zTime_start = nullptr, *zTime_end = nullptr, *edtTime_slot = nullptr;
  web::Button *btnRpeatDuty = nullptr, *BtnCopytoAnotherDoc = nullptr, *btnDeleteAll = nullptr;

 protected:
  void OpenListData() override;
  void NewRow(lib::Tx60ADODataSet& ds) override;
  void BeforeInsertRow(lib::Tx60ADODataSet& ds) override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
  void AfterPostRow(lib::Tx60ADODataSet& ds) override;
  void AfterCancelRow(lib::Tx60ADODataSet& ds) override;
  void BeforeDeleteRow(lib::Tx60ADODataSet& ds) override;
  void AfterScrollRow(lib::Tx60ADODataSet& ds) override;

 private:
  void BuildDetailsPage();
  void BuildDutyPage();
  void db1BeforePost();
  void db2BeforePost();
  void ShowDay(int day);
  void LoadClinics();
  void FillTimePickers();
  void TimePickerChange(web::Edit* picker, const char* field);
  bool DutyRowIsHoliday() const;
  // Saves a pending doctor or duty row.
  void SavePending();

  int day_ = 1;
  int dutyDoctor_ = 0;  // whose plan the duty grid shows
  bool fillingTimes_ = false;
  std::unique_ptr<DutyGridSource> dutyRows_;
  std::unique_ptr<core::DataSetGridSource> clinics_, nationals_, types_;
  std::unique_ptr<core::FieldControls> doctorFields_, dutyFields_;
};

// The opener of the main form's "Doctors" button: no right check of its own (the form loads nothing
// without the "Open" right of "List_Doctors"); shown modally.
void OpenListDoctors();

}  // namespace masterdata
