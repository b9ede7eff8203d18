// Tx60AdoQuery: the report datasets' form of Tx60ADODataSet, whose statement is kept as lines (SQL).
#pragma once

#include <string>
#include <vector>

#include "library/tx60_ado_dataset.h"

namespace lib {

class Tx60AdoQuery : public Tx60ADODataSet {
 public:
  using Tx60ADODataSet::Tx60ADODataSet;

  // The statement, one text per line; joined with line breaks when the query opens.
  std::vector<std::string> SQL;

  // SQL := the one line _SQLSelect [" Where " _SQLWhere] [" Order By " _SQLOrder], when _SQLSelect is set.
  void BuildSQL() override;

 protected:
  std::string SelectText() const override;
};

}  // namespace lib
