// The pick-list over any query: a grid of its rows; OK (or a double click) picks the current row. The
// callback receives the form and the modal result (1 OK, 2 Cancel) and reads SelectedKey and SelectedText.
// The query is program text; values typed by users never reach it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/web/form.h"

namespace lib {
class Tx60ADODataSet;
}
namespace web {
class Button;
class DbGrid;
class Panel;
}  // namespace web

namespace core {

class DataSetGridSource;

class TGeneralSearch : public web::Form {
 public:
  explicit TGeneralSearch(web::Session& session);
  ~TGeneralSearch() override;

  // Opens the query and titles the first two columns.
  void Prepare(std::string_view sql, std::string_view keyField, std::string_view resultField,
               std::string_view firstTitle, std::string_view secondTitle);

  int64_t SelectedKey = 0;
  std::string SelectedText;

  web::Panel* FormCap = nullptr;
  web::DbGrid* GValueList = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;
  std::unique_ptr<lib::Tx60ADODataSet> dbgen;

 private:
  void OkClick();

  std::unique_ptr<DataSetGridSource> ds;
  std::string sql_, keyField_, resultField_;
};

using SearchCallback = std::function<void(TGeneralSearch& form, int modalResult)>;
void ShowGeneralSearch(SearchCallback Callback, std::string_view SQL, std::string_view KeyField,
                       std::string_view ResultField, std::string_view FirstTitle,
                       std::string_view SecondTitle);

}  // namespace core
