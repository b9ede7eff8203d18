// TCustFilter ("  Patients filter"): the patients list's search dialog. File type, file numbers (with a
// type), registration date or range (picked on the calendar), the start of the name, nationality, company and
// class; on OK the caller reads Condition (values bound) and FileTypeValue (0 when no type was chosen).
#pragma once

#include <functional>
#include <string>

#include "core/criteria.h"
#include "core/data_form.h"
#include "library/tx60_msg_holder.h"

namespace web {
class Button;
class ComboBox;
class Edit;
class Label;
class Session;
}  // namespace web

namespace care {

class TCustFilter : public core::TDataForm {
 public:
  explicit TCustFilter(web::Session& session);

  // Refills the combos and empties every box; run before each show.
  void Reset();
  void OkClick();
  // A date picked on the calendar: the first is the registration date, the next makes the range from it.
  void AddRegDate(int Date);
  void CompanyChanged();

  core::TSqlCriteria Condition;
  int FileTypeValue = 0;

  web::ComboBox *File_type = nullptr, *National_id = nullptr, *Company_id = nullptr, *Class_id = nullptr;
  web::Edit *File_id = nullptr, *Cust_name = nullptr;
  web::Button *Reg_date = nullptr, *btnOk = nullptr, *btnCancel = nullptr;
  web::Label* lblReg_date = nullptr;
  lib::Tx60MsgHolder Fx{"Fx", "TCustFilter"};

 private:
  void FillClasses(int Company);

  std::string regDates_;  // "dd/mm/yyyy" or "dd/mm/yyyy dd/mm/yyyy"
  int firstRegDate_ = 0;
};

// Shows the dialog modally; the callback receives it and the modal result (1 OK).
void ShowCustFilter(std::function<void(TCustFilter& Dialog, int ModalResult)> Callback);

}  // namespace care
