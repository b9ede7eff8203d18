// TListDignosisCodes: the diagnosis codes an insured bill can name (DiagnosisCodes), each with its code, its
// description and its kind of code (DiagnosisCodeTypes: ICD 10, free text, ...). A bill refers to a code by
// its text; the e-claims staging claims the description the list holds for it. Screen key
// "List_DiagnosisCodes".
#pragma once

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class DbGrid;
}

namespace accounts {

class TListDignosisCodes : public core::TListForm {
 public:
  explicit TListDignosisCodes(web::Session& session);
  lib::Tx60ADODataSet db;
  lib::Tx60ADODataSet xCQuery;  // the kinds of code
  web::DbGrid* G = nullptr;

 protected:
  void OpenListData() override;
  // A code needs its description and its kind; a new one is numbered after the rules' checks.
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
};

// Opened from the main form without a rights check of its own (adding, changing and deleting codes are
// checked); an open list is brought forward.
void OpenListDignosisCodes();

}  // namespace accounts
