// TUniFormSelectTechnical: the modal technician picker of the invoice screens. It lists the active
// technicians of the bill's clinic (technical_b), narrows the list to the names that begin with what is
// typed in the name box, sorts it by number or name, and hands the chosen technician back through the
// callback of SelectTechnical.
//
//   billing::SelectTechnical(
//       [this](billing::TUniFormSelectTechnical& picker, int result) {
//         if (result == web::mrOk && picker.Tech_id > 0) SetLineTechnician(picker.Tech_id);
//       },
//       clinicId);
#pragma once

#include <functional>

#include "billing/pickers/picker_records.h"
#include "core/kit/search_picker.h"

namespace billing {

class TUniFormSelectTechnical : public core::TSearchPicker {
 public:
  explicit TUniFormSelectTechnical(web::Session& session);

  // Lists the clinic's technicians; "No records." when it has none (the picker stays open).
  void OpenTechnicians(int Clinic_id);
  void LoadRows() override;

  int Clinic_id = 0;
  int Tech_id = 0;  // after OK: the chosen technician, 0 when the list was empty

 protected:
  void Choose() override;

 private:
  friend void SelectTechnical(std::function<void(TUniFormSelectTechnical&, int)>, int);
};

// Opens the technician picker modally for the clinic. The callback receives the picker and the modal result
// (1 OK, 2 Cancel) and reads Tech_id. Nobody logged in: the picker closes at once and the callback gets 2.
void SelectTechnical(std::function<void(TUniFormSelectTechnical& Picker, int ModalResult)> Callback,
                     int Clinic_id);

}  // namespace billing
