#include "core/data_form.h"

#include "library/tx60_ado_dataset.h"

namespace core {

TDataForm::TDataForm(web::Session& session, std::string name) : web::Form(session, std::move(name)) {}

void TDataForm::RegisterDataSet(lib::Tx60ADODataSet& dataset) {
  datasets_.push_back(&dataset);
}

void TDataForm::RegisterMsgHolder(lib::Tx60MsgHolder& holder) {
  holders_.push_back(&holder);
}

lib::Tx60ADODataSet* TDataForm::FindDataSet(std::string_view name) const {
  for (auto* dataset : datasets_) {
    if (dataset->Name == name) return dataset;
  }
  return nullptr;
}

}  // namespace core
