// What a report is filled with: named row sets, detail providers for master-detail bands, typed
// variables, and two optional hooks for screens that compute values while the report runs.
// Names (data sets, fields, variables) match case-insensitively.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/variant.h"
#include "platform/report/row_set.h"

namespace report {

// Gives the rows of a detail data set for the current row of its master band.
using DetailProvider = std::function<std::shared_ptr<const RowSet>(const RowCursor& master)>;

// A provider that keeps the detail rows whose detail_field equals the master's master_field.
DetailProvider DetailByKey(std::shared_ptr<const RowSet> detail, std::string master_field,
                           std::string detail_field);

// Asked for a name that is neither a variable nor a system value; final_pass is false while the engine
// only counts pages. nullopt: the name is unknown (the report fails naming it).
using ValueCallback = std::function<std::optional<db::Variant>(std::string_view name, bool final_pass)>;
// Told once for each row a data band prints, before its group headers and the band itself (a screen may
// load per-row values for ValueCallback there). Filters and group conditions are evaluated before it.
using RowCallback = std::function<void(std::string_view dataset, const RowCursor& row, bool final_pass)>;

class ReportData {
 public:
  void AddDataSet(std::string name, std::shared_ptr<const RowSet> rows);
  void SetDetailProvider(std::string detail_dataset, DetailProvider provider);
  // Variables are values, never parsed as expressions: a firm name "O'Hara" prints as written.
  void SetVariable(std::string name, db::Variant value);
  void SetValueCallback(ValueCallback callback) { value_callback_ = std::move(callback); }
  void SetRowCallback(RowCallback callback) { row_callback_ = std::move(callback); }

  const RowSet* DataSet(std::string_view name) const;
  std::shared_ptr<const RowSet> DataSetShared(std::string_view name) const;
  const DetailProvider* Detail(std::string_view name) const;
  const db::Variant* Variable(std::string_view name) const;
  const ValueCallback& OnValue() const { return value_callback_; }
  const RowCallback& OnRow() const { return row_callback_; }
  const std::map<std::string, db::Variant>& Variables() const { return variables_; }  // keys lower-case

 private:
  std::map<std::string, std::shared_ptr<const RowSet>> datasets_;  // keys lower-case
  std::map<std::string, DetailProvider> details_;
  std::map<std::string, db::Variant> variables_;
  ValueCallback value_callback_;
  RowCallback row_callback_;
};

}  // namespace report
