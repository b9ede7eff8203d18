// One way to show a dialog and hear its answer: the session's instance of the dialog (made on first use)
// is shown modally and the callback gets the dialog and its modal result when it closes, while the
// dialog's values can still be read. Every picker and prompt opens through here, so every callback takes
// its arguments in the same order: (dialog, result).
//
//   void SelectTechnical(core::DialogCallback<TUniFormSelectTechnical> Callback, int Clinic_id) {
//     auto& picker = web::CurrentSession().get<TUniFormSelectTechnical>();
//     picker.Tech_id = 0;                                 // prepared first, then shown
//     core::ShowDialog(picker, std::move(Callback));
//     picker.OpenTechnicians(Clinic_id);                  // a box of its own shows over the open picker
//   }
//   // the caller:
//   SelectTechnical([this](TUniFormSelectTechnical& picker, int result) {
//     if (result == web::mrOk && picker.Tech_id > 0) SetTechnician(picker.Tech_id);
//   }, clinicId);
//
// A dialog already shown is not shown twice: ShowDialog leaves it (and its first callback) as it is.
#pragma once

#include <functional>
#include <utility>

#include "platform/web/form.h"
#include "platform/web/session.h"

namespace core {

template <class D>
using DialogCallback = std::function<void(D& Dialog, int ModalResult)>;

// Shows Dialog modally; Callback (may be empty) receives it and the modal result (1 OK, 2 Cancel, ...).
template <class D>
D& ShowDialog(D& Dialog, DialogCallback<D> Callback) {
  Dialog.ShowModal([&Dialog, Callback = std::move(Callback)](int result) {
    if (Callback) Callback(Dialog, result);
  });
  return Dialog;
}

// A screen opened beside Opener (shown, not modal): when it closes, Refresh runs on Opener if Opener is still
// shown, so what was done there (a voucher saved for the bill on screen) shows when the user comes back.
// Opener is found again by its id then; nothing runs once it has closed.
inline void RefreshWhenClosed(web::Form* Opened, web::Form& Opener, std::function<void(web::Form&)> Refresh) {
  if (!Opened || !Opened->Showing()) return;
  web::Session* session = &Opener.owner();
  Opened->OnClose.connect([session, id = Opener.id(), Refresh = std::move(Refresh)] {
    if (web::Form* back = session->formById(id); back && back->Showing()) Refresh(*back);
  });
}

// The session's instance of D, shown modally.
template <class D>
D& ShowDialog(DialogCallback<D> Callback) {
  return ShowDialog(web::CurrentSession().get<D>(), std::move(Callback));
}

}  // namespace core
