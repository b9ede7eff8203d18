/*
 * Feeds the dataset a statement held as lines; an empty composed statement leaves the present
 * lines alone.
 */
#include "library/tx60_ado_query.h"

namespace lib {

void Tx60AdoQuery::BuildSQL() {
  if (auto sql = ComposedSQL(); !sql.empty()) SQL = {std::move(sql)};
}

std::string Tx60AdoQuery::SelectText() const {
  std::string text;
  for (const auto& line : SQL) {
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

}  // namespace lib
