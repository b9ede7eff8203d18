/*
 * Keeps the datasets and message holders a screen registers, and lets the form's unsaved-changes
 * handling ask, post or cancel through them. The callbacks look the datasets up when they run, so
 * those registered after the constructor count too.
 */
#include "core/data_form.h"

#include "library/tx60_ado_dataset.h"

namespace core {

TDataForm::TDataForm(web::Session& session, std::string name) : web::Form(session, std::move(name)) {
  // Typing left in a record being edited or added is not dropped silently when the screen closes.
  setUnsavedChanges([this] { return !EditingDataSets().empty(); },
                    [this] {
                      // The loop walks a separate list, so a dataset leaving its edit state does
                      // not disturb it.
                      for (auto* dataset : EditingDataSets()) dataset->Post();
                      // Asks again after posting: a dataset still in Edit or Insert makes the
                      // answer false.
                      return EditingDataSets().empty();
                    },
                    [this] {
                      for (auto* dataset : EditingDataSets()) dataset->Cancel();
                    });
}

std::vector<lib::Tx60ADODataSet*> TDataForm::EditingDataSets() const {
  std::vector<lib::Tx60ADODataSet*> editing;
  for (auto* dataset : datasets_) {
    auto state = dataset->State();
    if (state == lib::DataSetState::Edit || state == lib::DataSetState::Insert) editing.push_back(dataset);
  }
  return editing;
}

void TDataForm::RegisterDataSet(lib::Tx60ADODataSet& dataset) {
  datasets_.push_back(&dataset);
}

void TDataForm::RegisterMsgHolder(lib::Tx60MsgHolder& holder) {
  holders_.push_back(&holder);
}

lib::Tx60ADODataSet* TDataForm::FindDataSet(std::string_view name) const {
  // Of two datasets with the same name, the one registered first is found.
  for (auto* dataset : datasets_) {
    if (dataset->Name == name) return dataset;
  }
  return nullptr;
}

}  // namespace core
