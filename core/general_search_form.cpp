/*
 * Runs a caller's query into a read-only data set and shows its rows in a grid through a
 * DataSetGridSource. ShowGeneralSearch takes the form from the session, has Prepare open the query
 * and build the columns, and then shows it modally. OkClick copies the current row's key and text
 * into the public fields before it closes, so they are filled by the time the callback reads them.
 */
#include "core/general_search_form.h"

#include <exception>
#include <string>

#include "core/ask_for_form.h"
#include "core/dataset_grid_source.h"
#include "core/dialog_buttons.h"
#include "core/form_setup.h"
#include "core/messages.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/type_name.h"

namespace core {

TGeneralSearch::TGeneralSearch(web::Session& session)
    : web::Form(session, "TGeneralSearch"), dbgen(std::make_unique<lib::Tx60ADODataSet>()) {
  setCaption({.en = "General search", .ar = "شاشة البحث"});
  dbgen->Name = "dbgen";
  dbgen->OwnerName = "General_SearchF";
  dbgen->ReadOnly = true;
  ds = std::make_unique<DataSetGridSource>(*dbgen);

  FormCap =
      add<web::Panel>("FormCap", web::Align::Top, web::Text{.en = "General search", .ar = "شاشة البحث"});
  GValueList = add<web::DbGrid>("GValueList", ds.get());
  GValueList->setAlign(web::Align::Client);
  GValueList->OnDblClick.connect([this](web::DbGrid*) { OkClick(); });

  auto buttons = AddDialogButtons(*this, web::Text{.en = "Ok", .ar = "موافق"}, [this] { OkClick(); });
  btnOk = buttons.btnOk;
  btnCancel = buttons.btnCancel;

  SetupForm(*this);
}

TGeneralSearch::~TGeneralSearch() {
  // The grid and its source go before the dataset they read.
  GValueList->setSource(nullptr);
  ds.reset();
}

// Keeps the two field names for OkClick and builds one grid column per field. The old columns are
// cleared only after Open has succeeded, and an exception is reported here instead of reaching the
// caller.
void TGeneralSearch::Prepare(std::string_view sql, std::string_view keyField, std::string_view resultField,
                             std::string_view firstTitle, std::string_view secondTitle) {
  sql_ = sql;
  keyField_ = keyField;
  resultField_ = resultField;
  try {
    if (TUniMainModule* module = UniMainModule()) dbgen->SetConnection(&module->Conn);
    // A result left open by an earlier Prepare is closed before the command text changes.
    dbgen->Close();
    dbgen->CommandText = sql_;
    dbgen->Open();
    auto& columns = GValueList->columns();
    columns.clear();
    for (int i = 0; i < dbgen->FieldCount(); ++i) {
      const std::string& name = dbgen->Fields(i).FieldName();
      // A query returning A, B and C gets the titles firstTitle, secondTitle and C.
      web::Text title = i == 0   ? web::Text::Same(std::string(firstTitle))
                        : i == 1 ? web::Text::Same(std::string(secondTitle))
                                 : web::Text::Same(name);
      GValueList->addColumn(name, std::move(title));
    }
    GValueList->columnsChanged();
  } catch (const std::exception& e) {
    ShowFailure(this, e, name() + " (" + web::readableTypeName(typeid(e).name()) + ")");
  }
}

void TGeneralSearch::OkClick() {
  // Reset first, so an earlier choice can't survive: without a current row the form still closes
  // with mrOk, but with key 0 and an empty text.
  SelectedKey = 0;
  SelectedText.clear();
  if (dbgen->Active() && dbgen->RecNo() > 0) {
    if (lib::TField* key = dbgen->FindField(keyField_)) SelectedKey = key->IsNull() ? 0 : key->AsInteger();
    if (lib::TField* text = dbgen->FindField(resultField_))
      SelectedText = text->IsNull() ? "" : text->AsString();
  }
  Close(web::mrOk);
}

void ShowGeneralSearch(SearchCallback Callback, std::string_view SQL, std::string_view KeyField,
                       std::string_view ResultField, std::string_view FirstTitle,
                       std::string_view SecondTitle) {
  auto& form = web::CurrentSession().get<TGeneralSearch>();
  form.Prepare(SQL, KeyField, ResultField, FirstTitle, SecondTitle);
  ShowPromptModal(form, std::move(Callback));
}

}  // namespace core
