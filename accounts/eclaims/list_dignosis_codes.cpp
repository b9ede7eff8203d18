#include "accounts/eclaims/list_dignosis_codes.h"

#include "accounts/eclaims/eclaims_records.h"

#include "core/field_values.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "masterdata/lists/list_opener.h"
#include "masterdata/lists/lookup_choices.h"
#include "platform/web/db_grid.h"

namespace accounts {

namespace {
// The items of the screen's message holder, by what they say.
enum DiagnosisCodeItem { kDiagnosisCodeIncomplete = 4 };
}  // namespace

TListDignosisCodes::TListDignosisCodes(web::Session& session)
    : core::TListForm(session, "ListDignosisCodes", {.en = "List Diagnosis Code", .ar = "اكواد الأمراض"}) {
  Fx.Add(kDiagnosisCodeIncomplete, "من فضلك أدخل وصف كود المرض والكود ونوعه.",
         "Please enter Diagnosis code description and code and type .");
  // Codes are named by the description and the kind, not by a pair of names; bills name a code by its text,
  // so nothing keeps a code from being deleted.
  AddList(db, "db",
          {.ScreenKey = core::rights::List_DiagnosisCodes,
           .Table = "DiagnosisCodes",
           .KeyField = "Item_id",
           .NameA = "",
           .NameE = ""});
  AddLookupList(xCQuery, "xCQuery");
  AddListToolbar(*this, db);
  G = AddListGrid(*this, "G", db);
  G->addColumn("Item_id", {.en = "#", .ar = "#"}, 60).readOnly = true;
  G->addColumn("DxCode", {.en = "Diagnosis Code", .ar = "كود المرض"}, 120);
  G->addColumn("Diagnosis_Description", {.en = "Diagnosis description", .ar = "وصف المرض"}, 320);
  G->addColumn("DxCodeType_id", {.en = "Diagnosis code type", .ar = "نوع الكود"}, 180);
}

void TListDignosisCodes::OpenListData() {
  OpenListRows(xCQuery, kDiagnosisCodeTypesSql);
  G->column("DxCodeType_id")->lookup = masterdata::LookupChoices(xCQuery, "Item_id", "Diagnosis_Name");
  G->columnsChanged();
  OpenListRows(db, kDiagnosisCodesSql);
}

void TListDignosisCodes::BeforePostRow(lib::Tx60ADODataSet& ds) {
  if (core::FieldAsTrimmedText(ds, "Diagnosis_Description").empty() ||
      core::FieldAsTrimmedText(ds, "DxCodeType_id").empty())
    core::ShowMsgAndAbort(Fx.GetItem(kDiagnosisCodeIncomplete), this);
  AssignNewKey(ds);
}

void OpenListDignosisCodes() {
  masterdata::OpenListForm<TListDignosisCodes>("", core::ListShow::NonModal);
}

}  // namespace accounts
