// TSelectLabTesTUniForm: picks one test of a laboratory, searched by the start of its English name. The
// catalogue's "Copy" and the lab-analysis screens use it through SelectLabTest.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/tx60_ado_dataset.h"
#include "platform/db/variant.h"
#include "platform/web/form.h"

namespace core {
class DataSetGridSource;
}
namespace web {
class Button;
class DbGrid;
class Edit;
class Session;
}  // namespace web

namespace masterdata {

// Which tests the picker lists.
enum TLabTestMode : int { ltmAll = -1, ltmOrdinary = 0, ltmCultureSensitivity = 1 };

// The picker's statement: the laboratory's tests of the mode whose English name starts with the typed text
// (letter case ignored; blank text: all of them), by number. The laboratory and the text are bound values.
struct TLabTestsQuery {
  std::string SQL;
  std::vector<db::Variant> Params;
};
TLabTestsQuery LabTestsQuery(int32_t LabId, int Mode, std::string_view Typed);

class TSelectLabTesTUniForm : public web::Form {
 public:
  explicit TSelectLabTesTUniForm(web::Session& session);
  ~TSelectLabTesTUniForm() override;

  // Loads the laboratory's tests of the mode, narrowed by the search box when it is not blank.
  void LoadTests();

  int32_t Lab_Id = 0;
  int Mode = ltmAll;
  int32_t Test_ID = 0;  // the chosen test after OK; 0 when none

  web::Edit* xServiceName = nullptr;
  web::DbGrid* G = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;
  lib::Tx60ADODataSet db;

 private:
  void Choose();

  std::unique_ptr<core::DataSetGridSource> rows_;
};

// Shows the session's picker modally for the laboratory's tests of the mode; nothing happens for laboratory
// 0. The callback receives the picker and the modal result (1 OK, 2 Cancel) and reads Test_ID.
void SelectLabTest(std::function<void(TSelectLabTesTUniForm&, int)> Callback, int32_t LabId, int Mode);

}  // namespace masterdata
