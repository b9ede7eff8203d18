// Internal: the bands of one template page arranged for printing. Bands are read in order of their Top:
// group headers and a data header (TfrxHeader) belong to the next data band; a detail band belongs to
// the master above it, a subdetail to the detail above it; a footer closes the deepest data band still
// without one; a group footer closes the innermost group header still without one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/template_model.h"

namespace report {

struct DataNode {
  const Band* band = nullptr;
  const Band* header = nullptr;            // TfrxHeader before the first row
  const Band* footer = nullptr;            // TfrxFooter after the last row
  std::vector<const Band*> group_headers;  // outer to inner
  std::vector<const Band*> group_footers;  // matching group_headers; null where none
  std::vector<std::unique_ptr<DataNode>> children;
};

struct PageStructure {
  const Band* title = nullptr;
  const Band* summary = nullptr;
  const Band* page_header = nullptr;
  const Band* page_footer = nullptr;
  const Band* column_header = nullptr;
  const Band* column_footer = nullptr;
  std::vector<std::unique_ptr<DataNode>> roots;
  std::map<std::string, const Band*> children;   // child bands by lower-case name
  std::map<const Band*, const DataNode*> owner;  // group and data headers/footers -> their data node
};

// Throws ReportError for a detail band without a master, a group footer without a header and the like.
PageStructure BuildPageStructure(const Page& page, const std::string& label);

}  // namespace report
