/*
 * Stores what a report is filled with and builds key-matched detail sets. Every map key goes
 * through LowerAscii both when stored and when looked up, which is what makes the names
 * case-insensitive. The pointers returned by the lookups point into this object or its row sets,
 * and an unknown name gives nullptr.
 */
#include "platform/report/report_data.h"

#include <vector>

#include "platform/report/report_error.h"
#include "platform/report/text_util.h"
#include "platform/report/value_ops.h"

namespace report {

namespace {

// The rows of another row set picked by index; what DetailByKey hands out.
class RowSubset : public RowSet {
 public:
  RowSubset(std::shared_ptr<const RowSet> base, std::vector<size_t> rows)
      : base_(std::move(base)), rows_(std::move(rows)) {}
  size_t ColumnCount() const override { return base_->ColumnCount(); }
  const std::string& ColumnName(size_t c) const override { return base_->ColumnName(c); }
  size_t RowCount() const override { return rows_.size(); }
  // Maps the subset's row to the base row; at() throws std::out_of_range for a row past the
  // subset's end.
  const db::Variant& Value(size_t row, size_t c) const override { return base_->Value(rows_.at(row), c); }

 private:
  std::shared_ptr<const RowSet> base_;
  std::vector<size_t> rows_;
};

}  // namespace

DetailProvider DetailByKey(std::shared_ptr<const RowSet> detail, std::string master_field,
                           std::string detail_field) {
  auto column = detail->FindColumn(detail_field);
  if (!column) throw ReportError("The detail data set has no field \"" + detail_field + "\".");
  // The column is resolved once, so a wrong detail field fails at setup and not while printing.
  // The captured shared_ptr keeps the detail rows alive as long as the provider.
  return [detail, master_field, c = *column](const RowCursor& master) -> std::shared_ptr<const RowSet> {
    db::Variant key = master.Field(master_field);
    std::vector<size_t> rows;
    // Scans the whole detail set for each master row and keeps its order. An empty or null key
    // matches nothing, so such a master row gets an empty set, not a null pointer.
    for (size_t r = 0; r < detail->RowCount(); ++r)
      if (!key.IsEmptyOrNull() && CompareValues(detail->Value(r, c), key) == 0) rows.push_back(r);
    return std::make_shared<RowSubset>(detail, std::move(rows));
  };
}

void ReportData::AddDataSet(std::string name, std::shared_ptr<const RowSet> rows) {
  // Adding a name again, in any ASCII case, replaces the earlier rows.
  datasets_[LowerAscii(name)] = std::move(rows);
}

void ReportData::SetDetailProvider(std::string detail_dataset, DetailProvider provider) {
  details_[LowerAscii(detail_dataset)] = std::move(provider);
}

void ReportData::SetVariable(std::string name, db::Variant value) {
  variables_[LowerAscii(name)] = std::move(value);
}

const RowSet* ReportData::DataSet(std::string_view name) const {
  auto it = datasets_.find(LowerAscii(name));
  return it == datasets_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const RowSet> ReportData::DataSetShared(std::string_view name) const {
  auto it = datasets_.find(LowerAscii(name));
  return it == datasets_.end() ? nullptr : it->second;
}

const DetailProvider* ReportData::Detail(std::string_view name) const {
  auto it = details_.find(LowerAscii(name));
  return it == details_.end() ? nullptr : &it->second;
}

const db::Variant* ReportData::Variable(std::string_view name) const {
  auto it = variables_.find(LowerAscii(name));
  return it == variables_.end() ? nullptr : &it->second;
}

}  // namespace report
