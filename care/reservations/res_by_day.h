// TResByDay ("Daily reservations", screen key "Reservations_Day"): books a patient with a doctor in a clinic
// at a date and time. The "Reserve Visits" page shows a month of day buttons and the chosen day's
// reservations, edited in place (doctor, clinic, time and status in the grid, the patient through the patient
// picker); the "Search Reservations" page finds reservations over a period by number, date, time, doctor,
// clinic and patient, converts them into cash invoices, deletes and prints them. A reservation may be
// converted into a new cash invoice of its patient and doctor, and its patient gets a text message after
// every save when the SMS settings allow it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "care/reservations/reservation_rules.h"
#include "care/reservations/reservation_search.h"
#include "core/data_form.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class Button;
class CheckBox;
class ComboBox;
class DbGrid;
class Edit;
class Label;
class PageControl;
class RadioGroup;
class Session;
class SpeedButton;
class TabSheet;
}  // namespace web

namespace care {

class TResByDay : public core::TDataForm {
 public:
  explicit TResByDay(web::Session& session);
  ~TResByDay() override;

  // 0 shows every doctor's reservations; any other value the logged-in doctor's only.
  int DoctorFilter = 0;
  // The shown date, yyyymmdd (Gregorian unless the user turned the calendar to Hijri).
  int ShownDate = 0;

  // Prepares the screen on opening: today, the month, the lists and the day.
  void FxBeforeOpen();
  // Reloads the shown day's reservations (and the names shown in the grid); false when the load failed.
  bool LoadDay();
  // Moves the shown date (day buttons, month and year buttons) and redraws the month; the list is reloaded
  // by LoadDay only.
  void SetShownDate(int Date);
  // A year, month or day typed into its box (Part 'y', 'm' or 'd'): the calendar shows that date.
  void DatePartTyped(char Part);
  void DayClick(int Row, int Column);
  void MoveMonths(int Months);
  void MoveYears(int Years);
  // The calendar kind radio: the shown date turned into the other calendar (Gregorian or Hijri).
  void CalendarKindClick();
  bool ShowsHijri() const;
  // The day button captions, row by row ("" for a disabled button).
  std::vector<std::string> MonthCaptions() const;

  // The patient button of the day grid: the picked patient goes into the current reservation.
  void PickPatientClick();
  // A new patient file; once saved, the patient goes into the current reservation.
  void NewPatientClick();
  // Puts a patient into the current reservation (editing it when browsing).
  void UsePatient(int64_t Cust_id);
  void ResToInvoiceDayClick();
  void PrintDayClick();

  // The search page.
  TReservationSearch SearchBoxes() const;
  void SearchClick();
  void ResToInvoiceSearchClick();
  void DeleteSearchClick();
  void EditSearchClick();
  void PrintSearchClick();
  void SearchClear();
  void PickSearchPatientClick();

  lib::Tx60ADODataSet db_;  // the day's reservations
  lib::Tx60ADODataSet db2;  // the search result
  lib::Tx60MsgHolder Fx{"Fx", "TResByDay"};

  web::PageControl* Pages = nullptr;
  web::TabSheet *Page_1 = nullptr, *Page_3 = nullptr;
  web::RadioGroup* gr = nullptr;
  web::DbGrid* G = nullptr;
  web::DbGrid* G2 = nullptr;
  web::Edit *edtYear = nullptr, *edtMonth = nullptr, *edtDay = nullptr;
  web::Label *CurDateName = nullptr, *lblShownDate = nullptr, *LCount = nullptr, *btn_Cust_name_ = nullptr;
  web::Button *btnResToInvoice = nullptr, *btnFindDay = nullptr, *xCust_ID = nullptr;
  std::vector<web::SpeedButton*> DayButtons;  // W11 .. W67, row by row
  web::CheckBox *chRecordNo = nullptr, *chDate = nullptr, *chTime = nullptr;
  web::Edit *edtNoFrom = nullptr, *edtNoTo = nullptr, *edtDateFrom = nullptr, *edtDateTo = nullptr,
            *edtTimeFrom = nullptr, *edtTimeTo = nullptr;
  web::ComboBox *cbDoctor_id = nullptr, *cbClinic_id = nullptr;
  int64_t SearchCust_id = 0;

 private:
  void BuildDayPage();
  void BuildSearchPage();
  void FillLookups();
  void NewRecord();
  void BeforePost();
  void AfterPost();
  void DoctorChanged();
  void NavButtons();
  void DrawMonth();
  TReservation CurrentRow(const lib::Tx60ADODataSet& Ds) const;
  std::optional<TReservation> Stored_;  // the current row as read, for the clash check of an edit
  TReservationCondition LastSearch_;
  std::unique_ptr<core::DataSetGridSource> dayRows_, searchRows_;
};

// The openers: every doctor's reservations, or the logged-in doctor's only.
void ShowReservationsDay();
void ShowDoctorReservationsDay(int Doctor_id);

}  // namespace care
