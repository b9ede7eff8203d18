#include "masterdata/laboratory/select_lab_test.h"

#include <string>
#include <utility>

#include "core/criteria.h"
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

core::TSqlQuery LabTestsQuery(int32_t LabId, int Mode, std::string_view Typed) {
  core::TSqlQuery q;
  q.SQL = "select Test_ID,NameE,NameA from Lab_Tests   Where (Lab_Id=?)";
  q.Params.emplace_back(LabId);
  if (Mode == ltmCultureSensitivity) q.SQL += " and (CultureSenstivityTest=1)";
  if (Mode == ltmOrdinary) q.SQL += " and (CultureSenstivityTest=0)";
  std::string typed(Typed);
  typed.erase(0, typed.find_first_not_of(" \t"));
  typed.erase(typed.find_last_not_of(" \t") + 1);
  if (!typed.empty()) {
    // The typed text is a value: its own "%" and "_" are matched as they stand. It may begin either name,
    // since the list shows a test without a name in the session's language by its other one.
    const core::TSqlCriteria names =
        core::TypedNameCriteria("NameE", "NameA", core::TypedLikePattern(typed) + "%");
    q.SQL += " and (" + names.Text + ")";
    q.Params.insert(q.Params.end(), names.Params.begin(), names.Params.end());
  }
  q.SQL += " Order By Test_ID";
  return q;
}

void TSelectLabTesTUniForm::LoadRows() {
  OpenRows(LabTestsQuery(Lab_Id, Mode, SearchText()));
}

void TSelectLabTesTUniForm::Choose() {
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
  form.Lab_Id = LabId;
  form.Mode = Mode;
  form.Test_ID = 0;
  form.SearchBox->setText("");
  form.LoadRows();
  core::ShowDialog(form, std::move(Callback));
}

}  // namespace masterdata
