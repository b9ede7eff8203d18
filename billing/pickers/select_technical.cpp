/*
 * Runs the modal technician picker: SelectTechnical clears the last choice, shows the dialog with
 * the callback attached, then fills the list for the clinic. LoadRows rebuilds the query from the
 * clinic, the typed text and the sort order; Choose stores the current row's number and closes
 * with OK. An empty list leaves the dialog open, unlike a missing login, which closes it.
 */
#include "billing/pickers/select_technical.h"

#include <utility>

#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"

namespace billing {

TUniFormSelectTechnical::TUniFormSelectTechnical(web::Session& session)
    : core::TSearchPicker(session, "UniFormSelectTechnical",
                          {.en = "Select Technician", .ar = "اختيار فني"}) {
  // The names in the session's language: the box searches them too.
  G->addColumn("Tech_id", {.en = "#", .ar = "#"}, 60);
  G->addNameColumn("TechName_e", "TechName_a", {.en = "Service Name", .ar = "اسم الفني"}, 280);
  G->addColumn("Job", {.en = "Job", .ar = "الوظيفة"}, 160);
  core::SetupForm(*this);
}

void TUniFormSelectTechnical::OpenTechnicians(int ClinicId) {
  Clinic_id = ClinicId;
  LoadRows();
  if (!HasRows()) core::ShowMsg(this, Fx.GetItem(core::kPickerNoRecords));
}

void TUniFormSelectTechnical::LoadRows() {
  OpenRows(TechnicianPickerQuery(Clinic_id, SearchText(), owner().isArabic(), Sort));
}

void TUniFormSelectTechnical::Choose() {
  Tech_id = CurrentId("Tech_id");
  Close(web::mrOk);
}

void SelectTechnical(std::function<void(TUniFormSelectTechnical& Picker, int ModalResult)> Callback,
                     int Clinic_id) {
  auto& picker = web::CurrentSession().get<TUniFormSelectTechnical>();
  // The picker belongs to the session and can be opened again, so an old choice must not survive
  // into a cancelled one.
  picker.Tech_id = 0;
  const bool loggedIn = picker.UseSessionConnection();
  core::ShowDialog(picker, std::move(Callback));
  if (!loggedIn) {
    picker.Close(web::mrCancel);
    return;
  }
  // Shown first, so that "No records." is a box over the open picker.
  picker.OpenTechnicians(Clinic_id);
}

}  // namespace billing
