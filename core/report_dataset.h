// A library dataset handed to the report engine: its fields and rows as they stand when the report is made.
#pragma once

#include <memory>

#include "platform/report/memory_row_set.h"

namespace lib {
class Tx60ADODataSet;
}

namespace core {

// A copy of the dataset's rows under its field names (persistent and data fields alike); a closed
// dataset gives its fields with no rows.
std::shared_ptr<report::MemoryRowSet> DataSetRows(const lib::Tx60ADODataSet& dataset);

}  // namespace core
