/*
 * Lets the user pick a test of one laboratory and hands the choice to a callback. SelectLabTest
 * prepares the session's picker and shows it, and choosing a row stores its number and closes the
 * picker with OK.
 */
#include "masterdata/laboratory/select_lab_test.h"

#include <string>
#include <utility>

#include "core/form_setup.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"

namespace masterdata {

TSelectLabTesTUniForm::TSelectLabTesTUniForm(web::Session& session)
    : core::TSearchPicker(session, "SelectLabTesTUniForm", {.en = "Lab tests", .ar = "اختبارات المعمل "},
                          {.SearchCaption = {.en = "Test Name", .ar = "اسم الاختبار"}, .Sortable = false}) {
  G->addNameColumn("NameE", "NameA", {.en = "Test Name", .ar = "اسم الاختبار"}, 300);
  core::SetupForm(*this);
}

void TSelectLabTesTUniForm::LoadRows() {
  OpenRows(LabTestsQuery(Lab_Id, Mode, SearchText()));
}

void TSelectLabTesTUniForm::Choose() {
  // The number is stored before closing, because the callback reads it from the picker.
  Test_ID = CurrentId("Test_ID");
  Close(web::mrOk);
}

void SelectLabTest(core::DialogCallback<TSelectLabTesTUniForm> Callback, int32_t LabId, int Mode) {
  if (LabId == 0) return;
  auto& form = web::CurrentSession().get<TSelectLabTesTUniForm>();
  if (!form.UseSessionConnection()) {
    // Nobody is logged in: the picker closes at once.
    if (Callback) Callback(form, web::mrCancel);
    form.owner().release(&form);
    return;
  }
  // The picker may still hold an earlier choice and search, so these are reset first; LoadRows
  // builds its query from them.
  form.Lab_Id = LabId;
  form.Mode = Mode;
  form.Test_ID = 0;
  form.SearchBox->setText("");
  form.LoadRows();
  core::ShowDialog(form, std::move(Callback));
}

}  // namespace masterdata
