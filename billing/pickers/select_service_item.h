// TUniFormSelectService: the modal service picker of the invoice screens. It lists the active services of
// the bill's clinic (the clinic's service group; every group for clinic 0 or a clinic without one), narrows
// the list to the names that begin with what is typed in the name box, sorts it by number or name, and
// hands the chosen service back through the callback of SelectService.
//
//   billing::SelectService(
//       [this](billing::TUniFormSelectService& picker, int result) {
//         if (result == web::mrOk && picker.Proc_id > 0) AddLine(picker.Proc_id, picker.UseOfferPrice);
//       },
//       clinicId, /*UseOfferPrice=*/false, /*ShowOfferColumn=*/true);
#pragma once

#include <functional>

#include "billing/pickers/picker_records.h"
#include "core/kit/search_picker.h"

namespace web {
class CheckBox;
}

namespace billing {

class TUniFormSelectService : public core::TSearchPicker {
 public:
  explicit TUniFormSelectService(web::Session& session);

  // Looks up the clinic's service group and lists its services; false (after "No records.") when there is
  // none to pick.
  bool OpenServices(int Clinic_id, bool ShowOfferColumn);
  void LoadRows() override;

  // What the picker holds: the clinic and its group, and after OK the chosen service (0 when the list was
  // empty) and the state of "Use Offer Price".
  int Clinic_id = 0;
  int Group_id = 0;
  bool ShowOfferColumn = false;
  int Proc_id = 0;
  bool UseOfferPrice = false;

  web::CheckBox* xUseOfferPrice = nullptr;

 protected:
  void Choose() override;

 private:
  friend void SelectService(std::function<void(TUniFormSelectService&, int)>, int, bool, bool);
};

// Opens the service picker modally for the clinic. UseOfferPrice is the starting state of "Use Offer
// Price"; the Offer column shows only when ShowOfferColumn (the cash screens) is true. The callback receives
// the picker and the modal result (1 OK, 2 Cancel) and reads Proc_id and UseOfferPrice. When there is no
// service to pick, or nobody is logged in, the picker closes at once and the callback gets 2.
void SelectService(std::function<void(TUniFormSelectService& Picker, int ModalResult)> Callback,
                   int Clinic_id, bool UseOfferPrice, bool ShowOfferColumn);

}  // namespace billing
